/*
 * Toggles one slot preference between this object's name and "None", so renaming the object
 * changes which item it stands for.
 */
#include "meta/collection_selection.h"

#include "engine/core/scene.h"
#include "engine/store/preference_store.h"

namespace blobfall {

bool CollectionSelection::worn() const {
  const engine::PreferenceStore* prefs = scene().context().prefs;
  return prefs && prefs->getString(Type) == object().name();
}

void CollectionSelection::update() {
  if (OwnedBanner) OwnedBanner->setActive(worn());
}

void CollectionSelection::SelectItem() {
  // Read before the write, since worn() gives the opposite answer afterwards.
  const bool wear = !worn();
  if (engine::PreferenceStore* prefs = scene().context().prefs) prefs->setString(Type, wear ? object().name() : "None");
  if (OwnedBanner) OwnedBanner->setActive(wear);
}

}  // namespace blobfall
