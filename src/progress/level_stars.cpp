/*
 * Turns a level's stored star count into image colours, counting a scene without a preference
 * store as zero stars.
 */
#include "progress/level_stars.h"

#include "engine/core/scene.h"
#include "engine/store/preference_store.h"
#include "engine/ui/image.h"
#include "play/preference_keys.h"
#include "progress/best_stars.h"

namespace blobfall {

int LevelStars::best() const {
  const engine::PreferenceStore* prefs = scene().context().prefs;
  return prefs ? shownStars(prefs->getInt(keys::bestStars(levelnr))) : 0;
}

void LevelStars::show() {
  const int won = best();
  // With best() at 2, indexes 0 and 1 get `lit` and index 2 `dim`.
  for (int i = 0; i < static_cast<int>(stars.size()); ++i)
    if (stars[static_cast<std::size_t>(i)]) stars[static_cast<std::size_t>(i)]->color = i < won ? lit : dim;
}

}  // namespace blobfall
