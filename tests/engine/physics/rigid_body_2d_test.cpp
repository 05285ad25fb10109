#include "engine/physics/rigid_body_2d.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <string>

#include "engine/core/scene.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/physics_world.h"
#include "support/physics_steps.h"

namespace engine {
namespace {

constexpr float kDt = 0.02f;
constexpr float kPi = std::numbers::pi_v<float>;

class RigidBody2DTest : public ::testing::Test {
 protected:
  SceneObject& at(Vec2 position, SceneObject* parent = nullptr) {
    SceneObject& object = scene.createObject("object", parent);
    object.setPosition({position.x, position.y, 0.0f});
    return object;
  }
  void steps(int count) { testing_support::physicsSteps(scene, count, kDt); }

  Scene scene;
};

TEST_F(RigidBody2DTest, CollidersJoinTheBodyWhateverTheOrderTheyWereAdded) {
  for (const bool colliderFirst : {false, true}) {
    for (const bool deferred : {false, true}) {
      Scene local;
      SceneObject& object = local.createObject("ball");
      RigidBody2D* body = nullptr;
      // Captures by reference, because `body` is filled in here and read after the build. It runs
      // either directly or inside `construct`, and both ways must leave the same single body.
      auto build = [&] {
        if (colliderFirst) object.addComponent<CircleCollider2D>().setRadius(0.5f);
        body = &object.addComponent<RigidBody2D>();
        if (!colliderFirst) object.addComponent<CircleCollider2D>().setRadius(0.5f);
        object.addComponent<CircleCollider2D>().setOffset({1.0f, 0.0f});
      };
      if (deferred)
        local.construct(build);
      else
        build();
      SCOPED_TRACE(testing::Message() << "collider first " << colliderFirst << ", in a build " << deferred);
      EXPECT_EQ(local.physics().bodyCount(), 1);
      // The mass is the sum over both circles: 2 · π · 0.5² ≈ 1.571. The second circle keeps its
      // default radius, and losing either collider would halve the result.
      EXPECT_NEAR(body->mass(), 2.0f * kPi * 0.25f, 1e-4f);
      local.physics().step(kDt);
      EXPECT_LT(object.position().y, 0.0f);
    }
  }
}

TEST_F(RigidBody2DTest, SetMassOverridesDensityAndSurvivesShapeChanges) {
  SceneObject& object = at({0.0f, 0.0f});
  auto& body = object.addComponent<RigidBody2D>();
  auto& circle = object.addComponent<CircleCollider2D>();
  body.setMass(3.0f);
  EXPECT_FLOAT_EQ(body.mass(), 3.0f);
  // A new radius, an added box and a rotation lock could each make the body work out its mass
  // again from its shapes; the set value of 3 has to win every time.
  circle.setRadius(2.0f);
  object.addComponent<BoxCollider2D>();
  body.setFreezeRotation(true);
  EXPECT_FLOAT_EQ(body.mass(), 3.0f);

  // An impulse changes the velocity at once, by 6 / 3 = 2, with no step needed.
  body.addImpulse({6.0f, 0.0f});
  EXPECT_NEAR(body.velocity().x, 2.0f, 1e-5f);
  body.setGravityScale(0.0f);
  // A force waits for the step: 30 / 3 = 10 units/s², times 0.02 adds 0.2 and gives 2.2. The
  // second step must add nothing more.
  body.addForce({30.0f, 0.0f});
  steps(1);
  EXPECT_NEAR(body.velocity().x, 2.0f + 10.0f * kDt, 1e-4f) << "a force acts for one step";
  steps(1);
  EXPECT_NEAR(body.velocity().x, 2.0f + 10.0f * kDt, 1e-4f);
}

TEST_F(RigidBody2DTest, FrozenRotationKeepsABallFromRollingDownASlope) {
  for (const bool frozen : {false, true}) {
    Scene local;
    SceneObject& slope = local.createObject("slope");
    // A negative angle turns the box clockwise, so its surface drops towards the right.
    slope.setRotation(-30.0f);
    slope.addComponent<BoxCollider2D>().setSize({20.0f, 1.0f});
    SceneObject& ball = local.createObject("ball");
    // A circle of radius 0.5 resting on this slope has its centre (0.5 + 0.5) / cos 30° ≈ 1.155
    // above the slope's, so the ball starts just clear of it.
    ball.setPosition({0.0f, 1.2f, 0.0f});
    ball.addComponent<RigidBody2D>().setFreezeRotation(frozen);
    ball.addComponent<CircleCollider2D>().setMaterial({1.0f, 0.0f});
    for (int i = 0; i < 60; ++i) local.physics().step(kDt);
    if (frozen)
      EXPECT_FLOAT_EQ(ball.rotation(), 0.0f);
    else
      EXPECT_LT(ball.rotation(), -90.0f) << "rolls clockwise down to the right";
  }
}

// An overflowing force makes Box2D's step non-finite; handed on, it would reach every body the
// first one touches and end in Box2D's asserts when a body is made beside it.
TEST_F(RigidBody2DTest, ABodyTheStepLeavesNonFiniteIsPutBackAtRest) {
  SceneObject& ball = at({1.0f, 2.0f});
  auto& body = ball.addComponent<RigidBody2D>();
  ball.addComponent<CircleCollider2D>().setRadius(0.5f);
  steps(1);
  const Vec3 before = ball.position();
  body.addForce({std::numeric_limits<float>::infinity(), 0.0f});
  steps(1);
  EXPECT_EQ(ball.position(), before);
  EXPECT_EQ(body.velocity(), (Vec2{0.0f, 0.0f}));
  steps(10);
  EXPECT_TRUE(std::isfinite(ball.position().x) && std::isfinite(ball.position().y));
  EXPECT_LT(ball.position().y, before.y) << "it falls again from where it was";
}

TEST_F(RigidBody2DTest, KinematicBodyKeepsItsVelocityAndStaticBodyStays) {
  SceneObject& lift = at({0.0f, 0.0f});
  auto& liftBody = lift.addComponent<RigidBody2D>();
  liftBody.setBodyType(BodyType::Kinematic);
  liftBody.setVelocity({0.0f, 1.0f});
  SceneObject& post = at({5.0f, 0.0f});
  post.addComponent<RigidBody2D>().setBodyType(BodyType::Static);
  steps(50);
  // Fifty steps at 1 unit/s last one second, giving a rise of 1. The tight tolerance also shows
  // that gravity didn't act on the lift.
  EXPECT_NEAR(lift.position().y, 1.0f, 1e-4f);
  EXPECT_EQ(post.position(), (Vec3{5.0f, 0.0f, 0.0f}));
}

TEST_F(RigidBody2DTest, ChildBodyIsWrittenAfterItsParentBody) {
  SceneObject& parent = at({0.0f, 0.0f});
  parent.addComponent<RigidBody2D>();
  parent.setRotation(45.0f);
  SceneObject& child = at({3.0f, 4.0f}, &parent);
  child.addComponent<RigidBody2D>().setGravityScale(0.0f);
  // Half a second of fall moves the parent down by about 1.28. Writing the parent's transform
  // carries the child along, so the child's own result has to be written after it; the other order
  // would leave the child displaced by that fall.
  steps(25);
  // The parent fell; the weightless child stayed where its own body is.
  EXPECT_LT(parent.position().y, -1.0f);
  EXPECT_NEAR(child.position().x, 3.0f, 1e-4f);
  EXPECT_NEAR(child.position().y, 4.0f, 1e-4f);
  EXPECT_NEAR(child.rotation(), 45.0f, 1e-3f);
}

// Bodies under two parents that the game moves, listed in turn: each is pushed to, and written
// back from, its own parent's new frame.
TEST_F(RigidBody2DTest, ChildrenOfParentsMovedByTheGameFollowTheirOwnParent) {
  SceneObject& left = at({-2.0f, 0.0f});
  SceneObject& right = at({2.0f, 0.0f});
  SceneObject* children[] = {&at({-1.0f, 1.0f}, &left), &at({3.0f, 1.0f}, &right), &at({-3.0f, -1.0f}, &left)};
  for (SceneObject* child : children) child->addComponent<RigidBody2D>().setGravityScale(0.0f);
  steps(1);
  left.setPosition({-5.0f, 0.0f, 0.0f});
  left.setRotation(90.0f);
  right.setLocalScale({2.0f, 2.0f, 1.0f});
  steps(1);
  // (1, 1) off the left parent turned a quarter, (1, 1) off the right one doubled, (-1, -1)
  // off the left one turned.
  const Vec2 expected[] = {{-6.0f, 1.0f}, {4.0f, 2.0f}, {-4.0f, -1.0f}};
  for (int i = 0; i < 3; ++i) {
    EXPECT_NEAR(children[i]->position().x, expected[i].x, 1e-4f) << i;
    EXPECT_NEAR(children[i]->position().y, expected[i].y, 1e-4f) << i;
  }
}

TEST_F(RigidBody2DTest, TeleportMovesObjectAndBodyAtOnceKeepingVelocity) {
  SceneObject& object = at({0.0f, 0.0f});
  auto& body = object.addComponent<RigidBody2D>();
  // The body knows only x and y, so a depth of 7 shows whether the teleport and the later
  // write-back leave z alone.
  object.setPosition({0.0f, 0.0f, 7.0f});
  body.setVelocity({1.0f, 0.0f});
  body.setGravityScale(0.0f);
  body.teleport({-5.0f, 2.0f});
  // Checked before any step: the object moves during the call itself.
  EXPECT_EQ(object.position(), (Vec3{-5.0f, 2.0f, 7.0f}));
  steps(1);
  // The kept velocity of 1 moves the body on by 1 × 0.02 in the next step.
  EXPECT_NEAR(object.position().x, -5.0f + kDt, 1e-5f);
  EXPECT_NEAR(object.position().y, 2.0f, 1e-5f);
  EXPECT_FLOAT_EQ(object.position().z, 7.0f);
}

// Poles and blocks are scenery (no rigid body) and the moving pole group is kinematic: a
// shot far faster than any drag stops at a plate thinner than any of them.
TEST_F(RigidBody2DTest, ContinuousDetectionStopsAFastBodyTunnellingThroughThinSceneryOrAKinematicPlate) {
  for (const bool kinematic : {false, true}) {
    Scene local;
    SceneObject& plate = local.createObject("plate");
    plate.setPosition({5.0f, 0.0f, 0.0f});
    if (kinematic) plate.addComponent<RigidBody2D>().setBodyType(BodyType::Kinematic);
    plate.addComponent<BoxCollider2D>().setSize({0.1f, 4.0f});
    SceneObject& shot = local.createObject("shot");
    auto& shotBody = shot.addComponent<RigidBody2D>();
    shotBody.setGravityScale(0.0f);
    shotBody.setCollisionDetection(CollisionDetection::Continuous);
    // At 300 units/s the shot covers 6 units per step. From x = 0 a plain step would land at 6,
    // having skipped the plate between 4.95 and 5.05 without ever overlapping it.
    shotBody.setVelocity({300.0f, 0.0f});
    shot.addComponent<CircleCollider2D>().setRadius(0.1f);
    for (int i = 0; i < 10; ++i) local.physics().step(kDt);
    EXPECT_LT(shot.position().x, plate.position().x) << (kinematic ? "kinematic plate" : "scenery");
  }
}

// The game puts a body partly into a floor of scenery or onto a kinematic plate, from far away
// (its broad-phase box must follow it) or from just above (its box can stay): within one step
// it stands on the surface, neither left inside nor pushed through, and it keeps landing there.
TEST_F(RigidBody2DTest, ABodyPutIntoSceneryStandsOnItsSurfaceAfterOneStep) {
  constexpr float kRadius = 0.25f;
  constexpr float kSlop = 0.005f;  // Box2D's contact slop
  for (const bool kinematic : {false, true}) {
    for (const float from : {40.0f, 0.6f}) {
      Scene local;
      SceneObject& floor = local.createObject("floor");
      floor.setPosition({0.0f, -0.5f, 0.0f});
      if (kinematic) floor.addComponent<RigidBody2D>().setBodyType(BodyType::Kinematic);
      floor.addComponent<BoxCollider2D>().setSize({4.0f, 1.0f});
      SceneObject& ball = local.createObject("ball");
      ball.setPosition({0.0f, from, 0.0f});
      ball.addComponent<RigidBody2D>().setCollisionDetection(CollisionDetection::Continuous);
      ball.addComponent<CircleCollider2D>().setRadius(kRadius);
      local.physics().step(kDt);
      const std::string label = std::string(kinematic ? "plate" : "scenery") + " from " + std::to_string(from);
      for (int frame = 0; frame < 5; ++frame) {
        ball.setPosition({0.0f, 0.1f, 0.0f});  // 0.15 into the floor
        local.physics().step(kDt);
        EXPECT_GT(ball.position().y, kRadius - 2.0f * kSlop) << label << ", frame " << frame;
        EXPECT_LT(ball.position().y, kRadius + kSlop) << label << ", frame " << frame;
      }
    }
  }
}

}  // namespace
}  // namespace engine
