// Buttons, sliders, fill bars and text: what fingers do to them and what they draw.

#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "engine/ui/fill_bar.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "ui_test_scene.h"

namespace engine {
namespace {

// Puts one centred button on a fresh test scene and counts its clicks. Fingers act on it when
// ui.frame() runs, so the tests queue presses, moves and releases and then run a frame before
// looking at the result.
class ButtonTest : public ::testing::Test {
 protected:
  ButtonTest() : button(ui.add<Button>("button")) {
    button.rectTransform().size = {400.0f, 200.0f};  // centred: 340..740 × 860..1060
    button.onClick = [this] { ++clicks; };
  }
  // Must be declared before button: members are initialised in this order, and the button is
  // created from ui.
  UiTestScene ui;
  Button& button;
  int clicks = 0;
  static constexpr Vec2 kInside{600.0f, 900.0f};
  static constexpr Vec2 kOutside{100.0f, 100.0f};
};

TEST_F(ButtonTest, ClicksWhenAFingerGoesDownAndUpOverIt) {
  ui.fingers.press(0, UiTestScene::px(kInside));
  ui.frame();
  EXPECT_TRUE(button.pressed());
  // Going down only marks the button as pressed; the click waits for the finger to lift.
  EXPECT_EQ(clicks, 0);
  ui.fingers.release(0);
  ui.frame();
  EXPECT_FALSE(button.pressed());
  EXPECT_EQ(clicks, 1);
  // Down and up within one frame still counts.
  ui.fingers.press(Fingers::kMouseId, UiTestScene::px(kInside));
  ui.fingers.release(Fingers::kMouseId);
  ui.frame();
  EXPECT_EQ(clicks, 2);
}

TEST_F(ButtonTest, NoClickWhenTheFingerStartsOrEndsElsewhere) {
  // Three attempts follow, each with its own finger: in then out, out then in, and a press whose
  // release the button never sees. The count is checked once at the end, so a click from any of
  // them fails the test.
  ui.fingers.press(0, UiTestScene::px(kInside));
  ui.frame();
  ui.fingers.move(0, UiTestScene::px(kOutside));
  ui.fingers.release(0);
  ui.frame();
  ui.fingers.press(1, UiTestScene::px(kOutside));
  ui.frame();
  ui.fingers.move(1, UiTestScene::px(kInside));
  ui.fingers.release(1);
  ui.frame();
  ui.fingers.press(2, UiTestScene::px(kInside));
  ui.frame();
  ui.fingers.releaseAll();
  ui.fingers.beginFrame();  // the lifted finger is gone without this button seeing it lift
  ui.frame();
  EXPECT_FALSE(button.pressed());
  EXPECT_EQ(clicks, 0);
}

TEST_F(ButtonTest, AWindowDrawnOverItKeepsItsOwnChildrenPressable) {
  // A window over the button takes the finger; an icon on the button itself does not.
  Image& icon = ui.scene->createObject("icon", &button.object()).addComponent<Image>();
  icon.rectTransform().size = {100.0f, 100.0f};
  icon.sortingOrder = 5;
  // The centre lies under the icon too, which spans 490..590 × 910..1010 and is drawn above the
  // button. Being the button's own child, it lets the click through.
  ui.fingers.press(0, UiTestScene::px({540.0f, 960.0f}));
  ui.fingers.release(0);
  ui.frame();
  EXPECT_EQ(clicks, 1);

  Image& window = ui.add<Image>("window");
  // Centred, this spans 40..1040 × 460..1460 and covers the whole button. As it is no child of the
  // button, it takes the finger and the count stays at 1.
  window.rectTransform().size = {1000.0f, 1000.0f};
  ui.fingers.press(0, UiTestScene::px(kInside));
  ui.fingers.release(0);
  ui.frame();
  EXPECT_EQ(clicks, 1);
  // Below the button in the drawing order it no longer covers it.
  window.sortingOrder = -1;
  ui.fingers.press(0, UiTestScene::px(kInside));
  ui.fingers.release(0);
  ui.frame();
  EXPECT_EQ(clicks, 2);
}

TEST_F(ButtonTest, ADisabledButtonIgnoresFingersAndClicks) {
  button.interactable = false;
  ui.fingers.press(0, UiTestScene::px(kInside));
  ui.frame();
  EXPECT_FALSE(button.pressed());
  ui.fingers.release(0);
  ui.frame();
  // A click made from code is ignored as well while the button is not interactable.
  button.click();
  EXPECT_EQ(clicks, 0);
  button.interactable = true;
  button.click();
  EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, DrawsItsBackgroundAndLabelShowingThePress) {
  button.label = "PLAY";
  button.color = {0.8f, 0.4f, 0.2f, 1.0f};
  // Draws into a new list each time, so the idle and held states can be compared side by side.
  const auto drawn = [this] {
    DrawList list;
    button.draw(list);
    return list;
  };
  const DrawList idle = drawn();
  // The background comes first and the label on top of it; the checks below index the sorted items
  // in that order.
  ASSERT_EQ(idle.size(), 2u);
  EXPECT_EQ(idle.sorted()[1]->text.text, "PLAY");
  EXPECT_EQ(idle.sorted()[1]->text.position, (Vec2{540.0f, 960.0f}));
  const Color normal = idle.sorted()[0]->geometry.vertices[0].color;
  ui.fingers.press(0, UiTestScene::px(kInside));
  ui.frame();
  const DrawList held = drawn();
  const Color pressed = held.sorted()[0]->geometry.vertices[0].color;
  // The press is checked by direction alone, a darker background and a smaller label, so the exact
  // amounts can be tuned without touching this test.
  EXPECT_LT(pressed.r, normal.r);
  EXPECT_LT(held.sorted()[1]->text.size, idle.sorted()[1]->text.size);
}

TEST(SliderTest, FollowsTheDraggingFingerWithinItsRange) {
  UiTestScene ui;
  Slider& slider = ui.add<Slider>();
  slider.rectTransform().size = {800.0f, 100.0f};  // 140..940 × 910..1010
  slider.minValue = 10.0f;
  slider.maxValue = 20.0f;
  std::vector<float> seen;
  slider.onValueChanged = [&](float v) { seen.push_back(v); };
  // 340 is 200 units into a track of 800 that starts at 140, a quarter of the way, so the value is
  // 10 + 0.25 × 10 = 12.5.
  ui.fingers.press(0, UiTestScene::px({340.0f, 960.0f}));
  ui.frame();
  EXPECT_TRUE(slider.dragging());
  EXPECT_FLOAT_EQ(slider.value(), 12.5f);
  ui.fingers.move(0, UiTestScene::px({2000.0f, 300.0f}));  // off the slider: still dragging, held to max
  ui.frame();
  EXPECT_FLOAT_EQ(slider.value(), 20.0f);
  ui.fingers.move(0, UiTestScene::px({140.0f, 960.0f}));
  // Moved and lifted within one frame: the last position, at the left edge, must still set the
  // value to 10 before the drag ends.
  ui.fingers.release(0);
  ui.frame();
  EXPECT_FALSE(slider.dragging());
  EXPECT_FLOAT_EQ(slider.value(), 10.0f);
  EXPECT_EQ(seen, (std::vector<float>{12.5f, 20.0f, 10.0f}));
  // The x is within the track, but y 300 is above its 910..1010.
  ui.fingers.press(1, UiTestScene::px({540.0f, 300.0f}));  // not on it
  ui.frame();
  EXPECT_FALSE(slider.dragging());
  // 99 is held to the maximum of 20 here too, yet the callback stays silent and seen keeps its
  // three entries.
  slider.setValueWithoutNotify(99.0f);
  EXPECT_FLOAT_EQ(slider.value(), 20.0f);
  EXPECT_EQ(seen.size(), 3u);
}

TEST(FillBarTest, FillsInProportionToTheValue) {
  struct Case {
    float value, max, fraction;
  };
  // 3 of 10 fills 0.3, while 12 of 10 and -1 of 10 are held to 1 and 0. A maximum of 0 must give
  // an empty bar and not a division by zero.
  for (const Case& c : {Case{3.0f, 10.0f, 0.3f}, Case{12.0f, 10.0f, 1.0f}, Case{-1.0f, 10.0f, 0.0f},
                        Case{5.0f, 0.0f, 0.0f}}) {
    UiTestScene ui;
    FillBar& bar = ui.add<FillBar>();
    bar.shape = Shape::Square;
    bar.rectTransform().size = {1000.0f, 50.0f};
    bar.setValue(c.value, c.max);
    EXPECT_FLOAT_EQ(bar.fraction(), c.fraction);
    DrawList list;
    bar.draw(list);
    // An empty bar draws its background alone; the filled part is a second item and exists only
    // above zero.
    ASSERT_EQ(list.size(), c.fraction > 0.0f ? 2u : 1u);
    if (c.fraction == 0.0f) continue;
    float left = 1e9f, right = -1e9f;
    for (const DrawVertex& v : list.sorted()[1]->geometry.vertices) {
      left = std::min(left, v.position.x);
      right = std::max(right, v.position.x);
    }
    // A bar of 1000 centred on 1080 starts at 40 whatever its value, so it fills from the left: at
    // 0.3 it covers 40..340.
    EXPECT_NEAR(left, 40.0f, 1e-3f);
    EXPECT_NEAR(right - left, 1000.0f * c.fraction, 1e-3f);
  }
}

TEST(TextTest, PlacesItsRunByAlignmentAndScale) {
  struct Case {
    TextAlign align;
    Vec2 position, alignment;
  };
  for (const Case& c : {Case{TextAlign::Centre, {540.0f, 960.0f}, {0.5f, 0.5f}},
                        Case{TextAlign::TopLeft, {340.0f, 910.0f}, {0.0f, 0.0f}},
                        Case{TextAlign::BottomRight, {740.0f, 1010.0f}, {1.0f, 1.0f}},
                        Case{TextAlign::Left, {340.0f, 960.0f}, {0.0f, 0.5f}}}) {
    UiTestScene ui;
    Text& text = ui.add<Text>();
    text.rectTransform().size = {400.0f, 100.0f};
    text.setText("Level 3");
    text.fontSize = 60.0f;
    text.bold = true;
    text.alignment = c.align;
    text.object().setLocalScale({1.5f, 1.5f, 1.0f});
    // Dividing by the scale of 1.5 brings the rectangle back to 400 × 100 on the canvas, or
    // 340..740 × 910..1010. The expected positions are points of that area, such as its corner
    // (740, 1010) for BottomRight.
    text.rectTransform().size = {400.0f / 1.5f, 100.0f / 1.5f};
    DrawList list;
    text.draw(list);
    ASSERT_EQ(list.size(), 1u);
    const DrawList::Item& item = *list.sorted()[0];
    EXPECT_EQ(item.space, DrawList::Space::Canvas);
    EXPECT_EQ(item.text.text, "Level 3");
    EXPECT_NEAR(item.text.position.x, c.position.x, 1e-3f);
    EXPECT_NEAR(item.text.position.y, c.position.y, 1e-3f);
    EXPECT_EQ((Vec2{item.text.alignX, item.text.alignY}), c.alignment);
    // The font size takes the object's scale: 60 × 1.5 = 90.
    EXPECT_FLOAT_EQ(item.text.size, 90.0f);
    EXPECT_TRUE(item.text.bold);
  }
  UiTestScene ui;
  Text& faded = ui.add<Text>();
  faded.text = "gone";
  // With an alpha of zero the text must add no item at all, although it has content.
  faded.setTint({1.0f, 1.0f, 1.0f, 0.0f});
  DrawList list;
  faded.draw(list);
  EXPECT_EQ(list.size(), 0u);
}

}  // namespace
}  // namespace engine
