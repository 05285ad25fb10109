/*
 * Runs a separate Box2D world of soft bodies, each a capsule with a ring of point bodies held by
 * distance joints, over static copies of a scene's scenery. The constructor copies the scenery
 * once, drop() builds one body at a random spot and size, and step() advances the world and
 * replaces the bodies that have left. The contact listener only sets a flag, because the world is
 * locked while Step runs; bodies are destroyed and dropped again after it returns.
 */
#include "engine/physics/plain_soft_body_model.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/physics/physics_internal.h"

namespace engine {

namespace {

// A body of the model: the capsule first, then its ring of points.
struct SoftBody {
  // The capsule must stay at the front: step() reads its height there, and the joints find point i
  // at index 1 + i.
  std::vector<b2Body*> bodies;
  bool leaving = false;
};

// CreateFixture clones each shape, so the copy holds no pointer into the source world. User data
// stays zero, which tells BeginContact that the body is scenery.
b2Body* copyAsStatic(b2World& world, const b2Body& source) {
  b2BodyDef def;
  def.type = b2_staticBody;
  def.position = source.GetPosition();
  def.angle = source.GetAngle();
  b2Body* body = world.CreateBody(&def);
  for (const b2Fixture* f = source.GetFixtureList(); f; f = f->GetNext()) {
    b2FixtureDef fixture;
    fixture.shape = f->GetShape();
    fixture.friction = f->GetFriction();
    fixture.restitution = f->GetRestitution();
    fixture.isSensor = f->IsSensor();
    fixture.filter = f->GetFilterData();
    body->CreateFixture(&fixture);
  }
  return body;
}

}  // namespace

// Marks a soft body whose capsule touched a trigger, as a goal takes a blob.
class PlainModelContacts final : public b2ContactListener {
 public:
  void BeginContact(b2Contact* contact) override {
    b2Fixture* a = contact->GetFixtureA();
    b2Fixture* b = contact->GetFixtureB();
    if (a->IsSensor() == b->IsSensor()) return;
    b2Body* other = a->IsSensor() ? b->GetBody() : a->GetBody();
    // The points carry the same pointer as the capsule, so a sensor touching any of them marks the
    // whole soft body.
    if (auto* soft = reinterpret_cast<SoftBody*>(other->GetUserData().pointer)) soft->leaving = true;
  }
};

struct PlainSoftBodyModel::Impl {
  Impl(PlainSoftBodyDef body, PlainDropZone dropZone, b2Vec2 gravity) : def(body), zone(dropZone), world(gravity) {
    world.SetContactListener(&contacts);
  }

  void build(SoftBody& soft, b2Vec2 centre, float scale, int16 group);

  PlainSoftBodyDef def;
  PlainDropZone zone;
  b2World world;
  PlainModelContacts contacts;
  // Held by pointer because the Box2D bodies store the SoftBody's address, which must not change
  // when the vector grows.
  std::vector<std::unique_ptr<SoftBody>> softBodies;
  int16 nextGroup = 1;
  int redrops = 0;
};

void PlainSoftBodyModel::Impl::build(SoftBody& soft, b2Vec2 centre, float scale, int16 group) {
  b2BodyDef bodyDef;
  bodyDef.type = b2_dynamicBody;
  bodyDef.fixedRotation = true;
  bodyDef.userData.pointer = reinterpret_cast<uintptr_t>(&soft);

  // The capsule as the engine builds it: a box between two circles, upright.
  bodyDef.position = centre;
  b2Body* capsule = world.CreateBody(&bodyDef);
  const float radius = def.capsuleSize.x * scale * 0.5f;
  // Distance from the middle to each end circle's centre: size 0.5 × 0.6 at scale 2 gives radius
  // 0.5 and 0.6 − 0.5 = 0.1. A capsule no taller than wide gives 0.
  const float halfSegment = std::max(def.capsuleSize.y * scale * 0.5f - radius, 0.0f);
  b2FixtureDef fixture;
  fixture.density = def.capsuleDensity;
  // Fixtures sharing a negative group never collide, so the capsule and its points pass through
  // one another but still hit other soft bodies.
  fixture.filter.groupIndex = static_cast<int16>(-group);
  b2PolygonShape box;
  // The lower bound keeps the polygon from collapsing when the segment has no length.
  box.SetAsBox(radius, std::max(halfSegment, b2_linearSlop));
  fixture.shape = &box;
  capsule->CreateFixture(&fixture);
  for (const float end : {halfSegment, -halfSegment}) {
    b2CircleShape circle;
    circle.m_p.Set(0.0f, end);
    circle.m_radius = radius;
    fixture.shape = &circle;
    capsule->CreateFixture(&fixture);
  }
  soft.bodies.push_back(capsule);

  const float ring = (0.5f - def.pointRadius) * scale;
  b2CircleShape point;
  point.m_radius = def.pointRadius * scale;
  fixture.shape = &point;
  fixture.density = def.pointDensity;
  fixture.friction = def.friction;
  fixture.restitution = def.bounciness;
  std::vector<b2Vec2> rest;
  for (int i = 0; i < def.points; ++i) {
    // Point 1 sits straight up and the rest follow clockwise; with 12 points, point 0 is at −30
    // degrees.
    const float phi = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i - 1) / static_cast<float>(def.points);
    rest.emplace_back(ring * std::sin(phi), ring * std::cos(phi));
    bodyDef.position = centre + rest.back();
    b2Body* body = world.CreateBody(&bodyDef);
    body->CreateFixture(&fixture);
    soft.bodies.push_back(body);
  }

