#pragma once
// The play scene's ads: the continue video (five more blobs when the supply ran out short
// of the quota), the bonus video (pays the bonus game's prize) and the interstitial between
// levels. The network's notifications, which may come on its own thread, only record each
// video's outcome in an atomic flag (0 nothing, 1 rewarded, -1 closed without a reward); the
// per-frame check acts on it once, on the main thread. The end-of-level screen and the
// bonus game reach it through the interface the progress folder owns.

#include <atomic>
#include <memory>

#include "engine/core/handle.h"
#include "engine/platform/ad_network.h"
#include "progress/level_end_ads.h"
#include "services/ad_units.h"

namespace engine {
class SceneObject;
class Text;
}  // namespace engine

namespace blobfall {

class AdFail;
class BlobCreator;
class GameOverManager;

class AdmobManager : public LevelEndAds {
 public:
  /// What the failure window says when the continue video, or the bonus video, failed.
  static constexpr const char* kContinueFailed = "The video could not be shown.\nThe level ends here.";
  static constexpr const char* kBonusFailed = "The video could not be shown.\nThe prize was not paid.";

  AdUnits units;
  engine::Handle<GameOverManager> gameOver;
  engine::Handle<BlobCreator> blobCreator;
  engine::Handle<AdFail> adFail;
  /// The failure window's message (may be empty).
  engine::Handle<engine::Text> adFailMessage;
  engine::Handle<engine::SceneObject> adReward;
  engine::Handle<engine::SceneObject> bonusGame;

  /// The continue offer's watch control.
  void ShowAd();
  /// The offer's decline control, and the end of its countdown.
  void DeclineAd();
  void startBonusGameAd(int money) override;
  void ShowInterstitialAd() override;

  void start() override;
  void update() override;
  void onDestroy() override;

  // Read by tests.
  int rewardAmount() const { return rewardAmount_.load(); }

 private:
  void RequestRewardBasedVideo();
  void RequestRewardBasedVideoBonusGame();
  void RequestInterstitial();
  void ShowBonusAd();
  void HandleRewardBasedVideoRewarded(const engine::AdReward& reward);
  void HandleRewardBasedVideoRewardedBonusGame(const engine::AdReward& reward);
  void HandleRewardBasedVideoClosed();
  void HandleRewardBasedVideoClosedBonusGame();
  /// Stops the game and shows the failure window with `message`.
  void showFailure(const char* message);
  void payBonus();

  std::unique_ptr<engine::RewardedVideo> rewardBasedVideo_;
  std::unique_ptr<engine::RewardedVideo> rewardBasedVideoBonusGame_;
  std::unique_ptr<engine::Interstitial> interstitial_;
  int money_ = 0;
  std::atomic<int> rewardAmount_{0};
  std::atomic<int> rewardAmountBonusGame_{0};
  // Whether the view now closing was rewarded; written by the notifications only.
  std::atomic<bool> continueViewRewarded_ = false;
  std::atomic<bool> bonusViewRewarded_ = false;
};

}  // namespace blobfall
