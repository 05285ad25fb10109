/*
 * Pays coins for watching a video. AddCoins remembers the amount and shows the video, the reward
 * handler adds that amount to a pending sum, and update() moves the sum into the saved total and
 * the ledger. Without a network no video exists, and a request opens the failure window.
 */
#include "services/earn_quick_cash.h"

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/store/preference_store.h"
#include "meta/coin_ledger.h"
#include "meta/coin_total.h"
#include "services/ad_fail.h"

namespace blobfall {

void EarnQuickCash::start() {
  if (!units.network) return;
  units.network->initialize(units.appId);
  rewardBasedVideo_ = units.network->rewardedVideo();
  // Both handlers are in place before the first load, so its notifications find them.
  rewardBasedVideo_->subscribeRewarded([this](const engine::AdReward& r) { HandleRewardBasedVideoRewarded(r); });
  rewardBasedVideo_->subscribeClosed([this] { HandleRewardBasedVideoClosed(); });
  RequestRewardBasedVideo();
}

void EarnQuickCash::onDestroy() { rewardBasedVideo_.reset(); }

void EarnQuickCash::RequestRewardBasedVideo() { rewardBasedVideo_->load(engine::AdRequest{}, units.quickCashUnit); }

void EarnQuickCash::AddCoins(int amount) {
  cashAmount_ = amount;
  showAd();
}

void EarnQuickCash::showAd() {
  if (rewardBasedVideo_ && rewardBasedVideo_->isLoaded()) {
    engine::Log::info("Showing AD!");
    rewardBasedVideo_->show();
    return;
  }
  engine::Log::info("Ad FAIL!!");
  if (somethingWentWrongWindow) somethingWentWrongWindow->Open();
}

// Adds instead of setting, so two rewards of 50 before the next frame pay 100.
void EarnQuickCash::HandleRewardBasedVideoRewarded(const engine::AdReward&) { pending_ += cashAmount_.load(); }

void EarnQuickCash::HandleRewardBasedVideoClosed() { RequestRewardBasedVideo(); }

void EarnQuickCash::update() {
  // Takes the sum and leaves 0 in one step, so a reward landing meanwhile waits for the next
  // frame.
  const long long coins = pending_.exchange(0);
  if (coins == 0) return;
  if (engine::PreferenceStore* prefs = scene().context().prefs) addToCoinTotal(*prefs, coins);
  noteCoins(scene(), CoinSource::QuickCash, coins);
}

}  // namespace blobfall
