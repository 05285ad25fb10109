#pragma once
// The close control of the daily reward screen: hides the whole screen.

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {
class SceneObject;
}

namespace blobfall {

class DailyRewardDone : public engine::Component {
 public:
  /// The whole daily reward screen.
  engine::Handle<engine::SceneObject> mainParent;

  void DestroySelf();
};

}  // namespace blobfall
