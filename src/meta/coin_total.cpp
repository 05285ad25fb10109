/*
 * Changes the coin total through a stored counter and tells whether coins may move at present.
 */
#include "meta/coin_total.h"

#include <string>

#include "engine/core/log.h"
#include "engine/store/preference_store.h"
#include "engine/store/stored_counter.h"
#include "play/preference_keys.h"

namespace blobfall {

int addToCoinTotal(engine::PreferenceStore& prefs, long long amount) { return engine::addToCounter(prefs, keys::kCoinTotal, amount); }

bool coinsMayChange(const engine::PreferenceStore& prefs) { return prefs.isPersistent() && !prefs.hasPendingWrites(); }

bool coinsCanChange(const engine::PreferenceStore& prefs, std::string_view what) {
  if (coinsMayChange(prefs)) return true;
  // Both conditions must hold, so a persistent store can only have failed on its pending writes;
  // that refusal ends once they are saved.
  engine::Log::warning(std::string(what) + (prefs.isPersistent()
                                                ? " is refused until the progress waiting to be saved is saved"
                                                : " is refused: progress cannot be saved in this run"));
  return false;
}

}  // namespace blobfall
