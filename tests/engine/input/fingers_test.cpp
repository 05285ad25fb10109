/*
 * Feeds presses, moves and releases to a Fingers object and reads back what a frame of game code
 * would see. Events between two beginFrame() calls belong to one frame; beginFrame() clears
 * `down`, restarts the movement and drops the fingers that were lifted.
 */
#include "engine/input/fingers.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// The lifted finger is no longer active but can still be found until the next beginFrame(), so a
// quick tap is not lost.
TEST(Fingers, PressAndReleaseInOneFrameIsSeenAsDownAndUp) {
  Fingers fingers;
  fingers.press(3, {10.0f, 20.0f});
  fingers.release(3);
  const Finger* f = fingers.find(3);
  ASSERT_NE(f, nullptr);
  EXPECT_TRUE(f->down);
  EXPECT_TRUE(f->up);
  EXPECT_TRUE(fingers.active(false).empty());

  fingers.beginFrame();
  EXPECT_EQ(fingers.find(3), nullptr);
}

// Movement counts from the frame's start: (10, 10) to (20, 14) is (10, 4), where the last move
// alone would give (6, 7).
TEST(Fingers, BeginFrameClearsDownAndMeasuresMovementPerFrame) {
  Fingers fingers;
  fingers.press(1, {10.0f, 10.0f});
  fingers.beginFrame();
  fingers.move(1, {14.0f, 7.0f});
  fingers.move(1, {20.0f, 14.0f});
  const Finger* f = fingers.find(1);
  ASSERT_NE(f, nullptr);
  EXPECT_FALSE(f->down);
  EXPECT_EQ(f->screenDelta(), (Vec2{10.0f, 4.0f}));
  EXPECT_EQ(f->startScreenPosition, (Vec2{10.0f, 10.0f}));

  fingers.beginFrame();
  EXPECT_EQ(fingers.find(1)->screenDelta(), (Vec2{}));
}

// The moves (6, 0), (0, 9) and (0, 0) average to (2, 3); with finger 1 lifted, (6, 0) and (0, 0)
// give (3, 0).
TEST(Fingers, AverageDeltaOfSeveralFingers) {
  Fingers fingers;
  fingers.press(0, {0.0f, 0.0f});
  fingers.press(1, {100.0f, 100.0f});
  fingers.press(2, {50.0f, 50.0f});
  fingers.beginFrame();
  fingers.move(0, {6.0f, 0.0f});
  fingers.move(1, {100.0f, 109.0f});
  // Finger 2 rests: it still counts, pulling the average down.
  EXPECT_EQ(Fingers::averageScreenDelta(fingers.active(false)), (Vec2{2.0f, 3.0f}));
  EXPECT_EQ(Fingers::averageScreenDelta({}), (Vec2{}));

  // A finger lifted this frame no longer counts.
  fingers.release(1);
  EXPECT_EQ(Fingers::averageScreenDelta(fingers.active(false)), (Vec2{3.0f, 0.0f}));
}

// The hit test decides at the press; active(true) then leaves out the fingers that began over the
// interface.
TEST(Fingers, RemembersWhetherATouchBeganOverTheInterface) {
  Fingers fingers;
  fingers.setGuiHitTest([](Vec2 p) { return p.y > 900.0f; });
  fingers.press(0, {10.0f, 950.0f});
  fingers.press(1, {10.0f, 100.0f});
  fingers.beginFrame();
  fingers.move(0, {10.0f, 100.0f});  // leaving the interface changes nothing
  fingers.move(1, {10.0f, 950.0f});
  EXPECT_TRUE(fingers.find(0)->startedOverGui);
  EXPECT_FALSE(fingers.find(1)->startedOverGui);

  const auto counted = fingers.active(true);
  ASSERT_EQ(counted.size(), 1u);
  EXPECT_EQ(counted[0]->id, 1);
  EXPECT_EQ(fingers.active(false).size(), 2u);
}

TEST(Fingers, ReleaseAllLiftsEveryFingerAndLiftedFingersIgnoreMoves) {
  Fingers fingers;
  fingers.press(Fingers::kMouseId, {1.0f, 1.0f});
  fingers.press(4, {2.0f, 2.0f});
  fingers.releaseAll();
  fingers.move(4, {50.0f, 50.0f});
  EXPECT_TRUE(fingers.find(Fingers::kMouseId)->up);
  EXPECT_TRUE(fingers.find(4)->up);
  EXPECT_EQ(fingers.find(4)->screenPosition, (Vec2{2.0f, 2.0f}));
  fingers.beginFrame();
  EXPECT_TRUE(fingers.all().empty());
}

}  // namespace
}  // namespace engine
