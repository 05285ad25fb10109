#pragma once
// The bonus game's claim control: asks the ad manager for the bonus video with the prize the
// display shows; a completed video pays it (the ad manager's part). So that an early tap
// never loses the part of a prize still being counted, the control's button takes taps only
// once the display has finished counting.

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {
class Button;
}

namespace blobfall {

class LevelEndAds;
class PrizeCounter;

class ClaimPrize : public engine::Component {
 public:
  engine::Handle<PrizeCounter> moneyPool;
  /// Empty until the ads are part of the scene: a claim then pays nothing.
  engine::Handle<LevelEndAds> adManager;
  /// The control's button: interactable only while the display is not counting.
  engine::Handle<engine::Button> claimButton;

  /// Shows the bonus video for the prize shown now.
  void Claim();

  void onEnable() override { update(); }
  void update() override;
};

}  // namespace blobfall
