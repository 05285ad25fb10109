#include "play/blob.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/input/fingers.h"
#include "engine/input/selectable.h"
#include "engine/physics/rigid_body_2d.h"
#include "engine/physics/spring_joint_2d.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "play/drag_follower.h"
#include "scenes/blob_template.h"
#include "scenes/field_templates.h"
#include "support/engine_fixture.h"

namespace blobfall {
namespace {

using engine::Vec2;
using engine::Vec3;
using testing_support::EngineFixture;

// A camera, a floor and one blob of scale 2 resting on it.
struct BlobField {
  engine::SceneObject* blob = nullptr;
  std::function<void(Blob&)> configure;

  engine::SceneBuilder builder() {
    return [this](engine::Scene& scene) {
      engine::SceneObject& cam = scene.createObject("Main Camera");
      cam.setPosition({0, 0, -10});
      cam.addComponent<engine::Camera>().orthographicSize = 8.0f;
      addWall(scene, {0.0f, -3.0f}, {20.0f, 1.0f});
      engine::Prefab prefab = makeBlobTemplate(scene.sounds(), false);
      prefab.scale = {2.0f, 2.0f, 0.0f};
      if (configure) {
        auto build = prefab.build;
        prefab.build = [build, this](engine::SceneObject& root) {
          build(root);
          configure(*root.getComponent<Blob>());
        };
      }
      blob = &scene.instantiate(prefab, {0.0f, -1.2f, 0.0f});
    };
  }
};

Vec2 screenOf(engine::Scene& scene, Vec3 world) {
  const Vec3 s = engine::Camera::main(scene)->worldToScreenPoint(world);
  return {s.x, s.y};
}

TEST(Blob, DefaultsGiveTwelvePointsTwentyFourSpringsAndTheGrid) {
  BlobField field;
  EngineFixture f(field.builder());
  f.frames(1);
  Blob& blob = *field.blob->getComponent<Blob>();
  ASSERT_EQ(blob.referencePoints().size(), 12u);
  int springs = 0;
  for (const auto& point : blob.referencePoints()) springs += static_cast<int>(point->getComponents<engine::SpringJoint2D>().size());
  EXPECT_EQ(springs, 24);
  EXPECT_EQ(field.blob->getComponents<DragFollower>().size(), 12u);
  EXPECT_EQ(blob.vertexCount(), 36);
  EXPECT_EQ(blob.triangles().size(), 150u);
  // Two triangles of one winding per cell of the 5×5 grid: together they cover it once.
  const auto& tri = blob.triangles();
  const auto grid = [](int v) { return Vec2{static_cast<float>(v % 6), static_cast<float>(v / 6)}; };
  float area = 0.0f;
  for (std::size_t t = 0; t < tri.size(); t += 3) {
    const Vec2 a = grid(tri[t]), b = grid(tri[t + 1]), c = grid(tri[t + 2]);
    const float signedArea = 0.5f * ((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y));
    EXPECT_FLOAT_EQ(std::abs(signedArea), 0.5f) << "triangle " << t / 3;
    area += signedArea;
  }
  EXPECT_FLOAT_EQ(std::abs(area), 25.0f);
  const auto& w = blob.weights();
  for (int v = 0; v < 36; ++v) {
    float sum = 0;
    for (int j = 0; j < 12; ++j) sum += w[v * 12 + j];
    EXPECT_NEAR(sum, 1.0f, 1e-5f);
  }
  // A weight falls with the tenth power of the distance: corner vertex 0 at (-0.5, -0.5).
  const Vec3 corner{-0.5f, -0.5f, 0.0f};
  const float d0 = (corner - blob.restPosition(0)).length();
  for (int j = 1; j < 12; ++j) {
    const float ratio = std::pow(d0 / (corner - blob.restPosition(j)).length(), 10.0f);
    EXPECT_NEAR(w[j] / w[0], ratio, ratio * 1e-3f) << "point " << j;
  }
  // Point 1 sits straight above the centre; the ring runs clockwise from there.
  EXPECT_NEAR(blob.restPosition(1).x, 0.0f, 1e-6f);
  EXPECT_NEAR(blob.restPosition(1).y, 0.25f, 1e-6f);
  EXPECT_GT(blob.restPosition(2).x, 0.0f);
  EXPECT_LT(blob.restPosition(0).x, 0.0f);
}

TEST(Blob, ResetRuleComparesMagnitudesWithATenthOfSlack) {
  BlobField field;
  EngineFixture f(field.builder());
  f.frames(1);
  Blob& blob = *field.blob->getComponent<Blob>();
  blob.ResetReferencePoints();
  EXPECT_FALSE(blob.ShouldReset());

  // Point 1 rests at (0, 0.25), point 4 at (0.25, 0).
  const struct { int point; Vec3 local; bool reset; } cases[] = {
      {1, {0.1f, 0.25f, 0}, false},   {1, {0.1002f, 0.25f, 0}, true},  {1, {-0.1002f, 0.25f, 0}, true},
      {4, {0.25f, 0.1f, 0}, false},   {4, {0.25f, 0.1002f, 0}, true},  {4, {0.25f, -0.1002f, 0}, true},
      {4, {-0.25f, 0.0f, 0}, false},  {1, {0.0f, -0.25f, 0}, false},  // mirror images count as in place
  };
  for (const auto& c : cases) {
    blob.ResetReferencePoints();
    blob.referencePoints()[c.point]->setLocalPosition(c.local);
    EXPECT_EQ(blob.ShouldReset(), c.reset) << "point " << c.point << " at " << c.local.x << ", " << c.local.y;
  }
  blob.ResetReferencePoints();
  EXPECT_NEAR(blob.referencePoints()[4]->localPosition().x, blob.restPosition(4).x, 1e-6f);
  EXPECT_NEAR(blob.referencePoints()[4]->localPosition().y, blob.restPosition(4).y, 1e-6f);
}

TEST(Blob, APointRemovedApartFromItsBlobIsToldOnceAndTheBlobKeepsItsShape) {
  BlobField field;
  EngineFixture f(field.builder());
  f.frames(2);
  Blob& blob = *field.blob->getComponent<Blob>();
  const std::vector<Vec3> shape = blob.object().getComponent<engine::MeshRenderer>()->mesh.vertices;
  engine::LogCapture log;
  f.scene().destroy(*blob.referencePoints()[3]);
  EXPECT_DEBUG_DEATH(f.frames(3), "an empty handle where one is required");
#ifdef NDEBUG
  EXPECT_EQ(log.count("a reference point removed apart from its blob"), 1);
  EXPECT_EQ(blob.object().getComponent<engine::MeshRenderer>()->mesh.vertices, shape);
#endif
}

TEST(Blob, VertexOnARestSpotFollowsThatPointAlone) {
  BlobField field;
  // A 4×4 grid has a vertex at (0, 0.25): exactly on point 1's rest spot.
  field.configure = [](Blob& b) { b.width = b.height = 4; };
  EngineFixture f(field.builder());
  f.frames(2);
  Blob& blob = *field.blob->getComponent<Blob>();
  const int v = 2 + 3 * 5;
  for (float w : blob.weights()) ASSERT_TRUE(std::isfinite(w));
  EXPECT_EQ(blob.weights()[v * 12 + 1], 1.0f);
  for (const Vec3& p : field.blob->getComponent<engine::MeshRenderer>()->mesh.vertices) {
    EXPECT_TRUE(std::isfinite(p.x));
    EXPECT_TRUE(std::isfinite(p.y));
  }
}

TEST(Blob, TouchSelectsAndLiftReleasesWithEyesAndSound) {
  BlobField field;
  EngineFixture f(field.builder());
  f.frames(30);
  Blob& blob = *field.blob->getComponent<Blob>();
  auto* animator = field.blob->getComponent<engine::Animator>();
  for (int k : {0, 5, 11}) {
    const int plays = field.blob->getComponent<engine::AudioSource>()->playCount();
    f.fingers().press(1, screenOf(f.scene(), blob.referencePoints()[k]->position()));
    f.engine().frame(EngineFixture::kFrame);
    EXPECT_TRUE(blob.referencePoints()[k]->getComponent<engine::Selectable>()->isSelected()) << k;
    EXPECT_EQ(field.blob->getComponent<engine::AudioSource>()->playCount(), plays + 1);
    f.frames(1);
    EXPECT_EQ(animator->currentState(), "Squint");
    f.fingers().beginFrame();
    f.fingers().release(1);
    f.engine().frame(EngineFixture::kFrame);
    EXPECT_FALSE(blob.referencePoints()[k]->getComponent<engine::Selectable>()->isSelected());
    f.frames(1);
    EXPECT_EQ(animator->currentState(), "Blink");
    f.frames(30);
  }
}

TEST(Blob, DragHoldsARestingFingerStillAndFollowsAMovingOne) {
  BlobField field;
  EngineFixture f(field.builder());
  f.frames(90);  // settle on the floor
  auto* body = field.blob->getComponent<engine::RigidBody2D>();
  Blob& blob = *field.blob->getComponent<Blob>();
  Vec2 finger = screenOf(f.scene(), blob.referencePoints()[1]->position());
  f.fingers().beginFrame();
  f.fingers().press(1, finger);
  f.engine().frame(EngineFixture::kFrame);
  f.frames(10);  // held still: the blob stays where it was grabbed
  EXPECT_LT(body->velocity().length(), 0.5f);

  // Move the finger 40 px right: the physics step of that same frame drives the body.
  const Vec3 from = field.blob->position();
  finger.x += 40.0f;
  f.fingers().beginFrame();
  f.fingers().move(1, finger);
  f.engine().frame(0.02f);  // exactly one physics step
  const Vec3 destination = field.blob->getComponents<DragFollower>()[1]->destination;
  EXPECT_GT(destination.x, from.x + 0.5f);
  EXPECT_GT(body->velocity().x, 10.0f);
}

// The smallest blob the spawner drops, dragged as fast as a drag can go (the finger runs far
// ahead) into the thinnest block and into a fence of poles too close for a point to slip
// between: no reference point gets to the far side within a step, or ever.
TEST(Blob, PointDraggedAtTopSpeedDoesNotTunnelThroughABlockOrAPole) {
  for (const bool poles : {false, true}) {
    const char* obstacle = poles ? "poles" : "block";
    engine::SceneObject* blobObject = nullptr;
    EngineFixture f([&](engine::Scene& scene) {
      engine::SceneObject& cam = scene.createObject("Main Camera");
      cam.setPosition({0, 0, -10});
      cam.addComponent<engine::Camera>().orthographicSize = 8.0f;
      if (poles) {
        for (int i = -8; i <= 8; ++i) scene.instantiate(makePoleTemplate(), {0.0f, 0.6f * static_cast<float>(i), 0.0f});
      } else {
        addWall(scene, {0.0f, 0.0f}, {kBlockSize.y, 12.0f});
      }
      engine::Prefab prefab = makeBlobTemplate(scene.sounds(), false);
      prefab.scale = {1.25f, 1.25f, 0.0f};
      blobObject = &scene.instantiate(prefab, {-4.0f, 0.0f, 0.0f});
    });
    f.frames(1, 0.02f);
    Blob& blob = *blobObject->getComponent<Blob>();
    Vec2 finger = screenOf(f.scene(), blob.referencePoints()[1]->position());
    f.fingers().beginFrame();
    f.fingers().press(1, finger);
    f.engine().frame(0.02f);
    std::vector<Vec2> before;
    for (const auto& point : blob.referencePoints()) before.push_back(point->position().xy());
    float longestStep = 0.0f;
    for (int frame = 0; frame < 40; ++frame) {
      finger.x += 300.0f;  // five units a frame: well past the drag's top speed
      f.fingers().beginFrame();
      f.fingers().move(1, finger);
      f.engine().frame(0.02f);  // one physics step
      for (std::size_t i = 0; i < before.size(); ++i) {
        const Vec2 now = blob.referencePoints()[i]->position().xy();
        EXPECT_LT(now.x, 0.0f) << obstacle << ": point " << i << ", frame " << frame;
        longestStep = std::max(longestStep, (now - before[i]).length());
        before[i] = now;
      }
    }
    // Farther in a step than the block is thick plus a point across: enough to pass it whole.
    EXPECT_GT(longestStep, kBlockSize.y + 2.0f * blob.referencePointRadius * 1.25f) << obstacle;
  }
}

}  // namespace
}  // namespace blobfall
