#include "play/autoplay_bot.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/input/fingers.h"
#include "engine/input/selectable.h"
#include "engine/physics/rigid_body_2d.h"
#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "play/blob.h"
#include "play/blob_creator.h"
#include "play/score_rule.h"

namespace blobfall {
namespace {

using engine::SceneObject;
using engine::Vec2;

constexpr float kStepPerFrame = 0.6f;  // world units the finger moves in one frame at most
constexpr float kLiftPerFrame = 0.2f;
constexpr float kAboveGoal = 2.6f;     // a blob this far above an upright goal of its colour drops in
constexpr float kLowestReach = -5.0f;
constexpr float kBodyHalfHeight = 0.3f;  // of the capsule a goal judges, per unit of blob scale
constexpr float kGoalClearance = 0.5f;
constexpr float kGoalMouth = 0.8f;
constexpr float kLiftCeiling = 6.0f;
constexpr int kPathFrames = 20;

}  // namespace

void AutoplayBot::awake() { scene().registry<engine::InputFeeder>().push_back(this); }

AutoplayBot::~AutoplayBot() { scene().unregister<engine::InputFeeder>(this); }

bool AutoplayBot::toScreen(Vec2 world, Vec2& screen) const {
  engine::Camera* camera = engine::Camera::main(scene());
  if (!camera) return false;
  const engine::Vec3 s = camera->worldToScreenPoint({world.x, world.y, 0.0f});
  screen = {s.x, s.y};
  return true;
}

bool AutoplayBot::holding(const SceneObject& blob) const {
  for (SceneObject* child : blob.children())
    if (auto* selectable = child->getComponent<engine::Selectable>(); selectable && selectable->isSelected()) return true;
  return false;
}

SceneObject* AutoplayBot::chooseBlob() const {
  SceneObject* best = nullptr;
  float lowest = std::numeric_limits<float>::max();
  for (const auto& handle : blobCreator->spawns()) {
    SceneObject* blob = handle.get();
    if (!blob) continue;
    const auto* component = blob->getComponent<Blob>();
    if (!component || component->passed || component->referencePoints().empty()) continue;
    const Vec2 p = blob->position().xy();
    if (p.y > 8.5f || p.y < kLowestReach) continue;
    // One already falling into an upright goal that takes it is left alone.
    Target target;
    if (targetFor(component->getType(), p, target) && target.upright && std::abs(p.x - target.centre.x) < 1.0f &&
        p.y > target.centre.y && p.y < target.centre.y + kAboveGoal)
      continue;
    if (p.y < lowest) {
      lowest = p.y;
      best = blob;
    }
  }
  return best;
}

bool AutoplayBot::targetFor(int type, Vec2 from, Target& target) const {
  bool found = false;
  float nearest = std::numeric_limits<float>::max();
  for (ScoreRule* rule : scene().findAll<ScoreRule>()) {
    if (rule->judgedType() != type) continue;
    const SceneObject& goal = rule->object();
    const float distance = (goal.position().xy() - from).length();
    if (distance >= nearest) continue;
    nearest = distance;
    const float tilt = std::remainder(goal.rotation(), 360.0f);
    target = {&goal, goal.position().xy(), std::abs(tilt) < 1.0f};
    found = true;
  }
  return found;
}

void AutoplayBot::dragTowards(engine::Fingers& fingers, SceneObject& blob) {
  auto* component = blob.getComponent<Blob>();
  const Vec2 position = blob.position().xy();
  Target target;
  if (!targetFor(component->getType(), position, target)) return letGo(fingers);
  // Over an upright goal, once the blob no longer swings sideways, let it drop straight in.
  auto* body = blob.getComponent<engine::RigidBody2D>();
  const float sideways = body ? std::abs(body->velocity().x) : 0.0f;
  const Vec2 offset = position - target.centre;
  if (target.upright && std::abs(offset.x) < 0.4f && offset.y > 0.8f && offset.y < kAboveGoal && sideways < 3.0f)
    return letGo(fingers);

  watchForStall(position);
  Vec2 waypoint;
  bool lifting = false;
  if (!plan(blob, target, waypoint, lifting)) return letGo(fingers);
  // Lifts are gentle: a blob let go while rising fast would fly off over the walls.
  const float reach = lifting ? kLiftPerFrame : kStepPerFrame;
  Vec2 step = waypoint - position;
  const float length = step.length();
  if (length > reach) step = step * (reach / length);
  Vec2 here;
  Vec2 there;
  if (!toScreen(position, here) || !toScreen(position + step, there)) return letGo(fingers);
  fingerAt_ += there - here;
  fingers.move(kFingerId, fingerAt_);
}

void AutoplayBot::watchForStall(Vec2 position) {
  stallTime_ += engine::Time::deltaTime();
  if ((position - stallFrom_).length() > kStallDistance) {
    stallFrom_ = position;
    stallTime_ = 0.0f;
  } else if (stallTime_ > kStallSeconds && position.y < kLiftCeiling) {
    unstickTime_ = 0.3f;
    stallTime_ = 0.0f;
  }
}

bool AutoplayBot::plan(const SceneObject& blob, const Target& target, Vec2& waypoint, bool& lifting) {
  // Plan with room around the blob where the field allows; a soft blob can squeeze a little
  // where it does not. Other goals judge only the blob's body, so it may brush past them.
  const Vec2 position = blob.position().xy();
  const float size = 0.5f * blob.localScale().x;
  const BotGoalRoom room{target.goal, kBodyHalfHeight * blob.localScale().x + kGoalClearance, kGoalMouth};
  if (++pathAge_ > kPathFrames || !roomy_.builtFor(size + 0.1f, target.centre)) {
    roomy_.build(scene(), size + 0.1f, target.centre, room);
    squeezed_.build(scene(), 0.8f * size, target.centre, room);
    pathAge_ = 0;
  }
  const BotPathField& path = roomy_.reachable(position) ? roomy_ : squeezed_;
  // With no known way from here (wedged beside a goal, say) the blob is lifted clear rather
  // than pulled straight through whatever lies between; above the field it is let go.
  const bool known = path.reachable(position);
  if (!known && position.y > kLiftCeiling) return false;
  lifting = !known || unstickTime_ > 0.0f;
  waypoint = lifting ? position + Vec2{0.0f, 1.5f} : path.next(position);
  if (unstickTime_ > 0.0f) unstickTime_ -= engine::Time::deltaTime();
  return true;
}

bool AutoplayBot::grabPoint(const engine::Fingers& fingers, const SceneObject& blob, Vec2& screen) const {
  // A point under a control (the pause button, say) would press the control instead.
  for (const auto& point : blob.getComponent<Blob>()->referencePoints())
    if (point && toScreen(point->position().xy(), screen) && !fingers.overGui(screen)) return true;
  return false;
}

void AutoplayBot::letGo(engine::Fingers& fingers) {
  fingers.release(kFingerId);
  blob_.reset();
  phase_ = Phase::Cooldown;
  phaseTime_ = 0.0f;
}

void AutoplayBot::feed(engine::Fingers& fingers) {
  if (!blobCreator || blobCreator->gameEnded()) return;
  phaseTime_ += engine::Time::deltaTime();
  if (buttonPress_.lift(fingers)) return;
  if (ButtonPress::pressable(declineButton.get())) {
    if (phase_ == Phase::Pressing || phase_ == Phase::Dragging) letGo(fingers);
    buttonPress_.press(fingers, *declineButton);
    return;
  }
  switch (phase_) {
    case Phase::Cooldown:
      if (phaseTime_ > 0.1f) phase_ = Phase::Idle;
      return;
    case Phase::Idle: {
      SceneObject* blob = chooseBlob();
      if (!blob) return;
      if (!grabPoint(fingers, *blob, fingerAt_)) return;
      fingers.press(kFingerId, fingerAt_);
      blob_ = blob;
      stallFrom_ = blob->position().xy();
      stallTime_ = unstickTime_ = 0.0f;
      phase_ = Phase::Pressing;
      phaseTime_ = 0.0f;
      return;
    }
    case Phase::Pressing:
      if (!blob_ || !holding(*blob_)) return letGo(fingers);
      phase_ = Phase::Dragging;
      [[fallthrough]];
    case Phase::Dragging: {
      if (!blob_ || !holding(*blob_) || phaseTime_ > kMaxHoldSeconds) return letGo(fingers);
      // A blob falling free far below the held one lands first: let go and take that one.
      SceneObject* urgent = chooseBlob();
      if (urgent && urgent != blob_.get() && urgent->position().y < 0.0f &&
          urgent->position().y < blob_->position().y - 3.0f)
        return letGo(fingers);
      dragTowards(fingers, *blob_);
      return;
    }
  }
}

}  // namespace blobfall
