#pragma once
// A decoration that drifts and bounces inside a box: each physics step it moves by its speed
// along its direction, and a bound it crosses turns that axis back, the object placed on
// the bound (x first, then y). In: the box and the speed. Out: the object's position.

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace blobfall {

class Movement : public engine::Component {
 public:
  engine::Vec2 minPos{};
  engine::Vec2 maxPos{};
  /// World units per physics step along each axis.
  float moveSpeed = 0.04f;

  void awake() override;
  void fixedUpdate() override;

  engine::Vec2 direction() const { return moveValue_; }

 private:
  engine::Vec3 movePos_{};
  engine::Vec2 moveValue_{1.0f, 1.0f};
};

}  // namespace blobfall
