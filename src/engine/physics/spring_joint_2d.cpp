#include "engine/physics/spring_joint_2d.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <numbers>

#include "engine/core/scene_object.h"
#include "engine/physics/physics_internal.h"
#include "engine/physics/rigid_body_2d.h"

namespace engine {

namespace {

// An anchor in the body's frame: the body carries the object's position and rotation, the
// object's scale stays with the anchor.
b2Vec2 bodyAnchor(const RigidBody2D& body, Vec2 anchor) {
  const Vec2 scale = body.object().lossyScale().xy();
  return {anchor.x * scale.x, anchor.y * scale.y};
}

float dynamicMass(const b2Body& body) { return body.GetType() == b2_dynamicBody ? body.GetMass() : 0.0f; }

// The mass the spring moves: the reduced mass of a free pair, the free body's own otherwise.
float springMass(const b2Body& a, const b2Body& b) {
  const float ma = dynamicMass(a);
  const float mb = dynamicMass(b);
  return ma > 0.0f && mb > 0.0f ? ma * mb / (ma + mb) : ma + mb;
}

}  // namespace

SpringJoint2D::~SpringJoint2D() {
  dropLimit();
  if (simulated_) std::erase(worldOf(*this).springs, this);
}

void SpringJoint2D::setConnectedBody(RigidBody2D* body) {
  connected_ = body;
  updateLimit();
}

void SpringJoint2D::setMaxDistance(float distance) {
  maxDistance_ = distance;
  updateLimit();
}

void SpringJoint2D::awake() { ownBody(); }

void SpringJoint2D::onEnable() {
  simulated_ = true;
  worldOf(*this).springs.push_back(this);
  updateLimit();
}

void SpringJoint2D::onDisable() {
  simulated_ = false;
  std::erase(worldOf(*this).springs, this);
  dropLimit();
}

void SpringJoint2D::applySpringForce(float dt) {
  RigidBody2D* self = ownBody();
  RigidBody2D* other = connected_.get();
  if (!self || !other || frequency_ <= 0.0f) return;
  b2Body& a = self->impl().ensureBody();
  b2Body& b = other->impl().ensureBody();
  if (&a == &b || !a.IsEnabled() || !b.IsEnabled()) return;
  const float mass = springMass(a, b);
  if (mass <= 0.0f) return;
  const float omega = 2.0f * std::numbers::pi_v<float> * frequency_;
  const float stiffness = mass * omega * omega;
  // Explicit damping past m/dt would reverse the motion within one step instead of stopping it.
  const float damping = std::min(2.0f * mass * dampingRatio_ * omega, dt > 0.0f ? mass / dt : 0.0f);

  const b2Vec2 pa = a.GetWorldPoint(bodyAnchor(*self, anchor_));
  const b2Vec2 pb = b.GetWorldPoint(bodyAnchor(*other, connectedAnchor_));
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
  a.ApplyForce(force, pa, awake);
  b.ApplyForce(-force, pb, awake);
}

float SpringJoint2D::currentDistance() const {
  const RigidBody2D* other = connected_.get();
  if (!other) return 0.0f;
  return (object().transformPoint(anchor_) - other->object().transformPoint(connectedAnchor_)).length();
}

void SpringJoint2D::updateLimit() {
  dropLimit();
  RigidBody2D* self = ownBody();
  RigidBody2D* other = connected_.get();
  if (!simulated_ || maxDistance_ <= 0.0f || !self || !other) return;
  b2Body& a = self->impl().ensureBody();
  b2Body& b = other->impl().ensureBody();
  if (&a == &b) return;
  b2DistanceJointDef def;
  def.bodyA = &a;
  def.bodyB = &b;
  def.localAnchorA = bodyAnchor(*self, anchor_);
  def.localAnchorB = bodyAnchor(*other, connectedAnchor_);
  // A rope: free below the limit (no spring of its own), the springs above keep it in shape.
  def.minLength = 0.0f;
  def.maxLength = maxDistance_;
  def.length = std::min(currentDistance(), maxDistance_);
  def.stiffness = 0.0f;
  def.damping = 0.0f;
  def.collideConnected = true;
  def.userData.pointer = reinterpret_cast<uintptr_t>(this);
  limitJoint_ = a.GetWorld()->CreateJoint(&def);
}

void SpringJoint2D::dropLimit() {
  auto* joint = static_cast<b2Joint*>(limitJoint_);
  if (!joint) return;
  limitJoint_ = nullptr;
  joint->GetBodyA()->GetWorld()->DestroyJoint(joint);
}

RigidBody2D* SpringJoint2D::ownBody() {
  if (!body_) body_ = object().getComponent<RigidBody2D>();
  return body_;
}

}  // namespace engine
