/*
 * Turns a collider into an outline that can be asked for distances. of() works out the frame and
 * the sizes once, and clearance() reads only those stored fields, so a collider that moves needs a
 * new of() call. Box and capsule sizes stay in local units, while a circle's radius is kept in
 * world units.
 */
#include "play/field_shape.h"

#include <algorithm>
#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/physics/collider_2d.h"

namespace blobfall {

using engine::Vec2;

FieldShape FieldShape::of(const engine::Collider2D& collider, float mouth) {
  const engine::SceneObject& object = collider.object();
  const engine::Vec3 s = object.lossyScale();
  FieldShape shape;
  // Uniform scale is all the field uses; the larger axis errs on the safe side.
  shape.scale = std::max(std::abs(s.x), std::abs(s.y));
  const float extra = mouth / shape.scale;
  if (const auto* circle = dynamic_cast<const engine::CircleCollider2D*>(&collider)) {
    shape.circle = true;
    shape.halfSize = {circle->radius() * shape.scale, 0.0f};
  } else if (const auto* box = dynamic_cast<const engine::BoxCollider2D*>(&collider)) {
    // Half the extra goes here and half into the centre, so the bottom edge stays put: height 2
    // with extra 1 spans -1 to 2.
    shape.halfSize = box->size() * 0.5f + Vec2{0.0f, 0.5f * extra};
  } else if (const auto* capsule = dynamic_cast<const engine::CapsuleCollider2D*>(&collider)) {
    shape.halfSize = capsule->size() * 0.5f;
  }
  const Vec2 centre = collider.offset() + Vec2{0.0f, shape.circle ? 0.0f : 0.5f * extra};
  const engine::Affine2 toWorld = object.localToWorld() * engine::Affine2::trs(centre, 0.0f, {1.0f, 1.0f});
  shape.toLocal = toWorld.inverse();
  shape.middle = toWorld.apply({0.0f, 0.0f});
  const Vec2 h = shape.halfSize;
  // On a turned box both half sides reach along each axis: at 45 degrees and scale 1, halves of 1
  // and 1 give about 1.41.
  shape.halfExtent = shape.circle ? Vec2{h.x, h.x}
                                  : Vec2{std::abs(toWorld.a) * h.x + std::abs(toWorld.c) * h.y,
                                         std::abs(toWorld.b) * h.x + std::abs(toWorld.d) * h.y};
  return shape;
}

float FieldShape::clearance(Vec2 p) const {
  const Vec2 q = toLocal.apply(p);
  // The length is scaled before the radius comes off, because the radius is already in world
  // units.
  if (circle) return std::max(q.length() * scale - halfSize.x, 0.0f);
  const float dx = std::max(std::abs(q.x) - halfSize.x, 0.0f);
  const float dy = std::max(std::abs(q.y) - halfSize.y, 0.0f);
  return std::sqrt(dx * dx + dy * dy) * scale;
}

}  // namespace blobfall
