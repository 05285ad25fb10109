#include "meta/accessories.h"

#include <algorithm>
#include <array>
#include <string>

#include "engine/core/scene.h"
#include "engine/store/preference_store.h"

namespace blobfall {

void Accessories::update() {
  const engine::PreferenceStore* prefs = scene().context().prefs;
  std::array<std::string, kCosmeticSlots.size()> worn;
  for (std::size_t s = 0; s < worn.size(); ++s) worn[s] = prefs ? prefs->getString(kCosmeticSlots[s]) : std::string();
  if (const Cosmetic* tried = findCosmetic(catalogue, tryOn)) worn[tried->slot] = tryOn;
  // A model without its row (or a row without its model) shows nothing.
  for (std::size_t i = 0; i < std::min(models.size(), catalogue.size()); ++i)
    if (models[i]) models[i]->setActive(worn[catalogue[i].slot] == catalogue[i].item);
}

}  // namespace blobfall
