// Cosmetics on a blob: the worn hat stands on the top of the bent mesh, in the world, at the
// blob's size, and comes down with the top when the blob is squashed.

#include "presentation/cosmetic_model.h"

#include <gtest/gtest.h>

#include "engine/audio/sound_bank.h"
#include "engine/render/drawable.h"
#include "play/blob.h"
#include "support/menu_test_scene.h"
#include "scenes/blob_template.h"

namespace blobfall {
namespace {

// The middle of the first quad the model draws: the hat's brim.
engine::Vec2 brim(CosmeticModel& model) {
  engine::DrawList list;
  model.draw(list);
  const auto items = list.sorted();
  EXPECT_FALSE(items.empty());
  if (items.empty()) return {};
  engine::Vec2 sum{};
  for (const engine::DrawVertex& v : items.front()->geometry.vertices) sum += v.position;
  return sum * 0.25f;
}

TEST(CosmeticModel, TheHatRidesTheTopOfTheBentMesh) {
  testing::MenuTestScene menu;
  menu.prefs.setString("Hat", "Gentleman");
  engine::SoundBank sounds;
  engine::Prefab prefab = makeBlobTemplate(sounds, false);
  prefab.scale = {2.0f, 2.0f, 0.0f};
  engine::SceneObject* blob = nullptr;
  menu.start([&](engine::Scene& scene) { blob = &scene.instantiate(prefab, {1.0f, 3.0f, 0.0f}); });
  menu.frame();
  engine::SceneObject* hat = blob->findChild("GentlemanHat");
  ASSERT_NE(hat, nullptr);
  ASSERT_TRUE(hat->activeSelf());
  EXPECT_FALSE(blob->findChild("WizardHat")->activeSelf());
  auto& model = *hat->getComponent<CosmeticModel>();
  const engine::Vec2 standing = brim(model);
  // The top of a blob two units across at (1, 3) is at y 4; the brim sits just above it.
  EXPECT_NEAR(standing.x, 1.0f, 0.05f);
  EXPECT_NEAR(standing.y, 4.0f + 2.0f * 0.02f, 0.05f);

  // Squashed: every point of the ring pressed towards the middle line (not so far that the
  // blob puts its points back).
  Blob& body = *blob->getComponent<Blob>();
  for (const auto& point : body.referencePoints()) {
    const engine::Vec3 at = point->localPosition();
    point->setLocalPosition({at.x, at.y * 0.85f, at.z});
  }
  menu.frame();
  const engine::Vec2 squashed = brim(model);
  EXPECT_LT(squashed.y, standing.y - 0.04f);
  EXPECT_NEAR(squashed.x, 1.0f, 0.05f);
}

}  // namespace
}  // namespace blobfall
