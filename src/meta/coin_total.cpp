/*
 * Changes the stored coin total in one read, add and write.
 */
#include "meta/coin_total.h"

#include <algorithm>
#include <limits>

#include "engine/store/preference_store.h"

namespace blobfall {

int addToCoinTotal(engine::PreferenceStore& prefs, long long amount) {
  constexpr long long kLow = std::numeric_limits<int>::min();
  constexpr long long kHigh = std::numeric_limits<int>::max();
  // The inner clamp keeps the 64-bit sum from overflowing; twice the int range still spans from
  // one end to the other. The outer one holds the total: 2147483000 + 1000 gives 2147483647.
  const long long sum = std::clamp(prefs.getInt("TotalScore") + std::clamp(amount, 2 * kLow, 2 * kHigh), kLow, kHigh);
  const int total = static_cast<int>(sum);
  prefs.setInt("TotalScore", total);
  return total;
}

}  // namespace blobfall
