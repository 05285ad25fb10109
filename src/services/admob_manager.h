#pragma once
// The play scene's ad manager. The end-of-level screen and the bonus game reach it through the
// interface that the progress folder owns.

#include "progress/level_end_ads.h"

namespace blobfall {

class AdmobManager : public LevelEndAds {};

}  // namespace blobfall
