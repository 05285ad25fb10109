/*
 * Checks where things land on a canvas of 1080 by 1920 units: the mapping between viewport and
 * canvas, which positions count as over the interface, and how anchor, pivot, position and scale
 * combine into a rectangle. The expected numbers are worked out by hand from the canvas size, with
 * y pointing down.
 */
#include "engine/ui/canvas.h"

#include <gtest/gtest.h>

#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "ui_test_scene.h"

namespace engine {
namespace {

TEST(CanvasMappingTest, FitsTheReferenceResolutionCentred) {
  struct Case {
    Vec2 viewport;
    float scale;
    Vec2 offset;
  };
  // The scale is the smaller of the two ratios and the spare room is split evenly. For 1000 × 960
  // the height gives 0.5, the canvas takes 540 of the width, and half of the remaining 460 is the
  // offset of 230. For 540 × 1200 the spare 240 is vertical, giving 120.
  for (const Case& c : {Case{{1080.0f, 1920.0f}, 1.0f, {}}, Case{{540.0f, 960.0f}, 0.5f, {}},
                        Case{{1000.0f, 960.0f}, 0.5f, {230.0f, 0.0f}}, Case{{540.0f, 1200.0f}, 0.5f, {0.0f, 120.0f}}}) {
    const CanvasMapping m = CanvasMapping::forViewport(c.viewport);
    EXPECT_FLOAT_EQ(m.scale, c.scale);
    EXPECT_EQ(m.offset, c.offset);
    const Vec2 p{123.0f, 456.0f};
    EXPECT_NEAR(m.toCanvas(m.toViewport(p)).x, p.x, 1e-3f);
    EXPECT_NEAR(m.toCanvas(m.toViewport(p)).y, p.y, 1e-3f);
    EXPECT_EQ(m.affine().apply(p), m.toViewport(p));
  }
}

TEST(CanvasTest, OnlyActiveRaycastTargetsCountAsOverTheUi) {
  UiTestScene ui;
  Image& panel = ui.add<Image>();
  panel.rectTransform().size = {400.0f, 200.0f};  // centred: 340..740 × 860..1060
  EXPECT_TRUE(Canvas::hitTest(*ui.scene, UiTestScene::px({540.0f, 960.0f})));
  EXPECT_FALSE(Canvas::hitTest(*ui.scene, UiTestScene::px({100.0f, 960.0f})));
  panel.raycastTarget = false;
  EXPECT_FALSE(Canvas::hitTest(*ui.scene, UiTestScene::px({540.0f, 960.0f})));
  // Restored first, so that the next miss can come only from the inactive object.
  panel.raycastTarget = true;
  panel.object().setActive(false);
  EXPECT_FALSE(Canvas::hitTest(*ui.scene, UiTestScene::px({540.0f, 960.0f})));
  panel.object().setActive(true);
  ui.fingers.press(1, UiTestScene::px({540.0f, 960.0f}));
  ui.fingers.press(2, UiTestScene::px({540.0f, 100.0f}));
  // Decided when the finger goes down, as no frame runs in between. The second finger, at y 100,
  // is above the panel.
  EXPECT_TRUE(ui.fingers.find(1)->startedOverGui);
  EXPECT_FALSE(ui.fingers.find(2)->startedOverGui);
}

TEST(RectTransformTest, AnchorPivotAndPositionPlaceTheRectangle) {
  struct Case {
    Vec2 anchor, pivot, position;
    Vec2 min;
  };
  // The smaller corner is anchor × canvas size + position - pivot × size. In the third case x is
  // 1080 - 10 - 100 = 970 and y is 1920 - 20 - 40 = 1860.
  for (const Case& c : {
           Case{{0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {490.0f, 940.0f}},
           Case{{0.0f, 0.0f}, {0.0f, 0.0f}, {10.0f, 20.0f}, {10.0f, 20.0f}},  // top left, y down
           Case{{1.0f, 1.0f}, {1.0f, 1.0f}, {-10.0f, -20.0f}, {970.0f, 1860.0f}},
           Case{{0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, 50.0f}, {490.0f, 50.0f}},
       }) {
    UiTestScene ui;
    RectTransform& rt = ui.add<RectTransform>();
    rt.size = {100.0f, 40.0f};
    rt.anchor = c.anchor;
    rt.pivot = c.pivot;
    rt.setAnchoredPosition(c.position);
    EXPECT_EQ(rt.rect().min, c.min);
    EXPECT_EQ(rt.rect().size, (Vec2{100.0f, 40.0f}));
  }
}

TEST(RectTransformTest, ChildrenHangFromTheirParentAndShareItsScale) {
  UiTestScene ui;
  SceneObject& panelObject = ui.scene->createObject("panel", &ui.canvas->object());
  RectTransform& panel = panelObject.addComponent<RectTransform>();
  panel.size = {400.0f, 200.0f};
  panel.anchor = panel.pivot = {0.0f, 0.0f};
  panel.setAnchoredPosition({100.0f, 100.0f});
  panelObject.setLocalScale({2.0f, 2.0f, 1.0f});
  RectTransform& child = ui.scene->createObject("child", &panelObject).addComponent<RectTransform>();
  child.size = {50.0f, 50.0f};
  child.anchor = {1.0f, 1.0f};
  child.pivot = {1.0f, 1.0f};
  child.setAnchoredPosition({-10.0f, 0.0f});
  // The panel doubles about its pivot (top left): 100..900 × 100..500.
  EXPECT_EQ(panel.rect().max(), (Vec2{900.0f, 500.0f}));
  EXPECT_EQ(child.scale(), (Vec2{2.0f, 2.0f}));
  // The child hangs from the panel's bottom right corner at (900, 500). The parent's scale doubles
  // both its offset and its size, so x is 900 - 20 - 100 = 780 and y is 500 - 100 = 400.
  EXPECT_EQ(child.rect().min, (Vec2{780.0f, 400.0f}));
  EXPECT_EQ(child.rect().size, (Vec2{100.0f, 100.0f}));
}

}  // namespace
}  // namespace engine
