#pragma once
// A falling menu decoration that comes back: made somewhere in a small box above the menu,
// it falls under its rigid body, and once below the menu it is put back in the box at rest
// to fall again. In: the box. Out: the object's position and its body's motion.

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {
class RigidBody2D;
}

namespace blobfall {

class ResetAxisMenu : public engine::Component {
 public:
  float MinXRange = -1.0f;
  float MaxXRange = 1.0f;
  float MinYRange = 6.5f;
  float MaxYRange = 7.0f;
  /// Below this height, world units, the decoration starts over.
  static constexpr float kResetBelow = -10.0f;

  void awake() override;
  void update() override;

 private:
  void place();
  engine::Handle<engine::RigidBody2D> rb_;
};

}  // namespace blobfall
