#pragma once
// End-of-level ads that record what they were asked to show and show nothing.

#include <vector>

#include "progress/level_end_ads.h"

namespace testing_support {

class RecordingAds : public blobfall::LevelEndAds {
 public:
  void ShowInterstitialAd() override { ++interstitialsShown; }
  void startBonusGameAd(int money) override { bonusAsked.push_back(money); }

  int interstitialsShown = 0;
  /// The prize of each bonus video asked for, in order.
  std::vector<int> bonusAsked;
};

}  // namespace testing_support
