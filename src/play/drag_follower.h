#pragma once
// Drives a blob's body to the point under the finger that holds one of its reference points.
// The frame update turns the fingers' movement into a world destination; every physics step
// after a movement sets the body's velocity to reach it within the step and adds an impulse.

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"

namespace engine {
class Camera;
class RigidBody2D;
class Selectable;
}  // namespace engine

namespace blobfall {

class DragFollower : public engine::Component {
 public:
  bool ignoreStartedOverGui = true;
  bool ignoreIsOverGui = false;
  int requiredFingerCount = 0;
  engine::Handle<engine::Selectable> selectable;
  /// Empty: the scene's main camera.
  engine::Handle<engine::Camera> camera;
  engine::Vec3 destination{};

  void start() override;
  void update() override;
  void fixedUpdate() override;

 private:
  engine::Vec2 fingerDelta() const;
  engine::Handle<engine::RigidBody2D> body_;
  engine::Vec2 lastDelta_{};  // measured in the last frame update, used by the steps after it
};

}  // namespace blobfall
