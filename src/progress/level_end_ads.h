#pragma once
// What the end of a level needs of the ads: an interstitial between levels, and the rewarded
// video that pays the bonus game's prize. The play scene's ad manager implements it; the end
// screen and the bonus game's claim control hold it through a reference, and an empty
// reference skips the call.

#include "engine/core/component.h"

namespace blobfall {

class LevelEndAds : public engine::Component {
 public:
  /// Shows the interstitial when one is loaded; does nothing otherwise.
  virtual void ShowInterstitialAd() = 0;
  /// Shows the bonus video; a completed view pays `money` coins and adds it to the final score.
  virtual void startBonusGameAd(int money) = 0;
};

}  // namespace blobfall
