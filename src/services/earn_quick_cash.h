#pragma once
// The menu's quick cash: a rewarded video that pays the amount of the pressed button. Its
// reward notification may come on the network's thread; it only adds the amount to a
// pending sum, which the next frame moves into the coin total on the main thread, where
// every other change of the total happens, so no two read-add-writes of it overlap.

#include <atomic>
#include <memory>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/platform/ad_network.h"
#include "services/ad_units.h"

namespace blobfall {

class AdFail;

class EarnQuickCash : public engine::Component {
 public:
  AdUnits units;
  engine::Handle<AdFail> somethingWentWrongWindow;

  /// A quick-cash button: the next rewarded view pays `amount`.
  void AddCoins(int amount);

  void start() override;
  void update() override;
  void onDestroy() override;

  // Read by tests.
  long long pendingCoins() const { return pending_.load(); }

 private:
  void RequestRewardBasedVideo();
  void showAd();
  void HandleRewardBasedVideoRewarded(const engine::AdReward& reward);
  void HandleRewardBasedVideoClosed();

  std::unique_ptr<engine::RewardedVideo> rewardBasedVideo_;
  std::atomic<int> cashAmount_{0};
  std::atomic<long long> pending_{0};
};

}  // namespace blobfall
