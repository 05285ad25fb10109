#pragma once
// Counters kept as integers in the preference store (coins, wins, deliveries of a colour). A
// value read back may be anything a store holds, up to the limits of an int, so every change
// is held to that range instead of overflowing.

#include <string_view>

namespace engine {

class PreferenceStore;

/// `value` + `amount`, held to the range of an int.
int saturatingAdd(int value, long long amount);

/// Adds `amount` to the integer under `key` (absent: 0), held to the range of an int, stores
/// the sum and returns it.
int addToCounter(PreferenceStore& prefs, std::string_view key, long long amount);

}  // namespace engine
