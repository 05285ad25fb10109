#pragma once
// Keeps a button from taking taps for a moment each time it is shown: a control that comes up
// where another one was just tapped (the daily gift's "Collect" where its "Claim" was) would
// otherwise take the second tap of a quick double tap and close what the first one opened. The
// wait runs on real time, so it ends while a window holds the game still.

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {
class Button;
}

namespace blobfall {

class TapGuard : public engine::Component {
 public:
  /// The guarded button.
  engine::Handle<engine::Button> button;
  /// Real seconds from being shown until it takes taps.
  float seconds = 0.8f;

  void onEnable() override;
  void update() override;

 private:
  float shownFor_ = 0.0f;
  bool waiting_ = false;
};

}  // namespace blobfall
