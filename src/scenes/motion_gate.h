#pragma once
// Stills the menu's looping animations and hides its moving decorations (the blob shower,
// drifting and falling bits) while the player asks for reduced motion, and lets them play
// again once the setting is turned off.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {
class Animator;
class SceneObject;
}  // namespace engine

namespace blobfall {

class MotionGate : public engine::Component {
 public:
  /// The animations that only decorate.
  std::vector<engine::Handle<engine::Animator>> animators;
  /// Objects that only move about; shown only with motion on.
  std::vector<engine::Handle<engine::SceneObject>> decorations;

  /// Reads the setting and runs or stills every animator.
  void apply();

  /// Before the first animation frame, so a still scene never moves at all.
  void start() override;
};

}  // namespace blobfall
