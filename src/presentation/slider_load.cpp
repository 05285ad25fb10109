#include "presentation/slider_load.h"

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/store/preference_store.h"
#include "engine/ui/slider.h"
#include "play/preference_keys.h"
#include "presentation/settings_menu.h"

namespace blobfall {

void SliderLoad::awake() {
  if (isVolume && isSFX) {
    engine::Log::info("Both isVolume and isSFX can't be set!");
    return;
  }
  const engine::PreferenceStore* prefs = scene().context().prefs;
  if (!slider || !prefs) return;
  // The mixer already holds this level; the slider only shows it.
  slider->setValueWithoutNotify(prefs->getFloat(isVolume ? keys::kMusicVolume : keys::kEffectsVolume));
}

}  // namespace blobfall
