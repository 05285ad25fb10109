#pragma once
// The physics world of one scene: Box2D behind a small facade. The world is locked during a
// step: contact callbacks only record; trigger contacts are handed out after the step.

#include <memory>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/math.h"

namespace engine {

class Collider2D;
class RigidBody2D;
class SpringJoint2D;

/// A trigger contact begun during the last step: `other` entered `trigger`. One per
/// fixture pair, so a blob (body and 12 points) gives 13 when it falls in whole.
struct TriggerContact {
  Handle<Collider2D> trigger;
  Handle<Collider2D> other;
};

class PhysicsWorld {
 public:
  PhysicsWorld();
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  /// Gravity in world units per second squared; (0, −9.81) by default.
  Vec2 gravity() const;
  void setGravity(Vec2 gravity);

  /// One step of `dt` seconds: push moved transforms to bodies, apply springs, step, write
  /// body poses back to their objects (parents before children), record trigger contacts.
  void step(float dt);
  /// The trigger contacts begun since the last call.
  std::vector<TriggerContact> takeTriggerContacts();
  /// Every non-trigger collider overlapping the circle (world units), nearest first.
  std::vector<Collider2D*> overlapCircle(Vec2 centre, float radius, bool includeTriggers = false);
  /// A collision group no live collider uses (see `Collider2D::setCollisionGroup`).
  int newCollisionGroup();
  /// Hands `group` back once no collider uses it any more.
  void releaseCollisionGroup(int group);
  /// Backend bodies alive: rigid bodies, and the static bodies of colliders without one
  /// (for tests and benchmarks).
  int bodyCount() const;
  /// Springs that are active and enabled.
  int springCount() const;

  /// The backend state; for the physics sources only.
  struct Impl;
  Impl& impl() { return *impl_; }

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
