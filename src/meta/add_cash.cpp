/*
 * Pays coins into the preference store and then writes level records to the data folder; either
 * part is skipped when its store is absent.
 */
#include "meta/add_cash.h"

#include "engine/core/scene.h"
#include "engine/store/preference_store.h"
#include "meta/coin_total.h"
#include "progress/save_system.h"

namespace blobfall {

void AddCash::addCash(int cash) {
  const engine::SceneContext& context = scene().context();
  if (engine::PreferenceStore* prefs = context.prefs) addToCoinTotal(*prefs, cash);
  if (!context.data) return;
  const SaveSystem save(*context.data);
  for (int level = 1; level <= kLastLevel; ++level) save.SetLevel(level, true);
}

}  // namespace blobfall
