#include "meta/accessories.h"

#include <string>

#include "engine/core/scene.h"
#include "engine/store/preference_store.h"
#include "meta/cosmetics.h"

namespace blobfall {

void Accessories::update() {
  const engine::PreferenceStore* prefs = scene().context().prefs;
  std::array<std::string, kCosmeticSlots.size()> worn;
  for (std::size_t s = 0; s < worn.size(); ++s) worn[s] = prefs ? prefs->getString(kCosmeticSlots[s]) : std::string();
  for (const Cosmetic& cosmetic : kCosmetics)
    if (cosmetic.item == tryOn) worn[cosmetic.slot] = tryOn;
  const auto models = this->models();
  for (std::size_t i = 0; i < kCosmetics.size(); ++i) {
    engine::Handle<engine::SceneObject>& model = *models[i];
    if (!model) continue;
    model->setActive(worn[kCosmetics[i].slot] == kCosmetics[i].item);
  }
}

}  // namespace blobfall
