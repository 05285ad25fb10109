#pragma once
// The level label of a scene: when created it shows "Level " and the scene's build index on
// the text label of its own object. In the hand-made level scenes the build index is the
// level's number.

#include "engine/core/component.h"

namespace blobfall {

class LevelScript : public engine::Component {
 public:
  void awake() override;
};

}  // namespace blobfall
