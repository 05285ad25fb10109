#include "engine/physics/physics_world.h"

#include <box2d/b2_distance.h>
#include <box2d/box2d.h>

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/physics/physics_internal.h"
#include "engine/physics/spring_joint_2d.h"

namespace engine {

namespace {

// How far, in Box2D's contact slops, a body set on a surface may still reach into it: the
// depth at which Box2D's time-of-impact solver lets it go.
constexpr float kSurfaceSlop = 1.5f;

Collider2D::Impl& colliderOf(b2Fixture& fixture) {
  return *reinterpret_cast<Collider2D::Impl*>(fixture.GetUserData().pointer);
}

// The centre of a fixture's shape in world units: breaks ties between shapes that all
// contain the query's centre.
b2Vec2 shapeCentre(const b2Fixture& fixture) {
  const b2Transform& xf = fixture.GetBody()->GetTransform();
  const b2Shape* shape = fixture.GetShape();
  if (shape->GetType() == b2Shape::e_polygon)
    return b2Mul(xf, static_cast<const b2PolygonShape*>(shape)->m_centroid);
  return b2Mul(xf, static_cast<const b2CircleShape*>(shape)->m_p);
}

// Gathers the colliders whose fixtures overlap a circle, each with how near it is.
class CircleQuery final : public b2QueryCallback {
 public:
  struct Hit {
    Collider2D::Impl* collider = nullptr;
    float gap = 0.0f;             // from the shape's surface to the centre, 0 inside
    float centreDistance = 0.0f;  // from the shape's centre to the centre
    bool operator<(const Hit& o) const {
      return gap != o.gap ? gap < o.gap : centreDistance < o.centreDistance;
    }
  };

  CircleQuery(b2Vec2 centre, float radius, bool includeTriggers)
      : centre_(centre), radius_(radius), includeTriggers_(includeTriggers) {
    point_.m_p = centre;
    point_.m_radius = 0.0f;
  }

  bool ReportFixture(b2Fixture* fixture) override {
    if (fixture->IsSensor() && !includeTriggers_) return true;
    b2DistanceInput input;
    input.proxyA.Set(fixture->GetShape(), 0);
    input.proxyB.Set(&point_, 0);
    input.transformA = fixture->GetBody()->GetTransform();
    input.transformB.SetIdentity();
    input.useRadii = true;
    b2SimplexCache cache;
    cache.count = 0;
    b2DistanceOutput output;
    b2Distance(&output, &cache, &input);
    // b2TestOverlap's test, taken against the centre point so that the distance also ranks the hit.
    if (output.distance - radius_ >= 10.0f * b2_epsilon) return true;
    const Hit hit{&colliderOf(*fixture), output.distance, b2Distance(shapeCentre(*fixture), centre_)};
    const auto same =
        std::find_if(hits_.begin(), hits_.end(), [&](const Hit& h) { return h.collider == hit.collider; });
    if (same == hits_.end())
      hits_.push_back(hit);
    else if (hit < *same)
      *same = hit;
    return true;
  }

  std::vector<Collider2D*> nearestFirst() {
    std::stable_sort(hits_.begin(), hits_.end());
    std::vector<Collider2D*> out;
    out.reserve(hits_.size());
    for (const Hit& hit : hits_) out.push_back(&hit.collider->owner);
    return out;
  }

 private:
  b2Vec2 centre_;
  float radius_ = 0.0f;
  bool includeTriggers_ = false;
  b2CircleShape point_;
  std::vector<Hit> hits_;
};

}  // namespace

// Box2D's callbacks run while the world is locked: they only record or answer.
class WorldCallbacks final : public b2ContactListener, public b2ContactFilter, public b2DestructionListener {
 public:
  explicit WorldCallbacks(PhysicsWorld::Impl& world) : world_(world) {}

