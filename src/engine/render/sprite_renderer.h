#pragma once
// A sprite: a built-in shape drawn as a quad with its object's world transform.

#include "engine/core/math.h"
#include "engine/render/drawable.h"

namespace engine {

class SpriteRenderer : public Drawable {
 public:
  Shape shape = Shape::Circle;
  Color color{};
  /// Size in local units before the object's scale.
  Vec2 size{1.0f, 1.0f};

  /// World-space bounds of the drawn quad: centre and half extents (axis aligned).
  Vec2 boundsCentre() const;
  Vec2 boundsExtents() const;

  void draw(DrawList& list) override;
};

}  // namespace engine
