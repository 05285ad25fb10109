#include "meta/add_cash.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "engine/core/scene.h"
#include "engine/store/preference_store.h"
#include "progress/save_system.h"

namespace blobfall {

void AddCash::addCash(int cash) {
  const engine::SceneContext& context = scene().context();
  if (engine::PreferenceStore* prefs = context.prefs) {
    // The total is a 32-bit integer; it stops at its ends rather than wrapping round.
    const std::int64_t total = std::int64_t{prefs->getInt("TotalScore")} + cash;
    prefs->setInt("TotalScore", static_cast<int>(std::clamp<std::int64_t>(
                                    total, std::numeric_limits<int>::min(), std::numeric_limits<int>::max())));
  }
  if (!context.data) return;
  const SaveSystem save(*context.data);
  for (int level = 1; level <= kLastLevel; ++level) save.SetLevel(level, true);
}

}  // namespace blobfall
