#include "bots/human_paced_bot.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "bots/screen_point.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/input/fingers.h"
#include "engine/input/selectable.h"
#include "engine/physics/collider_2d.h"
#include "engine/ui/button.h"
#include "play/blob.h"
#include "play/blob_creator.h"
#include "play/goal_creator2.h"
#include "play/score_rule.h"

namespace blobfall {
namespace {

using engine::SceneObject;
using engine::Vec2;

constexpr float kArrived = 0.1f;         // world units: the finger is on the spot it went for
constexpr float kHover = 1.6f;           // a blob let go this far above an upright goal drops in
constexpr float kDropWindow = 0.3f;      // how far beside the aim it may be let go
constexpr float kCalmFinger = 3.0f;      // world units per second: slow enough to let go
constexpr float kLookAhead = 2.0f;       // world units along the way the blob is sent per decision
constexpr float kSqueezedRadius = 0.42f; // of a blob that may squeeze a little, per unit of scale
constexpr float kRoomyRadius = 0.6f;     // of one that has room to spare
constexpr float kLostHold = 3.0f;        // world units the blob may lag behind where the finger took it
// What a finger can reach: the screen, in world units.
// With no way known from where a blob is, it is pulled clear: up first, and after each time it
// did not come, another way.
constexpr std::array<Vec2, 4> kWaysOut{Vec2{0.0f, 1.5f}, Vec2{-1.5f, 0.5f}, Vec2{1.5f, 0.5f}, Vec2{0.0f, -1.5f}};
constexpr Vec2 kReachLow{-6.1f, -10.4f};
constexpr Vec2 kReachHigh{6.1f, 11.4f};
constexpr float kLowestReach = -5.0f;
constexpr int kGiveUpsBeforeAnyGoal = 3;
constexpr float kCatchWindow = 0.4f;     // seconds from seeing a blob to the finger landing on it
constexpr float kCatchRadius = 0.5f;     // how far a press may land from a blob's middle, per unit of scale
constexpr Vec2 kRestingSpot{0.0f, 4.0f};
constexpr double kMemory = 1.0;          // seconds of sights kept beyond the delay

bool upright(float tilt) { return std::abs(std::remainder(tilt, 360.0f)) < 1.0f; }

Vec2 rotated(Vec2 v, float degrees) {
  const float r = degrees * 3.14159265f / 180.0f;
  return {v.x * std::cos(r) - v.y * std::sin(r), v.x * std::sin(r) + v.y * std::cos(r)};
}

// The width of the goal's opening: its trigger's.
float mouthWidth(const SceneObject& goal) {
  for (const auto* box : goal.getComponents<engine::BoxCollider2D>())
    if (box->isTrigger()) return box->size().x * goal.lossyScale().x;
  return 0.0f;
}

bool selectedBy(const SceneObject& blob, int fingerId) {
  for (const auto& point : blob.getComponent<Blob>()->referencePoints()) {
    const auto* selectable = point ? point->getComponent<engine::Selectable>() : nullptr;
    if (selectable && selectable->isSelected() && selectable->fingerId() == fingerId) return true;
  }
  return false;
}

}  // namespace

void HumanPacedBot::awake() { scene().registry<engine::InputFeeder>().push_back(this); }

HumanPacedBot::~HumanPacedBot() { scene().unregister<engine::InputFeeder>(this); }

void HumanPacedBot::look() {
  Sight sight;
  sight.time = clock_;
  sight.finger = finger_;
  for (const auto& handle : blobCreator->spawns()) {
    const SceneObject* blob = handle.get();
    const auto* component = blob ? blob->getComponent<Blob>() : nullptr;
    if (!component || component->passed || component->referencePoints().empty()) continue;
    sight.blobs.push_back({handle, blob->position().xy(), component->getType(), blob->localScale().x});
  }
  if (goalCreator) {
    const GoalCreator2& creator = *goalCreator;
    const std::array slots{&creator.goal_1, &creator.goal_2, &creator.goal_3, &creator.goal_4};
    static_assert(std::tuple_size_v<decltype(slots)> == kBlobTypeCount, "a goal slot per blob type");
    for (std::size_t i = 0; i < slots.size(); ++i) {
      const SceneObject* goal = slots[i]->get();
      const auto* rule = goal ? goal->getComponent<ScoreRule>() : nullptr;
      if (!rule || !rule->isActiveAndEnabled()) continue;
      sight.goals[i] = {*slots[i], goal->position().xy(), goal->rotation(), rule->judgedType()};
    }
  }
  sights_.push_back(std::move(sight));
  while (sights_.size() > 2 && sights_[1].time < clock_ - kSightDelay - kMemory) sights_.pop_front();
}

const HumanPacedBot::Sight* HumanPacedBot::seen() const {
  for (auto it = sights_.rbegin(); it != sights_.rend(); ++it)
    if (it->time <= clock_ - kSightDelay + 1e-6) return &*it;
  return nullptr;
}

const HumanPacedBot::SeenBlob* HumanPacedBot::find(const Sight& sight, const SceneObject* blob) {
  for (const SeenBlob& seenBlob : sight.blobs)
    if (seenBlob.blob.get() == blob && blob) return &seenBlob;
  return nullptr;
}

const HumanPacedBot::SeenGoal* HumanPacedBot::goalFor(const Sight& sight, int type, Vec2 from, bool anyGoal) {
  const SeenGoal* best = nullptr;
  float nearest = std::numeric_limits<float>::max();
  for (const SeenGoal& goal : sight.goals) {
    if (goal.type < 0 || (!anyGoal && goal.type != type)) continue;
    const float distance = (goal.at - from).length();
    if (distance < nearest) {
      nearest = distance;
      best = &goal;
    }
  }
  return best;
}

int HumanPacedBot::timesGivenUp(const SceneObject* blob) const {
  for (const auto& [handle, times] : givenUp_)
    if (handle.get() == blob) return times;
  return 0;
}

const HumanPacedBot::Sight* HumanPacedBot::seenBefore(const Sight& sight) const {
  for (auto it = sights_.rbegin(); it != sights_.rend(); ++it)
    if (it->time <= sight.time - kThinkSeconds + 1e-6) return &*it;
  return nullptr;
}

const HumanPacedBot::SeenBlob* HumanPacedBot::chooseBlob(const Sight& sight) const {
  // A person goes for the lowest blob they can catch: one that moves so fast that it will
  // have left the spot they saw it at by the time the finger gets there is not worth a try.
  const Sight* before = seenBefore(sight);
  const SeenBlob* best = nullptr;
  for (const SeenBlob& blob : sight.blobs) {
    const Vec2 p = blob.at;
    if (p.y > 8.5f || p.y < kLowestReach || !BotPathField::covers(p) || (best && p.y >= best->at.y)) continue;
    if (const SeenBlob* earlier = before ? find(*before, blob.blob.get()) : nullptr) {
      const float speed = (p - earlier->at).length() / static_cast<float>(sight.time - before->time);
      if (speed * kCatchWindow > kCatchRadius * blob.scale) continue;
    }
    // One already falling into an upright goal that takes it is left alone.
    const SeenGoal* goal = goalFor(sight, blob.type, p, false);
    if (goal && upright(goal->tilt) && std::abs(p.x - goal->at.x) < 1.0f && p.y > goal->at.y &&
        p.y < goal->at.y + kHover + 1.0f)
      continue;
    best = &blob;
  }
  return best;
}

Vec2 HumanPacedBot::along(Vec2 from, float length) const {
  Vec2 p = from;
  float walked = 0.0f;
  for (int i = 0; i < 64 && walked < length; ++i) {
    const Vec2 q = field_.next(p);
    const float step = (q - p).length();
    if (step < 1e-3f) break;
    walked += step;
    p = q;
  }
  return p;
}

void HumanPacedBot::think(engine::Fingers& fingers) {
  const Sight* sight = seen();
  if (!sight) return;
  if (phase_ == Phase::Holding) return thinkWhileHolding(fingers, *sight);
  if (phase_ != Phase::Looking) return;
  const SeenBlob* blob = chooseBlob(*sight);
  wanted_ = blob ? blob->blob : engine::Handle<SceneObject>{};
  // With nothing to catch, the hand waits over the field where new blobs come in.
  fingerGoal_ = blob ? blob->at : kRestingSpot;
}

void HumanPacedBot::thinkWhileHolding(engine::Fingers& fingers, const Sight& sight) {
  // What the bot sees of the blob is a sight delay old: gone from view means judged or fallen.
  const SeenBlob* blob = find(sight, held_.get());
  if (!blob) return release(fingers, false);
  if (clock_ - phaseSince_ > kMaxHoldSeconds) return release(fingers, true);
  const SeenGoal* goal = nullptr;
  for (const SeenGoal& g : sight.goals)
    if (heldGoal_ && g.goal == heldGoal_ && g.type == heldGoalType_) goal = &g;
  if (!goal) {
    // A power or the rush changed the colours: pick a goal afresh.
    goal = goalFor(sight, blob->type, blob->at, timesGivenUp(held_.get()) >= kGiveUpsBeforeAnyGoal);
    if (!goal) goal = goalFor(sight, blob->type, blob->at, true);
    if (!goal || !goal->goal) return release(fingers, true);
    heldGoal_ = goal->goal;
    heldGoalType_ = goal->type;
    const float half = 0.5f * kMouthShare * mouthWidth(*goal->goal);
    aimOffset_ = rng_.range(-half, half);
  }
  const bool straight = upright(goal->tilt);
  const Vec2 aim = goal->at + rotated({aimOffset_, 0.0f}, goal->tilt);
  const Vec2 hover = aim + Vec2{0.0f, kHover};
  if (straight && std::abs(blob->at.x - hover.x) < kDropWindow && blob->at.y > goal->at.y + 0.8f &&
      blob->at.y < goal->at.y + kHover + 1.0f && velocity_.length() < kCalmFinger)
    return release(fingers, false);

  if (mappedGoal_ != goal->goal.get() || mappedBlob_ != held_.get() || scenery_.changed() ||
      (mappedAim_ - aim).length() > 1e-4f) {
    scenery_.settle(scene());
    // With room to spare where the field allows; squeezing where it does not.
    const float scale = blob->scale;
    const BotGoalRoom room{goal->goal.get(), 0.3f * scale + 0.15f, 0.8f, 0.25f * scale};
    field_.build(scenery_, kRoomyRadius * scale, aim, room);
    if (!field_.reachable(blob->at)) field_.build(scenery_, kSqueezedRadius * scale, aim, room);
    mappedGoal_ = goal->goal.get();
    mappedBlob_ = held_.get();
    mappedAim_ = aim;
    bestDistance_ = -1;
    lastProgress_ = clock_;
  }
  // A sight from before the grab knows nothing of the hold yet: the finger is taken to be where
  // it took the blob. A blob that no longer follows the finger is caught on something.
  const bool sinceGrab = sight.time >= phaseSince_;
  const Vec2 seenFinger = sinceGrab ? sight.finger : blob->at + grabOffset_;
  if ((seenFinger - blob->at - grabOffset_).length() > kLostHold) return release(fingers, true);
  const int distance = field_.distance(blob->at);
  if (distance >= 0 && (bestDistance_ < 0 || distance < bestDistance_ - 1)) {
    bestDistance_ = distance;
    lastProgress_ = clock_;
  } else if (clock_ - lastProgress_ > kStuckSeconds) {
    return release(fingers, true);
  }
  // The finger has moved on since the blob was seen; the blob is sent as far again beyond.
  const float reach = (finger_ - seenFinger).length() + kLookAhead;
  Vec2 waypoint;
  if (distance < 0)
    waypoint = blob->at + kWaysOut[static_cast<std::size_t>(timesGivenUp(held_.get())) % kWaysOut.size()];
  else if (straight && (hover - blob->at).length() < reach && blob->at.y > goal->at.y + 0.8f)
    waypoint = hover;
  else
    waypoint = along(blob->at, reach);
  fingerGoal_ = seenFinger + (waypoint - blob->at);
}

void HumanPacedBot::moveFinger(float dt) {
  if (dt <= 0.0f) return;
  // Full speed towards the spot, braking in time to stop on it.
  const Vec2 to = fingerGoal_ - finger_;
  const float distance = to.length();
  const float braking = 0.9f * kTopAcceleration;
  const float speed = std::min(kTopSpeed, std::sqrt(2.0f * braking * distance));
  const Vec2 wanted = distance > 1e-5f ? to * (speed / distance) : Vec2{};
  Vec2 change = wanted - velocity_;
  const float most = kTopAcceleration * dt;
  if (change.length() > most) change = change * (most / change.length());
  velocity_ += change;
  if (velocity_.length() > kTopSpeed) velocity_ = velocity_ * (kTopSpeed / velocity_.length());
  finger_ += velocity_ * dt;
  const Vec2 inside{std::clamp(finger_.x, kReachLow.x, kReachHigh.x), std::clamp(finger_.y, kReachLow.y, kReachHigh.y)};
  if (inside.x != finger_.x) velocity_.x = 0.0f;
  if (inside.y != finger_.y) velocity_.y = 0.0f;
  finger_ = inside;
}

void HumanPacedBot::press(engine::Fingers& fingers) {
  Vec2 screen;
  if (!screenPointOf(scene(), finger_, screen) || fingers.overGui(screen)) return;
  fingers.press(kFingerId, screen);
  down_ = true;
  phase_ = Phase::Pressing;
  phaseSince_ = clock_;
}

void HumanPacedBot::release(engine::Fingers& fingers, bool gaveUp) {
  if (down_) fingers.release(kFingerId);
  down_ = false;
  if (gaveUp && held_) {
    std::erase_if(givenUp_, [](const auto& entry) { return !entry.first; });
    const auto it = std::find_if(givenUp_.begin(), givenUp_.end(), [this](const auto& e) { return e.first == held_; });
    if (it != givenUp_.end())
      ++it->second;
    else
      givenUp_.emplace_back(held_, 1);
  }
  held_.reset();
  heldGoal_.reset();
  wanted_.reset();
  fingerGoal_ = finger_;
  phase_ = Phase::Waiting;
  phaseSince_ = clock_;
}

void HumanPacedBot::feed(engine::Fingers& fingers) {
  if (!blobCreator) return;
  const float dt = engine::Time::deltaTime();
  clock_ += dt;
  if (buttons.lift(fingers)) return;
  if (engine::Button* button = buttons.due(scene(), blobCreator->gameEnded())) {
    if (down_) release(fingers, false);
    buttons.press(fingers, *button);
    return;
  }
  if (blobCreator->gameEnded()) {
    if (down_) release(fingers, false);
    return;
  }
  look();
  if (phase_ == Phase::Pressing) {
    // The press went down last frame; selection has answered since.
    SceneObject* grabbed = nullptr;
    for (const auto& handle : blobCreator->spawns())
      if (handle && handle->getComponent<Blob>() && selectedBy(*handle, kFingerId)) grabbed = handle.get();
    if (!grabbed) {
      ++misses_;
      release(fingers, false);
    } else {
      ++grabs_;
      held_ = *grabbed;
      grabOffset_ = finger_ - grabbed->position().xy();
      heldGoal_.reset();
      mappedBlob_ = nullptr;
      phase_ = Phase::Holding;
      phaseSince_ = clock_;
      lastThought_ = -1.0;
    }
  }
  if (phase_ == Phase::Waiting && clock_ - phaseSince_ >= kReleaseWait - 1e-6) phase_ = Phase::Looking;
  if (clock_ - lastThought_ >= kThinkSeconds - 1e-6) {
    lastThought_ = clock_;
    think(fingers);
  }
  moveFinger(dt);
  if (down_) {
    Vec2 screen;
    if (screenPointOf(scene(), finger_, screen)) fingers.move(kFingerId, screen);
  } else if (phase_ == Phase::Looking && wanted_ && (fingerGoal_ - finger_).length() < kArrived) {
    press(fingers);
  }
}

}  // namespace blobfall


