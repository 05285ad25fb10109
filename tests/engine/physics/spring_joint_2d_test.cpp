/*
 * Joins circle bodies with springs in a scene without gravity, advances it in fixed 0.02 s physics
 * steps and checks the motion that results. The fixture owns the scene and builds the bodies and
 * springs in it; a test sets up a pair, calls frame() in a loop and samples the joint between
 * steps. The ring test alone turns gravity back on, to drop many springs on a pole together.
 */
#include "engine/physics/spring_joint_2d.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "engine/core/scene.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/physics_sandbox.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body_2d.h"
#include "support/physics_steps.h"

namespace engine {
namespace {

constexpr float kDt = 0.02f;

class SpringJoint2DTest : public ::testing::Test {
 protected:
  SpringJoint2DTest() { scene.physics().setGravity({}); }

  RigidBody2D& body(Vec2 at, BodyType type = BodyType::Dynamic, SceneObject* parent = nullptr) {
    SceneObject& object = scene.createObject("body", parent);
    object.setPosition({at.x, at.y, 0.0f});
    auto& rigidBody = object.addComponent<RigidBody2D>();
    rigidBody.setBodyType(type);
    object.addComponent<CircleCollider2D>().setRadius(0.25f);
    return rigidBody;
  }
  SpringJoint2D& spring(RigidBody2D& from, RigidBody2D& to, float distance, float hz, float ratio = 0.0f) {
    auto& joint = from.object().addComponent<SpringJoint2D>();
    joint.setConnectedBody(&to);
    joint.setDistance(distance);
    joint.setFrequency(hz);
    joint.setDampingRatio(ratio);
    return joint;
  }
  void frame() { testing_support::physicsSteps(scene, 1, kDt); }

