// A window camera sees the whole window and shows the backdrop; the main camera stays the
// game's own, whatever order the cameras were made in.

#include <gtest/gtest.h>

#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/render/render_backend.h"

namespace engine {
namespace {

TEST(WindowCamera, IsNeverMainAndMapsTheWholeWindowAroundTheViewport) {
  SceneContext context;
  context.screenSize = {540.0f, 960.0f};
  context.windowSize = {900.0f, 960.0f};
  Scene scene(context);
  auto& window = scene.createObject("BackdropCamera").addComponent<Camera>();
  window.fillsWindow = true;
  auto& field = scene.createObject("Main Camera").addComponent<Camera>();
  EXPECT_EQ(Camera::main(scene), &field);
  EXPECT_EQ(Camera::window(scene), &window);
  EXPECT_EQ(Camera::backdrop(scene), &window);
  EXPECT_EQ(window.viewportSize(), (Vec2{900.0f, 960.0f}));
  // Half the view's height is 10 units, widened by the window's shape: 10 × 900 / 960 = 9.375. The
  // field's 540 pixels would give 5.625.
  EXPECT_FLOAT_EQ(window.halfExtents().x, 10.0f * 900.0f / 960.0f);

  const FrameView view = FrameView::make(&field, context.screenSize, &window);
  ASSERT_TRUE(view.world && view.backdrop);
  EXPECT_TRUE(view.backdropFillsWindow);
  const Vec2 centre = view.backdrop->apply({0.0f, 0.0f});
  EXPECT_FLOAT_EQ(centre.x, 270.0f) << "both cameras at one place meet at the viewport's centre";
  EXPECT_FLOAT_EQ(centre.y, 480.0f);
  // 960 pixels over 20 units make 48 per unit, so 9.375 units reach 450 pixels left of 270, to
  // -180. That is one bar's width, (900 - 540) / 2, left of the viewport's own zero.
  const Vec2 leftEdge = view.backdrop->apply({-window.halfExtents().x, 0.0f});
  EXPECT_NEAR(leftEdge.x, -180.0f, 1e-3f) << "the window's left edge lies in the bar";

  // Deactivating the object must take its camera out of the lookups, so the second FrameView gets
  // no window camera and uses the field's map for both spaces.
  window.object().setActive(false);
  EXPECT_EQ(Camera::backdrop(scene), &field) << "without a window camera the field's shows the backdrop";
  const FrameView plain = FrameView::make(&field, context.screenSize, Camera::window(scene));
  EXPECT_FALSE(plain.backdropFillsWindow);
  EXPECT_EQ(*plain.backdrop, *plain.world);
}

}  // namespace
}  // namespace engine
