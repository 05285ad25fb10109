/*
 * Keeps a node's place in the hierarchy, its local transform and its components, and tells those
 * components when they are enabled, disabled or destroyed. Only local values are stored; world
 * values are worked out up the parent chain on each call, and world setters convert back through
 * the parent. A change of active state or parent ends in refreshEnabled, which compares each
 * component's `live_` with its present state and reports only differences.
 */
#include "engine/core/scene_object.h"

#include <algorithm>

#include "engine/core/scene.h"

namespace engine {

SceneObject::SceneObject(Scene& scene, std::string name) : scene_(&scene), name_(std::move(name)) {}

SceneObject::~SceneObject() = default;

void SceneObject::setActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  refreshEnabled();
}

bool SceneObject::activeInHierarchy() const {
  for (const SceneObject* o = this; o; o = o->parent_)
    if (!o->activeSelf_) return false;
  return true;
}

void SceneObject::setLocalPosition(Vec3 p) {
  localPosition_ = p;
  ++version_;
}

void SceneObject::setLocalRotation(float degrees) {
  localRotation_ = degrees;
  ++version_;
}

void SceneObject::setLocalScale(Vec3 s) {
  localScale_ = s;
  ++version_;
}

Affine2 SceneObject::localToWorld() const {
  // Most objects never turn (blobs, their points, the HUD): no sine and cosine for them.
  const Affine2 local = localRotation_ == 0.0f
                            ? Affine2{localScale_.x, 0.0f, 0.0f, localScale_.y, localPosition_.x, localPosition_.y}
                            : Affine2::trs(localPosition_.xy(), localRotation_, localScale_.xy());
  return parent_ ? parent_->localToWorld() * local : local;
}

Vec3 SceneObject::position() const {
  const Vec2 p = localToWorld().apply({0.0f, 0.0f});
  // Depth simply adds up the chain, untouched by scale or rotation: a parent at z 2 and a local z
  // of 1 give 3.
  const float z = parent_ ? parent_->position().z + localPosition_.z : localPosition_.z;
  return {p.x, p.y, z};
}

void SceneObject::setPosition(Vec3 p) {
  if (!parent_) {
    setLocalPosition(p);
    return;
  }
  // With an unrotated root parent at (10, 0, 1) and scale 2, a target of (14, 0, 3) gives a local
  // position of (2, 0, 2).
  const Vec2 local = parent_->localToWorld().inverse().apply(p.xy());
  setLocalPosition({local.x, local.y, p.z - parent_->position().z});
}

float SceneObject::rotation() const {
  return parent_ ? parent_->rotation() + localRotation_ : localRotation_;
}

void SceneObject::setRotation(float degrees) {
  setLocalRotation(parent_ ? degrees - parent_->rotation() : degrees);
}

Vec3 SceneObject::lossyScale() const {
  if (!parent_) return localScale_;
  const Vec3 p = parent_->lossyScale();
  return {p.x * localScale_.x, p.y * localScale_.y, p.z * localScale_.z};
}

std::uint64_t SceneObject::transformVersion() const {
  // Versions only grow, so the sum changes exactly when some link of the chain changed.
  return parent_ ? version_ + parent_->transformVersion() : version_;
}

void SceneObject::setParent(SceneObject* parent, bool keepWorld) {
  if (parent == parent_ || parent == this) return;
  for (const SceneObject* p = parent; p; p = p->parent_)
    if (p == this) return;  // would make a cycle
  // The world pose must be read before detaching, while the old parent still counts towards it.
  const Vec3 worldPos = position();
  const float worldRot = rotation();
  const Vec3 worldScale = lossyScale();
  detachFromParent();
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  if (keepWorld) {
    setRotation(worldRot);
    const Vec3 ps = parent_ ? parent_->lossyScale() : Vec3{1.0f, 1.0f, 1.0f};
    // A world scale of 6 under a parent scale of 2 becomes a local 3. Where the parent's scale is
    // 0 no local value can restore it, so the world factor is stored as it is.
    auto divide = [](float a, float b) { return b != 0.0f ? a / b : a; };
    setLocalScale({divide(worldScale.x, ps.x), divide(worldScale.y, ps.y), divide(worldScale.z, ps.z)});
    setPosition(worldPos);
  }
  // Counts even without `keepWorld`: the local values stay, but the world pose may differ under
  // the new parent.
  ++version_;
  refreshEnabled();
}

SceneObject* SceneObject::findChild(const std::string& name) const {
  for (SceneObject* child : children_) {
    if (!child->alive()) continue;
    if (child->name_ == name) return child;
    if (SceneObject* found = child->findChild(name)) return found;
  }
  return nullptr;
}

void SceneObject::attach(std::unique_ptr<Component> component) {
  // The owner must be set before componentAttached, which may run awake at once.
  component->object_ = this;
  Component& ref = *component;
  components_.push_back(std::move(component));
  scene_->componentAttached(ref);
}

void SceneObject::refreshEnabled() {
  for (auto& c : components_) {
    // A component that has not awoken gets its first onEnable from awakeComponent instead.
    if (!c->awoken_) continue;
    const bool live = c->isActiveAndEnabled();
    if (live == c->live_) continue;
    // Updated before the callback, so a nested refresh caused by it compares against the new
    // state.
    c->live_ = live;
    if (live)
      c->onEnable();
    else
      c->onDisable();
  }
  for (SceneObject* child : children_) child->refreshEnabled();
}

void SceneObject::markDestroyedTree() {
  if (!alive()) return;
  // A live component gets onDisable before onDestroy, and one that never awoke gets neither. The
  // object itself is marked dead only after its components have been told, and its children
  // follow.
  for (auto& c : components_) {
    if (c->live_) {
      c->live_ = false;
      c->onDisable();
    }
    if (c->awoken_) c->onDestroy();
    c->markDead();
  }
  markDead();
  for (SceneObject* child : children_) child->markDestroyedTree();
}

void SceneObject::detachFromParent() {
  if (!parent_) return;
  auto& siblings = parent_->children_;
  siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  parent_ = nullptr;
}

}  // namespace engine
