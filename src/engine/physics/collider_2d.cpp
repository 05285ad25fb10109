/*
 * Turns collider components into Box2D fixtures and keeps them in step with the object's scale and
 * the collider's settings. Enabling attaches the fixtures to the body of a RigidBody2D on the same
 * object or, without one, to a static body that the collider creates and owns; disabling removes
 * the fixtures and that static body. Changes of shape, material, density or trigger rebuild the
 * fixtures, while groups and ignored pairs only change the filtering. The host pointer names the
 * body carrying the fixtures and is null while there are none.
 */
#include "engine/physics/collider_2d.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/physics/physics_internal.h"
#include "engine/physics/rigid_body_2d.h"

namespace engine {

namespace {

// Box2D needs some area; a box thinner than its contact slop is treated as that thin.
constexpr float kMinHalfExtent = b2_linearSlop;

Vec2 scaled(Vec2 v, Vec2 scale) { return {v.x * scale.x, v.y * scale.y}; }

// Box2D keeps fixtures of one negative group apart; positive groups would always collide.
int16 groupIndexOf(int group) { return static_cast<int16>(-group); }

// Gives null for a collider's own static body, which is created without user data; callers then
// skip the mass refresh.
RigidBody2D::Impl* rigidBodyOf(b2Body& body) {
  return reinterpret_cast<RigidBody2D::Impl*>(body.GetUserData().pointer);
}

// The shapes of one collider in its body's frame; a capsule is a box with a circle at each end.
class ShapeSet {
 public:
  // There is room for two circles, the most a capsule needs.
  void circle(Vec2 centre, float radius) {
    b2CircleShape& shape = circles_[circleCount_++];
    shape.m_p.Set(centre.x, centre.y);
    shape.m_radius = radius;
  }
  void box(Vec2 centre, Vec2 halfExtents) {
    box_.SetAsBox(std::max(halfExtents.x, kMinHalfExtent), std::max(halfExtents.y, kMinHalfExtent),
                  b2Vec2(centre.x, centre.y), 0.0f);
    hasBox_ = true;
  }
  template <class Fn>
  void forEach(Fn&& fn) {
    if (hasBox_) fn(box_);
    for (int i = 0; i < circleCount_; ++i) fn(circles_[i]);
  }

