/*
 * Runs the pole groups on one clock: update() adds up frame time and compares it with one, two and
 * three intervals, and a flag per group makes each step happen once. The setters only record a
 * choice, which is acted on when the last group appears, so it has to be made before then.
 * ResetMovement() starts the cycle over and relies on the rest positions that start() recorded.
 */
#include "maps/map_controller.h"

#include <string>

#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"

namespace blobfall {
namespace {

using engine::Log;

std::string text(bool value) { return value ? "True" : "False"; }

void fire(const engine::Handle<engine::Animator>& animator, int hash) {
  if (animator) animator->setTrigger(hash);
}

engine::Vec3 restOf(const engine::Handle<engine::SceneObject>& group) {
  return group ? group->localPosition() : engine::Vec3{};
}

void putBack(const engine::Handle<engine::SceneObject>& group, engine::Vec3 rest) {
  if (group) group->setLocalPosition(rest);
}

}  // namespace

void MapController::SetMoveFirst(bool move) {
  // Passing false leaves no group chosen, because the other two flags are cleared either way.
  shouldMoveFirst = move;
  shouldMoveSecond = shouldMoveLast = false;
  Log::info("Activating first movement: " + text(move));
  logFlags();
}

void MapController::SetMoveSecond(bool move) {
  shouldMoveSecond = move;
  shouldMoveFirst = shouldMoveLast = false;
  logFlags();
}

void MapController::SetMoveLast(bool move) {
  shouldMoveLast = move;
  shouldMoveFirst = shouldMoveSecond = false;
  Log::info("Activating last movement: " + text(move));
  logFlags();
}

void MapController::logFlags() const {
  Log::info("shouldMoveFirst: " + text(shouldMoveFirst));
  Log::info("shouldMoveSecond: " + text(shouldMoveSecond));
  Log::info("shouldMoveLast: " + text(shouldMoveLast));
}

void MapController::hideAll() {
  engine::setShown(firstPoles, false);
  engine::setShown(secondPoles, false);
  engine::setShown(lastPoles, false);
}

void MapController::start() {
  // Read before anything moves, since ResetMovement() puts the groups back to these values; a
  // missing group gets the zero vector.
  firstRest_ = restOf(firstPoles);
  secondRest_ = restOf(secondPoles);
  lastRest_ = restOf(lastPoles);
  hideAll();
  timer_ = engine::Time::deltaTime();
}

void MapController::update() {
  timer_ += engine::Time::deltaTime();
  const auto interval = static_cast<float>(secondsInterval);
  if (timer_ > interval && !firstPolesActive) {
    engine::setShown(firstPoles, true);
    firstPolesActive = true;
  }
  // The thresholds count from the start of the cycle, not from the previous group: with an
  // interval of 10 the groups appear just after 10, 20 and 30 seconds.
  if (timer_ > 2.0f * interval && !secondPolesActive) {
    engine::setShown(secondPoles, true);
    secondPolesActive = true;
  }
  if (timer_ > 3.0f * interval && !lastPolesActive) {
    engine::setShown(lastPoles, true);
    if (shouldMoveFirst) fire(firstPoleAnim, AnimHash);
    if (shouldMoveSecond) fire(secondPoleAnim, AnimHash);
    if (shouldMoveLast) fire(lastPoleAnim, AnimHash);
    lastPolesActive = true;
  }
}

void MapController::ResetMovement() {
  if (shouldMoveFirst && firstPolesActive) fire(firstPoleAnim, AnimHash);
  if (shouldMoveSecond && secondPolesActive) fire(secondPoleAnim, AnimHash);
  if (shouldMoveLast && lastPolesActive) fire(lastPoleAnim, AnimHash);
  // Cleared only after the tests above have read them. The choice of group is kept until a setter
  // changes it.
  firstPolesActive = secondPolesActive = lastPolesActive = false;
  hideAll();
  putBack(firstPoles, firstRest_);
  putBack(secondPoles, secondRest_);
  putBack(lastPoles, lastRest_);
  timer_ = 0.0f;
}

}  // namespace blobfall
