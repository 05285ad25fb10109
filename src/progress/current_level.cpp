/*
 * Writes the stored level number to the label once, at creation, so later changes do not show;
 * without a store it reads 0.
 */
#include "progress/current_level.h"

#include <string>

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/store/preference_store.h"
#include "engine/ui/text.h"
#include "play/preference_keys.h"

namespace blobfall {

void CurrentLevel::awake() {
  const engine::PreferenceStore* prefs = scene().context().prefs;
  if (auto* label = object().getComponent<engine::Text>())
    label->setText(std::to_string(prefs ? prefs->getInt(keys::kCurrentLevel) : 0));
}

}  // namespace blobfall
