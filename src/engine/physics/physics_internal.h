#pragma once
// The backend state behind the physics components, shared by the physics sources alone.
// Box2D types appear here by name only; their definitions stay in the .cpp files.

#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/math.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body_2d.h"

struct b2Vec2;
class b2Body;
class b2Contact;
class b2Fixture;
class b2World;

namespace engine {

/// Box2D's solver iterations per step.
inline constexpr int kVelocityIterations = 8;
inline constexpr int kPositionIterations = 3;

class SpringJoint2D;
class WorldCallbacks;

/// What one spring found at the start of a step, for its stretch limit's passes: its bodies
/// (none when the spring does nothing this step), its anchors in the bodies' frames and
/// where they were in the world before the step.
struct SpringStep {
  b2Body* a = nullptr;
  b2Body* b = nullptr;
  RigidBody2D::Impl* rigidA = nullptr;
  RigidBody2D::Impl* rigidB = nullptr;
  Vec2 anchorA;
  Vec2 anchorB;
  Vec2 pa;
  Vec2 pb;
};

/// The frame of the parent of the objects a pass last placed or read, as of its transform
/// version: a blob's points share one, so it is worked out once for all of them.
struct ParentFrame {
  /// Brings the frame up to `parent`'s present transform.
  void track(const SceneObject& parent);

  const SceneObject* parent = nullptr;
  std::uint64_t version = 0;
  Affine2 localToWorld;
  Affine2 worldToLocal;
  float rotation = 0.0f;
};

/// The world's backend: the Box2D world and the components it moves, in stepping order.
struct PhysicsWorld::Impl {
  Impl();
  ~Impl();

  /// Teleports bodies and scenery whose objects the game moved since the last sync.
  void pushMovedTransforms(float dt);
  /// Writes the pose of every moving body to its object, parents before children.
  void writeBackPoses();
  /// A contact touching a sensor began (+1) or ended (−1); the first begin of a collider
  /// pair is recorded as a trigger contact.
  void sensorContact(b2Fixture& a, b2Fixture& b, int delta);

  std::unique_ptr<b2World> world;
  std::unique_ptr<WorldCallbacks> callbacks;
  /// Every rigid body with a backend body, kept ordered by hierarchy depth.
  std::vector<RigidBody2D::Impl*> bodies;
  /// Colliders on their own static body (objects without a rigid body).
  std::vector<Collider2D::Impl*> scenery;
  /// Springs that are active and enabled.
  std::vector<SpringJoint2D*> springs;
  /// One per spring, in the same order, during a step.
  std::vector<SpringStep> springSteps;
  std::vector<TriggerContact> triggerContacts;
  /// Contacts with scenery that touched where this step began, left out of its sweeps.
  std::vector<b2Contact*> heldOff;
  /// Sets each body of `heldOff` still reaching into its scenery after the step on the
  /// surface, as a time-of-impact event would have, with room for the `dt` step after.
  void pushOutOfScenery(float dt);
  /// Touching fixture pairs per (trigger, other) collider pair, so a capsule built of three
  /// fixtures enters a trigger once.
  std::map<std::pair<const Collider2D::Impl*, const Collider2D::Impl*>, int> sensorTouches;
  /// Collision groups handed back, reused before new ones are made.
  std::vector<int> freeGroups;
  int groupsMade = 0;
  /// A body has been put back after a non-finite step (warned once per world).
  bool nonFiniteSeen = false;
};

/// The backend side of a rigid body.
struct RigidBody2D::Impl {
  explicit Impl(RigidBody2D& component) : owner(component) {}

  /// The Box2D body, created at the object's pose on first use.
  b2Body& ensureBody();
  /// Recomputes the mass from the fixtures, then applies the mass set by the game.
  void refreshMass();
  /// Moves the colliders of this object onto this body.
  void attachColliders();
  /// Takes the object's pose when the game moved the object since the last sync, with room in
  /// the broad phase for the `dt` step that follows; returns whether it did. `frame` keeps the
  /// parent's frame between calls.
  bool pushTransform(ParentFrame& frame, float dt);
  /// Counts the object's ancestors into `depth`.
  void refreshDepth();
  /// Enabled and not static: the body, not the game, places the object.
  bool drivesObject() const;
  /// Not asleep: the last step can have moved the body.
  bool awake() const;
  /// Writes the body's pose to the object; `frame` keeps the parent's frame between calls.
  void writePose(ParentFrame& frame);
  /// A body whose pose or velocity the step left non-finite goes back to its object's pose
  /// (the last finite one, not yet overwritten), at rest; returns whether it had to.
  bool putBackIfNotFinite();
  /// Applies `force` at the world point `at` during the next step and adds it to
  /// `pendingForce`; a sleeping body takes it only when `wake` is set.
  void addForce(b2Vec2 force, b2Vec2 at, bool wake);

  RigidBody2D& owner;
  PhysicsWorld::Impl* world = nullptr;
  b2Body* body = nullptr;
  std::uint64_t syncedVersion = 0;
  Vec2 syncedScale{1.0f, 1.0f};
  int depth = 0;
  bool written = false;  // the pose went to the object in this step's write-back
  float massOverride = 0.0f;
  bool simulated = false;  // between onEnable and onDisable
  /// The forces the next step will apply (stretch limits foresee the step with them).
  Vec2 pendingForce{};
};

/// The backend side of a collider: its fixtures and, without a rigid body, its own body.
struct Collider2D::Impl {
  explicit Impl(Collider2D& component) : owner(component) {}
  ~Impl();

  /// Puts the fixtures on the object's rigid body, or on an own static body when the object
  /// has none; does nothing while the collider is not simulated.
  void attach();
  /// Removes the fixtures and the own body.
  void detach();
  /// Builds the fixtures again on the same body (size, material or scale changed).
  void rebuild();
  /// The world is dropping `fixture` with its body.
  void forgetFixture(b2Fixture* fixture);
  /// Rebuilds when the object's world scale differs from the one the fixtures were built for.
  void refreshScale();
  /// For scenery: takes the object's pose when it moved since the last sync.
  void pushTransform();
  /// Whether the pair was told never to collide.
  bool ignores(const Impl& other) const;
  /// Makes Box2D look at this collider's contacts and overlaps again.
  void refilter();
  /// Gives the fixtures the component's collision group.
  void applyGroup();

  Collider2D& owner;
  b2Body* host = nullptr;     // the body holding the fixtures
  b2Body* ownBody = nullptr;  // the static body of a collider without a rigid body
  std::vector<b2Fixture*> fixtures;
  std::vector<Impl*> ignored;
  std::uint64_t syncedVersion = 0;
  Vec2 builtScale{1.0f, 1.0f};
  bool simulated = false;  // between onEnable and onDisable

 private:
  void createFixtures(b2Body& body);
  void destroyFixtures();
  b2Body& createOwnBody();
};

/// Moves `body` to a pose at once, velocity kept, leaving its broad-phase boxes room for the
/// `dt` step that follows.
void teleportBody(b2Body& body, b2Vec2 position, float angle, float dt);

/// The backend world of the scene `component` lives in.
PhysicsWorld::Impl& worldOf(const Component& component);

}  // namespace engine
