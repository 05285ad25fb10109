#include "bots/flow_bot.h"

#include <array>
#include <cstddef>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/ui/button.h"
#include "play/blob_creator.h"
#include "play/collectible_creator.h"
#include "play/control_names.h"
#include "play/scene_lookup.h"
#include "play/score_keeper.h"
#include "scenes/pause_ui.h"

namespace blobfall {
namespace {

// Windows that stop the screen beneath them, most demanding first: the pause a lost focus
// brings covers everything, the rating window blocks the reward window's claim, and both
// block the end screen's controls. The menu's errands come after the tutorial and before the
// day's gift and the play control. The end screen's reward window and the day's gift are
// never up in the same scene.
constexpr std::array<const char*, 8> kDialogButtons = {kFocusPauseButton,  kTutorialDoneButton, kRateLaterButton,
                                                       kRewardClaimButton, kDailyClaimButton,   kRewardCloseButton,
                                                       kDailyCollectButton, kPlayButton};
constexpr std::size_t kAboveErrands = 3;
constexpr std::array<const char*, 2> kPauseWay = {kPauseMenuButton, kPauseButton};
constexpr std::array<const char*, 2> kRestartWay = {kPauseRestartButton, kPauseButton};

}  // namespace

void FlowBot::awake() {
  scene().registry<engine::InputFeeder>().push_back(this);
  // This scene came after the last level's end screen: the run has done what it was asked.
  if (record && record->leaving) record->finished = true;
}

FlowBot::~FlowBot() { scene().unregister<engine::InputFeeder>(this); }

void FlowBot::onDisable() { press_.cancel(scene().context().fingers); }

void FlowBot::feed(engine::Fingers& fingers) {
  if (!record || record->finished) return;
  const float dt = engine::Time::unscaledDeltaTime();
  sincePress_ += dt;
  watchLevel();
  watchButtons(dt);
  watchMenuCall();
  watchStall();
  watchErrand(dt);
  if (press_.lift(fingers)) return;
  if (sincePress_ < kPressGap) return;
  bool endControl = false;
  engine::Button* button = choose(endControl);
  if (!button) return;
  engine::Log::info("flow bot: pressing " + button->object().name());
  if (errands && button == errand_.button) {
    errands->pressing(*button);
    errandFor_ = 0.0f;
  }
  press_.press(fingers, *button);
  sincePress_ = 0.0f;
  pressableFor_[button->object().name()] = 0.0f;
  if (endControl && record->levelsPlayed >= record->levelsToPlay) record->leaving = true;
}

void FlowBot::watchLevel() {
  if (counted_) return;
  const BlobCreator* creator = firstShown<BlobCreator>(scene());
  if (!creator || !creator->gameEnded()) return;
  const ScoreKeeper* keeper = firstShown<ScoreKeeper>(scene());
  counted_ = true;
  won_ = keeper && keeper->BallsPut >= keeper->BallsNeeded;
  ++record->levelsPlayed;
  record->continues += creator->adCounter();
  if (won_) ++record->levelsWon;
  if (const CollectibleCreator* glurbos = firstShown<CollectibleCreator>(scene()))
    record->glurbosCollected += glurbos->GetGlurbos();
  engine::Log::info("flow bot: level " + std::to_string(record->levelsPlayed) + " of " +
                    std::to_string(record->levelsToPlay) + (won_ ? " won" : " lost"));
}

void FlowBot::watchButtons(float dt) {
  auto watch = [&](const std::string& name) {
    float& time = pressableFor_[name];
    time = ButtonPress::pressable(buttonNamed(scene(), name)) ? time + dt : 0.0f;
  };
  quietFor_ += dt;
  for (const char* name : kDialogButtons) {
    watch(name);
    if (pressableFor_[name] > 0.0f) quietFor_ = 0.0f;
  }
  watch(kNextLevelButton);
  watch(kRestartButton);
  for (const char* name : kPauseWay) watch(name);
  watch(kRestartWay.front());
  for (const std::string& name : bonusButtons()) watch(name);
  // While an ad holds the game, the bonus game is waiting on it, not idle.
  if (!ButtonPress::pressable(buttonNamed(scene(), kBonusCloseButton)))
    bonusIdle_ = 0.0f;
  else if (engine::Time::freezeCount() == 0)
    bonusIdle_ += dt;
}

std::vector<std::string> FlowBot::bonusButtons() const {
  std::vector<std::string> names{kBonusButton, kClaimPrizeButton, kBonusCloseButton, kBonusLeaveButton};
  for (int i = 1; buttonNamed(scene(), kShardButtonPrefix + std::to_string(i)); ++i)
    names.push_back(kShardButtonPrefix + std::to_string(i));
  return names;
}

engine::Button* FlowBot::bonusStep(bool& open) {
  open = ButtonPress::pressable(buttonNamed(scene(), kBonusCloseButton));
  if (!open) return settled(kBonusButton, kEndScreenSeconds);
  if (engine::Button* leave = settled(kBonusLeaveButton, kSettleSeconds)) return leave;
  // One claim: a second would ask for a second video of the same prize.
  engine::Button* next = claimed_ ? nullptr : settled(kClaimPrizeButton, kSettleSeconds);
  if (next) claimed_ = true;
  for (const std::string& name : bonusButtons())
    if (!next && name.starts_with(kShardButtonPrefix)) next = settled(name, kSettleSeconds);
  // Nothing left to tap, and the claim (if any) has not closed the game: leave it.
  if (!next && bonusIdle_ >= kEndScreenSeconds) next = settled(kBonusCloseButton, kSettleSeconds);
  if (next) bonusIdle_ = 0.0f;
  return next;
}

void FlowBot::watchMenuCall() {
  if (askedMenu_) return;
  askedMenu_ = true;
  inLevel_ = firstShown<BlobCreator>(scene()) != nullptr;
  if (!inLevel_) {
    record->menuSeenAt = record->levelsPlayed;
    return;
  }
  leaveForMenu_ = errands && record->levelsPlayed > record->menuSeenAt && errands->menuCalls(scene());
  if (leaveForMenu_) engine::Log::info("flow bot: the menu has something for the player; going there first");
}

void FlowBot::watchStall() {
  if (!inLevel_ || counted_ || restart_) return;
  const BlobCreator* creator = firstShown<BlobCreator>(scene());
  if (!creator) return;
  // The continue offer waits for an answer; that is not a stall.
  if (creator->offerShowing()) stalledFor_ = 0.0f;
  const std::pair<int, int> traffic{creator->blobsDropped(), creator->getSpawnCount()};
  stalledFor_ = traffic == traffic_ ? stalledFor_ + engine::Time::deltaTime() : 0.0f;
  traffic_ = traffic;
  if (stalledFor_ < kStallSeconds) return;
  restart_ = true;
  engine::Log::info("flow bot: no blob has come or gone for " + std::to_string(static_cast<int>(kStallSeconds)) +
                    " s; restarting the level");
}

void FlowBot::watchErrand(float dt) {
  if (inLevel_ || !errands) return;
  const FlowErrand now = errands->next(scene());
  const bool same = now.button && now.button == errand_.button && ButtonPress::pressable(now.button);
  errandFor_ = same ? errandFor_ + dt : 0.0f;
  errand_ = now;
}

engine::Button* FlowBot::settled(const std::string& name, float seconds) {
  if (pressableFor_[name] < seconds) return nullptr;
  engine::Button* button = buttonNamed(scene(), name);
  return ButtonPress::pressable(button) ? button : nullptr;
}

engine::Button* FlowBot::choose(bool& endControl) {
  endControl = false;
  // A shown ad or the window that says one failed covers the screen; the autoplay bot
  // closes it, and nothing under it is pressed meanwhile.
  if (scene().find(kAdCard) || ButtonPress::pressable(buttonNamed(scene(), kAdFailButton))) {
    quietFor_ = 0.0f;
    return nullptr;
  }
  for (std::size_t i = 0; i < kDialogButtons.size(); ++i) {
    if (i == kAboveErrands && (errand_.button || errand_.hold))
      return errandFor_ >= kSettleSeconds && ButtonPress::pressable(errand_.button) ? errand_.button : nullptr;
    const char* name = kDialogButtons[i];
    if (pressableFor_[name] > 0.0f) return settled(name, kSettleSeconds);  // wait for the topmost window
  }
  if (restart_ && !counted_) return throughPause(kRestartWay);
  if (leaveForMenu_ && !counted_) return throughPause(kPauseWay);
  if (!counted_ || quietFor_ < kQuietSeconds) return nullptr;
  bool bonusOpen = false;
  if (engine::Button* bonus = bonusStep(bonusOpen)) return bonus;
  if (bonusOpen) return nullptr;
  endControl = true;
  return settled(won_ ? kNextLevelButton : kRestartButton, kEndScreenSeconds);
}

engine::Button* FlowBot::throughPause(const std::array<const char*, 2>& way) {
  for (const char* name : way) {
    if (pressableFor_[name] > 0.0f) return settled(name, kSettleSeconds);
  }
  return nullptr;
}

}  // namespace blobfall
