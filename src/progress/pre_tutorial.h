#pragma once
// The tutorial gate: shows the tutorial overlay when the scene starts until the player has
// both completed the tutorial and won a level.

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {
class SceneObject;
}

namespace blobfall {

class PreTutorial : public engine::Component {
 public:
  /// The tutorial overlay, inactive as authored.
  engine::Handle<engine::SceneObject> Tutorial;

  void awake() override;
};

}  // namespace blobfall
