/*
 * Draws a tile from two sources: the items in the data folder decide whether it is owned, and the
 * preference under Type decides whether it is worn. awake sets the lasting look and then calls
 * showState, which update repeats with a fresh ownership check. SelectItem writes the preference
 * that the next showState reads.
 */
#include "meta/collection.h"

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/store/preference_store.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"

namespace blobfall {
namespace {

void show(engine::Handle<engine::SceneObject>& object, bool shown) {
  if (object) object->setActive(shown);
}

}  // namespace

bool Collection::owned() {
  const engine::DataFolder* data = scene().context().data;
  // Without a data folder the item counts as not owned, which locks the button.
  return data && items_.has(*data, ItemName);
}

std::string Collection::worn() const {
  const engine::PreferenceStore* prefs = scene().context().prefs;
  return prefs ? prefs->getString(Type) : std::string();
}

void Collection::awake() {
  const bool isOwned = owned();
  auto* image = object().getComponent<engine::Image>();
  if (isOwned) {
    show(BackDrop, true);
    if (image) image->color = {1.0f, 1.0f, 1.0f, 1.0f};
    engine::Log::info("active item type " + Type + ": " + worn());
  } else {
    show(BackDrop, false);
    if (image) image->color = {kLockedGrey, kLockedGrey, kLockedGrey, 1.0f};
  }
  showState(isOwned);
}

void Collection::update() { showState(owned()); }

void Collection::showState(bool isOwned) {
  if (Btn) Btn->interactable = isOwned;
  show(ImgObj, isOwned);
  show(TextObj, !isOwned);
  if (isOwned) show(SelectedObj, worn() == ItemName);
}

void Collection::SelectItem() {
  engine::Log::info("Selecting item: " + ItemName);
  const std::string current = worn();
  engine::Log::info("Currently selected item: " + current);
  engine::PreferenceStore* prefs = scene().context().prefs;
  // Decided from the value read before the write. With "Nerd" worn, selecting "Nerd" stores
  // "None", and selecting "VR" replaces it, so a slot holds one item at a time.
  const bool wear = current != ItemName;
  if (prefs) prefs->setString(Type, wear ? ItemName : "None");
  // Set here too, so the mark does not wait for the next update.
  show(SelectedObj, wear);
}

}  // namespace blobfall
