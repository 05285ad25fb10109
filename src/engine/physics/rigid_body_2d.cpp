#include "engine/physics/rigid_body_2d.h"

#include <cmath>

#include <box2d/box2d.h>

#include <algorithm>

#include "engine/core/scene_object.h"
#include "engine/physics/physics_internal.h"

namespace engine {

namespace {

// SetTransform fits a moved body's broad-phase boxes tightly around its new pose, or shrinks a
// box that a fast step stretched, leaving no room for motion: the step that follows then
// moves the body out of it again, and every box that leaves is inserted in the tree a second
// time and searched for pairs a second time. The blob's reset rule moves a dozen points a
// frame, most of them into contact with their neighbours, whose push moves them on within the
// step. So before the move each box that would be refitted gets room for the pose, the
// step's motion from it (looking ahead as Box2D's own step does) and such a push, as much as
// SetTransform keeps; a box that already holds the pose and the step's motion stays as it is.
void roomForStep(b2Body& body, const b2Transform& to, b2Vec2 motion) {
  // SetTransform refits a box reaching past the body's own by more than this.
  constexpr float kSlack = 5.0f * b2_aabbExtension;
  // The tree adds its own margin to the box it is given; the rest is kept clear of rounding.
  constexpr float kMostRoom = kSlack - 1.5f * b2_aabbExtension;
  constexpr float kPush = b2_aabbExtension;
  const b2Vec2 most(kMostRoom, kMostRoom);
  b2Transform next = to;
  next.p += motion;
  b2Transform ahead = to;
  ahead.p += b2Clamp(b2_aabbMultiplier * motion, -most, most);
  auto& broadPhase = const_cast<b2BroadPhase&>(body.GetWorld()->GetContactManager().m_broadPhase);
  for (b2Fixture* fixture = body.GetFixtureList(); fixture; fixture = fixture->GetNext()) {
    const b2Shape& shape = *fixture->GetShape();
    for (int32 child = 0; child < shape.GetChildCount(); ++child) {
      // A fixture's proxy record begins with its box, the one handle Box2D gives to it.
      const auto& proxy = reinterpret_cast<const b2FixtureProxy&>(fixture->GetAABB(child));
      b2AABB now;
      b2AABB later;
      shape.ComputeAABB(&now, to, child);
      shape.ComputeAABB(&later, next, child);
      b2AABB step;
      step.Combine(now, later);
      b2AABB slack;
      slack.lowerBound = now.lowerBound - b2Vec2(kSlack, kSlack);
      slack.upperBound = now.upperBound + b2Vec2(kSlack, kSlack);
      const b2AABB& held = broadPhase.GetFatAABB(proxy.proxyId);
      if (held.Contains(step) && slack.Contains(held)) continue;
      shape.ComputeAABB(&later, ahead, child);
      b2AABB room;
      room.Combine(now, later);
      room.lowerBound = b2Max(room.lowerBound - b2Vec2(kPush, kPush), now.lowerBound - most);
      room.upperBound = b2Min(room.upperBound + b2Vec2(kPush, kPush), now.upperBound + most);
      broadPhase.MoveProxy(proxy.proxyId, room, b2Vec2_zero);
    }
  }
}

b2BodyType toB2(BodyType type) {
  switch (type) {
    case BodyType::Kinematic: return b2_kinematicBody;
    case BodyType::Static: return b2_staticBody;
    case BodyType::Dynamic: break;
  }
  return b2_dynamicBody;
}

}  // namespace

void teleportBody(b2Body& body, b2Vec2 position, float angle, float dt) {
  // A disabled body has no boxes.
  if (body.IsEnabled()) {
    b2Transform to;
    to.Set(position, angle);
    roomForStep(body, to, dt * body.GetLinearVelocity());
  }
  body.SetTransform(position, angle);
}

b2Body& RigidBody2D::Impl::ensureBody() {
  if (body) return *body;
  world = &worldOf(owner);
  const SceneObject& object = owner.object();
  const Vec3 position = object.position();
  b2BodyDef def;
  def.type = toB2(owner.bodyType());
  def.position.Set(position.x, position.y);
  def.angle = object.rotation() * kDegToRad;
  def.fixedRotation = owner.freezeRotation();
  def.gravityScale = owner.gravityScale();
  // A body made before onEnable stays out of the simulation until onEnable switches it on.
  def.enabled = simulated;
  def.userData.pointer = reinterpret_cast<uintptr_t>(this);
  body = world->world->CreateBody(&def);
  refreshMass();
  syncedVersion = object.transformVersion();
  syncedScale = object.lossyScale().xy();
  refreshDepth();
  // Appended without regard to depth; pushMovedTransforms sorts the list again when it finds it
  // out of order.
  world->bodies.push_back(this);
  return *body;
}

void RigidBody2D::Impl::refreshMass() {
  if (!body || body->GetType() != b2_dynamicBody) return;
  // The current mass may come from an earlier override, so scaling has to start again from the
  // fixtures. With fixture mass 2, inertia 3 and an override of 4, the inertia becomes 6.
  body->ResetMassData();
  b2MassData data;
  body->GetMassData(&data);
  if (massOverride > 0.0f) {
    // Keep the shape of the mass distribution (centre, inertia), scaled to the mass asked for.
    data.I *= data.mass > 0.0f ? massOverride / data.mass : 0.0f;
    data.mass = massOverride;
  } else if (data.mass > 0.0f) {
    return;
  }
  // Box2D lets a body without massive fixtures ignore gravity; it weighs 1 kg here instead.
  body->SetMassData(&data);
}

void RigidBody2D::Impl::attachColliders() {
  for (Collider2D* collider : owner.object().getComponents<Collider2D>()) collider->impl().attach();
}

void ParentFrame::track(const SceneObject& object) {
  const std::uint64_t now = object.transformVersion();
  if (parent == &object && version == now) return;
  parent = &object;
  version = now;
  localToWorld = object.localToWorld();
  worldToLocal = localToWorld.inverse();
  rotation = object.rotation();
}

bool RigidBody2D::Impl::pushTransform(ParentFrame& frame, float dt) {
  const SceneObject& object = owner.object();
  const std::uint64_t version = object.transformVersion();
  if (version == syncedVersion) return false;
  syncedVersion = version;
  // What position() and rotation() work out, with the parent's part shared by its children.
  Vec2 position = object.localPosition().xy();
  float degrees = object.localRotation();
  if (const SceneObject* parent = object.parent()) {
    frame.track(*parent);
    position = frame.localToWorld.apply(position);
    degrees += frame.rotation;
  }
  teleportBody(*body, b2Vec2(position.x, position.y), degrees * kDegToRad, dt);
  body->SetAwake(true);
  const Vec2 scale = object.lossyScale().xy();
  if (scale == syncedScale) return true;
  syncedScale = scale;
  for (Collider2D* collider : object.getComponents<Collider2D>()) collider->impl().refreshScale();
  return true;
}

void RigidBody2D::Impl::refreshDepth() {
  depth = 0;
  for (const SceneObject* p = owner.object().parent(); p; p = p->parent()) ++depth;
}

bool RigidBody2D::Impl::drivesObject() const { return body->IsEnabled() && body->GetType() != b2_staticBody; }

bool RigidBody2D::Impl::awake() const { return body->IsAwake(); }

void RigidBody2D::Impl::addForce(b2Vec2 force, b2Vec2 at, bool wake) {
  body->ApplyForce(force, at, wake);
  // Checked after ApplyForce, which may just have woken the body. One still asleep dropped the
  // force, so counting it would falsify the stretch limit's forecast.
  if (!body->IsAwake()) return;
  pendingForce.x += force.x;
  pendingForce.y += force.y;
}

bool RigidBody2D::Impl::putBackIfNotFinite() {
  const b2Vec2 p = body->GetPosition();
  const b2Vec2 v = body->GetLinearVelocity();
  if (std::isfinite(p.x + p.y + v.x + v.y + body->GetAngle() + body->GetAngularVelocity())) return false;
  const SceneObject& object = owner.object();
  const Vec3 at = object.position();
  body->SetTransform(b2Vec2(at.x, at.y), object.rotation() * kDegToRad);
  body->SetLinearVelocity(b2Vec2(0.0f, 0.0f));
  body->SetAngularVelocity(0.0f);
  return true;
}

void RigidBody2D::Impl::writePose(ParentFrame& frame) {
  SceneObject& object = owner.object();
  const b2Vec2 p = body->GetPosition();
  const float degrees = body->GetAngle() / kDegToRad;
  const SceneObject* parent = object.parent();
  if (!parent) {
    object.setLocalPosition({p.x, p.y, object.localPosition().z});
    object.setLocalRotation(degrees);
    return;
  }
  // What setPosition and setRotation work out, with the parent's part shared by its children.
  frame.track(*parent);
  // The body moves in the plane: the object keeps its depth below the parent.
  const Vec2 local = frame.worldToLocal.apply({p.x, p.y});
  object.setLocalPosition({local.x, local.y, object.localPosition().z});
  object.setLocalRotation(degrees - frame.rotation);
}

RigidBody2D::RigidBody2D() : impl_(std::make_unique<Impl>(*this)) {}

// The world's list holds a raw pointer to this state, so it must go first. Destroying the body
// also makes Box2D report each fixture to its collider through SayGoodbye. The physics world must
// still be alive here.
RigidBody2D::~RigidBody2D() {
  if (!impl_->body) return;
  std::erase(impl_->world->bodies, impl_.get());
  impl_->world->world->DestroyBody(impl_->body);
}

void RigidBody2D::setBodyType(BodyType type) {
  type_ = type;
  if (!impl_->body) return;
  impl_->body->SetType(toB2(type));
  // SetType recomputes the mass from the fixtures, losing any override until it is applied again.
  impl_->refreshMass();
}

Vec2 RigidBody2D::velocity() const {
  if (!impl_->body) return {};
  const b2Vec2 v = impl_->body->GetLinearVelocity();
  return {v.x, v.y};
}

void RigidBody2D::setVelocity(Vec2 v) { impl_->ensureBody().SetLinearVelocity(b2Vec2(v.x, v.y)); }

float RigidBody2D::angularVelocity() const {
  return impl_->body ? impl_->body->GetAngularVelocity() / kDegToRad : 0.0f;
}

void RigidBody2D::addImpulse(Vec2 impulse) {
  impl_->ensureBody().ApplyLinearImpulseToCenter(b2Vec2(impulse.x, impulse.y), true);
}

void RigidBody2D::addForce(Vec2 force) {
  const b2Body& body = impl_->ensureBody();
  impl_->addForce(b2Vec2(force.x, force.y), body.GetWorldCenter(), true);
}

// Creates the body if needed; static and kinematic bodies report 0.
float RigidBody2D::mass() const { return impl_->ensureBody().GetMass(); }

// Zero or a negative value drops the override and returns to the fixtures' mass.
void RigidBody2D::setMass(float mass) {
  impl_->massOverride = mass;
  impl_->refreshMass();
}

void RigidBody2D::setFreezeRotation(bool freeze) {
  freezeRotation_ = freeze;
  if (!impl_->body) return;
  impl_->body->SetFixedRotation(freeze);
  // Changing fixed rotation makes Box2D reset the mass data, so the override is applied again.
  impl_->refreshMass();
}

void RigidBody2D::setCollisionDetection(CollisionDetection mode) { detection_ = mode; }

void RigidBody2D::setGravityScale(float scale) {
  gravityScale_ = scale;
  if (impl_->body) impl_->body->SetGravityScale(scale);
}

void RigidBody2D::teleport(Vec2 position) {
  b2Body& body = impl_->ensureBody();
  SceneObject& object = this->object();
  object.setPosition({position.x, position.y, object.position().z});
  body.SetTransform(b2Vec2(position.x, position.y), body.GetAngle());
  body.SetAwake(true);
  // Object and body already agree, so the next pushTransform must not take this for a move by the
  // game.
  impl_->syncedVersion = object.transformVersion();
}

void RigidBody2D::awake() { impl_->ensureBody(); }

void RigidBody2D::onEnable() {
  // Set before ensureBody, which reads it when it has to create the body.
  impl_->simulated = true;
  impl_->ensureBody().SetEnabled(true);
  impl_->attachColliders();
}

// The body stays in the world's list: it still follows the object through pushTransform, but
// drivesObject is now false, so no pose is written back.
void RigidBody2D::onDisable() {
  impl_->simulated = false;
  if (impl_->body) impl_->body->SetEnabled(false);
}

}  // namespace engine
