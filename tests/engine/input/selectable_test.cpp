/*
 * Checks how fingers pick Selectables in a small scene seen by one camera. A test places points,
 * turns world positions into screen positions with screenOf(), and plays input through frame(),
 * which begins the finger frame, applies the input and then runs SelectionSystem::update(). That
 * order matters: the update must see the presses and lifts of the current frame. The callbacks
 * write to a log that shows the order of selecting and deselecting.
 */
#include "engine/input/selectable.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/scene.h"
#include "engine/physics/collider_2d.h"
#include "engine/render/camera.h"

namespace engine {
namespace {

// A camera at the origin and touchable points; every notification lands in `log`.
class SelectionTest : public ::testing::Test {
 protected:
  SelectionTest() { camera_ = &scene_.createObject("Camera").addComponent<Camera>(); }

  Selectable& point(const std::string& name, Vec2 at) {
    SceneObject& o = scene_.createObject(name);
    o.setPosition({at.x, at.y, 0.0f});
    o.addComponent<CircleCollider2D>().setRadius(0.1f);
    Selectable& s = o.addComponent<Selectable>();
    s.onSelect = [this, name](const Finger& f) { log.push_back("select " + name + " by " + std::to_string(f.id)); };
    s.onDeselect = [this, name] { log.push_back("deselect " + name); };
    return s;
  }

  // The inverse of what the selection does with a touch, so tests can state finger positions in
  // world units.
  Vec2 screenOf(Vec2 world) const {
    const Vec3 s = camera_->worldToScreenPoint({world.x, world.y, 0.0f});
    return {s.x, s.y};
  }

  /// One frame of input: whatever `input` does to the fingers, then the selection pass.
  template <class Fn>
  void frame(Fn&& input) {
    fingers.beginFrame();
    input();
    SelectionSystem::update(scene_, fingers);
  }

  // Declared first: destroying the scene deselects, which writes here.
  std::vector<std::string> log;
  Fingers fingers;
  Scene scene_;
  Camera* camera_ = nullptr;
};

TEST_F(SelectionTest, TouchSelectsAndLiftingThatFingerDeselects) {
  Selectable& a = point("a", {1.0f, 2.0f});
  frame([&] { fingers.press(7, screenOf({1.05f, 2.0f})); });
  EXPECT_TRUE(a.isSelected());
  EXPECT_EQ(a.fingerId(), 7);

  frame([&] { fingers.move(7, screenOf({3.0f, 3.0f})); });
  // Finger 8 lands far from the point and selects nothing; its lift must not end the selection
  // finger 7 holds.
  frame([&] { fingers.press(8, screenOf({-4.0f, 0.0f})); });
  frame([&] { fingers.release(8); });  // another finger's lift leaves it alone
  EXPECT_TRUE(a.isSelected());

  frame([&] { fingers.release(7); });
  EXPECT_FALSE(a.isSelected());
  EXPECT_EQ(log, (std::vector<std::string>{"select a by 7", "deselect a"}));
}

// Press and lift arrive in the same update, which still reports both, select first. The mouse
// counts as finger -1.
TEST_F(SelectionTest, ATapWithinOneFrameSelectsAndDeselects) {
  point("a", {0.0f, 0.0f});
  frame([&] {
    fingers.press(Fingers::kMouseId, screenOf({0.0f, 0.0f}));
    fingers.release(Fingers::kMouseId);
  });
  EXPECT_EQ(log, (std::vector<std::string>{"select a by -1", "deselect a"}));
}

// The touch at 0.02 is 0.03 from "near" and 0.14 from "far". That is outside far's circle of
// radius 0.1, so "far" is reached only through the touch radius.
TEST_F(SelectionTest, NearestFreeSelectableIsTaken) {
  Selectable& near = point("near", {0.05f, 0.0f});
  Selectable& far = point("far", {-0.12f, 0.0f});
  frame([&] { fingers.press(1, screenOf({0.02f, 0.0f})); });
  EXPECT_TRUE(near.isSelected());
  EXPECT_FALSE(far.isSelected());

  // A second finger on the same spot passes over the taken one.
  frame([&] { fingers.press(2, screenOf({0.02f, 0.0f})); });
  EXPECT_TRUE(far.isSelected());
  EXPECT_EQ(far.fingerId(), 2);
}

TEST_F(SelectionTest, FingerBegunOverTheInterfaceSelectsNothing) {
  Selectable& a = point("a", {0.0f, 0.0f});
  fingers.setGuiHitTest([](Vec2) { return true; });
  frame([&] { fingers.press(1, screenOf({0.0f, 0.0f})); });
  EXPECT_FALSE(a.isSelected());
  EXPECT_TRUE(log.empty());
}

TEST_F(SelectionTest, DisabledOrFarSelectablesAreNotPicked) {
  Selectable& off = point("off", {0.0f, 0.0f});
  off.setEnabled(false);
  Selectable& away = point("away", {2.0f, 0.0f});
  frame([&] { fingers.press(1, screenOf({0.0f, 0.0f})); });
  // The circle's edge is at 2.1, so this touch is 0.05 beyond the touch radius.
  frame([&] { fingers.press(2, screenOf({2.0f + SelectionSystem::kTouchRadius + 0.15f, 0.0f})); });
  EXPECT_FALSE(off.isSelected());
  EXPECT_FALSE(away.isSelected());
}

TEST_F(SelectionTest, KeepsSelectionWithoutDeselectOnUpAndHidingDeselects) {
  Selectable& sticky = point("sticky", {0.0f, 0.0f});
  sticky.deselectOnUp = false;
  frame([&] { fingers.press(1, screenOf({0.0f, 0.0f})); });
  frame([&] { fingers.release(1); });
  EXPECT_TRUE(sticky.isSelected());

  // Hiding the object ends the selection at once, without a selection update, and still calls
  // onDeselect.
  sticky.object().setActive(false);
  EXPECT_FALSE(sticky.isSelected());
  EXPECT_EQ(log, (std::vector<std::string>{"select sticky by 1", "deselect sticky"}));
}

TEST_F(SelectionTest, NothingIsSelectedWithoutACamera) {
  Selectable& a = point("a", {0.0f, 0.0f});
  // Worked out while the camera is still enabled, so that the press itself is an ordinary one.
  const Vec2 at = screenOf({0.0f, 0.0f});
  camera_->setEnabled(false);
  frame([&] { fingers.press(1, at); });
  EXPECT_FALSE(a.isSelected());
}

}  // namespace
}  // namespace engine
