/*
 * Checks the animator's state machine: triggers, direct jumps, the move to a following state, and
 * the choice between game time and real time. A fixture builds a three-state controller whose
 * clips move X to different targets, so a position reveals which clip ran and for how long. Most
 * tests step the animator directly with `advance`; those about time modes and hidden objects begin
 * a frame on the shared clock and then run `AnimationSystem`, which reads it.
 */
#include "engine/anim/animator.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/hash.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"

namespace engine {
namespace {

// Writes "enter NAME" and "exit NAME" into a shared log.
class Recorder : public StateBehaviour {
 public:
  Recorder(std::string name, std::vector<std::string>& log) : name_(std::move(name)), log_(&log) {}
  void onStateEnter() override { log_->push_back("enter " + name_); }
  void onStateExit() override { log_->push_back("exit " + name_); }

 private:
  std::string name_;
  // Points to the fixture's log, so the recorders of all states append to one list and the order
  // between states can be compared.
  std::vector<std::string>* log_;
};

// X starts at 0 and grows linearly, so after t seconds it is `to * t / seconds`.
std::shared_ptr<AnimationClip> moveX(float seconds, float to, bool loop = false) {
  auto clip = std::make_shared<AnimationClip>();
  clip->loop = loop;
  clip->setCurve("", AnimProperty::LocalPositionX, AnimationCurve::linear(0.0f, 0.0f, seconds, to));
  return clip;
}

// The eyes of a blob: Idle, Squint on "Squint" from any state, Blink on "Blink" from
// Squint only, back to Idle when the blink ends.
class AnimatorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The clock is static and shared by all tests, so what an earlier test left in it is cleared
    // first.
    Time::reset();
    auto controller = std::make_shared<AnimatorController>();
    auto state = [&](const char* name, std::shared_ptr<AnimationClip> clip, const char* next) {
      // Each state gets its own recorder. An empty `next` means that the state has no follower.
      controller->states.push_back({name, std::move(clip), next, {std::make_shared<Recorder>(name, log)}});
    };
    state("Idle", moveX(1.0f, 1.0f, true), "");
    state("Squint", moveX(0.5f, 5.0f), "");
    state("Blink", moveX(0.25f, 9.0f), "Idle");
    // An empty source name matches any state, including the target itself. The trigger is stored
    // as a hash, which is why it can be set by name or by hash.
    controller->transitions = {{"", nameHash("Squint"), "Squint"}, {"Squint", nameHash("Blink"), "Blink"}};
    animator = &scene.createObject("eyes").addComponent<Animator>();
    // The first state, Idle, is entered right here, before any `advance`, so "enter Idle" opens
    // the log.
    animator->setController(controller);
  }

  Scene scene;
  Animator* animator = nullptr;
  std::vector<std::string> log;
};

TEST_F(AnimatorTest, TriggersTakeTheirTransitionsAndAreConsumed) {
  EXPECT_EQ(animator->currentState(), "Idle");
  // Setting a trigger only records it; the state changes in the next `advance`.
  animator->setTrigger("Squint");
  animator->advance(0.1f, 0.1f);
  EXPECT_EQ(animator->currentState(), "Squint");
  EXPECT_FALSE(animator->isTriggerSet(nameHash("Squint")));
  // The whole step goes to the new state: 5 units in 0.5 s gives 1.0 after 0.1 s.
  EXPECT_FLOAT_EQ(animator->object().localPosition().x, 1.0f);  // 0.1 s into the squint

  // Any state goes to Squint again, restarting it.
  animator->advance(0.3f, 0.3f);
  animator->setTrigger(nameHash("Squint"));
  animator->advance(0.1f, 0.1f);
  EXPECT_EQ(animator->currentState(), "Squint");
  // Without the restart the time would be 0.1 + 0.3 + 0.1 = 0.5 s. The log shows an exit and a new
  // enter for the same state.
  EXPECT_FLOAT_EQ(animator->stateTime(), 0.1f);
  EXPECT_EQ(log, (std::vector<std::string>{"enter Idle", "exit Idle", "enter Squint", "exit Squint", "enter Squint"}));
}

