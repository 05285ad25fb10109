/*
 * Checks curves, clips and the clip player from the bottom up: evaluating keys, writing the
 * sampled values into scene objects, then advancing time and firing events. Curve tests call
 * `evaluate` or `sample` directly, while playback tests register a clip under a name, play it and
 * step it by hand with `advance`. Exact comparisons are used where a value must arrive without
 * rounding error, and counters captured by the event callbacks show how often each one fired.
 */
#include "engine/anim/animation_clip.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <memory>

#include "engine/anim/animator.h"
#include "engine/anim/tintable.h"
#include "engine/core/scene.h"
#include "engine/render/sprite_renderer.h"

namespace engine {
namespace {

TEST(AnimationCurve, HoldsTheEndsAndInterpolatesBetweenKeys) {
  // Midway between keys gives the mean: 0.75 lies halfway from 2 to 4, giving 3, and 1.5 lies
  // halfway from 10 to 0, giving 5.
  const AnimationCurve curve{{{0.5f, 2.0f}, {1.0f, 4.0f}, {1.0f, 10.0f}, {2.0f, 0.0f}}};
  EXPECT_EQ(curve.evaluate(-3.0f), 2.0f);
  EXPECT_EQ(curve.evaluate(0.75f), 3.0f);
  EXPECT_EQ(curve.evaluate(1.0f), 10.0f);  // two keys at one time: a jump
  EXPECT_EQ(curve.evaluate(1.5f), 5.0f);
  EXPECT_EQ(curve.evaluate(99.0f), 0.0f);
  // NaN compares false with every key time, yet it must yield the first key's value and not spread
  // into positions. A curve without keys gives 0.
  EXPECT_EQ(curve.evaluate(std::nanf("")), 2.0f);
  EXPECT_EQ(AnimationCurve{}.evaluate(1.0f), 0.0f);
}

struct Flight {
  float from;
  float to;
  float seconds;
  float dt;
};

class ExactEnd : public ::testing::TestWithParam<Flight> {};

// However the frames cut the time, a flight lands on its destination bit for bit.
TEST_P(ExactEnd, ClipPlayerEndsOnTheLastKeyBitForBit) {
  const Flight f = GetParam();
  Scene scene;
  SceneObject& coin = scene.createObject("coin");
  auto clip = std::make_shared<AnimationClip>();
  clip->setCurve("", AnimProperty::LocalPositionX, AnimationCurve::linear(0.0f, f.from, f.seconds, f.to));
  // Y flies the negated path, so each flight checks both signs. With a target of -0.0 the two axes
  // must end on different zeros.
  clip->setCurve("", AnimProperty::LocalPositionY, AnimationCurve::linear(0.0f, -f.from, f.seconds, -f.to));
  ClipPlayer& player = coin.addComponent<ClipPlayer>();
  player.addClip(clip, "test");
  ASSERT_TRUE(player.play("test"));

  double elapsed = 0.0;
  int frames = 0;
  // The frame cap turns a player that never finishes into a failure instead of an endless loop.
  while (player.isPlaying() && frames < 1000000) {
    player.advance(f.dt, f.dt);
    elapsed += f.dt;
    ++frames;
  }
  EXPECT_FALSE(player.isPlaying());
  // Finishing may take up to two frames beyond the clip's length, which leaves room for the frame
  // that crosses the end and for rounding in the sum.
  EXPECT_LE(elapsed, f.seconds + 2.0 * f.dt);
  // Comparing bits is stricter than `==`, which treats 0.0 and -0.0 as equal.
  EXPECT_EQ(std::bit_cast<std::uint32_t>(coin.localPosition().x), std::bit_cast<std::uint32_t>(f.to));
  EXPECT_EQ(std::bit_cast<std::uint32_t>(coin.localPosition().y), std::bit_cast<std::uint32_t>(-f.to));
}

// The step sizes do not divide the durations evenly in floating point, and the last flight crosses
// its whole 0.5 s in a single 5 s step.
INSTANTIATE_TEST_SUITE_P(AwkwardFloats, ExactEnd,
                         ::testing::Values(Flight{0.1f, 7.7777777f, 0.5f, 1.0f / 60.0f},
                                           Flight{-3.3333333f, 0.30000001f, 0.5f, 1.0f / 144.0f},
                                           Flight{1e-7f, 12345.678f, 0.7f, 0.0007f},
                                           Flight{2.5f, -0.0f, 0.1f, 0.0333333f},
                                           Flight{0.0f, 1.0f / 3.0f, 0.5f, 5.0f}));

// A small tintable stand-in, as the user interface's text and images are.
class Tint : public Component, public Tintable {
 public:
  Color tint() const override { return color; }
  void setTint(Color c) override { color = c; }
  Color color{0.2f, 0.4f, 0.6f, 1.0f};
};

TEST(AnimationClip, SamplesPropertiesOfTheRootAndOfDescendants) {
  Scene scene;
  SceneObject& root = scene.createObject("root");
  SceneObject& arm = scene.createObject("arm", &root);
  SceneObject& hand = scene.createObject("hand", &arm);
  SpriteRenderer& sprite = root.addComponent<SpriteRenderer>();
  // The hand has no sprite, so its alpha curve has to reach the colour through `Tintable`, while
  // the root's goes to the `SpriteRenderer`.
  Tint& tint = hand.addComponent<Tint>();

  AnimationClip clip;
  clip.setCurve("", AnimProperty::Alpha, AnimationCurve::linear(0.0f, 1.0f, 1.0f, 0.0f));
  clip.setCurve("", AnimProperty::LocalScaleY, AnimationCurve::linear(0.0f, 1.0f, 1.0f, 3.0f));
  clip.setCurve("arm", AnimProperty::LocalRotation, AnimationCurve::linear(0.0f, 0.0f, 1.0f, 90.0f));
  clip.setCurve("arm/hand", AnimProperty::Alpha, AnimationCurve::linear(0.0f, 0.0f, 1.0f, 1.0f));
  // This path names the hand without its parent, and it still finds the object below "arm". The
  // doubled key at 0.6 makes an on/off switch with no values in between.
  clip.setCurve("hand", AnimProperty::Active, AnimationCurve{{{0.0f, 1.0f}, {0.6f, 1.0f}, {0.6f, 0.0f}}});
  // A path that matches no object is skipped, and the other curves still apply.
  clip.setCurve("missing", AnimProperty::LocalPositionX, AnimationCurve::linear(0.0f, 0.0f, 1.0f, 1.0f));

  // Halfway through, alpha falls from 1 to 0.5, the Y scale rises from 1 to 2 and the rotation
  // reaches 45 degrees. Only the alpha of the tint is written; red keeps its 0.2.
  clip.sample(root, 0.5f);
  EXPECT_EQ(sprite.color.a, 0.5f);
  EXPECT_EQ(root.localScale().y, 2.0f);
  EXPECT_EQ(arm.localRotation(), 45.0f);
  EXPECT_EQ(tint.color.a, 0.5f);
  EXPECT_EQ(tint.color.r, 0.2f);
  EXPECT_TRUE(hand.activeSelf());

  // At exactly 0.6 the later of the two keys wins, so the value is already 0 and the hand is
  // switched off.
  clip.sample(root, 0.6f);
  EXPECT_FALSE(hand.activeSelf());
  // The longest curve sets the length; the one that ends at 0.6 does not shorten it.
  EXPECT_EQ(clip.length(), 1.0f);
}

// Counts event calls of a clip driven by a clip player.
struct EventCounts {
  int atStart = 0;
  int middle = 0;
  int atEnd = 0;
};

// The callbacks hold a reference to `counts`, so it must outlive every `advance` of the player.
// The events are added out of time order on purpose, and with no curves in the clip the last
// event, at 1 s, sets its length.
std::shared_ptr<AnimationClip> countingClip(EventCounts& counts, bool loop) {
  auto clip = std::make_shared<AnimationClip>();
  clip->loop = loop;
  clip->addEvent(1.0f, [&counts] { ++counts.atEnd; });
  clip->addEvent(0.0f, [&counts] { ++counts.atStart; });
  clip->addEvent(0.3f, [&counts] { ++counts.middle; });
  return clip;
}

TEST(AnimationEvents, FireOnceEachWhateverTheStep) {
  for (const float dt : {0.001f, 0.1f, 0.3f, 1.0f, 1000.0f}) {
    SCOPED_TRACE(dt);
    Scene scene;
    ClipPlayer& player = scene.createObject("o").addComponent<ClipPlayer>();
    EventCounts counts;
    player.addClip(countingClip(counts, false), "once");
    player.play("once");
    // Even the smallest step adds up to 3 s here, well past the end at 1 s, so a repeated end
    // event would be counted.
    for (int i = 0; i < 3000; ++i) player.advance(dt, dt);
    EXPECT_EQ(counts.atStart, 1);
    EXPECT_EQ(counts.middle, 1);
    EXPECT_EQ(counts.atEnd, 1);
  }
}

TEST(AnimationEvents, LoopingFiresOncePerCycleAndOnceForAHugeStep) {
  Scene scene;
  ClipPlayer& player = scene.createObject("o").addComponent<ClipPlayer>();
  EventCounts counts;
  player.addClip(countingClip(counts, true), "loop");
  player.play("loop");
  // The step 0.125 is exact in binary, so the sum has no drift. The middle event falls at 0.3, 1.3
  // and 2.3 s, and the end event at 1 and 2 s.
  for (int i = 0; i < 23; ++i) player.advance(0.125f, 0.0f);  // to 2.875 s
  EXPECT_EQ(counts.atStart, 3);  // at 0, 1 and 2 s
  EXPECT_EQ(counts.middle, 3);
  EXPECT_EQ(counts.atEnd, 2);
  EXPECT_TRUE(player.isPlaying());

  counts = {};
  // This step crosses about a thousand cycles, but each event fires once, which keeps a long stall
  // from causing a burst of calls.
  player.advance(1000.5f, 0.0f);
  EXPECT_EQ(counts.atStart, 1);
  EXPECT_EQ(counts.middle, 1);
  EXPECT_EQ(counts.atEnd, 1);
}

TEST(AnimationEvents, AnEventThatRestartsPlaybackCutsTheRestOfTheStep) {
  Scene scene;
  ClipPlayer& player = scene.createObject("o").addComponent<ClipPlayer>();
  auto first = std::make_shared<AnimationClip>();
  auto second = std::make_shared<AnimationClip>();
  int late = 0;
  int secondStart = 0;
  first->addEvent(0.2f, [&] { player.play("second"); });
  first->addEvent(0.4f, [&] { ++late; });
  second->addEvent(0.0f, [&] { ++secondStart; });
  second->setCurve("", AnimProperty::LocalPositionX, AnimationCurve::linear(0.0f, 0.0f, 2.0f, 2.0f));
  player.addClip(first, "first");
  player.addClip(second, "second");
  player.play("first");
  // The event at 0.2 s switches clips in the middle of the step. The remaining 0.8 s is dropped:
  // the old clip's event at 0.4 s stays silent, and the new clip's start event waits for the next
  // `advance`.
  player.advance(1.0f, 1.0f);
  EXPECT_EQ(late, 0);
  EXPECT_EQ(secondStart, 0);
  EXPECT_TRUE(player.isPlaying());
  player.advance(0.5f, 0.5f);
  EXPECT_EQ(secondStart, 1);
  // The curve moves one unit per second, so 0.5 means the second clip began from zero without
  // inheriting the rest of the earlier step.
  EXPECT_EQ(player.object().localPosition().x, 0.5f);
}

}  // namespace
}  // namespace engine
