/*
 * Checks each child's name against the owned items; without a data folder all children are hidden.
 */
#include "meta/collection_main.h"

#include "engine/core/scene.h"

namespace blobfall {

void CollectionMain::update() {
  const engine::DataFolder* data = scene().context().data;
  for (engine::SceneObject* child : object().children()) child->setActive(data && items_.has(*data, child->name()));
}

}  // namespace blobfall
