#pragma once
// The play scene's ad manager. The end-of-level screen reaches it through the interstitial
// interface that the progress folder owns.

#include "progress/interstitial_ads.h"

namespace blobfall {

class AdmobManager : public InterstitialAds {};

}  // namespace blobfall
