#pragma once
// Puts a volume slider where the player left it: the stored music level or effects level.

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {
class Slider;
}

namespace blobfall {

class SliderLoad : public engine::Component {
 public:
  engine::Handle<engine::Slider> slider;
  /// Exactly one is meant to be set; with neither the slider shows the effects level.
  bool isVolume = false;
  bool isSFX = false;

  void awake() override;
};

}  // namespace blobfall
