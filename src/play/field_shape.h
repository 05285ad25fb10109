#pragma once
// The outline of a static collider of the field, in world space, for asking how much room
// a point leaves to it: used to plan the ways a blob can take between poles, blocks and goals.

#include "engine/core/math.h"

namespace engine {
class Collider2D;
}

namespace blobfall {

struct FieldShape {
  engine::Affine2 toLocal;  // world to the shape's unrotated, unscaled frame
  engine::Vec2 halfSize;    // a box; a circle has halfSize.x = its radius and `circle` set
  bool circle = false;
  float scale = 1.0f;
  engine::Vec2 middle{};      // the outline's centre, world units
  engine::Vec2 halfExtent{};  // half the size of the world box that holds the outline

  /// The outline of a circle, box or capsule collider (a capsule as its box). `mouth` world
  /// units are added to a box on its local top side, towards a goal's opening.
  static FieldShape of(const engine::Collider2D& collider, float mouth = 0.0f);
  /// Distance from `p` to the outline, 0 inside; world units.
  float clearance(engine::Vec2 p) const;
};

}  // namespace blobfall
