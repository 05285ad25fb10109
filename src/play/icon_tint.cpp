/*
 * Tints the image on an icon's object, checking the handle first and then the image component.
 */
#include "play/icon_tint.h"

#include "engine/core/scene_object.h"
#include "engine/ui/image.h"

namespace blobfall {

void tintIcon(const engine::Handle<engine::SceneObject>& icon, engine::Color tint) {
  if (!icon) return;
  if (auto* image = icon->getComponent<engine::Image>()) image->color = tint;
}

}  // namespace blobfall