  // Box2D's own test (a shared collision group) first: it needs no lookup.
  bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
    return b2ContactFilter::ShouldCollide(a, b) && !colliderOf(*a).ignores(colliderOf(*b));
  }
  void BeginContact(b2Contact* contact) override {
    world_.sensorContact(*contact->GetFixtureA(), *contact->GetFixtureB(), 1);
  }
  // A contact with scenery that touches where the step begins has just been solved. Box2D
  // would sweep the pair as well, find it in contact at the very start and solve the body
  // again as a time-of-impact event, each of which scans every contact of the world: a point
  // the reset rule puts back into a pole or wall started one every step. The sweeps still
  // guard every body against scenery it did not touch yet; what such an event did for the
  // touching pair, setting the body on the surface, the world does after the step. Box2D
  // enables the contact again when it next updates it.
  void PostSolve(b2Contact* contact, const b2ContactImpulse* /*impulse*/) override {
    const bool dynamicA = contact->GetFixtureA()->GetBody()->GetType() == b2_dynamicBody;
    const bool dynamicB = contact->GetFixtureB()->GetBody()->GetType() == b2_dynamicBody;
    if (dynamicA == dynamicB) return;
    contact->SetEnabled(false);
    world_.heldOff.push_back(contact);
  }
  void EndContact(b2Contact* contact) override {
    world_.sensorContact(*contact->GetFixtureA(), *contact->GetFixtureB(), -1);
  }
  void SayGoodbye(b2Joint* /*joint*/) override {}  // the world holds no Box2D joints
  void SayGoodbye(b2Fixture* fixture) override { colliderOf(*fixture).forgetFixture(fixture); }

 private:
  PhysicsWorld::Impl& world_;
};

PhysicsWorld::Impl::Impl()
    : world(std::make_unique<b2World>(b2Vec2(0.0f, -9.81f))),
      callbacks(std::make_unique<WorldCallbacks>(*this)) {
  world->SetContactListener(callbacks.get());
  world->SetContactFilter(callbacks.get());
  world->SetDestructionListener(callbacks.get());
}

PhysicsWorld::Impl::~Impl() = default;

void PhysicsWorld::Impl::pushMovedTransforms(float dt) {
  bool ordered = true;
  int previous = 0;
  ParentFrame frame;
  for (RigidBody2D::Impl* body : bodies) {
    // A new parent changes the object's transform version, so an unchanged version keeps
    // its depth too.
    if (body->pushTransform(frame, dt)) body->refreshDepth();
    ordered = ordered && body->depth >= previous;
    previous = body->depth;
  }
  if (!ordered)
    std::stable_sort(
        bodies.begin(), bodies.end(),
        [](const RigidBody2D::Impl* a, const RigidBody2D::Impl* b) { return a->depth < b->depth; });
  for (Collider2D::Impl* collider : scenery) collider->pushTransform();
}

void PhysicsWorld::Impl::writeBackPoses() {
  // Moving bodies, and resting ones whose objects a parent's write just carried along: a
  // body keeps its own pose whatever its parent does.
  ParentFrame frame;
  for (RigidBody2D::Impl* body : bodies) {
    body->pendingForce = {};
    // Parents come first, so a parent put back is written before its children read it. A
    // non-finite pose handed on would spread through every contact and end in Box2D's asserts.
    if (body->body && body->putBackIfNotFinite()) {
      if (!nonFiniteSeen) Log::warning("physics: " + body->owner.object().name() +
                                       " left the finite numbers in a step; put back where it was, at rest");
      nonFiniteSeen = true;
    }
    body->written = body->drivesObject() &&
                    (body->awake() || body->owner.object().transformVersion() != body->syncedVersion);
    if (body->written) body->writePose(frame);
  }
  // A parent's write moves its children's objects too, so versions are taken after all writes.
  for (RigidBody2D::Impl* body : bodies)
    if (body->written) body->syncedVersion = body->owner.object().transformVersion();
}

void PhysicsWorld::Impl::sensorContact(b2Fixture& a, b2Fixture& b, int delta) {
  if (!a.IsSensor() && !b.IsSensor()) return;
  const Collider2D::Impl* trigger = &colliderOf(a);
  const Collider2D::Impl* other = &colliderOf(b);
  // The sensor names the pair; two sensors in a fixed order, so begin and end meet.
  if (!a.IsSensor() || (b.IsSensor() && other < trigger)) std::swap(trigger, other);
  const auto key = std::make_pair(trigger, other);
  const int before = sensorTouches[key];
  const int after = before + delta;
  if (after <= 0)
    sensorTouches.erase(key);
  else
    sensorTouches[key] = after;
  if (before == 0 && delta > 0)
    triggerContacts.push_back({Handle<Collider2D>(trigger->owner), Handle<Collider2D>(other->owner)});
}

