// The still backdrop copied from its layer: frames redrawn in parts over the layer have the
// pixels of the same frames drawn whole without one, a changed backdrop item drops it, and a
// breathing one stays out of it.

#include "engine/render/still_layer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/render/camera.h"
#include "engine/render/sdl_render_backend.h"

namespace engine {
namespace {

class Painter : public Drawable {
 public:
  std::function<void(DrawList&)> paint;
  void draw(DrawList& list) override { paint(list); }
};

// A backdrop of a sky, a glow larger than the view and stars; a glow that breathes over
// them, a far star that the test moves once, and a blob that crosses the field.
void scenery(DrawList& list, int step, float farStarX) {
  using Space = DrawList::Space;
  const float t = static_cast<float>(step);
  list.addQuad(Space::Backdrop, 0, Shape::Square, {0.0f, 0.0f}, {30.0f, 30.0f}, 0.0f, {0.1f, 0.1f, 0.3f, 1.0f});
  list.addQuad(Space::Backdrop, 1, Shape::Glow, {2.0f, 3.0f}, {14.0f, 12.0f}, 0.0f, {0.8f, 0.3f, 0.6f, 0.5f},
               BlendMode::Additive);
  for (int i = 0; i < 5; ++i)
    list.addQuad(Space::Backdrop, 2, Shape::Star, {-4.0f + 2.0f * static_cast<float>(i), 5.0f - static_cast<float>(i)},
                 {1.0f, 1.0f}, 10.0f * static_cast<float>(i), {1.0f, 1.0f, 0.9f, 0.9f});
  list.addQuad(Space::Backdrop, 3, Shape::Star, {farStarX, -4.0f}, {1.2f, 1.2f}, 0.0f, {1.0f, 0.9f, 0.5f, 1.0f});
  list.addQuad(Space::Backdrop, 4, Shape::Glow, {-2.0f, -2.0f}, {6.0f, 6.0f}, 0.0f,
               {0.3f, 0.8f, 1.0f, 0.4f + 0.2f * std::sin(0.2f * t)}, BlendMode::Additive);
  list.addQuad(Space::World, 0, Shape::Circle, {-5.0f + 0.05f * t, 0.5f * std::sin(0.1f * t)}, {1.5f, 1.5f}, 0.0f,
               {0.2f, 0.9f, 0.3f, 1.0f});
}

struct Case {
  const char* name;
  bool windowCamera;
};

TEST(StillLayer, FramesDrawnInPartsOverTheLayerMatchFramesDrawnWhole) {
  for (const Case& c : {Case{"field camera", false}, Case{"window camera over the bars", true}}) {
    SCOPED_TRACE(c.name);
    constexpr int kWidth = 120, kHeight = 160;  // bars left and right of the 90 × 160 view
    auto backend = SdlRenderBackend::offscreen(kWidth, kHeight);
    ASSERT_NE(backend, nullptr);
    SdlRenderBackend& drawn = *backend;
    SceneList scenes;
    int step = 0;
    float farStarX = 3.0f;
    scenes.byIndex[0] = [&](Scene& scene) {
      scene.createObject("Camera").addComponent<Camera>();
      if (c.windowCamera) scene.createObject("BackdropCamera").addComponent<Camera>().fillsWindow = true;
      scene.createObject("Painter").addComponent<Painter>().paint = [&](DrawList& list) {
        scenery(list, step, farStarX);
      };
    };
    Engine engine(std::move(scenes), nullptr, std::move(backend));
    engine.setScreenSize({90.0f, 160.0f}, Vec2{static_cast<float>(kWidth), static_cast<float>(kHeight)});
    ASSERT_TRUE(engine.loadScene(0));
    auto whole = SdlRenderBackend::offscreen(kWidth, kHeight);
    ASSERT_NE(whole, nullptr);
    const auto compare = [&] {
      DrawList list;
      scenery(list, step, farStarX);
      Scene& scene = *engine.scene();
      const Camera* window = Camera::window(scene);
      const Camera* behind = window ? window : Camera::main(scene);
      whole->beginFrame(behind->background);
      whole->draw(list, FrameView::make(Camera::main(scene), {90.0f, 160.0f}, window));
      for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
          ASSERT_EQ(*drawn.readOutputPixel(x, y), *whole->readOutputPixel(x, y)) << x << "," << y << " step " << step;
    };
    // Past the layer's wait, then with the far star moved (the layer is dropped and drawn
    // again once it is still), checking a frame now and then, some of them drawn whole.
    for (step = 0; step < 2 * StillLayer::kStillFrames + 20; ++step) {
      if (step == StillLayer::kStillFrames + 10) farStarX = -3.0f;
      const bool exposed = step % 37 == 18;
      if (exposed) engine.requestRedraw();
      engine.frame(0.02f);
      if (exposed || step % 37 == 0 || step == StillLayer::kStillFrames + 1 ||
          step == StillLayer::kStillFrames + 10)
        compare();
      if (HasFatalFailure()) return;
    }
    EXPECT_GT(engine.framesDrawn(), 2 * StillLayer::kStillFrames) << "the blob moves every frame";
  }
}

}  // namespace
}  // namespace engine
