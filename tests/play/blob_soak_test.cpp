#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "play/blob.h"
#include "play/soak_monitor.h"
#include "scenes/blob_template.h"
#include "scenes/field_templates.h"
#include "support/engine_fixture.h"

namespace blobfall {
namespace {

using engine::Vec2;
using engine::Vec3;
using testing_support::EngineFixture;

constexpr int kSteps = 30000;
constexpr float kExploded = 0.75f;  // blob-local units from the rest spot: one and a half ring diameters

// Twice the signed area of the ring in the blob's local space: negative while the points run
// clockwise, as they do at rest; a ring turned inside out runs the other way.
float ringArea(const Blob& blob) {
  const auto& points = blob.referencePoints();
  float area = 0.0f;
  for (std::size_t i = 0; i < points.size(); ++i) {
    const Vec3 a = blob.LocalPosition(*points[i]);
    const Vec3 b = blob.LocalPosition(*points[(i + 1) % points.size()]);
    area += a.x * b.y - b.x * a.y;
  }
  return area;
}

// Seven blobs of every size crowd a walled box with poles while a finger drags one of them
// back and forth across the poles for ten minutes of game time, one physics step a frame.
TEST(BlobSoak, SevenCrowdedBlobsAndADragStayFiniteAndRightSideOut) {
  std::vector<Blob*> blobs;
  EngineFixture f([&](engine::Scene& scene) {
    engine::SceneObject& cam = scene.createObject("Main Camera");
    cam.setPosition({0, 0, -10});
    cam.addComponent<engine::Camera>().orthographicSize = 11.0f;
    addWall(scene, {0.0f, -9.0f}, {14.0f, 1.0f});
    addWall(scene, {-6.3f, 0.0f}, {0.6f, 20.0f});
    addWall(scene, {6.3f, 0.0f}, {0.6f, 20.0f});
    const engine::Prefab pole = makePoleTemplate();
    for (float x : {-3.0f, 0.0f, 3.0f}) scene.instantiate(pole, {x, -4.0f, 0.0f});
    engine::Prefab prefab = makeBlobTemplate(scene.sounds(), false);
    for (int i = 0; i < 7; ++i) {
      const float s = 1.25f + 1.25f * static_cast<float>(i) / 6.0f;
      prefab.scale = {s, s, 0.0f};
      engine::SceneObject& blob = scene.instantiate(prefab, {-4.5f + 1.5f * static_cast<float>(i), 2.0f + static_cast<float>(i % 3), 0.0f});
      blobs.push_back(blob.getComponent<Blob>());
    }
  });
  f.frames(100, 0.02f);

  engine::Camera& camera = *engine::Camera::main(f.scene());
  Blob& dragged = *blobs[3];
  const Vec3 grab = camera.worldToScreenPoint(dragged.referencePoints()[1]->position());
  Vec2 finger{grab.x, grab.y};
  f.fingers().beginFrame();
  f.fingers().press(1, finger);
  f.engine().frame(0.02f);

  std::vector<int> insideOutFor(blobs.size(), 0);
  int worstRun = 0;
  const float restArea = ringArea(*blobs[0]);
  ASSERT_LT(restArea, 0.0f);
  for (int step = 0; step < kSteps; ++step) {
    f.fingers().beginFrame();
    // Sweep 160 px left and right every 2.4 s.
    finger.x += (step / 120) % 2 == 0 ? 4.0f : -4.0f;
    f.fingers().move(1, finger);
    f.engine().frame(0.02f);
    for (std::size_t b = 0; b < blobs.size(); ++b) {
      const Vec3 body = blobs[b]->object().position();
      ASSERT_TRUE(std::isfinite(body.x) && std::isfinite(body.y)) << "step " << step;
      for (int i = 0; i < 12; ++i) {
        const Vec3 local = blobs[b]->LocalPosition(*blobs[b]->referencePoints()[i]);
        ASSERT_TRUE(std::isfinite(local.x) && std::isfinite(local.y)) << "step " << step;
        ASSERT_LT((local - blobs[b]->restPosition(i)).length(), kExploded) << "step " << step;
      }
      int& run = insideOutFor[b];
      run = ringArea(*blobs[b]) > 0.3f * restArea ? run + 1 : 0;
      worstRun = std::max(worstRun, run);
    }
  }
  EXPECT_LE(worstRun, 1) << "a ring stayed flattened or inside out for more than a frame";
  EXPECT_EQ(f.scene().findAll<Blob>().size(), 7u);
}

// The monitor reads the points' local positions: a fault in a point, in the blob's place or in
// its turn must each still show.
TEST(BlobSoak, MonitorSeesANonFinitePointBodyOrTurn) {
  const float nan = std::nanf("");
  const std::vector<std::function<void(engine::SceneObject&, engine::SceneObject&)>> faults = {
      [&](engine::SceneObject&, engine::SceneObject& point) { point.setLocalPosition({0.1f, nan, 0.0f}); },
      [&](engine::SceneObject& blob, engine::SceneObject&) { blob.setPosition({nan, 0.0f, 0.0f}); },
      [&](engine::SceneObject& blob, engine::SceneObject&) { blob.setRotation(nan); },
  };
  for (std::size_t i = 0; i < faults.size(); ++i) {
    engine::SceneObject* blob = nullptr;
    EngineFixture f([&](engine::Scene& scene) {
      addWall(scene, {0.0f, -3.0f}, {20.0f, 1.0f});
      blob = &scene.instantiate(makeBlobTemplate(scene.sounds(), false), {0.0f, -1.2f, 0.0f});
    });
    f.frames(2);
    auto& monitor = f.scene().createObject("Monitor").addComponent<SoakMonitor>();
    monitor.lateUpdate();
    ASSERT_FALSE(monitor.nanDetected()) << "fault " << i;
    faults[i](*blob, *blob->getComponent<Blob>()->referencePoints()[5]);
    monitor.lateUpdate();
    EXPECT_TRUE(monitor.nanDetected()) << "fault " << i;
  }
}

}  // namespace
}  // namespace blobfall
