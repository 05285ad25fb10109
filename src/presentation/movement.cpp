#include "presentation/movement.h"

#include "engine/core/scene_object.h"

namespace blobfall {
namespace {

// Turns the axis back when `value` left [low, high], and puts it on the bound it crossed.
void bounce(float& value, float& direction, float low, float high) {
  if (value < low) {
    value = low;
    direction = -direction;
  } else if (value > high) {
    value = high;
    direction = -direction;
  }
}

}  // namespace

void Movement::awake() {
  movePos_ = object().position();
  moveValue_ = {1.0f, 1.0f};
}

void Movement::fixedUpdate() {
  movePos_.x += moveSpeed * moveValue_.x;
  movePos_.y += moveSpeed * moveValue_.y;
  bounce(movePos_.x, moveValue_.x, minPos.x, maxPos.x);
  bounce(movePos_.y, moveValue_.y, minPos.y, maxPos.y);
  object().setPosition(movePos_);
}

}  // namespace blobfall
