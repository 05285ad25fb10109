/*
 * Drops balls onto a static floor and probes shapes with tiny overlap circles to check how
 * colliders filter pairs, scale, turn, bounce and switch off. The fixture puts the top of the
 * floor at y = 0.5, so a ball of radius 0.5 that collides comes to rest at y = 1, while one that
 * passes through ends below 0. Tests about motion advance the scene in fixed steps and read
 * positions; tests about shape query the world directly.
 */
#include "engine/physics/collider_2d.h"

#include <gtest/gtest.h>

#include "engine/core/scene.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body_2d.h"
#include "support/physics_steps.h"

namespace engine {
namespace {

constexpr float kDt = 0.02f;

class Collider2DTest : public ::testing::Test {
 protected:
  Collider2DTest() {
    SceneObject& object = scene.createObject("floor");
    floor = &object.addComponent<BoxCollider2D>();
    floor->setSize({10.0f, 1.0f});
  }
  CircleCollider2D& ball(Vec2 at) {
    SceneObject& object = scene.createObject("ball");
    object.setPosition({at.x, at.y, 0.0f});
    object.addComponent<RigidBody2D>();
    return object.addComponent<CircleCollider2D>();
  }
  void steps(int count) { testing_support::physicsSteps(scene, count, kDt); }
  // The probe is almost a point: with its radius of 0.01, an edge at 1.5 is hit from 1.45 and
  // missed from 1.55.
  bool hits(Vec2 point) { return !scene.physics().overlapCircle(point, 0.01f).empty(); }

