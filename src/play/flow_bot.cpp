/*
 * Acts as a player's finger on the windows around a level. Each feed advances the timers, counts
 * the level once it has ended, then either deals with the press under way or picks one button and
 * presses it through the input fingers. How long a button has stayed pressable decides whether it
 * may be chosen. Progress lives in `record`, which carries the run from one scene to the next.
 */
#include "play/flow_bot.h"

#include <array>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/ui/button.h"
#include "play/blob_creator.h"
#include "play/score_keeper.h"

namespace blobfall {
namespace {

// Windows that stop the screen beneath them, most demanding first: the rating window
// blocks the reward window's claim, and both block the end screen's controls.
constexpr std::array<const char*, 5> kDialogButtons = {"TutorialDoneButton", "RateLaterButton", "ClaimButton",
                                                       "RewardCloseButton", "PlayButton"};
constexpr const char* kNextLevel = "NextLevelButton";
constexpr const char* kRestart = "RestartButton";

template <class T>
T* first(engine::Scene& scene) {
  const auto all = scene.findAll<T>();
  return all.empty() ? nullptr : all.front();
}

engine::Button* buttonNamed(engine::Scene& scene, const std::string& name) {
  engine::SceneObject* object = scene.find(name);
  return object ? object->getComponent<engine::Button>() : nullptr;
}

}  // namespace

void FlowBot::awake() {
  scene().registry<engine::InputFeeder>().push_back(this);
  // This scene came after the last level's end screen: the run has done what it was asked.
  if (record && record->leaving) record->finished = true;
}

// The registry was given this object's own address in awake, so it has to be withdrawn before the
// object goes.
FlowBot::~FlowBot() { scene().unregister<engine::InputFeeder>(this); }

void FlowBot::onDisable() { press_.cancel(scene().context().fingers); }

void FlowBot::feed(engine::Fingers& fingers) {
  if (!record || record->finished) return;
  const float dt = engine::Time::unscaledDeltaTime();
  // The timers run before the early returns below, so they also advance while a press is held or
  // the gap is being waited out.
  sincePress_ += dt;
  watchLevel();
  watchButtons(dt);
  if (press_.lift(fingers)) return;
  if (sincePress_ < kPressGap) return;
  bool endControl = false;
  engine::Button* button = choose(endControl);
  if (!button) return;
  engine::Log::info("flow bot: pressing " + button->object().name());
  press_.press(fingers, *button);
  sincePress_ = 0.0f;
  // Starting again from zero makes the same button settle afresh before it can be pressed a second
  // time.
  pressableFor_[button->object().name()] = 0.0f;
  // Only marks the run as leaving; the bot awakened in the following scene turns that into
  // finished.
  if (endControl && record->levelsPlayed >= record->levelsToPlay) record->leaving = true;
}

void FlowBot::watchLevel() {
  // One count per scene: gameEnded stays true on later feeds and would otherwise add the level
  // again.
  if (counted_) return;
  const BlobCreator* creator = first<BlobCreator>(scene());
  if (!creator || !creator->gameEnded()) return;
  const ScoreKeeper* keeper = first<ScoreKeeper>(scene());
  counted_ = true;
  won_ = keeper && keeper->BallsPut >= keeper->BallsNeeded;
  ++record->levelsPlayed;
  if (won_) ++record->levelsWon;
  engine::Log::info("flow bot: level " + std::to_string(record->levelsPlayed) + " of " +
                    std::to_string(record->levelsToPlay) + (won_ ? " won" : " lost"));
}

void FlowBot::watchButtons(float dt) {
  auto watch = [&](const std::string& name) {
    float& time = pressableFor_[name];
    time = ButtonPress::pressable(buttonNamed(scene(), name)) ? time + dt : 0.0f;
  };
  // Quiet time grows on every feed but falls back to zero while any dialog button is pressable, so
  // it measures the time since the last window was up.
  quietFor_ += dt;
  for (const char* name : kDialogButtons) {
    watch(name);
    if (pressableFor_[name] > 0.0f) quietFor_ = 0.0f;
  }
  watch(kNextLevel);
  watch(kRestart);
}

engine::Button* FlowBot::settled(const std::string& name, float seconds) {
  if (pressableFor_[name] < seconds) return nullptr;
  engine::Button* button = buttonNamed(scene(), name);
  return ButtonPress::pressable(button) ? button : nullptr;
}

engine::Button* FlowBot::choose(bool& endControl) {
  endControl = false;
  for (const char* name : kDialogButtons) {
    // The first pressable name decides even when it has not settled: with RateLaterButton just up
    // and ClaimButton long settled, nothing is pressed.
    if (pressableFor_[name] > 0.0f) return settled(name, kSettleSeconds);  // wait for the topmost window
  }
  if (!counted_ || quietFor_ < kQuietSeconds) return nullptr;
  endControl = true;
  return settled(won_ ? kNextLevel : kRestart, kEndScreenSeconds);
}

}  // namespace blobfall
