#pragma once
// The play scene's ad manager as the end-of-level screen sees it: asks for an interstitial
// between levels. The end screen holds it through a reference that stays empty until the
// ads are part of the scene, and an empty reference skips the call.

#include "engine/core/component.h"

namespace blobfall {

class AdmobManager : public engine::Component {
 public:
  /// Shows the interstitial when one is loaded; does nothing otherwise.
  virtual void ShowInterstitialAd() = 0;
};

}  // namespace blobfall
