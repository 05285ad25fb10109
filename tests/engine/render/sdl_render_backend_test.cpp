/*
 * Draws short lists through offscreen backends and reads pixels back to check letterboxing,
 * layering, bars, shape direction, edges and text caching. A check calls beginFrame, fills a
 * DrawList, and passes it to draw with a FrameView whose maps turn each space's units into
 * viewport pixels. readPixel counts from the viewport's corner and readOutputPixel from the
 * window's, so the bars are checked through the second. Pixels stay between draws, and some checks
 * depend on what an earlier one left.
 */
#include "engine/render/sdl_render_backend.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "png_size.h"

namespace engine {
namespace {

// Allows about 7 of 255 levels per channel (0.03 × 255 = 7.65). Alpha is not compared.
bool near(Color a, Color b) {
  return std::abs(a.r - b.r) < 0.03f && std::abs(a.g - b.g) < 0.03f && std::abs(a.b - b.b) < 0.03f;
}

class SdlRenderBackendTest : public ::testing::Test {
 protected:
  SdlRenderBackendTest() : backend(SdlRenderBackend::offscreen(90, 200)) {}
  std::unique_ptr<SdlRenderBackend> backend;
};

TEST_F(SdlRenderBackendTest, LetterboxesAndDrawsBothSpacesInOrder) {
  ASSERT_NE(backend, nullptr);
  // A width of 90 calls for a height of 90 × 16 / 9 = 160, and the 40 rows left over split into
  // bars of 20.
  const PixelRect game = backend->viewport();
  EXPECT_EQ(game.width, 90);
  EXPECT_EQ(game.height, 160);
  EXPECT_EQ(game.y, 20);
  const Color clear{0.0f, 0.0f, 1.0f, 1.0f};
  backend->beginFrame(clear);
  DrawList list;
  // A red world square at the centre, a green canvas square over its right half.
  list.addQuad(DrawList::Space::World, 0, Shape::Square, {0.0f, 0.0f}, {2.0f, 2.0f}, 0.0f, {1.0f, 0.0f, 0.0f, 1.0f});
  list.addQuad(DrawList::Space::Canvas, 0, Shape::Square, {760.0f, 960.0f}, {200.0f, 200.0f}, 0.0f,
               {0.0f, 1.0f, 0.0f, 1.0f});
  FrameView view;
  view.world = Affine2{10.0f, 0.0f, 0.0f, -10.0f, 45.0f, 80.0f};  // 10 pixels per unit, centred
  view.canvas = Affine2{1.0f / 12.0f, 0.0f, 0.0f, 1.0f / 12.0f, 0.0f, 0.0f};
  backend->draw(list, view);
  // The world square covers x 35..55 and y 70..90. The canvas square, centred at 760 / 12 = 63.3,
  // covers x from 55 to about 72. Each probe lies well inside one square, away from blended edges.
  EXPECT_TRUE(near(*backend->readPixel(40, 80), {1.0f, 0.0f, 0.0f, 1.0f}));
  EXPECT_TRUE(near(*backend->readPixel(63, 80), {0.0f, 1.0f, 0.0f, 1.0f}));
  EXPECT_TRUE(near(*backend->readPixel(5, 5), clear));
  EXPECT_FALSE(backend->readPixel(90, 0).has_value());

  const auto path = std::filesystem::temp_directory_path() / "blobfall-backend-test.png";
  ASSERT_TRUE(backend->savePng(path.string()));
  EXPECT_EQ(testing_png::pngSize(path), std::make_pair(90, 160)) << "the screenshot holds the game viewport only";
  std::filesystem::remove(path);
}

// A window of 200 × 160 pixels: the game's 90 × 160 sit at x 55, bars either side.
TEST(SdlRenderBackendBarsTest, AWindowCameraDrawsTheBackdropIntoTheBarsAndNothingElse) {
  const std::unique_ptr<SdlRenderBackend> backend = SdlRenderBackend::offscreen(200, 160);
  ASSERT_NE(backend, nullptr);
  const Color red{1.0f, 0.0f, 0.0f, 1.0f}, green{0.0f, 1.0f, 0.0f, 1.0f}, black{0.0f, 0.0f, 0.0f, 1.0f};
  DrawList list;
  list.addQuad(DrawList::Space::Backdrop, 0, Shape::Square, {}, {30.0f, 30.0f}, 0.0f, red);
  list.addQuad(DrawList::Space::World, 0, Shape::Square, {}, {2.0f, 2.0f}, 0.0f, green);
  FrameView view;
  view.world = Affine2{10.0f, 0.0f, 0.0f, -10.0f, 45.0f, 80.0f};
  // With the world's map the backdrop's 30 units make 300 pixels around the viewport's centre. In
  // window columns that is -50 to 250, enough to cover both bars.
  view.backdrop = view.world;
  view.canvas = Affine2{0.1f, 0.0f, 0.0f, 0.1f, 0.0f, 0.0f};
  // The order matters: the second pass must turn the first pass's red bars black again, and it
  // leaves them black for the clipped frame below.
  for (const bool window : {true, false}) {
    view.backdropFillsWindow = window;
    backend->beginFrame({0.0f, 0.0f, 1.0f, 1.0f});
    backend->draw(list, view);
    EXPECT_TRUE(near(*backend->readOutputPixel(10, 80), window ? red : black)) << "bar, window camera " << window;
    EXPECT_TRUE(near(*backend->readOutputPixel(190, 5), window ? red : black)) << "bar, window camera " << window;
    EXPECT_TRUE(near(*backend->readPixel(5, 5), red)) << "the backdrop behind the game";
    EXPECT_TRUE(near(*backend->readPixel(45, 80), green)) << "the world over it, in the viewport only";
  }

  // An area redrawn inside the viewport draws its part of the backdrop, leaving the bars be.
  view.backdropFillsWindow = true;
  backend->setClip(PixelRect{0, 0, 20, 20});
  backend->beginFrame({0.0f, 0.0f, 1.0f, 1.0f});
  backend->draw(list, view);
  backend->setClip(std::nullopt);
  EXPECT_TRUE(near(*backend->readPixel(5, 5), red));
  EXPECT_TRUE(near(*backend->readOutputPixel(10, 80), black)) << "bars are drawn with whole frames";

  backend->beginFrame({0.0f, 0.0f, 1.0f, 1.0f});
  backend->draw(list, view);
  const auto path = std::filesystem::temp_directory_path() / "blobfall-bars-test.png";
  ASSERT_TRUE(backend->savePng(path.string()));
  EXPECT_EQ(testing_png::pngSize(path), std::make_pair(200, 160)) << "bars that show the backdrop are in the picture";
  std::filesystem::remove(path);
}

TEST_F(SdlRenderBackendTest, ShapesPointTheWayTheirQuadIsTurned) {
  ASSERT_NE(backend, nullptr);
  FrameView view;
  view.world = Affine2{10.0f, 0.0f, 0.0f, -10.0f, 45.0f, 80.0f};
  view.canvas = Affine2{0.1f, 0.0f, 0.0f, 0.1f, 0.0f, 0.0f};
  struct Case {
    DrawList::Space space;
    Vec2 centre;
    float degrees;
    bool apexUp;
  };
  // Both maps give a quad of 40 pixels a side centred on 45, 80. The world map flips y and the
  // canvas map does not, yet at 0 degrees the apex must point up in both. At 179 degrees the
  // corners move only about 0.35 pixels along each axis, so probes three pixels in still hold.
  for (const Case& c : {Case{DrawList::Space::World, {0.0f, 0.0f}, 0.0f, true},
                        Case{DrawList::Space::World, {0.0f, 0.0f}, 180.0f, false},
                        Case{DrawList::Space::World, {0.0f, 0.0f}, 179.0f, false},
                        Case{DrawList::Space::Canvas, {450.0f, 800.0f}, 0.0f, true}}) {
    backend->beginFrame({0.0f, 0.0f, 0.0f, 1.0f});
    DrawList list;
    const Vec2 size = c.space == DrawList::Space::World ? Vec2{4.0f, 4.0f} : Vec2{400.0f, 400.0f};
    list.addQuad(c.space, 0, Shape::Triangle, c.centre, size, c.degrees, {1.0f, 1.0f, 1.0f, 1.0f});
    backend->draw(list, view);
    // The triangle spans 25..65 × 60..100 pixels; the corners beside its apex stay dark.
    const auto lit = [&](int x, int y) { return backend->readPixel(x, y)->r > 0.5f; };
    EXPECT_TRUE(lit(45, 80)) << c.degrees;
    // The top left corner is dark beside an upward apex and lit as part of the base once the
    // triangle is turned over; the bottom left is the reverse.
    EXPECT_EQ(lit(28, 63), !c.apexUp) << c.degrees;
    EXPECT_EQ(lit(28, 97), c.apexUp) << c.degrees;
  }
}

TEST(SdlRenderBackendEdgeTest, AScaledShapeAcrossTheEdgeLooksAsOneWellInside) {
  // The same glow, 120 pixels wide, across each edge of a small viewport and well inside
  // a large one, moved by `shift`: where both show it, they agree to a level.
  auto small = SdlRenderBackend::offscreen(90, 160);
  auto large = SdlRenderBackend::offscreen(360, 640);
  ASSERT_NE(small, nullptr);
  ASSERT_NE(large, nullptr);
  FrameView view;  // canvas units are pixels
  // Whole numbers keep the glow at the same position within a pixel in both viewports, so both
  // sample it alike. The moved glows stay within x 100..295 and y 195..460, clear of the large
  // viewport's edges.
  const Vec2 shift{150.0f, 250.0f};
  const auto paint = [&](SdlRenderBackend& backend, Vec2 centre) {
    backend.beginFrame({0.1f, 0.1f, 0.1f, 1.0f});
    DrawList list;
    list.addQuad(DrawList::Space::Canvas, 0, Shape::Glow, centre, {120.0f, 120.0f}, 0.0f, {1.0f, 0.8f, 0.3f, 0.9f});
    backend.draw(list, view);
  };
  for (const Vec2 centre : {Vec2{10.0f, 40.0f}, Vec2{85.0f, 150.0f}, Vec2{45.0f, 5.0f}}) {
    paint(*small, centre);
    paint(*large, centre + shift);
    for (int y = 0; y < 160; y += 3)
      for (int x = 0; x < 90; x += 3) {
        const Color a = *small->readPixel(x, y);
        const Color b = *large->readPixel(x + static_cast<int>(shift.x), y + static_cast<int>(shift.y));
        const float apart = std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
        ASSERT_LE(apart, 1.0f / 255.0f) << centre.x << "," << centre.y << " at " << x << "," << y;
      }
  }
}

TEST_F(SdlRenderBackendTest, CachesEachTextRunOnceAndBoundsTheCache) {
  ASSERT_NE(backend, nullptr);
  backend->beginFrame({0.0f, 0.0f, 0.0f, 1.0f});
  FrameView view;
  const auto drawText = [&](const std::string& text, Color color) {
    DrawList list;
    DrawText run;
    run.text = text;
    run.position = {45.0f, 80.0f};
    run.size = 20.0f;
    run.color = color;
    list.addText(DrawList::Space::Canvas, 0, run);
    backend->draw(list, view);
  };
  drawText("Score 10", {1.0f, 1.0f, 1.0f, 1.0f});
  drawText("Score 10", {1.0f, 1.0f, 1.0f, 0.3f});
  EXPECT_EQ(backend->cachedTextCount(), 1) << "fading text reuses its run";
  bool inked = false;
  // Nothing clears the frame between the two runs, so the opaque one supplies the ink; white at
  // 0.3 over black would stay below 0.5. One bright pixel in the row is enough.
  for (int x = 20; x < 70 && !inked; ++x) inked = backend->readPixel(x, 80)->r > 0.5f;
  EXPECT_TRUE(inked) << "the glyphs reach the viewport";
  // With the score text this makes 301 different strings, more than the 256 allowed, so the cache
  // has to drop runs within a single frame.
  for (int i = 0; i < 300; ++i) drawText(std::to_string(i), {1.0f, 1.0f, 1.0f, 1.0f});
  EXPECT_LE(backend->cachedTextCount(), 256);
}

}  // namespace
}  // namespace engine