  Scene scene;
};

struct OscillationCase {
  const char* name;
  float distance;
  BodyType connectedType;
};

class SpringOscillationTest : public SpringJoint2DTest,
                              public ::testing::WithParamInterface<OscillationCase> {};

TEST_P(SpringOscillationTest, OscillatesWithThePeriodItsFrequencySays) {
  constexpr float kHz = 1.5f;
  const OscillationCase& c = GetParam();
  // Both forms rest with the bodies 1 apart along x: a zero-length spring through its anchor.
  RigidBody2D& a = body({1.4f, 0.0f});
  RigidBody2D& b = body({0.0f, 0.0f}, c.connectedType);
  SpringJoint2D& joint = spring(a, b, c.distance, kHz);
  // Gives both forms the same start: with distance 1 the anchor is at 0 and the stretch 1.4 - 0 -
  // 1 = 0.4, with distance 0 it is at 1 and the stretch 1.4 - 1 - 0 = 0.4.
  joint.setConnectedAnchor({1.0f - c.distance, 0.0f});
  // Signed along x, not a length: a zero-length spring swings through its anchor, where a length
  // would touch zero without changing sign.
  auto stretch = [&] {
    return a.object().transformPoint(joint.anchor()).x -
           b.object().transformPoint(joint.connectedAnchor()).x - c.distance;
  };

  // The stretch changes sign every half period.
  std::vector<float> crossings;
  float previous = stretch();
  for (int i = 1; i <= 300; ++i) {
    frame();
    const float now = stretch();
    if (std::signbit(now) != std::signbit(previous)) crossings.push_back(static_cast<float>(i) * kDt);
    previous = now;
  }
  ASSERT_GE(crossings.size(), 6u);
  // n crossings enclose n - 1 half periods. At 1.5 Hz the 6 s run holds about 18 crossings, so the
  // one-step rounding of the first and last is spread over some 17 half periods.
  const float period =
      2.0f * (crossings.back() - crossings.front()) / static_cast<float>(crossings.size() - 1);
  EXPECT_NEAR(period, 1.0f / kHz, 0.03f);
}

INSTANTIATE_TEST_SUITE_P(Springs, SpringOscillationTest,
                         ::testing::Values(OscillationCase{"RestLengthFreePair", 1.0f, BodyType::Dynamic},
                                           OscillationCase{"RestLengthToStaticBody", 1.0f, BodyType::Static},
                                           OscillationCase{"ZeroLengthFreePair", 0.0f, BodyType::Dynamic},
                                           OscillationCase{"ZeroLengthToKinematicBody", 0.0f,
                                                           BodyType::Kinematic}),
                         [](const auto& test) { return test.param.name; });

TEST_F(SpringJoint2DTest, CriticalDampingSettlesWithoutOvershoot) {
  RigidBody2D& a = body({1.5f, 0.0f});
  RigidBody2D& b = body({0.0f, 0.0f});
  // Unequal masses, so the damping has to suit both bodies and not just the one that carries the
  // joint.
  b.setMass(4.0f);
  const SpringJoint2D& joint = spring(a, b, 1.0f, 2.0f, 1.0f);
  float least = joint.currentDistance();
  for (int i = 0; i < 150; ++i) {
    frame();
    least = std::min(least, joint.currentDistance());
  }
  // The spring starts stretched by 0.5, so the length may dip 2% of that, 0.01, below rest.
  EXPECT_GT(least, 1.0f - 0.02f * 0.5f) << "overshoot past the rest length";
  EXPECT_NEAR(joint.currentDistance(), 1.0f, 0.01f);
}

class StretchLimitTest : public SpringJoint2DTest, public ::testing::WithParamInterface<float> {};

TEST_P(StretchLimitTest, HoldsUnderABigPull) {
  const float limit = GetParam();
  RigidBody2D& anchor = body({0.0f, 0.0f}, BodyType::Static);
  RigidBody2D& pulled = body({0.0f, 0.0f});
  SpringJoint2D& joint = spring(pulled, anchor, 0.0f, 1.0f);
  joint.setMaxDistance(limit);
  float longest = 0.0f;
  for (int i = 0; i < 100; ++i) {
    pulled.addForce({500.0f, 0.0f});
    frame();
    longest = std::max(longest, joint.currentDistance());
  }
  // A limit of 0 means no limit and serves as the control: the same pull then stretches the spring
  // beyond 5, so the 1.5 case holds because of its limit.
  if (limit > 0.0f)
    EXPECT_LT(longest, limit + 0.02f);
  else
    EXPECT_GT(longest, 5.0f) << "the pull is big enough to need the limit";
}

INSTANTIATE_TEST_SUITE_P(Springs, StretchLimitTest, ::testing::Values(0.0f, 1.5f));

TEST_F(SpringJoint2DTest, SoftRingCaughtOnAPoleKeepsItsShape) {
  scene.physics().setGravity({0.0f, -9.81f});
  buildPoleGrid(scene, {0.3f, 0.0f}, 1, 1, 1.0f, 0.3f);
  SceneObject& ring = buildSoftRing(scene, {0.0f, 3.0f});
  EXPECT_EQ(scene.physics().springCount(), 24);
  std::vector<SceneObject*> points = ring.children();
  for (int i = 0; i < 150; ++i) frame();

  // Still a ring in its own order around the body (positive signed area), no spring past its limit.
  float area = 0.0f;
  // Shoelace sum: each pair of neighbours adds the signed area of its triangle with the centre, so
  // p = (1, 0), q = (0, 1) adds 0.5, and the modulo joins the last point to the first.
  for (std::size_t i = 0; i < points.size(); ++i) {
    const Vec2 p = points[i]->position().xy() - ring.position().xy();
    const Vec2 q = points[(i + 1) % points.size()]->position().xy() - ring.position().xy();
    ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
    area += 0.5f * (p.x * q.y - p.y * q.x);
  }
  EXPECT_GT(area, 1.5f);
  for (SpringJoint2D* joint : scene.findAll<SpringJoint2D>())
    EXPECT_LT(joint->currentDistance(), joint->maxDistance() + 0.02f);

  // The springs have to leave the physics at destroy() itself; the bodies are counted after
  // flushDestroyed().
  scene.destroy(ring);
  EXPECT_EQ(scene.physics().springCount(), 0);
  scene.flushDestroyed();
  EXPECT_EQ(scene.physics().bodyCount(), 1);
}

TEST_F(SpringJoint2DTest, SpringOutlivingItsConnectedBodyDoesNothing) {
  RigidBody2D& a = body({1.5f, 0.0f});
  RigidBody2D& b = body({0.0f, 0.0f});
  SpringJoint2D& joint = spring(a, b, 1.0f, 2.0f);
  joint.setMaxDistance(2.0f);
  frame();
  scene.destroy(b.object());
  frame();
  EXPECT_EQ(joint.connectedBody(), nullptr);
  // Read one frame after the loss. With neither gravity nor a working spring nothing may change
  // it, hence the exact comparison below.
  const Vec2 coasting = a.velocity();
  for (int i = 0; i < 10; ++i) frame();
  EXPECT_EQ(a.velocity(), coasting);
  joint.setMaxDistance(3.0f);
  EXPECT_EQ(scene.physics().springCount(), 1);
}

}  // namespace
}  // namespace engine
