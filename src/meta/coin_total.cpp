#include "meta/coin_total.h"

#include <algorithm>
#include <limits>
#include <string>

#include "engine/core/log.h"
#include "engine/store/preference_store.h"

namespace blobfall {

int addToCoinTotal(engine::PreferenceStore& prefs, long long amount) {
  constexpr long long kLow = std::numeric_limits<int>::min();
  constexpr long long kHigh = std::numeric_limits<int>::max();
  const long long sum = std::clamp(prefs.getInt("TotalScore") + std::clamp(amount, 2 * kLow, 2 * kHigh), kLow, kHigh);
  const int total = static_cast<int>(sum);
  prefs.setInt("TotalScore", total);
  return total;
}

bool coinsMayChange(const engine::PreferenceStore& prefs) { return prefs.isPersistent() && !prefs.hasPendingWrites(); }

bool coinsCanChange(const engine::PreferenceStore& prefs, std::string_view what) {
  if (coinsMayChange(prefs)) return true;
  engine::Log::warning(std::string(what) + (prefs.isPersistent()
                                                ? " is refused until the progress waiting to be saved is saved"
                                                : " is refused: progress cannot be saved in this run"));
  return false;
}

}  // namespace blobfall
