/*
 * Draws a two-layer mark for the type held by the parent object, looked up afresh on each draw.
 */
#include "presentation/type_mark.h"

#include "engine/core/scene_object.h"
#include "play/blob.h"
#include "play/blob_types.h"
#include "play/score_rule.h"

namespace blobfall {

// The range check keeps the type table from being read out of bounds; other values give a diamond.
engine::Shape TypeMark::shapeFor(int type) {
  return type >= 0 && type < kBlobTypeCount ? blobType(type).mark : engine::Shape::Diamond;
}

// A Blob on the parent is asked before a ScoreRule; -1 means there is no type, and draw then adds
// nothing.
int TypeMark::currentType() const {
  const engine::SceneObject* owner = object().parent();
  if (!owner) return -1;
  if (const auto* blob = owner->getComponent<Blob>()) return blob->getType();
  if (const auto* rule = owner->getComponent<ScoreRule>()) return rule->judgedType();
  return -1;
}

void TypeMark::draw(engine::DrawList& list) {
  const int type = currentType();
  if (type < 0) return;
  const engine::Vec3 scale = object().lossyScale();
  const engine::Vec2 centre = object().position().xy();
  const engine::Vec2 extent{size * scale.x, size * scale.y};
  // A dark rim under a light face reads on every blob colour.
  list.addQuad(engine::DrawList::Space::World, sortingOrder, shapeFor(type), centre, extent * 1.25f, 0.0f,
               {0.05f, 0.05f, 0.1f, 0.55f});
  // One sorting step higher, so the face covers the middle of the larger rim.
  list.addQuad(engine::DrawList::Space::World, sortingOrder + 1, shapeFor(type), centre, extent, 0.0f,
               {1.0f, 1.0f, 1.0f, 0.9f});
}

}  // namespace blobfall
