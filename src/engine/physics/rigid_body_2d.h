#pragma once
// A rigid body on a scene object. The physics world moves the object: after every step the
// body's pose is written to the object's world position and rotation; a transform changed by
// the game between steps teleports the body (velocity kept).

#include <memory>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

enum class BodyType { Dynamic, Kinematic, Static };
enum class CollisionDetection { Discrete, Continuous };

class RigidBody2D : public Component {
 public:
  RigidBody2D();
  ~RigidBody2D() override;

  /// Dynamic: moved by forces; kinematic: moved by its velocity alone; static: never moves.
  BodyType bodyType() const { return type_; }
  void setBodyType(BodyType type);
  /// Linear velocity, world units per second.
  Vec2 velocity() const;
  void setVelocity(Vec2 v);
  /// Angular velocity, degrees per second anticlockwise.
  float angularVelocity() const;
  /// Adds an impulse (mass × velocity) at the centre of mass.
  void addImpulse(Vec2 impulse);
  /// Adds a force (newtons) at the centre of mass for the next step.
  void addForce(Vec2 force);
  /// Mass in kilograms. Set: overrides the mass the colliders' density gives.
  float mass() const;
  void setMass(float mass);
  /// A frozen body never turns, whatever hits it.
  bool freezeRotation() const { return freezeRotation_; }
  void setFreezeRotation(bool freeze);
  /// Continuous: swept against static and kinematic bodies, so a fast body cannot pass
  /// through scenery within a step. Box2D sweeps every dynamic body so, whatever the mode;
  /// sweeping against other dynamic bodies too (its bullets) would cost a sweep per touching
  /// pair and step, and nothing in the game moves fast enough to need it.
  CollisionDetection collisionDetection() const { return detection_; }
  void setCollisionDetection(CollisionDetection mode);
  /// Factor on the world's gravity for this body (0: weightless).
  float gravityScale() const { return gravityScale_; }
  void setGravityScale(float scale);
  /// Moves the body (and its object) to a world position at once, velocity kept.
  void teleport(Vec2 position);

  void awake() override;
  void onEnable() override;
  void onDisable() override;

  /// The backend state; for the physics sources only.
  struct Impl;
  Impl& impl() { return *impl_; }

 private:
  std::unique_ptr<Impl> impl_;
  BodyType type_ = BodyType::Dynamic;
  bool freezeRotation_ = false;
  CollisionDetection detection_ = CollisionDetection::Discrete;
  float gravityScale_ = 1.0f;
};

}  // namespace engine
