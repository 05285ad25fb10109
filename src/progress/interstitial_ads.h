#pragma once
// What the end-of-level screen needs of the ads: an interstitial between levels. The play
// scene's ad manager implements it; the end screen holds it through a reference that stays
// empty until the ads are part of the scene, and an empty reference skips the call.

#include "engine/core/component.h"

namespace blobfall {

class InterstitialAds : public engine::Component {
 public:
  /// Shows the interstitial when one is loaded; does nothing otherwise.
  virtual void ShowInterstitialAd() = 0;
};

}  // namespace blobfall