  Scene scene;
  BoxCollider2D* floor = nullptr;
};

TEST_F(Collider2DTest, IgnoredPairsPassThroughEachOtherUntilToldOtherwise) {
  CircleCollider2D& early = ball({-2.0f, 2.0f});
  // Called on the ball here and on the floor further down: the pair is ignored whichever side
  // asks.
  early.ignoreCollision(*floor);
  CircleCollider2D& resting = ball({2.0f, 1.0f});
  steps(40);
  EXPECT_LT(early.object().position().y, 0.0f) << "ignored before they met";
  EXPECT_NEAR(resting.object().position().y, 1.0f, 0.02f);

  // Ignored while touching: the contact goes at once; told otherwise, they meet again.
  floor->ignoreCollision(resting);
  steps(40);
  EXPECT_LT(resting.object().position().y, 0.0f);
  early.ignoreCollision(*floor, false);
  early.object().setPosition({-2.0f, 2.0f, 0.0f});
  // The fall left the ball with speed; clearing it makes this a fresh drop of 1 unit, which lands
  // after about 23 of the 50 steps.
  early.object().getComponent<RigidBody2D>()->setVelocity({});
  steps(50);
  EXPECT_NEAR(early.object().position().y, 1.0f, 0.02f);
}

TEST_F(Collider2DTest, OnlyCollidersOfOneGroupPassThroughEachOther) {
  const int first = scene.physics().newCollisionGroup();
  const int second = scene.physics().newCollisionGroup();
  ASSERT_NE(first, second);
  ASSERT_NE(first, 0);
  struct Case {
    int floorGroup;
    int ballGroup;
    bool passes;
  };
  // Only the pair with equal groups passes. Group 0 on either side still meets a numbered group.
  const Case cases[] = {{first, first, true}, {first, second, false}, {first, 0, false}, {0, first, false}};
  for (const Case& c : cases) {
    floor->setCollisionGroup(c.floorGroup);
    CircleCollider2D& b = ball({0.0f, 2.0f});
    b.setCollisionGroup(c.ballGroup);
    steps(40);
    EXPECT_EQ(b.object().position().y < 0.0f, c.passes) << c.floorGroup << " " << c.ballGroup;
    // A ball that was held up rests at (0, 1) and would catch the next one, so it is freed between
    // cases. The reference b is dead after the flush.
    scene.destroy(b.object());
    scene.flushDestroyed();
  }

  // Joining the floor's group while resting on it drops the contact at once.
  floor->setCollisionGroup(first);
  CircleCollider2D& resting = ball({0.0f, 1.0f});
  steps(20);
  ASSERT_NEAR(resting.object().position().y, 1.0f, 0.02f);
  resting.setCollisionGroup(first);
  steps(40);
  EXPECT_LT(resting.object().position().y, 0.0f);

  // A group handed back is handed out again; one in use never is.
  scene.physics().releaseCollisionGroup(second);
  // Taking second back puts both groups in use, so the request after it has to yield something
  // other than first.
  EXPECT_EQ(scene.physics().newCollisionGroup(), second);
  EXPECT_NE(scene.physics().newCollisionGroup(), first);
}

TEST_F(Collider2DTest, SizesScaleWithTheObjectsWorldScale) {
  SceneObject& parent = scene.createObject("parent");
  parent.setPosition({0.0f, 10.0f, 0.0f});
  parent.setLocalScale({2.0f, 2.0f, 1.0f});
  SceneObject& post = scene.createObject("post", &parent);
  post.setLocalScale({1.0f, -1.5f, 1.0f});
  post.addComponent<CircleCollider2D>().setOffset({1.0f, 1.0f});
  // World scale (2, −3): the circle of radius 0.5 grows to 1.5 around (2, −3) from the parent.
  EXPECT_TRUE(hits({2.0f + 1.45f, 7.0f}));
  EXPECT_FALSE(hits({2.0f + 1.55f, 7.0f}));

  // A change of scale reaches the shape at the next step.
  parent.setLocalScale({1.0f, 1.0f, 1.0f});
  steps(1);
  // World scale is now (1, −1.5): the center moves to (1, 10 − 1.5) = (1, 8.5) and the radius to
  // 0.5 × 1.5 = 0.75, between the two probes.
  EXPECT_TRUE(hits({1.0f + 0.7f, 8.5f}));
  EXPECT_FALSE(hits({1.0f + 0.8f, 8.5f}));
}

TEST_F(Collider2DTest, CapsuleSpansItsSizeAlongItsDirectionAndBoxTurnsWithItsObject) {
  for (const CapsuleDirection direction : {CapsuleDirection::Vertical, CapsuleDirection::Horizontal}) {
    // A scene of its own keeps the fixture's floor, which also covers the origin, out of the
    // probes.
    Scene local;
    auto& capsule = local.createObject("capsule").addComponent<CapsuleCollider2D>();
    capsule.setSize(direction == CapsuleDirection::Vertical ? Vec2{1.0f, 3.0f} : Vec2{3.0f, 1.0f});
    capsule.setDirection(direction);
    EXPECT_EQ(capsule.shape(), ColliderShape::Capsule);
    const Vec2 along = direction == CapsuleDirection::Vertical ? Vec2{0.0f, 1.0f} : Vec2{1.0f, 0.0f};
    // Swapping the coordinates turns one axis into the other. For the corner check below, the
    // round end is centered 1.0 along with radius 0.5; the probe lies (0.4, 0.4) from there, 0.57
    // away.
    const Vec2 across{along.y, along.x};
    auto hit = [&](Vec2 p) { return !local.physics().overlapCircle(p, 0.01f).empty(); };
    EXPECT_TRUE(hit(along * 1.45f));
    EXPECT_FALSE(hit(along * 1.55f));
    EXPECT_TRUE(hit(across * 0.45f));
    EXPECT_FALSE(hit(across * 0.55f));
    // The ends are round: the corner of the size box is outside.
    EXPECT_FALSE(hit(along * 1.4f + across * 0.4f));
  }

  SceneObject& turned = scene.createObject("turned");
  turned.setPosition({0.0f, 5.0f, 0.0f});
  turned.setRotation(90.0f);
  turned.addComponent<BoxCollider2D>().setSize({4.0f, 1.0f});
  // Turned by 90 degrees, the 4 × 1 box spans y 3 to 7 and x −0.5 to 0.5; unturned, both results
  // would flip.
  EXPECT_TRUE(hits({0.0f, 6.9f}));
  EXPECT_FALSE(hits({1.5f, 5.0f}));
}

TEST_F(Collider2DTest, MaterialBouncinessReturnsTheBallAndDisabledColliderDropsOut) {
  CircleCollider2D& bouncy = ball({-2.0f, 3.0f});
  bouncy.setMaterial({0.4f, 1.0f});
  CircleCollider2D& dull = ball({2.0f, 3.0f});
  float highest = 0.0f;
  for (int i = 0; i < 100; ++i) {
    steps(1);
    // The first landing comes after about 32 steps, so skipping the early ones keeps the starting
    // height of 3 from counting as a bounce.
    if (i > 40) highest = std::max(highest, bouncy.object().position().y);
  }
  EXPECT_GT(highest, 2.5f);
  EXPECT_NEAR(dull.object().position().y, 1.0f, 0.02f);

  dull.setEnabled(false);
  // In 25 steps a free fall covers about 1.28 units, enough to take the ball from 1 to below 0.
  steps(25);
  EXPECT_LT(dull.object().position().y, 0.0f);
}

}  // namespace
}  // namespace engine