 private:
  b2PolygonShape box_;
  b2CircleShape circles_[2];
  int circleCount_ = 0;
  bool hasBox_ = false;
};

void capsuleShapes(const CapsuleCollider2D& capsule, Vec2 centre, Vec2 scale, ShapeSet& shapes) {
  const Vec2 size = scaled(capsule.size(), {std::abs(scale.x), std::abs(scale.y)});
  const bool vertical = capsule.direction() == CapsuleDirection::Vertical;
  const float radius = (vertical ? size.x : size.y) * 0.5f;
  // A vertical capsule of size 1 by 3 has radius 0.5 and half segment 1.5 - 0.5 = 1, so circles 1
  // above and below the centre bring the height back to 3.
  const float halfSegment = std::max((vertical ? size.y : size.x) * 0.5f - radius, 0.0f);
  // A capsule no longer than it is wide becomes one circle: a vertical one of 2 by 1 has radius 1
  // and no segment left.
  if (halfSegment <= 0.0f) {
    shapes.circle(centre, radius);
    return;
  }
  const Vec2 axis = vertical ? Vec2{0.0f, halfSegment} : Vec2{halfSegment, 0.0f};
  shapes.box(centre, vertical ? Vec2{radius, halfSegment} : Vec2{halfSegment, radius});
  shapes.circle(centre + axis, radius);
  shapes.circle(centre - axis, radius);
}

void buildShapes(const Collider2D& collider, Vec2 scale, ShapeSet& shapes) {
  // The offset keeps the sign of the scale, so a mirrored object mirrors its collider's position,
  // while sizes use absolute values.
  const Vec2 centre = scaled(collider.offset(), scale);
  switch (collider.shape()) {
    case ColliderShape::Circle:
      // A circle cannot stretch into an ellipse, so the larger axis wins: radius 0.5 at scale (2,
      // 3) becomes 1.5.
      shapes.circle(centre, static_cast<const CircleCollider2D&>(collider).radius() *
                                std::max(std::abs(scale.x), std::abs(scale.y)));
      break;
    case ColliderShape::Box: {
      const Vec2 size = static_cast<const BoxCollider2D&>(collider).size();
      shapes.box(centre, {std::abs(size.x * scale.x) * 0.5f, std::abs(size.y * scale.y) * 0.5f});
      break;
    }
    case ColliderShape::Capsule:
      capsuleShapes(static_cast<const CapsuleCollider2D&>(collider), centre, scale, shapes);
      break;
  }
}

}  // namespace

// --- Backend -----------------------------------------------------------------------------

Collider2D::Impl::~Impl() {
  // The partners hold plain pointers to this object, so it must leave their lists before it goes.
  for (Impl* other : ignored) std::erase(other->ignored, this);
}

void Collider2D::Impl::attach() {
  if (!simulated) return;
  RigidBody2D* rigidBody = owner.object().getComponent<RigidBody2D>();
  b2Body* target = rigidBody ? &rigidBody->impl().ensureBody() : nullptr;
  // Nothing to do if the fixtures already hang on the right body, so attach may be repeated. If a
  // rigid body has since appeared, the code below drops the static body and moves the fixtures
  // over.
  if (target && target == host) return;
  if (!target && ownBody) return;
  detach();
  createFixtures(target ? *target : createOwnBody());
}

void Collider2D::Impl::detach() {
  // Fixtures go first: destroying the body would free them too and leave dead pointers in the
  // list.
  destroyFixtures();
  if (!ownBody) return;
  PhysicsWorld::Impl& world = worldOf(owner);
  std::erase(world.scenery, this);
  world.world->DestroyBody(ownBody);
  ownBody = nullptr;
}

void Collider2D::Impl::rebuild() {
  if (!host) return;
  // Held separately because destroyFixtures sets host to null.
  b2Body& body = *host;
  destroyFixtures();
  createFixtures(body);
}

void Collider2D::Impl::forgetFixture(b2Fixture* fixture) {
  // Drops only the pointer; the fixture itself is not destroyed here.
  std::erase(fixtures, fixture);
  if (fixtures.empty()) host = nullptr;
}

void Collider2D::Impl::refreshScale() {
  // A Box2D body has no scale of its own, so the size is baked into the shapes and a new scale
  // needs new fixtures.
  if (owner.object().lossyScale().xy() != builtScale) rebuild();
}

// Needs ownBody to exist, so it is only for colliders on their own static body.
void Collider2D::Impl::pushTransform() {
  const SceneObject& object = owner.object();
  const std::uint64_t version = object.transformVersion();
  // An equal version means the object has not moved since the last sync, so a still collider costs
  // one comparison.
  if (version == syncedVersion) return;
  syncedVersion = version;
  const Vec3 position = object.position();
  ownBody->SetTransform(b2Vec2(position.x, position.y), object.rotation() * kDegToRad);
  refreshScale();
}

bool Collider2D::Impl::ignores(const Impl& other) const {
  // Search the shorter list: most colliders ignore nothing.
  const bool mineShorter = ignored.size() <= other.ignored.size();
  // Each ignored pair is stored on both sides, so either list gives the same answer.
  const std::vector<Impl*>& list = mineShorter ? ignored : other.ignored;
  const Impl* wanted = mineShorter ? &other : this;
  return std::find(list.begin(), list.end(), wanted) != list.end();
}

void Collider2D::Impl::refilter() {
  for (b2Fixture* fixture : fixtures) fixture->Refilter();
}

void Collider2D::Impl::applyGroup() {
  for (b2Fixture* fixture : fixtures) {
    b2Filter filter = fixture->GetFilterData();
    // Group 3 becomes -3, and 0 stays 0, which Box2D takes as no group. SetFilterData refilters
    // the fixture itself, so no rebuild is needed.
    filter.groupIndex = groupIndexOf(owner.collisionGroup());
    fixture->SetFilterData(filter);
  }
}

void Collider2D::Impl::createFixtures(b2Body& body) {
  // Remembered so that refreshScale can tell when the shapes no longer fit.
  builtScale = owner.object().lossyScale().xy();
  ShapeSet shapes;
  buildShapes(owner, builtScale, shapes);
  b2FixtureDef def;
  def.density = owner.density();
  def.friction = owner.material().friction;
  def.restitution = owner.material().bounciness;
  def.isSensor = owner.isTrigger();
  def.filter.groupIndex = groupIndexOf(owner.collisionGroup());
  def.userData.pointer = reinterpret_cast<uintptr_t>(this);
  shapes.forEach([&](const b2Shape& shape) {
    def.shape = &shape;
    // Box2D copies the shape, so the local ShapeSet may end with this method.
    fixtures.push_back(body.CreateFixture(&def));
  });
  host = &body;
  if (RigidBody2D::Impl* rigidBody = rigidBodyOf(body)) rigidBody->refreshMass();
}

void Collider2D::Impl::destroyFixtures() {
  if (!host) return;
  b2Body& body = *host;
  for (b2Fixture* fixture : fixtures) body.DestroyFixture(fixture);
  fixtures.clear();
  host = nullptr;
  // The body's mass follows from its fixtures, so it is refreshed after they go, just as after
  // they are created.
  if (RigidBody2D::Impl* rigidBody = rigidBodyOf(body)) rigidBody->refreshMass();
}

b2Body& Collider2D::Impl::createOwnBody() {
  PhysicsWorld::Impl& world = worldOf(owner);
  const SceneObject& object = owner.object();
  const Vec3 position = object.position();
  b2BodyDef def;
  def.type = b2_staticBody;
  def.position.Set(position.x, position.y);
  def.angle = object.rotation() * kDegToRad;
  ownBody = world.world->CreateBody(&def);
  // The body starts at the current pose, so pushTransform has nothing to do until the object
  // changes.
  syncedVersion = object.transformVersion();
  world.scenery.push_back(this);
  return *ownBody;
}

// --- Components --------------------------------------------------------------------------

Collider2D::Collider2D() : impl_(std::make_unique<Impl>(*this)) {}

// Does nothing if onDisable has already detached the collider.
Collider2D::~Collider2D() { impl_->detach(); }

void Collider2D::setTrigger(bool trigger) {
  isTrigger_ = trigger;
  rebuild();
}

void Collider2D::setMaterial(PhysicsMaterial2D material) {
  material_ = material;
  rebuild();
}

void Collider2D::setOffset(Vec2 offset) {
  offset_ = offset;
  rebuild();
}

void Collider2D::setDensity(float density) {
  density_ = density;
  rebuild();
}

void Collider2D::ignoreCollision(Collider2D& other, bool ignore) {
  Impl& mine = *impl_;
  Impl& theirs = other.impl();
  // Leaves when the pair is already in the wanted state, which keeps duplicates out of both lists.
  if (&mine == &theirs || mine.ignores(theirs) == ignore) return;
  if (ignore) {
    mine.ignored.push_back(&theirs);
    theirs.ignored.push_back(&mine);
  } else {
    std::erase(mine.ignored, &theirs);
    std::erase(theirs.ignored, &mine);
  }
  // Drops a contact the pair already has, or lets Box2D find the pair again.
  mine.refilter();
}

void Collider2D::setCollisionGroup(int group) {
  if (group == collisionGroup_) return;
  collisionGroup_ = group;
  impl_->applyGroup();
}

RigidBody2D* Collider2D::attachedBody() const { return object().getComponent<RigidBody2D>(); }

void Collider2D::awake() {}

void Collider2D::onEnable() {
  // Must be set before attach, which returns at once while it is false.
  impl_->simulated = true;
  impl_->attach();
}

void Collider2D::onDisable() {
  impl_->simulated = false;
  impl_->detach();
}

// Has no effect while there are no fixtures, so setters may be called on a disabled collider; the
// stored values are read when it next attaches.
void Collider2D::rebuild() { impl_->rebuild(); }

void CircleCollider2D::setRadius(float radius) {
  radius_ = radius;
  rebuild();
}

void CapsuleCollider2D::setSize(Vec2 size) {
  size_ = size;
  rebuild();
}

void CapsuleCollider2D::setDirection(CapsuleDirection direction) {
  direction_ = direction;
  rebuild();
}

void BoxCollider2D::setSize(Vec2 size) {
  size_ = size;
  rebuild();
}

}  // namespace engine
