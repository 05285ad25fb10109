// Nine-sliced panels drawn by the software renderer are solid wherever their slices meet.

#include <gtest/gtest.h>

#include "engine/render/drawable.h"
#include "engine/render/sdl_render_backend.h"

namespace engine {
namespace {

TEST(RoundedRectRenderTest, APanelBetweenPixelsHasNoGapWhereItsSlicesMeet) {
  auto backend = SdlRenderBackend::offscreen(90, 160);
  ASSERT_NE(backend, nullptr);
  const Color fill{0.2f, 0.8f, 0.4f, 1.0f};
  backend->beginFrame({0.0f, 0.0f, 0.0f, 1.0f});
  DrawList list;
  list.addRoundedRect(DrawList::Space::Canvas, 0, {45.3f, 60.2f}, {70.6f, 60.4f}, 10.0f, fill);
  FrameView view;
  view.canvas = Affine2{1.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f};
  backend->draw(list, view);
  // Across the middle row and down the middle column, clear of the rounded corners.
  for (int x = 12; x <= 78; ++x) EXPECT_GT(backend->readPixel(x, 60)->g, 0.7f) << "x " << x;
  for (int y = 32; y <= 88; ++y) EXPECT_GT(backend->readPixel(45, y)->g, 0.7f) << "y " << y;
}

}  // namespace
}  // namespace engine
