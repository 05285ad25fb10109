#include "engine/physics/spring_joint_2d.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <numbers>
#include <optional>

#include "engine/core/scene_object.h"
#include "engine/physics/physics_internal.h"
#include "engine/physics/rigid_body_2d.h"

namespace engine {

namespace {

b2Vec2 toB2(Vec2 v) { return {v.x, v.y}; }

// A squared stretch below this share of the squared limit is inside the limit, whatever the
// rounding of the root.
constexpr float kWellInside = 0.98f;
Vec2 fromB2(b2Vec2 v) { return {v.x, v.y}; }

// An anchor in the body's frame: the body carries the object's position and rotation, the
// object's scale stays with the anchor.
Vec2 bodyAnchor(RigidBody2D& body, Vec2 anchor) {
  // The scale the world last took from the object: springs run right after that sync.
  const Vec2 scale = body.impl().syncedScale;
  return {anchor.x * scale.x, anchor.y * scale.y};
}

float dynamicMass(const b2Body& body) { return body.GetType() == b2_dynamicBody ? body.GetMass() : 0.0f; }

// The mass the spring moves: the reduced mass of a free pair, the free body's own otherwise.
float springMass(const b2Body& a, const b2Body& b) {
  const float ma = dynamicMass(a);
  const float mb = dynamicMass(b);
  return ma > 0.0f && mb > 0.0f ? ma * mb / (ma + mb) : ma + mb;
}

// The velocity of `point` once the step has added gravity and the forces applied so far.
b2Vec2 stepEndVelocity(RigidBody2D::Impl& rigidBody, const b2Body& body, b2Vec2 point, float dt) {
  b2Vec2 v = body.GetLinearVelocityFromWorldPoint(point);
  if (body.GetType() != b2_dynamicBody || !body.IsAwake()) return v;
  const b2Vec2 force(rigidBody.pendingForce.x, rigidBody.pendingForce.y);
  v += dt * (body.GetGravityScale() * body.GetWorld()->GetGravity() + (1.0f / body.GetMass()) * force);
  return v;
}

// How much an impulse along `n` at `point` changes the point's speed along `n`, per unit.
float inverseMassAlong(const b2Body& body, b2Vec2 point, b2Vec2 n) {
  const float mass = dynamicMass(body);
  if (mass <= 0.0f) return 0.0f;
  float k = 1.0f / mass;
  if (!body.IsFixedRotation()) {
    const b2Vec2 centre = body.GetLocalCenter();
    const float inertia = body.GetInertia() - mass * b2Dot(centre, centre);
    const float arm = b2Cross(point - body.GetWorldCenter(), n);
    if (inertia > 0.0f) k += arm * arm / inertia;
  }
  return k;
}

// Both ends of a limited spring: anchor points, the direction from b to a, the length.
struct LimitedEnds {
  b2Vec2 a;
  b2Vec2 b;
  b2Vec2 along;
  float length = 0.0f;
};

// The ends of a spring when at least one of them moves and they are apart.
std::optional<LimitedEnds> limitedEnds(const SpringStep& step, b2Vec2 pa, b2Vec2 pb) {
  if (!step.a || !(step.a->IsAwake() || step.b->IsAwake())) return std::nullopt;
  const b2Vec2 stretch = pa - pb;
  const float length = stretch.Length();
  if (length < b2_epsilon) return std::nullopt;
  return LimitedEnds{pa, pb, (1.0f / length) * stretch, length};
}

float inverseMassAlong(const SpringStep& step, const LimitedEnds& ends) {
  return inverseMassAlong(*step.a, ends.a, ends.along) + inverseMassAlong(*step.b, ends.b, ends.along);
}

}  // namespace

SpringJoint2D::~SpringJoint2D() {
  if (simulated_) std::erase(worldOf(*this).springs, this);
}

void SpringJoint2D::setConnectedBody(RigidBody2D* body) { connected_ = body; }

void SpringJoint2D::awake() { ownBody(); }

void SpringJoint2D::onEnable() {
  simulated_ = true;
  worldOf(*this).springs.push_back(this);
}

void SpringJoint2D::onDisable() {
  simulated_ = false;
  std::erase(worldOf(*this).springs, this);
}

void SpringJoint2D::applySpringForce(float dt, SpringStep& step) {
  step = {};
  RigidBody2D* self = ownBody();
  RigidBody2D* other = connected_.get();
  if (!self || !other) return;
  b2Body& a = self->impl().ensureBody();
  b2Body& b = other->impl().ensureBody();
  if (&a == &b || !a.IsEnabled() || !b.IsEnabled()) return;
  step.a = &a;
  step.b = &b;
  step.rigidA = &self->impl();
  step.rigidB = &other->impl();
  step.anchorA = bodyAnchor(*self, anchor_);
  step.anchorB = bodyAnchor(*other, connectedAnchor_);
  step.pa = fromB2(a.GetWorldPoint(toB2(step.anchorA)));
  step.pb = fromB2(b.GetWorldPoint(toB2(step.anchorB)));
  if (frequency_ <= 0.0f) return;
  const float mass = springMass(a, b);
  if (mass <= 0.0f) return;
  const float omega = 2.0f * std::numbers::pi_v<float> * frequency_;
  const float stiffness = mass * omega * omega;
  // Explicit damping past m/dt would reverse the motion within one step instead of stopping it.
  const float damping = std::min(2.0f * mass * dampingRatio_ * omega, dt > 0.0f ? mass / dt : 0.0f);

  const b2Vec2 pa = toB2(step.pa);
  const b2Vec2 pb = toB2(step.pb);
  const b2Vec2 stretch = pa - pb;
  const b2Vec2 relativeVelocity =
      a.GetLinearVelocityFromWorldPoint(pa) - b.GetLinearVelocityFromWorldPoint(pb);
  b2Vec2 force;
  if (distance_ <= 0.0f) {
    force = -stiffness * stretch - damping * relativeVelocity;
  } else {
    const float length = stretch.Length();
    if (length < b2_epsilon) return;  // no direction to push along
    const b2Vec2 along = (1.0f / length) * stretch;
    force = -(stiffness * (length - distance_) + damping * b2Dot(relativeVelocity, along)) * along;
  }
  // Either end in motion wakes the other; a pair at rest may sleep.
  const bool awake = a.IsAwake() || b.IsAwake();
  step.rigidA->addForce(force, pa, awake);
  step.rigidB->addForce(-force, pb, awake);
}

void SpringJoint2D::applyStretchLimit(float dt, const SpringStep& step) const {
  if (maxDistance_ <= 0.0f || dt <= 0.0f) return;
  // Forces move nothing before the step: the anchors are where the force pass found them.
  const std::optional<LimitedEnds> ends = limitedEnds(step, toB2(step.pa), toB2(step.pb));
  if (!ends) return;
  const b2Vec2 along = ends->along;
  const float parting = b2Dot(stepEndVelocity(*step.rigidA, *step.a, ends->a, dt) -
                                  stepEndVelocity(*step.rigidB, *step.b, ends->b, dt),
                              along);
  // Up to the limit the pair may close the gap within the step; past it, not part further.
  const float allowed = std::max(maxDistance_ - ends->length, 0.0f) / dt;
  if (parting <= allowed) return;
  const float k = inverseMassAlong(step, *ends);
  if (k <= 0.0f) return;
  const b2Vec2 impulse = ((parting - allowed) / k) * along;
  step.a->ApplyLinearImpulse(-impulse, ends->a, true);
  step.b->ApplyLinearImpulse(impulse, ends->b, true);
}

void SpringJoint2D::holdStretchLimit(const SpringStep& step) const {
  if (maxDistance_ <= 0.0f || !step.a) return;
  const b2Vec2 pa = step.a->GetWorldPoint(toB2(step.anchorA));
  const b2Vec2 pb = step.b->GetWorldPoint(toB2(step.anchorB));
  // Most pairs end the step well inside the limit: the squared length tells them without a
  // root, with room to spare for its rounding.
  if ((pa - pb).LengthSquared() < kWellInside * maxDistance_ * maxDistance_) return;
  const std::optional<LimitedEnds> ends = limitedEnds(step, pa, pb);
  if (!ends || ends->length <= maxDistance_) return;
  // Contacts of the step can still have pulled the pair apart: each end moves back by its
  // share of the excess, the lighter one further, as a constraint's position correction does.
  const b2Vec2 along = ends->along;
  const float excess = ends->length - maxDistance_;
  const float k = inverseMassAlong(step, *ends);
  if (k <= 0.0f) return;
  const auto shift = [&](b2Body& body, b2Vec2 at, float sign) {
    const float share = inverseMassAlong(body, at, along) / k;
    if (share <= 0.0f) return;
    body.SetTransform(body.GetPosition() + (sign * share * excess) * along, body.GetAngle());
  };
  shift(*step.a, ends->a, -1.0f);
  shift(*step.b, ends->b, 1.0f);
}

float SpringJoint2D::currentDistance() const {
  const RigidBody2D* other = connected_.get();
  if (!other) return 0.0f;
  return (object().transformPoint(anchor_) - other->object().transformPoint(connectedAnchor_)).length();
}

RigidBody2D* SpringJoint2D::ownBody() {
  if (!body_) body_ = object().getComponent<RigidBody2D>();
  return body_;
}

}  // namespace engine
