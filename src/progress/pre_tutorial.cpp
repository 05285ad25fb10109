/*
 * Reads two counters once, on waking, and switches the overlay on while either is zero.
 */
#include "progress/pre_tutorial.h"

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/store/preference_store.h"
#include "play/preference_keys.h"
#include "progress/tutorial.h"

namespace blobfall {

void PreTutorial::awake() {
  const engine::PreferenceStore* prefs = scene().context().prefs;
  // A scene without a preference store counts as a new player.
  const int completed = prefs ? prefs->getInt(keys::kTutorial) : 0;
  const int wins = prefs ? prefs->getInt(keys::kWins) : 0;
  if ((completed == 0 || wins == 0) && Tutorial) Tutorial->setActive(true);
}

}  // namespace blobfall
