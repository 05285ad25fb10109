#pragma once
// Colliders: the shapes of the physics world. A collider on an object with a RigidBody2D is
// part of that body; one without becomes static scenery that follows its object's transform.
// Sizes are in the object's local units and scale with its world scale.

#include <memory>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/physics/physics_material_2d.h"

namespace engine {

class RigidBody2D;

enum class ColliderShape { Circle, Capsule, Box };

class Collider2D : public Component {
 public:
  ~Collider2D() override;

  /// Which shape this collider is (goals only count a blob's capsule).
  virtual ColliderShape shape() const = 0;
  /// A trigger reports contacts (onTriggerEnter) and never pushes.
  bool isTrigger() const { return isTrigger_; }
  void setTrigger(bool trigger);
  /// The surface; friction 0.4 and bounciness 0 unless set.
  PhysicsMaterial2D material() const { return material_; }
  void setMaterial(PhysicsMaterial2D material);
  /// Offset of the shape's centre in the object's local space.
  Vec2 offset() const { return offset_; }
  void setOffset(Vec2 offset);
  /// Mass per area for dynamic bodies.
  float density() const { return density_; }
  void setDensity(float density);
  /// Never collide with `other` (and it never with this), or collide again.
  void ignoreCollision(Collider2D& other, bool ignore = true);
  /// Colliders sharing a group (from `PhysicsWorld::newCollisionGroup`) never collide with
  /// each other; 0: no group. For many mutual pairs, such as a blob's own shapes, this is far
  /// cheaper than `ignoreCollision`: Box2D rejects the pair as it finds it.
  int collisionGroup() const { return collisionGroup_; }
  void setCollisionGroup(int group);
  /// The rigid body this collider belongs to, if any.
  RigidBody2D* attachedBody() const;

  void awake() override;
  void onEnable() override;
  void onDisable() override;

  /// The backend state; for the physics sources only.
  struct Impl;
  Impl& impl() { return *impl_; }

 protected:
  Collider2D();
  /// Rebuilds the shape after a size change.
  void rebuild();

 private:
  std::unique_ptr<Impl> impl_;
  bool isTrigger_ = false;
  PhysicsMaterial2D material_;
  Vec2 offset_{};
  float density_ = 1.0f;
  int collisionGroup_ = 0;
};

/// A circle of `radius` local units.
class CircleCollider2D : public Collider2D {
 public:
  ColliderShape shape() const override { return ColliderShape::Circle; }
  /// Scaled by the larger of the object's world scale factors.
  float radius() const { return radius_; }
  void setRadius(float radius);

 private:
  float radius_ = 0.5f;
};

enum class CapsuleDirection { Vertical, Horizontal };

/// A capsule filling a `size` box (local units): two half circles joined along `direction`.
class CapsuleCollider2D : public Collider2D {
 public:
  ColliderShape shape() const override { return ColliderShape::Capsule; }
  /// Width and height in local units; the ends' diameter is the side across `direction`.
  Vec2 size() const { return size_; }
  void setSize(Vec2 size);
  /// The axis the two half circles lie on.
  CapsuleDirection direction() const { return direction_; }
  void setDirection(CapsuleDirection direction);

 private:
  Vec2 size_{0.5f, 1.0f};
  CapsuleDirection direction_ = CapsuleDirection::Vertical;
};

/// A box of `size` local units, turned with its object.
class BoxCollider2D : public Collider2D {
 public:
  ColliderShape shape() const override { return ColliderShape::Box; }
  /// Width and height in local units.
  Vec2 size() const { return size_; }
  void setSize(Vec2 size);

 private:
  Vec2 size_{1.0f, 1.0f};
};

}  // namespace engine