  const auto tie = [&](int i, b2Body* to, b2Vec2 anchorOnTo) {
    b2DistanceJointDef joint;
    joint.bodyA = soft.bodies[1 + i];
    joint.bodyB = to;
    joint.localAnchorA.SetZero();
    joint.localAnchorB = anchorOnTo;
    joint.length = 0.0f;
    joint.minLength = 0.0f;
    joint.maxLength = def.pointRadius * scale;
    // Stiffness is derived from both bodies' masses, so the fixtures must exist before the joints
    // are made.
    b2LinearStiffness(joint.stiffness, joint.damping, def.frequency, def.dampingRatio, joint.bodyA, joint.bodyB);
    world.CreateJoint(&joint);
  };
  for (int i = 0; i < def.points; ++i) {
    // Point 0 wraps round to the last point, hence a second loop once the whole ring exists.
    const int previous = (i + def.points - 1) % def.points;
    tie(i, capsule, rest[i]);
    // The offset between rest spots can serve as a fixed anchor because no body rotates.
    tie(i, soft.bodies[1 + previous], rest[i] - rest[previous]);
  }
}

PlainSoftBodyModel::PlainSoftBodyModel(Scene& scene, PlainSoftBodyDef body, PlainDropZone zone) {
  b2World& source = *scene.physics().impl().world;
  impl_ = std::make_unique<Impl>(body, zone, source.GetGravity());
  for (const b2Body* b = source.GetBodyList(); b; b = b->GetNext())
    if (b->GetType() != b2_dynamicBody && b->IsEnabled()) copyAsStatic(impl_->world, *b);
}

PlainSoftBodyModel::~PlainSoftBodyModel() = default;

void PlainSoftBodyModel::drop() {
  auto soft = std::make_unique<SoftBody>();
  const PlainDropZone& zone = impl_->zone;
  const float scale = Random::range(zone.scale.x, zone.scale.y);
  const b2Vec2 centre(Random::range(zone.x.x, zone.x.y), Random::range(zone.y.x, zone.y.y));
  // Box2D's group index is 16 bits: groups go round long after the first ones left the field.
  impl_->build(*soft, centre, scale, impl_->nextGroup);
  // Runs from 1 to 30000 and back to 1, never 0, which Box2D reads as no group.
  impl_->nextGroup = static_cast<int16>(impl_->nextGroup % 30000 + 1);
  impl_->softBodies.push_back(std::move(soft));
}

void PlainSoftBodyModel::step(float dt) {
  impl_->world.Step(dt, kVelocityIterations, kPositionIterations);
  auto& softBodies = impl_->softBodies;
  for (auto& soft : softBodies) {
    // A height that is not a number fails this comparison too, so such a body is also replaced.
    if (!soft->leaving && soft->bodies.front()->GetPosition().y >= impl_->zone.floor) continue;
    // Destroying a body takes its joints with it.
    for (b2Body* body : soft->bodies) impl_->world.DestroyBody(body);
    soft.reset();
    ++impl_->redrops;
  }
  // New bodies are added only after the loop, since drop() appends to the vector being walked.
  const auto left = static_cast<int>(std::erase(softBodies, nullptr));
  for (int i = 0; i < left; ++i) drop();
}

int PlainSoftBodyModel::bodyCount() const { return impl_->world.GetBodyCount(); }

int PlainSoftBodyModel::jointCount() const { return impl_->world.GetJointCount(); }

int PlainSoftBodyModel::redrops() const { return impl_->redrops; }

}  // namespace engine
