#include "engine/store/stored_counter.h"

#include <algorithm>
#include <limits>

#include "engine/store/preference_store.h"

namespace engine {

int saturatingAdd(int value, long long amount) {
  constexpr long long kLow = std::numeric_limits<int>::min();
  constexpr long long kHigh = std::numeric_limits<int>::max();
  // Any amount past twice the range lands on the same end, and the sum cannot overflow.
  return static_cast<int>(std::clamp(value + std::clamp(amount, 2 * kLow, 2 * kHigh), kLow, kHigh));
}

int addToCounter(PreferenceStore& prefs, std::string_view key, long long amount) {
  const int sum = saturatingAdd(prefs.getInt(key), amount);
  prefs.setInt(key, sum);
  return sum;
}

}  // namespace engine
