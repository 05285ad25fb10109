#include "scenes/field_templates.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "scenes/blob_template.h"
#include "support/engine_fixture.h"

namespace blobfall {
namespace {

using testing_support::EngineFixture;

// Where a blob of `scale` dropped just off the top of a piece is after ten seconds, nobody
// touching it. The piece stands at the origin and a floor lies far below.
engine::Vec2 afterLandingOn(const engine::SceneBuilder& piece, float scale, float offset) {
  engine::SceneObject* blob = nullptr;
  EngineFixture f([&](engine::Scene& scene) {
    engine::SceneObject& cam = scene.createObject("Main Camera");
    cam.setPosition({0, 0, -10});
    cam.addComponent<engine::Camera>().orthographicSize = 11.0f;
    piece(scene);
    addWall(scene, {0.0f, -9.8f}, {20.0f, 0.4f});
    engine::Prefab prefab = makeBlobTemplate(scene.sounds(), false);
    prefab.scale = {scale, scale, 0.0f};
    blob = &scene.instantiate(prefab, {offset, 3.0f, 0.0f});
  });
  f.frames(600);
  return blob->position().xy();
}

// A blob landing on a single pole, small or large, a hair or a little off its top, rolls off;
// one landing on the divider of two goals side by side (their walls and the pole between)
// slides into one of the goals: neither place holds a blob.
TEST(FieldTemplates, NoBlobStaysOnAPoleOrOnTheWallsBetweenTwoGoals) {
  const auto pole = [](engine::Scene& scene) { scene.instantiate(makePoleTemplate(), {0.0f, 0.0f, 0.0f}); };
  const auto divider = [](engine::Scene& scene) {
    scene.instantiate(makePoleTemplate(), {0.0f, -1.0f, 0.0f});
    for (const float x : {-1.5f, 1.5f}) scene.instantiate(makeGoalTemplate(false), {x, -1.0f, 0.0f});
  };
  for (const float scale : {1.25f, 1.9f, 2.5f}) {
    for (const float offset : {0.02f, -0.1f, 0.3f}) {
      const std::string at = "scale " + std::to_string(scale) + ", off by " + std::to_string(offset);
      EXPECT_LT(afterLandingOn(pole, scale, offset).y, -5.0f) << "pole, " << at;
      const engine::Vec2 rest = afterLandingOn(divider, scale, offset);
      EXPECT_GT(std::abs(rest.x), 0.4f) << "divider, " << at;
      EXPECT_LT(rest.y, -1.0f + 0.65f) << "divider, " << at;  // below the tops of the walls
    }
  }
}

}  // namespace
}  // namespace blobfall
