#include "play/drag_follower.h"

#include <algorithm>

#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/input/fingers.h"
#include "engine/input/selectable.h"
#include "engine/physics/rigid_body_2d.h"
#include "engine/render/camera.h"

namespace blobfall {

using engine::Time;
using engine::Vec2;
using engine::Vec3;

void DragFollower::start() { body_ = object().getComponent<engine::RigidBody2D>(); }

std::vector<const engine::Finger*> DragFollower::countedFingers() const {
  const engine::Fingers* fingers = scene().context().fingers;
  if (!fingers || !selectable || !selectable->isSelected()) return {};
  std::vector<const engine::Finger*> counted;
  for (const engine::Finger* f : fingers->active(ignoreStartedOverGui))
    if (!ignoreIsOverGui || !fingers->overGui(f->screenPosition)) counted.push_back(f);
  if (requiredFingerCount > 0 && static_cast<int>(counted.size()) != requiredFingerCount) return {};
  return counted;
}

engine::Camera* DragFollower::view() const { return camera ? camera.get() : engine::Camera::main(scene()); }

void DragFollower::follow() {
  if (followedFrame_ == Time::frameCount()) return;
  followedFrame_ = Time::frameCount();
  // Nearly every follower of a field is on a point nobody holds: no finger or camera to ask.
  if (!holding_ && !(selectable && selectable->isSelected())) return;
  const std::vector<const engine::Finger*> counted = countedFingers();
  engine::Camera* cam = view();
  if (counted.empty() || !cam) {
    holding_ = false;
    return;
  }
  if (holding_) {
    frameStart_ += frameMove_;
    frameMove_ = engine::Fingers::averageScreenDelta(counted);
    return;
  }
  // A new hold: the movement that led to the grab has already happened, so it starts from here.
  holding_ = true;
  frameStart_ = engine::Fingers::averageScreenPosition(counted);
  frameMove_ = {};
  const Vec3 position = object().position();
  const float depth = cam->worldToScreenPoint(position).z;
  grabOffset_ = position - cam->screenToWorldPoint({frameStart_.x, frameStart_.y, depth});
}

void DragFollower::aim(float along) {
  // Depth is the body's own, so a perspective camera still drags in the body's plane.
  const engine::Camera* cam = view();
  if (!cam) return;
  const Vec2 screen = frameStart_ + frameMove_ * along;
  const float depth = cam->worldToScreenPoint(object().position()).z;
  destination = cam->screenToWorldPoint({screen.x, screen.y, depth}) + grabOffset_;
}

void DragFollower::update() {
  follow();
  if (holding_) aim(1.0f);
}

void DragFollower::fixedUpdate() {
  follow();
  if (!holding_ || !body_) return;
  // The frame's finger movement spans the frame's time and this step ends somewhere inside it:
  // aiming at the matching share keeps the body's speed the finger's at any frame rate.
  const float frame = Time::deltaTime();
  const double frameBegan = Time::time() - frame;
  const float along = frame > 0.0f ? static_cast<float>((Time::fixedTime() - frameBegan) / frame) : 1.0f;
  aim(std::clamp(along, 0.0f, 1.0f));
  drive();
}

void DragFollower::drive() {
  const Vec3 position = object().position();
  const Vec2 toDestination{destination.x - position.x, destination.y - position.y};
  body_->setVelocity(toDestination / Time::fixedDeltaTime());
  body_->addImpulse(toDestination * kImpulsePerUnit);
  const Vec2 velocity = body_->velocity();
  const float speed = velocity.length();
  if (speed > kMaxSpeed) body_->setVelocity(velocity * (kMaxSpeed / speed));
}

}  // namespace blobfall