void PhysicsWorld::Impl::pushOutOfScenery(float dt) {
  // Contacts live until the next step's update, so those of this step are all still there.
  for (b2Contact* contact : heldOff) {
    b2WorldManifold manifold;
    contact->GetWorldManifold(&manifold);
    const int count = contact->GetManifold()->pointCount;
    float deepest = 0.0f;
    for (int i = 0; i < count; ++i) deepest = std::min(deepest, manifold.separations[i]);
    // Where Box2D's own sweep stops pushing a body out.
    const float depth = -deepest - kSurfaceSlop * b2_linearSlop;
    if (count == 0 || depth <= 0.0f) continue;
    const bool dynamicA = contact->GetFixtureA()->GetBody()->GetType() == b2_dynamicBody;
    b2Body& body = dynamicA ? *contact->GetFixtureA()->GetBody() : *contact->GetFixtureB()->GetBody();
    const b2Vec2 away = dynamicA ? -manifold.normal : manifold.normal;
    teleportBody(body, body.GetPosition() + depth * away, body.GetAngle(), dt);
  }
  heldOff.clear();
}

PhysicsWorld::Impl& worldOf(const Component& component) { return component.scene().physics().impl(); }

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {}

PhysicsWorld::~PhysicsWorld() = default;

Vec2 PhysicsWorld::gravity() const {
  const b2Vec2 g = impl_->world->GetGravity();
  return {g.x, g.y};
}

void PhysicsWorld::setGravity(Vec2 gravity) { impl_->world->SetGravity(b2Vec2(gravity.x, gravity.y)); }

void PhysicsWorld::step(float dt) {
  impl_->pushMovedTransforms(dt);
  const std::vector<SpringJoint2D*>& springs = impl_->springs;
  std::vector<SpringStep>& steps = impl_->springSteps;
  steps.resize(springs.size());
  for (std::size_t i = 0; i < springs.size(); ++i) springs[i]->applySpringForce(dt, steps[i]);
  for (std::size_t i = 0; i < springs.size(); ++i) springs[i]->applyStretchLimit(dt, steps[i]);
  impl_->world->Step(dt, kVelocityIterations, kPositionIterations);
  impl_->pushOutOfScenery(dt);
  for (std::size_t i = 0; i < springs.size(); ++i) springs[i]->holdStretchLimit(steps[i]);
  impl_->writeBackPoses();
}

std::vector<TriggerContact> PhysicsWorld::takeTriggerContacts() {
  std::vector<TriggerContact> out;
  out.swap(impl_->triggerContacts);
  return out;
}

std::vector<Collider2D*> PhysicsWorld::overlapCircle(Vec2 centre, float radius, bool includeTriggers) {
  CircleQuery query(b2Vec2(centre.x, centre.y), radius, includeTriggers);
  b2AABB box;
  box.lowerBound = b2Vec2(centre.x - radius, centre.y - radius);
  box.upperBound = b2Vec2(centre.x + radius, centre.y + radius);
  impl_->world->QueryAABB(&query, box);
  return query.nearestFirst();
}

int PhysicsWorld::newCollisionGroup() {
  // Box2D's group index is 16 bits wide; groups are handed back, so only the groups alive at
  // once count against it.
  if (impl_->freeGroups.empty()) return ++impl_->groupsMade;
  const int group = impl_->freeGroups.back();
  impl_->freeGroups.pop_back();
  return group;
}

void PhysicsWorld::releaseCollisionGroup(int group) {
  if (group > 0) impl_->freeGroups.push_back(group);
}

int PhysicsWorld::bodyCount() const { return impl_->world->GetBodyCount(); }

int PhysicsWorld::springCount() const { return static_cast<int>(impl_->springs.size()); }

}  // namespace engine
