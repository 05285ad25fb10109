// Drawing only what changed: which areas a frame marks, and that a frame redrawn in those
// areas alone has exactly the pixels of the same frame drawn whole.

#include "engine/render/frame_damage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <random>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/render/camera.h"
#include "engine/render/drawable.h"
#include "engine/render/sdl_render_backend.h"

namespace engine {
namespace {

constexpr Vec2 kViewport{90.0f, 160.0f};
const Color kClear{0.1f, 0.2f, 0.3f, 1.0f};

FrameView pixelView() {
  FrameView view;
  // The negative y scale turns the world's upward y into the downward y of pixels: world (1, 1)
  // lands on pixel (55, 70).
  view.world = Affine2{10.0f, 0.0f, 0.0f, -10.0f, 45.0f, 80.0f};  // 10 pixels per unit, centred
  view.canvas = Affine2{};                                         // canvas units are pixels
  return view;
}

// The backdrop is the same in every call, so two lists differ by the circle alone, which reaches 5
// pixels each way from `moving`.
DrawList squares(Vec2 moving) {
  DrawList list;
  list.addQuad(DrawList::Space::Canvas, 0, Shape::Square, {45.0f, 80.0f}, {80.0f, 150.0f}, 0.0f, {0.5f, 0.5f, 0.5f, 1.0f});
  list.addQuad(DrawList::Space::Canvas, 1, Shape::Circle, moving, {10.0f, 10.0f}, 0.0f, {1.0f, 0.0f, 0.0f, 1.0f});
  return list;
}

bool near(Color a, Color b) {
  constexpr float kLevels = 4.0f / 255.0f;
  return std::abs(a.r - b.r) <= kLevels && std::abs(a.g - b.g) <= kLevels && std::abs(a.b - b.b) <= kLevels;
}

// The right and bottom edges are exclusive, so one pixel is asked for as (x, y, x + 1, y + 1).
bool contains(const PixelRect& outer, int x0, int y0, int x1, int y1) {
  return outer.x <= x0 && outer.y <= y0 && outer.x + outer.width >= x1 && outer.y + outer.height >= y1;
}

// Each update() compares its list with that of the call before, so the order of the calls matters
// here.
TEST(FrameDamage, AStillFrameIsNoneAndAMovedItemMarksWhereItWasAndIs) {
  FrameDamage damage;
  EXPECT_TRUE(damage.update(squares({20.0f, 20.0f}), pixelView(), kClear, kViewport).full) << "the first frame";
  EXPECT_TRUE(damage.update(squares({20.0f, 20.0f}), pixelView(), kClear, kViewport).none());

  const Damage moved = damage.update(squares({24.0f, 20.0f}), pixelView(), kClear, kViewport);
  ASSERT_FALSE(moved.full);
  ASSERT_EQ(moved.areas.size(), 1u) << "old and new place overlap: one area";
  // The circle went from columns 15 to 25 to columns 19 to 29 with rows 15 to 25 unchanged, so the
  // union is 15, 15, 29, 25.
  EXPECT_TRUE(contains(moved.areas[0], 15, 15, 29, 25));
  EXPECT_LT(moved.areas[0].width * moved.areas[0].height, 30 * 30) << "the still background is not redrawn";

  const Damage jumped = damage.update(squares({70.0f, 140.0f}), pixelView(), kClear, kViewport);
  EXPECT_EQ(jumped.areas.size(), 2u) << "far apart: two areas, not the box around both";
}

TEST(FrameDamage, WholeRedrawsForANewViewColourItemCountOrExpose) {
  const std::function<void(FrameDamage&)> changes[] = {
      [](FrameDamage& d) { EXPECT_TRUE(d.update(squares({20.0f, 20.0f}), pixelView(), {}, kViewport).full); },
      [](FrameDamage& d) { EXPECT_TRUE(d.update(squares({20.0f, 20.0f}), pixelView(), kClear, {100.0f, 160.0f}).full); },
      [](FrameDamage& d) { EXPECT_TRUE(d.update(squares({20.0f, 20.0f}), FrameView{}, kClear, kViewport).full); },
      [](FrameDamage& d) { EXPECT_TRUE(d.update(DrawList{}, pixelView(), kClear, kViewport).full); },
      [](FrameDamage& d) {
        d.invalidate();
        EXPECT_TRUE(d.update(squares({20.0f, 20.0f}), pixelView(), kClear, kViewport).full);
      },
  };
  for (const auto& change : changes) {
    // A new tracker is first given the base frame, since a first frame is full anyway and the
    // change would prove nothing.
    FrameDamage damage;
    damage.update(squares({20.0f, 20.0f}), pixelView(), kClear, kViewport);
    change(damage);
  }
}

TEST(FrameDamage, ManyScatteredChangesAreJoinedIntoFewAreasThatCoverThemAll) {
  const auto scattered = [](float shift) {
    DrawList list;
    for (int i = 0; i < 40; ++i)
      list.addQuad(DrawList::Space::Canvas, i, Shape::Circle, {5.0f + static_cast<float>(i % 8) * 11.0f + shift,
                   5.0f + static_cast<float>(i / 8) * 30.0f}, {4.0f, 4.0f}, 0.0f, {1.0f, 1.0f, 1.0f, 1.0f});
    return list;
  };
  FrameDamage damage;
  damage.update(scattered(0.0f), pixelView(), kClear, kViewport);
  const Damage moved = damage.update(scattered(1.0f), pixelView(), kClear, kViewport);
  ASSERT_FALSE(moved.full);
  EXPECT_LE(moved.areas.size(), FrameDamage::kMaxAreas);
  for (int i = 0; i < 40; ++i) {
    // Circle 9, in column 1 and row 1, sits at (16, 35): its 4-pixel box spans columns 14 to 18
    // before the shift and 15 to 19 after it, which gives x - 2 to x + 3.
    const int x = 5 + (i % 8) * 11, y = 5 + (i / 8) * 30;
    EXPECT_TRUE(std::any_of(moved.areas.begin(), moved.areas.end(),
                            [&](const PixelRect& a) { return contains(a, x - 2, y - 2, x + 3, y + 2); }))
        << "circle " << i;
  }
}

TEST(FrameDamage, OverlappingChangesLeaveAreasThatNeverOverlapAndCoverEveryChangedPixel) {
  // Items of many sizes piled on one another, some moving, some breathing, over many frames
  // of several seeds: the areas share no pixel and leave none of a changed item's boxes out.
  for (unsigned seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
    SCOPED_TRACE(seed);
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> at(0.0f, 90.0f), down(0.0f, 160.0f), side(2.0f, 60.0f), step(-3.0f, 3.0f);
    struct Thing {
      Vec2 centre, size;
    };
    std::vector<Thing> things(24);
    for (Thing& t : things) t = {{at(random), down(random)}, {side(random), side(random)}};
    const auto frame = [&things] {
      DrawList list;
      for (std::size_t i = 0; i < things.size(); ++i)
        list.addQuad(DrawList::Space::Canvas, static_cast<int>(i), Shape::Circle, things[i].centre, things[i].size, 0.0f,
                     {1.0f, 1.0f, 1.0f, 1.0f});
      return list;
    };
    FrameDamage damage;
    damage.update(frame(), pixelView(), kClear, kViewport);
    for (int f = 0; f < 40; ++f) {
      std::vector<PixelRect> changed;
      // The stride runs from 1 to 3 with the frame: all 24 things change in frame 0, 12 in frame 1
      // and 8 in frame 2, so still items also lie among changed ones.
      for (std::size_t i = 0; i < things.size(); i += 1 + static_cast<std::size_t>(f % 3)) {
        const Affine2 pixels = pixelView().canvas;
        DrawList before;
        before.addQuad(DrawList::Space::Canvas, 0, Shape::Circle, things[i].centre, things[i].size, 0.0f, {});
        // Both boxes count as changed: the old one has to lose the item, the new one has to show
        // it.
        changed.push_back(FrameDamage::bounds(*before.sorted().front(), pixels, kViewport));
        things[i].centre += Vec2{step(random), step(random)};
        things[i].size = things[i].size * (i % 2 ? 1.02f : 0.99f);
        DrawList after;
        after.addQuad(DrawList::Space::Canvas, 0, Shape::Circle, things[i].centre, things[i].size, 0.0f, {});
        changed.push_back(FrameDamage::bounds(*after.sorted().front(), pixels, kViewport));
      }
      const Damage d = damage.update(frame(), pixelView(), kClear, kViewport);
      // A full redraw covers every pixel by itself, so its areas are not checked.
      if (d.full) continue;
      for (std::size_t i = 0; i < d.areas.size(); ++i)
        for (std::size_t j = i + 1; j < d.areas.size(); ++j) ASSERT_FALSE(overlaps(d.areas[i], d.areas[j])) << f;
      // Checked pixel by pixel because several areas may share the cover of one box; no single one
      // has to contain it.
      for (const PixelRect& box : changed)
        for (int y = box.y; y < box.y + box.height; ++y)
          for (int x = box.x; x < box.x + box.width; ++x)
            ASSERT_TRUE(std::any_of(d.areas.begin(), d.areas.end(), [&](const PixelRect& a) {
              return contains(a, x, y, x + 1, y + 1);
            })) << "frame " << f << " pixel " << x << "," << y;
    }
  }
}

TEST(FrameDamage, ASparkOfABatchAnItemThatComesOrGoesAndAFadeBelowALevelCostTheirOwnPixels) {
  // A batch of separate quads, as a particle effect draws it, over a backdrop-sized square.
  const auto frame = [](float sparkX, bool extra, float alpha) {
    DrawList list;
    list.addQuad(DrawList::Space::Canvas, 0, Shape::Square, {45.0f, 80.0f}, {90.0f, 160.0f}, 0.0f, {0.2f, 0.2f, 0.2f, alpha});
    DrawList sparks;
    // Spark 2 would stand at 10 + 14 * 2 = 38, the value the first frame passes, so the later 40
    // moves it by 2 pixels and leaves the other five in place.
    for (int i = 0; i < 6; ++i)
      sparks.addQuad(DrawList::Space::Canvas, 0, Shape::Star, {i == 2 ? sparkX : 10.0f + 14.0f * static_cast<float>(i), 10.0f + 25.0f * static_cast<float>(i)},
                     {6.0f, 6.0f}, 0.0f, {1.0f, 1.0f, 1.0f, 1.0f});
    DrawGeometry batch;
    for (const DrawList::Item* spark : sparks.sorted()) {
      // A quad's indices count from its own first vertex, so they are shifted by the vertices
      // already in the batch: with 4 per quad, the third one's start at 8.
      const int base = static_cast<int>(batch.vertices.size());
      batch.vertices.insert(batch.vertices.end(), spark->geometry.vertices.begin(), spark->geometry.vertices.end());
      for (int index : spark->geometry.indices) batch.indices.push_back(base + index);
    }
    list.add(DrawList::Space::Canvas, 1, std::move(batch));
    if (extra) list.addQuad(DrawList::Space::Canvas, 2, Shape::Circle, {70.0f, 140.0f}, {8.0f, 8.0f}, 0.0f, {1.0f, 0.0f, 0.0f, 1.0f});
    return list;
  };
  FrameDamage damage;
  damage.update(frame(38.0f, false, 1.0f), pixelView(), kClear, kViewport);
  const Damage spark = damage.update(frame(40.0f, false, 1.0f), pixelView(), kClear, kViewport);
  ASSERT_EQ(spark.areas.size(), 1u);
  EXPECT_TRUE(contains(spark.areas[0], 35, 60, 43, 66));
  EXPECT_LT(spark.areas[0].width * spark.areas[0].height, 20 * 20) << "the other sparks are still";
  // One item more does not force a full redraw: the 8-pixel circle at (70, 140) needs columns 66
  // to 74 and rows 136 to 144.
  const Damage comes = damage.update(frame(40.0f, true, 1.0f), pixelView(), kClear, kViewport);
  ASSERT_EQ(comes.areas.size(), 1u);
  EXPECT_TRUE(contains(comes.areas[0], 66, 136, 74, 144));
  EXPECT_LT(comes.areas[0].width * comes.areas[0].height, 20 * 20);
  EXPECT_TRUE(damage.update(frame(40.0f, false, 1.0f), pixelView(), kClear, kViewport).areas.size() == 1u);
  // 0.9995 * 255 is about 254.9 and rounds to 255, the level of alpha 1. In the next check 0.99 *
  // 255 is about 252.5, a different level, and the backdrop fills the viewport, so that frame is
  // full.
  EXPECT_TRUE(damage.update(frame(40.0f, false, 0.9995f), pixelView(), kClear, kViewport).none())
      << "an alpha that rounds to the same level draws the same pixels";
  EXPECT_TRUE(damage.update(frame(40.0f, false, 0.99f), pixelView(), kClear, kViewport).full);
}

// Draws whatever the test puts in `list`.
class Painter : public Drawable {
 public:
  // Has to be set before the first draw, because calling an empty std::function throws.
  std::function<void(DrawList&)> paint;
  void draw(DrawList& list) override { paint(list); }
};

// One frame of a busy scene: a backdrop, a drifting glow larger than the screen's corner,
// a turned quad, a moving blob, a text that grows.
void scenery(DrawList& list, int step) {
  // The list depends on `step` alone, so a test can build the same frame again and draw it
  // elsewhere.
  const float t = static_cast<float>(step);
  list.addQuad(DrawList::Space::World, 0, Shape::Glow, {0.0f, 0.0f}, {9.0f, 9.0f}, 0.0f, {0.3f, 0.6f, 0.9f, 0.8f});
  list.addQuad(DrawList::Space::World, 0, Shape::Glow, {3.0f + 0.2f * t, 6.0f}, {10.0f, 10.0f}, 0.0f,
               {0.9f, 0.5f, 0.2f, 0.7f});
  list.addQuad(DrawList::Space::World, 1, Shape::Star, {-2.0f, 4.0f}, {3.0f, 3.0f}, 20.0f * t, {1.0f, 0.8f, 0.0f, 1.0f});
  // Additive light would build up if an area were drawn again without being cleared first, so this
  // blob shows up doubled drawing.
  list.addQuad(DrawList::Space::World, 2, Shape::Circle, {1.0f + 0.3f * t, -3.0f}, {2.0f, 2.0f}, 0.0f,
               {0.9f, 0.1f, 0.2f, 0.7f}, BlendMode::Additive);
  list.addRoundedRect(DrawList::Space::Canvas, 0, {45.0f, 150.0f}, {60.0f, 16.0f}, 6.0f, {0.0f, 0.0f, 0.0f, 0.6f});
  DrawText text;
  // The text changes between steps 0 and 1 and stays the same from 1 to 2, so it is seen both
  // growing and still.
  text.text = step == 0 ? "9" : "W1000";
  text.position = {45.0f, 150.0f};
  text.size = 12.0f;
  text.color = {1.0f, 1.0f, 1.0f, 1.0f};
  text.bold = true;
  list.addText(DrawList::Space::Canvas, 1, text);
}

TEST(FrameDamage, APartlyRedrawnFrameHasThePixelsOfTheWholeOne) {
  auto backend = SdlRenderBackend::offscreen(90, 200);
  ASSERT_NE(backend, nullptr);
  // Taken before the backend is moved into the engine; the move hands over ownership and leaves
  // the object in place, so the reference holds while the engine keeps it.
  SdlRenderBackend& drawn = *backend;
  // A partial redraw relies on the pixels outside its areas still being there from the frame
  // before.
  ASSERT_TRUE(drawn.keepsPixels());
  SceneList scenes;
  int step = 0;
  scenes.byIndex[0] = [&step](Scene& scene) {
    scene.createObject("Camera").addComponent<Camera>();
    scene.createObject("Painter").addComponent<Painter>().paint = [&step](DrawList& list) { scenery(list, step); };
  };
  Engine engine(std::move(scenes), nullptr, std::move(backend));
  ASSERT_TRUE(engine.loadScene(0));
  engine.frame(0.02f);
  auto whole = SdlRenderBackend::offscreen(90, 200);
  ASSERT_NE(whole, nullptr);
  // Counts with the `step` that the painter reads by reference, not a new variable. The second
  // round starts from pixels that were themselves partly redrawn, so leftovers of the first would
  // show.
  for (step = 1; step <= 2; ++step) {
    engine.frame(0.02f);
    DrawList list;
    scenery(list, step);
    // The comparison frame uses the engine's own camera for its background and view, so the two
    // pictures should differ only in how much was redrawn.
    const Camera* camera = Camera::main(*engine.scene());
    whole->beginFrame(camera->background);
    whole->draw(list, FrameView::make(camera, whole->viewportSize()));
    // One frame at step 0 and one for each step since, which shows the engine did draw this one.
    ASSERT_EQ(engine.framesDrawn(), step + 1);
    // A clipped copy filters a few levels differently where shapes blend; a seam, a stale
    // or a missing piece differs by far more.
    for (int y = 0; y < 160; ++y)
      for (int x = 0; x < 90; ++x) ASSERT_TRUE(near(*drawn.readPixel(x, y), *whole->readPixel(x, y))) << x << "," << y;
  }
}

TEST(FrameDamage, APausedAppRepaintsOnlyWhenAskedAndRunsNoFrame) {
  auto backend = SdlRenderBackend::offscreen(90, 200);
  ASSERT_NE(backend, nullptr);
  SceneList scenes;
  scenes.byIndex[0] = [](Scene& scene) {
    scene.createObject("Camera").addComponent<Camera>();
    // Paints step 0 each time, so the lists are identical and a repaint has no change of its own
    // to draw.
    scene.createObject("Painter").addComponent<Painter>().paint = [](DrawList& list) { scenery(list, 0); };
  };
  Engine engine(std::move(scenes), nullptr, std::move(backend));
  ASSERT_TRUE(engine.loadScene(0));
  engine.frame(0.02f);
  engine.setAppPaused(true);
  // Kept to show at the end that repaint() advances no game frame, even when it draws.
  const long long frames = engine.frameCount();
  engine.repaint();
  EXPECT_EQ(engine.framesDrawn(), 1) << "nothing changed, nothing to draw";
  engine.requestRedraw();  // the window was exposed
  engine.repaint();
  EXPECT_EQ(engine.framesDrawn(), 2);
  EXPECT_EQ(engine.frameCount(), frames);
}

}  // namespace
}  // namespace engine
