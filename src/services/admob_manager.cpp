/*
 * Loads the play scene's videos and interstitial, shows them on request and turns their outcomes
 * into game actions. A show call returns at once; the result comes back through the reward and
 * close handlers, which leave it in a flag per video, and update() collects it on a later frame.
 * If the video is not loaded, the failure window opens straight away instead. Without a network
 * the ad pointers stay null, which the show methods check for.
 */
#include "services/admob_manager.h"

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/store/preference_store.h"
#include "engine/ui/text.h"
#include "meta/coin_ledger.h"
#include "meta/coin_total.h"
#include "play/blob_creator.h"
#include "progress/game_over_manager.h"
#include "services/ad_fail.h"

namespace blobfall {

void AdmobManager::start() {
  engine::AdNetwork* network = units.network;
  if (!network) {
    engine::Log::info("no ad network: the play scene shows no ads");
    return;
  }
  // The order matters: the network is initialised before videos are asked of it, and handlers are
  // subscribed before each video's load, so no early notification is missed. The two videos are
  // separate objects, which keeps their outcomes apart.
  network->initialize(units.appId);
  rewardBasedVideo_ = network->rewardedVideo();
  rewardBasedVideoBonusGame_ = network->rewardedVideo();
  rewardBasedVideo_->subscribeRewarded([this](const engine::AdReward& r) { HandleRewardBasedVideoRewarded(r); });
  rewardBasedVideoBonusGame_->subscribeRewarded(
      [this](const engine::AdReward& r) { HandleRewardBasedVideoRewardedBonusGame(r); });
  rewardBasedVideo_->subscribeClosed([this] { HandleRewardBasedVideoClosed(); });
  RequestRewardBasedVideo();
  rewardBasedVideoBonusGame_->subscribeClosed([this] { HandleRewardBasedVideoClosedBonusGame(); });
  RequestRewardBasedVideoBonusGame();
  RequestInterstitial();
}

void AdmobManager::onDestroy() {
  // Gone before the flags: no notification of this scene's videos reaches anything after.
  rewardBasedVideo_.reset();
  rewardBasedVideoBonusGame_.reset();
  interstitial_.reset();
}

void AdmobManager::RequestRewardBasedVideo() { rewardBasedVideo_->load(engine::AdRequest{}, units.continueUnit); }

void AdmobManager::RequestRewardBasedVideoBonusGame() {
  rewardBasedVideoBonusGame_->load(engine::AdRequest{}, units.bonusUnit);
}

void AdmobManager::RequestInterstitial() {
  interstitial_ = units.network->interstitial(units.interstitialUnit);
  interstitial_->load(engine::AdRequest{});
}

void AdmobManager::ShowAd() {
  if (rewardBasedVideo_ && rewardBasedVideo_->isLoaded()) {
    engine::Log::info("showing the continue video");
    rewardBasedVideo_->show();
    return;
  }
  engine::Log::info("the continue video is not loaded");
  // No close notification will come for a video that never opened, so the level is ended here
  // rather than in update().
  if (blobCreator) blobCreator->EndGame();
  showFailure(kContinueFailed);
}

void AdmobManager::DeclineAd() {
  if (blobCreator) blobCreator->EndGame();
}

void AdmobManager::startBonusGameAd(int money) {
  // Kept until the reward arrives, since the notification's own amount is ignored and payBonus
  // pays this one.
  money_ = money;
  ShowBonusAd();
}

void AdmobManager::ShowBonusAd() {
  if (rewardBasedVideoBonusGame_ && rewardBasedVideoBonusGame_->isLoaded()) {
    engine::Log::info("showing the bonus video");
    rewardBasedVideoBonusGame_->show();
    return;
  }
  engine::Log::info("the bonus video is not loaded");
  showFailure(kBonusFailed);
}

void AdmobManager::ShowInterstitialAd() {
  // An interstitial carries no reward, so a missing one is passed over without the failure window.
  if (!interstitial_ || !interstitial_->isLoaded()) return;
  engine::Log::info("showing the interstitial");
  interstitial_->show();
}

namespace {

void recordReward(std::atomic<int>& flag, std::atomic<bool>& viewRewarded) {
  // Set before the flag, so by the time a frame can see the 1, the view is already marked as
  // rewarded.
  viewRewarded = true;
  flag = 1;
}

// A close whose view was rewarded is no failure, even when the frame has already taken the
// reward and the flag reads 0 again: the close may come frames after the reward.
void recordClose(std::atomic<int>& flag, std::atomic<bool>& viewRewarded) {
  // Reads the mark and clears it in one step, leaving it ready for the next view.
  if (viewRewarded.exchange(false)) return;
  int nothing = 0;
  // Writes -1 only over a 0. An outcome that update() has not yet collected stays as it is: a
  // waiting 1 remains 1.
  flag.compare_exchange_strong(nothing, -1);
}

}  // namespace

void AdmobManager::HandleRewardBasedVideoRewarded(const engine::AdReward&) {
  recordReward(rewardAmount_, continueViewRewarded_);
}

void AdmobManager::HandleRewardBasedVideoRewardedBonusGame(const engine::AdReward&) {
  recordReward(rewardAmountBonusGame_, bonusViewRewarded_);
}

void AdmobManager::HandleRewardBasedVideoClosed() {
  recordClose(rewardAmount_, continueViewRewarded_);
  // Loads the next continue video whether or not this one was rewarded, as the offer may come up
  // again.
  RequestRewardBasedVideo();
}

void AdmobManager::HandleRewardBasedVideoClosedBonusGame() { recordClose(rewardAmountBonusGame_, bonusViewRewarded_); }

// The exchange reads and resets in one step, so an outcome recorded by another thread at that
// moment is either taken now or left for the next frame, never wiped. The two videos are checked
// independently and can both be settled in one frame.
void AdmobManager::update() {
  // Each flag is taken before its action, so every outcome is acted on once.
  if (const int outcome = rewardAmount_.exchange(0); outcome > 0) {
    if (blobCreator) blobCreator->KeepGoing();
  } else if (outcome < 0) {
    if (adReward) adReward->setActive(false);
    if (blobCreator) blobCreator->EndGame();
    showFailure(kContinueFailed);
  }
  if (const int outcome = rewardAmountBonusGame_.exchange(0); outcome > 0) {
    payBonus();
  } else if (outcome < 0) {
    if (bonusGame) bonusGame->setActive(false);
    if (blobCreator) blobCreator->EndGame();
    showFailure(kBonusFailed);
  }
}

void AdmobManager::payBonus() {
  if (bonusGame) bonusGame->setActive(false);
  // The saved total needs a store, but the ledger note and the end-of-level bonus go ahead without
  // one. The three use the same amount, so they agree.
  if (engine::PreferenceStore* prefs = scene().context().prefs) addToCoinTotal(*prefs, money_);
  noteCoins(scene(), CoinSource::Bonus, money_);
  if (gameOver) gameOver->AddBonus(money_);
}

void AdmobManager::showFailure(const char* message) {
  // The text is set before the window opens, so it does not come up with the message of an earlier
  // failure.
  if (adFailMessage) adFailMessage->setText(message);
  if (adFail) adFail->Open();
}

}  // namespace blobfall
