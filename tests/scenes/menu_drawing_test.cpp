// The menu with its motion on, drawn the way a window draws it (only the areas that changed,
// each under a clip, over the still layer once there is one) has the pixels of the same
// frames drawn whole: on a first start, under the tutorial, and on the main menu, whose
// title and play button breathe over the glows.

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/render/drawable.h"
#include "engine/render/sdl_render_backend.h"
#include "engine/render/still_layer.h"
#include "engine/store/preference_store.h"
#include "engine/store/temp_folder.h"
#include "play/preference_keys.h"
#include "scenes/scene_catalog.h"

namespace blobfall {
namespace {

TEST(MenuDrawing, FramesDrawnInPartsMatchFramesDrawnWhole) {
  for (const bool firstStart : {true, false}) {
    SCOPED_TRACE(firstStart ? "first start, tutorial shown" : "main menu");
    constexpr int kWidth = 270, kHeight = 480;
    auto backend = engine::SdlRenderBackend::offscreen(kWidth, kHeight);
    ASSERT_NE(backend, nullptr);
    engine::SdlRenderBackend& drawn = *backend;
    auto whole = engine::SdlRenderBackend::offscreen(kWidth, kHeight);
    ASSERT_NE(whole, nullptr);
    testing::TempFolder folder;
    engine::PreferenceStore prefs{folder.file("prefs.sqlite3")};
    if (!firstStart) {
      prefs.setInt(keys::kTutorial, 1);
      prefs.setInt(keys::kWins, 1);
    }
    engine::Random::seed(5);
    engine::Engine engine(buildSceneList({}), nullptr, std::move(backend));
    engine.setPreferenceStore(&prefs);
    const engine::Vec2 size{static_cast<float>(kWidth), static_cast<float>(kHeight)};
    engine.setScreenSize(size);
    ASSERT_TRUE(engine.loadScene(0));
    const auto compare = [&](int frame) {
      engine::Scene& scene = *engine.scene();
      engine::DrawList list;
      for (engine::Drawable* d : scene.registry<engine::Drawable>())
        if (d->isActiveAndEnabled()) d->draw(list);
      const engine::Camera* window = engine::Camera::window(scene);
      const engine::Camera* behind = window ? window : engine::Camera::main(scene);
      whole->beginFrame(behind->background);
      whole->draw(list, engine::FrameView::make(engine::Camera::main(scene), size, window));
      for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
          ASSERT_EQ(*drawn.readOutputPixel(x, y), *whole->readOutputPixel(x, y)) << x << "," << y << " frame " << frame;
    };
    // Through the pop-in, the shower's first blobs and a few breaths at the menu's 30 frames a
    // second, past the still layer's first picture.
    const long long before = engine.framesDrawn();
    for (int frame = 1; frame <= 2 * engine::StillLayer::kStillFrames + 40; ++frame) {
      engine.frame(1.0f / 30.0f);
      if (frame % 23 == 0 || frame == engine::StillLayer::kStillFrames + 2) compare(frame);
      if (HasFatalFailure()) return;
    }
    EXPECT_GT(engine.framesDrawn() - before, 2 * engine::StillLayer::kStillFrames) << "the menu moves";
  }
}

}  // namespace
}  // namespace blobfall
