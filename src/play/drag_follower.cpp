#include "play/drag_follower.h"

#include <algorithm>
#include <cmath>

#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/input/fingers.h"
#include "engine/input/selectable.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body_2d.h"
#include "engine/render/camera.h"
#include "play/blob.h"
#include "play/field_shape.h"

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
  jamAt_ = position;
  jammedFor_ = 0.0f;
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
  unjam();
  drive();
}

void DragFollower::unjam() {
  const Vec3 position = object().position();
  const float radius = 0.5f * object().localScale().x;  // the mesh spans half a unit each way
  const Vec2 lag{destination.x - position.x, destination.y - position.y};
  // Stuck: well behind the finger, and still within half its radius of where that began.
  if (lag.length() <= radius || (position - jamAt_).length() > 0.5f * radius) {
    jamAt_ = position;
    jammedFor_ = 0.0f;
    return;
  }
  jammedFor_ += Time::fixedDeltaTime();
  // Held up against a pole or a bar the blob can still be steered round it: only a blob the
  // scenery has cut through, points on its far side, is out of the player's reach.
  if (jammedFor_ < kJammedSeconds || !cutByScenery()) return;
  const std::optional<Vec2> spot = clearSpotNear(destination.xy(), radius);
  if (!spot) return;
  // The points are the body's children and come along.
  object().setPosition({spot->x, spot->y, position.z});
  jamAt_ = object().position();
  jammedFor_ = 0.0f;
}

namespace {

// Whether `shape` stands between `a` and `b`: a bar or a wall crosses the line from one to the
// other along its length, a pole's middle lies on it. A point merely pressed against or
// wedged between pieces is not beyond them.
bool separates(const FieldShape& shape, Vec2 a, Vec2 b) {
  const Vec2 p = shape.toLocal.apply(a);
  const Vec2 q = shape.toLocal.apply(b);
  if (shape.circle) {
    const Vec2 d = q - p;
    const float t = std::clamp(-(p.x * d.x + p.y * d.y) / std::max(d.x * d.x + d.y * d.y, 1e-12f), 0.0f, 1.0f);
    return t > 0.0f && t < 1.0f && (p + d * t).length() * shape.scale < 0.5f * shape.halfSize.x;
  }
  // Across the thin side: x for a wall standing up, y for a bar lying down.
  const bool upright = shape.halfSize.x < shape.halfSize.y;
  const float pa = upright ? p.x : p.y;
  const float qa = upright ? q.x : q.y;
  if ((pa > 0.0f) == (qa > 0.0f)) return false;
  const float t = pa / (pa - qa);
  const float along = upright ? p.y + (q.y - p.y) * t : p.x + (q.x - p.x) * t;
  return std::abs(along) <= (upright ? shape.halfSize.y : shape.halfSize.x);
}

}  // namespace

bool DragFollower::cutByScenery() const {
  const Blob* blob = object().getComponent<Blob>();
  if (!blob) return false;
  const Vec2 centre = object().position().xy();
  std::vector<FieldShape> scenery;
  for (const engine::Collider2D* collider : scene().physics().overlapCircle(centre, object().localScale().x)) {
    const engine::RigidBody2D* body = collider->attachedBody();
    if (!body || body->bodyType() != engine::BodyType::Dynamic) scenery.push_back(FieldShape::of(*collider));
  }
  for (const auto& point : blob->referencePoints())
    for (const FieldShape& shape : scenery)
      if (separates(shape, centre, point->position().xy())) return true;
  return false;
}

std::optional<Vec2> DragFollower::clearSpotNear(Vec2 at, float radius) const {
  if (clearAt(at, radius)) return at;
  // A finger beside a wall or a pole: the nearest spot around it, half a radius and a radius off.
  for (const float away : {0.5f * radius, radius})
    for (int k = 0; k < 8; ++k) {
      const float angle = static_cast<float>(k) * 45.0f * engine::kDegToRad;
      const Vec2 candidate = at + Vec2{std::cos(angle), std::sin(angle)} * away;
      if (clearAt(candidate, radius)) return candidate;
    }
  return std::nullopt;
}

bool DragFollower::clearAt(Vec2 at, float radius) const {
  for (const engine::Collider2D* collider : scene().physics().overlapCircle(at, radius)) {
    const engine::SceneObject& owner = collider->object();
    if (&owner != &object() && owner.parent() != &object()) return false;
  }
  return true;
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
