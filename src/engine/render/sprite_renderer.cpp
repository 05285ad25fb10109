/*
 * Queues a sprite as one world-space quad and reports the upright box around it, both worked out
 * afresh from the object's current transform.
 */
#include "engine/render/sprite_renderer.h"

#include <cmath>

#include "engine/core/scene_object.h"

namespace engine {

Vec2 SpriteRenderer::boundsCentre() const { return object().position().xy(); }

// Absolute values keep mirrored scales positive and cover every corner at any angle: a 2 by 1 quad
// turned 90 degrees gives about {0.5, 1}.
Vec2 SpriteRenderer::boundsExtents() const {
  const Vec3 scale = object().lossyScale();
  const float w = std::abs(size.x * scale.x) * 0.5f;
  const float h = std::abs(size.y * scale.y) * 0.5f;
  const float rad = object().rotation() * kDegToRad;
  const float cs = std::abs(std::cos(rad));
  const float sn = std::abs(std::sin(rad));
  return {w * cs + h * sn, w * sn + h * cs};
}

void SpriteRenderer::draw(DrawList& list) {
  if (color.a <= 0.0f) return;
  const Vec3 scale = object().lossyScale();
  list.addQuad(DrawList::Space::World, sortingOrder, shape, object().position().xy(),
               {size.x * scale.x, size.y * scale.y}, object().rotation(), color);
}

}  // namespace engine
