/*
 * Places the preview blob, triggers its animation, and shows or hides it along with this
 * component. Blob and animator are checked separately, so either works without the other.
 */
#include "meta/shop_menu.h"

#include "engine/anim/animator.h"
#include "engine/core/scene_object.h"

namespace blobfall {

void ShopMenu::resetPosition(int pos) {
  if (blob && pos >= 0 && pos < static_cast<int>(kPlaces.size()))
    blob->setPosition({kPlaces[static_cast<std::size_t>(pos)], kPreviewHeight, 0.0f});
  if (!animator) return;
  animator->resetTrigger(blinkHash);
  animator->resetTrigger(squintHash);
  animator->setTrigger(squintHash);
  animator->setTrigger(blinkHash);
}

void ShopMenu::onEnable() {
  if (blob) blob->setActive(true);
}

void ShopMenu::onDisable() {
  if (blob) blob->setActive(false);
}

}  // namespace blobfall
