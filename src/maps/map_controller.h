#pragma once
// The pole group controller: hides the three pole groups when the level starts, shows them
// one interval of game time apart, and when the last appears starts the movement of the one
// group the map generator chose (the trigger "MoveObj" on that group's animator).

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/hash.h"
#include "engine/core/math.h"

namespace engine {
class Animator;
class SceneObject;
}  // namespace engine

namespace blobfall {

class MapController : public engine::Component {
 public:
  engine::Handle<engine::SceneObject> firstPoles, secondPoles, lastPoles;
  engine::Handle<engine::Animator> firstPoleAnim, secondPoleAnim, lastPoleAnim;
  /// Seconds of game time between the groups being shown.
  int secondsInterval = 10;

  /// Chooses the group to move (`move` set) and clears the other two choices.
  void SetMoveFirst(bool move);
  void SetMoveSecond(bool move);
  void SetMoveLast(bool move);
  /// Stops and hides every group for a fresh map; the timer starts again from 0.
  void ResetMovement();
  bool GetMoveFirst() const { return shouldMoveFirst; }
  bool GetMoveSecond() const { return shouldMoveSecond; }
  bool GetMoveLast() const { return shouldMoveLast; }

  void start() override;
  void update() override;

  float timer() const { return timer_; }

 private:
  void logFlags() const;
  void hideAll();

  int AnimHash = engine::nameHash("MoveObj");
  bool firstPolesActive = false;
  bool secondPolesActive = false;
  bool lastPolesActive = false;
  bool shouldMoveFirst = false;
  bool shouldMoveSecond = false;
  bool shouldMoveLast = false;
  float timer_ = 0.0f;
  // Where each group rests: a group hidden in mid-movement goes back there, so the objects
  // of the next map are not placed relative to an offset.
  engine::Vec3 firstRest_{}, secondRest_{}, lastRest_{};
};

}  // namespace blobfall
