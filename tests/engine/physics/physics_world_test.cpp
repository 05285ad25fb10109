/*
 * Runs a scene's physics world in fixed steps and compares the outcome with motion worked out by
 * hand: free fall, teleports, moving static parents, triggers, overlap queries, removal and a
 * crowded pile. The fixture supplies falling balls and static boxes. Tests either advance whole
 * frames, which also deliver trigger events to components, or step the world alone and take the
 * contacts themselves. Queries return colliders, which the tests trace back to their objects.
 */
#include "engine/physics/physics_world.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/scene.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/rigid_body_2d.h"
#include "support/physics_steps.h"

namespace engine {
namespace {

constexpr float kDt = 0.02f;

// Remembers the colliders that entered one of its object's triggers.
class TriggerLog : public Component {
 public:
  void onTriggerEnter(Collider2D& other) override { entered.push_back(&other); }
  // The pointers are not owned, and repeats are kept, so the size counts entries rather than
  // distinct colliders.
  std::vector<Collider2D*> entered;
};

class PhysicsWorldTest : public ::testing::Test {
 protected:
  SceneObject& ball(Vec2 at, float radius = 0.5f) {
    SceneObject& object = scene.createObject("ball");
    object.setPosition({at.x, at.y, 0.0f});
    object.addComponent<RigidBody2D>();
    object.addComponent<CircleCollider2D>().setRadius(radius);
    return object;
  }
  // Without a rigid body the box is static and gravity leaves it in place. The position is
  // relative to the parent when one is given.
  SceneObject& wall(std::string name, Vec2 at, Vec2 size, SceneObject* parent = nullptr) {
    SceneObject& object = scene.createObject(std::move(name), parent);
    object.setLocalPosition({at.x, at.y, 0.0f});
    object.addComponent<BoxCollider2D>().setSize(size);
    return object;
  }
  // One fixed step as the frame runs it.
  void frame() { testing_support::physicsSteps(scene, 1, kDt); }
  void frames(int count) { testing_support::physicsSteps(scene, count, kDt); }

