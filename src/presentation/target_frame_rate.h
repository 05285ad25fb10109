#pragma once
// The frame rate a scene asks of the platform: a calm menu need not be drawn as often as
// play. Asked when the component is made, again when it starts (turning vertical sync off,
// so the target alone paces the frames) and again every frame in which something else
// changed it.

#include "engine/core/component.h"

namespace blobfall {

class TargetFrameRate : public engine::Component {
 public:
  /// Frames per second this scene runs at.
  int target = 30;

  void awake() override;
  void start() override;
  void update() override;
};

}  // namespace blobfall
