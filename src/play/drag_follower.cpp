#include "play/drag_follower.h"

#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/input/fingers.h"
#include "engine/input/selectable.h"
#include "engine/physics/rigid_body_2d.h"
#include "engine/render/camera.h"

namespace blobfall {

using engine::Vec2;
using engine::Vec3;

void DragFollower::start() { body_ = object().getComponent<engine::RigidBody2D>(); }

Vec2 DragFollower::fingerDelta() const {
  const engine::Fingers* fingers = scene().context().fingers;
  if (!fingers || !selectable || !selectable->isSelected()) return {};
  std::vector<const engine::Finger*> counted;
  for (const engine::Finger* f : fingers->active(ignoreStartedOverGui))
    if (!ignoreIsOverGui || !fingers->overGui(f->screenPosition)) counted.push_back(f);
  if (requiredFingerCount > 0 && static_cast<int>(counted.size()) != requiredFingerCount) return {};
  return engine::Fingers::averageScreenDelta(counted);
}

void DragFollower::update() {
  lastDelta_ = fingerDelta();
  if (lastDelta_ == Vec2{}) return;
  engine::Camera* cam = camera ? camera.get() : engine::Camera::main(scene());
  if (!cam) return;
  const Vec3 s = cam->worldToScreenPoint(object().position());
  destination = cam->screenToWorldPoint({s.x + lastDelta_.x, s.y + lastDelta_.y, s.z});
}

void DragFollower::fixedUpdate() {
  // The physics step sees the movement the last frame measured, the one `destination` was
  // computed from; a resting finger applies nothing and leaves the blob to its springs.
  if (lastDelta_ == Vec2{} || !body_) return;
  if (!selectable || !selectable->isSelected()) return;
  const Vec3 position = object().position();
  const Vec2 toDestination{destination.x - position.x, destination.y - position.y};
  body_->setVelocity(toDestination / engine::Time::fixedDeltaTime());
  body_->addImpulse(toDestination * 30.0f);
}

}  // namespace blobfall
