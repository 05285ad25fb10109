#include "bots/autoplay_bot.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "bots/screen_point.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/input/fingers.h"
#include "engine/input/selectable.h"
#include "engine/physics/rigid_body_2d.h"
#include "engine/ui/button.h"
#include "play/blob.h"
#include "play/blob_creator.h"
#include "play/goal_creator2.h"
#include "play/score_rule.h"

namespace blobfall {
namespace {

using engine::SceneObject;
using engine::Vec2;

constexpr float kLiftSpeed = 6.0f;     // world units per second a stuck blob is lifted at
constexpr float kAboveGoal = 2.6f;     // a blob this far above an upright goal of its colour drops in
constexpr float kLowestReach = -5.0f;
constexpr float kBodyHalfWidth = 0.25f;   // of the capsule a goal judges, per unit of blob scale
constexpr float kBodyHalfHeight = 0.3f;
constexpr float kGoalClearance = 0.5f;     // kept from other goals' triggers with room to spare
constexpr float kGoalBrush = 0.15f;        // and by a blob that must squeeze past them
constexpr float kGoalMouth = 0.8f;
constexpr float kRoom = 0.15f;             // spare room around a blob that need not squeeze
constexpr float kSqueeze = 0.85f;          // how far a soft blob gives between two poles
constexpr float kLiftCeiling = 6.0f;
constexpr int kAvoidedPlaces = 4;          // after these the blob's ways start afresh
constexpr int kGiveUpsBeforeAnyGoal = 3;
constexpr float kShutOffSeconds = 1.0f;

// How far the blob's ring of points reaches from its centre, world units: the points lie at
// their rest radius in the blob's scale, their colliders keep their own size.
float ringRadius(const SceneObject& blob) {
  const float scale = blob.localScale().x;
  const auto* component = blob.getComponent<Blob>();
  const float point = component ? component->referencePointRadius : 0.25f;
  return (0.5f - point) * scale + point;
}

}  // namespace

void AutoplayBot::awake() { scene().registry<engine::InputFeeder>().push_back(this); }

AutoplayBot::~AutoplayBot() { scene().unregister<engine::InputFeeder>(this); }

SceneObject* AutoplayBot::chooseBlob() const {
  SceneObject* best = nullptr;
  float lowest = std::numeric_limits<float>::max();
  for (const auto& handle : blobCreator->spawns()) {
    SceneObject* blob = handle.get();
    if (!blob) continue;
    const auto* component = blob->getComponent<Blob>();
    if (!component || component->passed || component->referencePoints().empty()) continue;
    const Vec2 p = blob->position().xy();
    // One thrown over a wall falls out of the game by itself.
    if (p.y >= lowest || p.y > 8.5f || p.y < kLowestReach || !BotPathField::covers(p)) continue;
    // One already falling into an upright goal that takes it is left alone.
    Target target;
    if (targetFor(component->getType(), p, target) && target.upright && std::abs(p.x - target.centre.x) < 1.0f &&
        p.y > target.centre.y && p.y < target.centre.y + kAboveGoal)
      continue;
    lowest = p.y;
    best = blob;
  }
  return best;
}

void AutoplayBot::followGoals() {
  if (!goalCreator) return;
  const GoalCreator2& creator = *goalCreator;
  const std::array slots{&creator.goal_1, &creator.goal_2, &creator.goal_3, &creator.goal_4};
  static_assert(std::tuple_size_v<decltype(slots)> == kBlobTypeCount, "a goal slot per blob type");
  for (std::size_t i = 0; i < slots.size(); ++i) {
    const SceneObject* goal = slots[i]->get();
    if (!goal)
      rules_[i].reset();
    else if (!rules_[i] || &rules_[i]->object() != goal)
      rules_[i] = goal->getComponent<ScoreRule>();
  }
}

bool AutoplayBot::targetFor(int type, Vec2 from, Target& target, int fallback) const {
  // Goals shown now by distance: those that take `type`, or with a fallback those that do not.
  std::vector<std::pair<float, const SceneObject*>> goals;
  for (const auto& handle : rules_) {
    const ScoreRule* rule = handle.get();
    if (!rule || !rule->isActiveAndEnabled() || (rule->judgedType() == type) != (fallback < 0)) continue;
    goals.emplace_back((rule->object().position().xy() - from).length(), &rule->object());
  }
  if (goals.empty()) return false;
  std::sort(goals.begin(), goals.end());
  const SceneObject& goal = *goals[static_cast<std::size_t>(std::max(fallback, 0)) % goals.size()].second;
  const float tilt = std::remainder(goal.rotation(), 360.0f);
  target = {&goal, goal.position().xy(), std::abs(tilt) < 1.0f};
  return true;
}

int AutoplayBot::givenUp(const SceneObject& blob) const {
  for (const auto& [handle, times] : givenUp_)
    if (handle.get() == &blob) return times;
  return 0;
}

void AutoplayBot::giveUp(engine::Fingers& fingers, float cooldown) {
  std::erase_if(givenUp_, [](const auto& entry) { return !entry.first; });
  const auto it = std::find_if(givenUp_.begin(), givenUp_.end(), [this](const auto& e) { return e.first == blob_; });
  if (it != givenUp_.end())
    ++it->second;
  else if (blob_)
    givenUp_.emplace_back(blob_, 1);
  letGo(fingers, cooldown);
}

void AutoplayBot::dragTowards(engine::Fingers& fingers, SceneObject& blob) {
  auto* component = blob.getComponent<Blob>();
  const Vec2 position = blob.position().xy();
  // A blob the bot could not bring to its own goal again and again (a goal shut in, say)
  // is tried on every goal in turn, nearest first: a wrong delivery still ends its time on
  // the field.
  Target target;
  if (!targetFor(component->getType(), position, target, givenUp(blob) - kGiveUpsBeforeAnyGoal))
    return giveUp(fingers);
  // Over an upright goal, once the blob no longer swings sideways, let it drop straight in.
  auto* body = blob.getComponent<engine::RigidBody2D>();
  const float sideways = body ? std::abs(body->velocity().x) : 0.0f;
  const Vec2 offset = position - target.centre;
  if (target.upright && std::abs(offset.x) < 0.4f && offset.y > 0.8f && offset.y < kAboveGoal && sideways < 3.0f)
    return letGo(fingers);

  Vec2 waypoint;
  bool lifting = false;
  if (!plan(fingers, blob, target, waypoint, lifting)) return;
  // Lifts are gentle: a blob let go while rising fast would fly off over the walls.
  carry(fingers, blob, waypoint, (lifting ? kLiftSpeed : kSpeed) * engine::Time::deltaTime());
}

void AutoplayBot::carry(engine::Fingers& fingers, const SceneObject& blob, Vec2 waypoint, float reach) {
  // The drag keeps the grabbed spot under the finger, so the finger goes where the blob
  // should be, plus where it held the blob. The blob follows only at each physics step: a
  // finger pushed on every frame from the blob's last place would run ahead of it at high
  // frame rates and cut the corners of its way.
  const Vec2 position = blob.position().xy();
  Vec2 toWaypoint = waypoint - aim_;
  if (toWaypoint.length() > reach) toWaypoint = toWaypoint * (reach / toWaypoint.length());
  aim_ += toWaypoint;
  const Vec2 lead = aim_ - position;
  if (lead.length() > kLead) aim_ = position + lead * (kLead / lead.length());
  Vec2 screen;
  if (!screenPointOf(scene(), aim_, screen)) return letGo(fingers);
  fingers.move(kFingerId, screen + grabOffset_);
}

void AutoplayBot::mapField(const SceneObject& blob, const Target& target) {
  if (!replan_ && target.goal == plannedGoal_ && !scenery_.changed()) return;
  // Plan with room around the blob where the field allows. Other goals judge only the
  // blob's body, so it may brush past them, and the body entering anywhere through the
  // target's mouth delivers it.
  scenery_.settle(scene());
  mapInto(roomy_, blob, target, ringRadius(blob) + kRoom, kGoalClearance);
  plannedGoal_ = target.goal;
  replan_ = false;
  squeezedFresh_ = false;
}

const BotPathField& AutoplayBot::squeezedField(const SceneObject& blob, const Target& target) {
  // A soft blob can squeeze a little where the field leaves no room to spare.
  if (!squeezedFresh_) mapInto(squeezed_, blob, target, kSqueeze * ringRadius(blob), kGoalBrush);
  squeezedFresh_ = true;
  return squeezed_;
}

void AutoplayBot::mapInto(BotPathField& field, const SceneObject& blob, const Target& target, float radius,
                          float goalClearance) const {
  const float scale = blob.localScale().x;
  field.build(scenery_, radius, target.centre,
              {target.goal, kBodyHalfHeight * scale + goalClearance, kGoalMouth, kBodyHalfWidth * scale}, avoid_);
}

bool AutoplayBot::plan(engine::Fingers& fingers, const SceneObject& blob, const Target& target, Vec2& waypoint,
                       bool& lifting) {
  const Vec2 position = blob.position().xy();
  mapField(blob, target);
  const BotPathField& path = roomy_.reachable(position) ? roomy_ : squeezedField(blob, target);
  // With no known way from here (wedged beside a goal, say) the blob is lifted clear rather
  // than pulled straight through whatever lies between; above the field it is let go.
  const int distance = path.distance(position);
  if (distance < 0 && !squeezedField(blob, target).reachableAcross(kLiftCeiling)) {
    // The goal is shut off (by a moving pole group, perhaps only for now): lifting would not
    // help, so the bot lets go and looks again in a while.
    giveUp(fingers, kShutOffSeconds);
    return false;
  }
  if (distance < 0 && position.y > kLiftCeiling) {
    letGo(fingers);
    return false;
  }
  if (!watchProgress(position, distance)) {
    giveUp(fingers);
    return false;
  }
  lifting = distance < 0 || unstickTime_ > 0.0f;
  waypoint = lifting ? position + Vec2{0.0f, 1.5f} : path.next(position);
  if (unstickTime_ > 0.0f) unstickTime_ -= engine::Time::deltaTime();
  return true;
}

bool AutoplayBot::watchProgress(Vec2 position, int distance) {
  sinceProgress_ += engine::Time::deltaTime();
  // Two cells shorter counts: a blob wobbling on the spot gains and loses one.
  if (distance >= 0 && (bestDistance_ < 0 || distance < bestDistance_ - 1)) {
    bestDistance_ = distance;
    sinceProgress_ = 0.0f;
    return true;
  }
  if (sinceProgress_ < kStuckSeconds) return true;
  sinceProgress_ = 0.0f;
  ++tries_;
  if (tries_ >= kTries) return false;
  if (tries_ == 1) {
    unstickTime_ = 0.3f;  // often enough to slip off the pole it caught on
    return true;
  }
  // Another road, or another part of the goal's mouth: the ways keep clear of this place.
  if (avoid_.size() >= kAvoidedPlaces) avoid_.clear();
  avoid_.push_back(position);
  bestDistance_ = -1;
  replan_ = true;
  return true;
}

void AutoplayBot::startHold(SceneObject& blob) {
  if (avoidFor_.get() != &blob) avoid_.clear();
  avoidFor_ = blob;
  blob_ = blob;
  bestDistance_ = -1;
  sinceProgress_ = unstickTime_ = 0.0f;
  tries_ = 0;
  replan_ = true;
}

bool AutoplayBot::grabPoint(const engine::Fingers& fingers, const SceneObject& blob, Vec2& screen) const {
  // A point under a control (the pause button, say) would press the control instead.
  for (const auto& point : blob.getComponent<Blob>()->referencePoints())
    if (point && screenPointOf(scene(), point->position().xy(), screen) && !fingers.overGui(screen)) return true;
  return false;
}

engine::Selectable* AutoplayBot::selectedPoint(const SceneObject& blob) {
  for (const auto& point : blob.getComponent<Blob>()->referencePoints())
    if (auto* selectable = point ? point->getComponent<engine::Selectable>() : nullptr; selectable && selectable->isSelected())
      return selectable;
  return nullptr;
}

void AutoplayBot::letGo(engine::Fingers& fingers, float cooldown) {
  fingers.release(kFingerId);
  blob_.reset();
  phase_ = Phase::Cooldown;
  phaseTime_ = 0.0f;
  cooldown_ = cooldown;
}

bool AutoplayBot::pressControl(engine::Fingers& fingers, bool levelEnded) {
  engine::Button* button = buttons.due(scene(), levelEnded);
  if (!button) return false;
  if (phase_ == Phase::Pressing || phase_ == Phase::Dragging) letGo(fingers);
  buttons.press(fingers, *button);
  return true;
}

void AutoplayBot::feed(engine::Fingers& fingers) {
  if (!blobCreator) return;
  if (blobCreator->gameEnded()) {
    if (!buttons.lift(fingers)) pressControl(fingers, true);
    return;
  }
  followGoals();
  phaseTime_ += engine::Time::deltaTime();
  if (buttons.lift(fingers)) return;
  if (pressControl(fingers, false)) return;
  switch (phase_) {
    case Phase::Cooldown:
      if (phaseTime_ > cooldown_) phase_ = Phase::Idle;
      return;
    case Phase::Idle: {
      SceneObject* blob = chooseBlob();
      if (!blob) return;
      Vec2 finger;
      Vec2 middle;
      if (!grabPoint(fingers, *blob, finger) || !screenPointOf(scene(), blob->position().xy(), middle)) return;
      fingers.press(kFingerId, finger);
      startHold(*blob);
      grabOffset_ = finger - middle;
      aim_ = blob->position().xy();
      phase_ = Phase::Pressing;
      phaseTime_ = 0.0f;
      return;
    }
    case Phase::Pressing:
      held_ = blob_ ? selectedPoint(*blob_) : nullptr;
      phase_ = Phase::Dragging;
      [[fallthrough]];
    case Phase::Dragging: {
      if (!blob_ || !held_ || !held_->isSelected()) return letGo(fingers);
      if (phaseTime_ > kMaxHoldSeconds) return giveUp(fingers);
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
