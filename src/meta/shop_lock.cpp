/*
 * Compares the stored level with the opening level and sets the button, closed text and lock to
 * match; without a preference store the shop counts as closed.
 */
#include "meta/shop_lock.h"

#include "engine/core/scene.h"
#include "engine/store/preference_store.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "play/preference_keys.h"

namespace blobfall {

bool ShopLock::open() const {
  const engine::PreferenceStore* prefs = scene().context().prefs;
  return prefs && prefs->getInt(keys::kCurrentLevel) >= kOpensAtLevel;
}

std::string ShopLock::opensAt() { return "Opens at level " + std::to_string(kOpensAtLevel); }

void ShopLock::TellWhenOpen() {
  if (!ClosedNote || open()) return;
  ClosedNote->setText(opensAt());
  // Hidden first, so a note still active from an earlier tap is enabled anew.
  ClosedNote->object().setActive(false);
  ClosedNote->object().setActive(true);
}

void ShopLock::onEnable() {
  const bool opened = open();
  if (ShopBtn) ShopBtn->interactable = opened;
  if (ShopClosedText) ShopClosedText->setActive(!opened);
  if (Lock) Lock->setActive(!opened);
}

}  // namespace blobfall