  Scene scene;
};

TEST_F(PhysicsWorldTest, BodyFallsUnderGravityAndMovesItsObject) {
  SceneObject& object = ball({0.0f, 0.0f});
  EXPECT_EQ(scene.physics().gravity(), (Vec2{0.0f, -9.81f}));
  frames(50);
  // Semi-implicit Euler: y after n steps is −g·dt²·n(n+1)/2 ≈ −5.0, close to ½gt² = −4.9.
  EXPECT_NEAR(object.position().y, -4.9f, 0.15f);
  EXPECT_NEAR(object.position().x, 0.0f, 1e-5f);
  // 50 steps of 0.02 s make one second, so the speed equals the gravity.
  EXPECT_NEAR(object.getComponent<RigidBody2D>()->velocity().y, -9.81f, 0.05f);
}

TEST_F(PhysicsWorldTest, TransformSetByCodeTeleportsTheBodyAndKeepsItsVelocity) {
  SceneObject& object = ball({0.0f, 0.0f});
  frames(10);
  const float fallSpeed = object.getComponent<RigidBody2D>()->velocity().y;
  object.setPosition({10.0f, 5.0f, 0.0f});
  object.setRotation(30.0f);
  frame();
  EXPECT_NEAR(object.position().x, 10.0f, 1e-4f);
  // The step updates the velocity first and moves with the new one. After 10 steps the speed is
  // about −1.96, the next step makes it −2.16, and y becomes 5 − 0.043 = 4.957. Moving with the
  // old speed would give 4.961, outside the tolerance.
  EXPECT_NEAR(object.position().y, 5.0f + (fallSpeed - 9.81f * kDt) * kDt, 1e-3f);
  EXPECT_NEAR(object.rotation(), 30.0f, 1e-3f);
  EXPECT_NEAR(object.getComponent<RigidBody2D>()->velocity().y, fallSpeed - 9.81f * kDt, 1e-3f);
}

TEST_F(PhysicsWorldTest, ChildCollidersFollowTheirMovingStaticParent) {
  SceneObject& rig = scene.createObject("rig");
  SceneObject& arm = wall("arm", {2.0f, 0.0f}, {1.0f, 1.0f}, &rig);
  frame();
  ASSERT_EQ(scene.physics().overlapCircle({2.0f, 0.0f}, 0.1f).size(), 1u);

  // Moved and turned as an animation would: the arm swings from (2, 0) to (5, 3).
  rig.setPosition({5.0f, 1.0f, 0.0f});
  rig.setRotation(90.0f);
  frame();
  EXPECT_TRUE(scene.physics().overlapCircle({2.0f, 0.0f}, 0.1f).empty());
  const auto found = scene.physics().overlapCircle({5.0f, 3.0f}, 0.1f);
  // Stops the test on an empty result, since found[0] is read next.
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(&found[0]->object(), &arm);
}

TEST_F(PhysicsWorldTest, CapsuleFallingIntoATriggerEntersItOnce) {
  SceneObject& goal = wall("goal", {0.0f, -3.0f}, {4.0f, 1.0f});
  auto& sensor = *goal.getComponent<BoxCollider2D>();
  sensor.setTrigger(true);
  auto& log = goal.addComponent<TriggerLog>();
  SceneObject& blob = scene.createObject("blob");
  blob.addComponent<RigidBody2D>();
  auto& capsule = blob.addComponent<CapsuleCollider2D>();
  capsule.setSize({0.5f, 1.5f});

  std::vector<TriggerContact> contacts;
  for (int i = 0; i < 100; ++i) {
    scene.runStart();
    // Stepping the world by hand lets the loop take the contacts itself, so this first fall never
    // reaches the log. Each take has to drain the list, or the single contact would be collected
    // again on later steps.
    scene.physics().step(kDt);
    for (const TriggerContact& c : scene.physics().takeTriggerContacts()) contacts.push_back(c);
  }
  ASSERT_EQ(contacts.size(), 1u);
  EXPECT_EQ(contacts[0].trigger.get(), &sensor);
  EXPECT_EQ(contacts[0].other.get(), &capsule);
  EXPECT_EQ(contacts[0].other->shape(), ColliderShape::Capsule);
  // 100 steps of free fall cover about 19.8 units; a solid goal would have held the capsule near y
  // = −1.75.
  EXPECT_LT(blob.position().y, -10.0f) << "a trigger never pushes";

  // Delivered after the step to the trigger's object, naming the capsule.
  blob.setPosition({0.0f, 0.0f, 0.0f});
  // From rest at y = 0 the capsule falls about 7.2 units in 60 steps, crossing the goal's span of
  // −3.5 to −2.5 a second time.
  blob.getComponent<RigidBody2D>()->setVelocity({});
  frames(60);
  ASSERT_EQ(log.entered.size(), 1u);
  EXPECT_EQ(log.entered[0], &capsule);
}

TEST_F(PhysicsWorldTest, OverlapCircleListsNearestFirstAndSkipsTriggersUnlessAsked) {
  // The boxes are created farthest first, so a result in creation order would fail.
  SceneObject& far = wall("far", {3.0f, 0.0f}, {1.0f, 1.0f});
  SceneObject& near = wall("near", {1.5f, 0.0f}, {1.0f, 1.0f});
  SceneObject& inside = wall("inside", {0.2f, 0.0f}, {1.0f, 1.0f});
  SceneObject& sensor = wall("sensor", {0.0f, 1.0f}, {1.0f, 1.0f});
  sensor.getComponent<BoxCollider2D>()->setTrigger(true);
  wall("outside", {0.0f, 6.0f}, {1.0f, 1.0f});

  std::vector<const SceneObject*> order;
  // Measured to the nearest edge, inside is at 0, sensor at 0.5, near at 1.0 and far at 2.5;
  // outside, at 5.5, is beyond the radius of 3.
  for (Collider2D* c : scene.physics().overlapCircle({0.0f, 0.0f}, 3.0f)) order.push_back(&c->object());
  EXPECT_EQ(order, (std::vector<const SceneObject*>{&inside, &near, &far}));

  order.clear();
  for (Collider2D* c : scene.physics().overlapCircle({0.0f, 0.0f}, 3.0f, true)) order.push_back(&c->object());
  EXPECT_EQ(order, (std::vector<const SceneObject*>{&inside, &sensor, &near, &far}));
}

TEST_F(PhysicsWorldTest, DestroyedObjectStopsTouchingAtOnceAndLosesItsBodyAtFrameEnd) {
  SceneObject& goal = wall("goal", {0.0f, -1.0f}, {4.0f, 1.0f});
  goal.getComponent<BoxCollider2D>()->setTrigger(true);
  SceneObject& object = ball({0.0f, 3.0f});
  frames(5);
  // Copied before the destroy, so the query below looks where the ball last was.
  const Vec2 at = object.position().xy();
  ASSERT_EQ(scene.physics().bodyCount(), 2);

  // Dead now, freed at frame end: in between, the body neither shows nor falls into the goal.
  scene.destroy(object);
  EXPECT_TRUE(scene.physics().overlapCircle(at, 0.1f).empty());
  // A live ball would fall some 7.2 units from y = 2.94 in these steps and cross the goal, so the
  // empty contact list shows that the dead one no longer takes part.
  for (int i = 0; i < 60; ++i) scene.physics().step(kDt);
  EXPECT_TRUE(scene.physics().takeTriggerContacts().empty());
  EXPECT_EQ(scene.physics().bodyCount(), 2);
  scene.flushDestroyed();
  // The body left is the goal's: static colliders count too. The reference to the ball's object is
  // dead from here on.
  EXPECT_EQ(scene.physics().bodyCount(), 1);
}

TEST_F(PhysicsWorldTest, HiddenObjectLeavesTheWorldUntilShownAgain) {
  SceneObject& pole = wall("pole", {0.0f, 0.0f}, {1.0f, 1.0f});
  // No step runs in this test: hiding and showing must both reach the queries at once.
  pole.setActive(false);
  EXPECT_TRUE(scene.physics().overlapCircle({0.0f, 0.0f}, 0.1f).empty());
  pole.setActive(true);
  EXPECT_EQ(scene.physics().overlapCircle({0.0f, 0.0f}, 0.1f).size(), 1u);
}

TEST_F(PhysicsWorldTest, PileOfAHundredBodiesStaysFiniteAndInsideItsBox) {
  // The floor's top is at y = 0, and the inner faces of the walls are at x = −6 and 6.
  wall("floor", {0.0f, -1.0f}, {12.0f, 2.0f});
  wall("left", {-6.5f, 10.0f}, {1.0f, 24.0f});
  wall("right", {6.5f, 10.0f}, {1.0f, 24.0f});
  std::vector<SceneObject*> pile;
  for (int i = 0; i < 100; ++i) {
    // Ten columns and ten rows, each piece shifted by 0 to 0.2 so that the stacks are uneven. For
    // i = 58: x = 8 − 4.5 + 0.1 = 3.6 and y = 1 + 0.9 × 5 = 5.5, and 58 % 3 = 1 makes it a box.
    const Vec2 at{static_cast<float>(i % 10) - 4.5f + 0.1f * static_cast<float>(i % 3),
                  1.0f + 0.9f * static_cast<float>(i / 10)};
    SceneObject& object = scene.createObject("piece");
    object.setPosition({at.x, at.y, 0.0f});
    object.addComponent<RigidBody2D>();
    if (i % 3 == 0)
      object.addComponent<CircleCollider2D>().setRadius(0.45f);
    else if (i % 3 == 1)
      object.addComponent<BoxCollider2D>().setSize({0.8f, 0.8f});
    else
      object.addComponent<CapsuleCollider2D>().setSize({0.5f, 0.9f});
    pile.push_back(&object);
  }
  // Ten seconds of simulated time, for the pile to collapse and press on the floor and walls.
  frames(500);
  for (const SceneObject* piece : pile) {
    const Vec3 p = piece->position();
    ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(piece->rotation()))
        << piece->name();
    // Centers are compared, not edges: a piece lying on the floor has its center above 0, so one
    // below −0.2 has been pushed well into it.
    EXPECT_GT(p.y, -0.2f);
    EXPECT_LT(std::abs(p.x), 6.0f);
  }
}

}  // namespace
}  // namespace engine