TEST_F(AnimatorTest, ATriggerWaitsForAStateThatUsesItUntilReset) {
  animator->setTrigger("Blink");  // Idle has no Blink transition
  animator->advance(0.1f, 0.1f);
  EXPECT_EQ(animator->currentState(), "Idle");
  // An unused trigger stays set instead of expiring with the frame.
  EXPECT_TRUE(animator->isTriggerSet(nameHash("Blink")));

  animator->setTrigger("Squint");
  animator->advance(0.1f, 0.1f);
  animator->advance(0.1f, 0.1f);  // the kept Blink is taken in Squint
  EXPECT_EQ(animator->currentState(), "Blink");

  // `play` switches state at once, without a trigger or a transition.
  animator->play("Squint");
  animator->setTrigger("Blink");
  animator->resetTrigger("Blink");
  animator->advance(0.1f, 0.1f);
  EXPECT_EQ(animator->currentState(), "Squint");
}

TEST_F(AnimatorTest, AnEndedStateMovesToItsNextWithTheRestOfTheFrame) {
  animator->play("Blink");
  animator->advance(0.2f, 0.2f);
  EXPECT_EQ(animator->currentState(), "Blink");
  animator->advance(0.2f, 0.2f);  // 0.05 s past the blink's end
  EXPECT_EQ(animator->currentState(), "Idle");
  // The two steps make 0.4 s and the blink lasts 0.25 s, so 0.15 s carries over into Idle, whose
  // clip moves one unit per second.
  EXPECT_FLOAT_EQ(animator->stateTime(), 0.15f);
  EXPECT_FLOAT_EQ(animator->object().localPosition().x, 0.15f);

  // A non-looping state without `next` stays on its last pose.
  animator->play("Squint");
  animator->advance(3.0f, 3.0f);
  EXPECT_EQ(animator->currentState(), "Squint");
  EXPECT_EQ(animator->object().localPosition().x, 5.0f);
}

TEST_F(AnimatorTest, ReEnablingStartsOverInTheDefaultStateWithoutTriggers) {
  animator->play("Squint");
  animator->setTrigger("Blink");
  // Switching the object off and on discards both the state chosen by `play` and the pending
  // trigger, so a reused object does not resume halfway.
  animator->object().setActive(false);
  animator->object().setActive(true);
  EXPECT_EQ(animator->currentState(), "Idle");
  EXPECT_FALSE(animator->isTriggerSet(nameHash("Blink")));
}

TEST_F(AnimatorTest, UnscaledAnimatorsRunWhileTheGameIsFrozen) {
  SceneObject& other = scene.createObject("overlay");
  Animator& realTime = other.addComponent<Animator>();
  // Only this animator follows real time. The fixture's own keeps its default mode and serves as
  // the frozen counterpart.
  realTime.updateMode = AnimatorUpdateMode::Unscaled;
  auto controller = std::make_shared<AnimatorController>();
  controller->states.push_back({"Intro", moveX(0.5f, 1.0f), "", {}});
  realTime.setController(controller);

  Freeze freeze;
  freeze.hold();
  for (int i = 0; i < 40; ++i) {
    // The frame has to begin before the update, since that is what sets the delta the animators
    // are given.
    Time::beginFrame(1.0f / 60.0f);
    AnimationSystem::update(scene);
  }
  EXPECT_EQ(Time::deltaTime(), 0.0f);
  EXPECT_EQ(animator->stateTime(), 0.0f);
  EXPECT_EQ(animator->object().localPosition().x, 0.0f);
  EXPECT_EQ(other.localPosition().x, 1.0f);  // two thirds of a second of real time: the end

  freeze.release();
  Time::beginFrame(0.25f);
  AnimationSystem::update(scene);
  // Exactly the new frame's 0.25 s is counted; the time that passed during the freeze is not made
  // up.
  EXPECT_FLOAT_EQ(animator->stateTime(), 0.25f);
}

TEST_F(AnimatorTest, HiddenAnimatorsAreNotAdvanced) {
  animator->object().setActive(false);
  // Game time does pass in this frame, so a state time of 0 comes from the object being inactive.
  Time::beginFrame(0.5f);
  AnimationSystem::update(scene);
  EXPECT_EQ(animator->stateTime(), 0.0f);
}

}  // namespace
}  // namespace engine
