/*
 * Sets the shop button and its two closed signs to opposite states from the stored level; without
 * a store the shop counts as closed.
 */
#include "meta/shop_lock.h"

#include "engine/core/scene.h"
#include "engine/store/preference_store.h"
#include "engine/ui/button.h"

namespace blobfall {

void ShopLock::onEnable() {
  const engine::PreferenceStore* prefs = scene().context().prefs;
  const bool open = prefs && prefs->getInt("currlv") >= kOpensAtLevel;
  if (ShopBtn) ShopBtn->interactable = open;
  if (ShopClosedText) ShopClosedText->setActive(!open);
  if (Lock) Lock->setActive(!open);
}

}  // namespace blobfall
