#include "meta/collection.h"

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/store/preference_store.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"

namespace blobfall {

bool Collection::owned() {
  const engine::DataFolder* data = scene().context().data;
  return data && items_.has(*data, ItemName);
}

std::string Collection::worn() const {
  const engine::PreferenceStore* prefs = scene().context().prefs;
  // Without a store the name is empty and matches no named item, so nothing shows as worn.
  return prefs ? prefs->getString(Type) : std::string();
}

void Collection::awake() {
  const bool isOwned = owned();
  auto* image = object().getComponent<engine::Image>();
  if (isOwned) {
    engine::setShown(BackDrop, true);
    if (image) image->color = {1.0f, 1.0f, 1.0f, 1.0f};
    engine::Log::info("active item type " + Type + ": " + worn());
  } else {
    engine::setShown(BackDrop, false);
    if (image) image->color = {kLockedGrey, kLockedGrey, kLockedGrey, 1.0f};
  }
  showState(isOwned);
}

void Collection::update() { showState(owned()); }

void Collection::showState(bool isOwned) {
  if (Btn) Btn->interactable = isOwned;
  engine::setShown(ImgObj, isOwned);
  engine::setShown(TextObj, !isOwned);
  if (isOwned) engine::setShown(SelectedObj, worn() == ItemName);
}

void Collection::SelectItem() {
  engine::Log::info("Selecting item: " + ItemName);
  const std::string current = worn();
  engine::Log::info("Currently selected item: " + current);
  engine::PreferenceStore* prefs = scene().context().prefs;
  const bool wear = current != ItemName;
  // A slot holds one name, so choosing "Wizard" replaces "Gentleman" in a single write, and
  // choosing "Wizard" again stores "None".
  if (prefs) prefs->setString(Type, wear ? ItemName : "None");
  engine::setShown(SelectedObj, wear);
}

}  // namespace blobfall
