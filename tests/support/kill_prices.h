#pragma once
// The price the purchase writer pays for "item-N", shared with the kill test that checks
// the coins against the items on disk.

namespace testing_support {

inline int killTestPrice(int item) { return 1 + item % 9; }

/// The coins the purchase runs start from; enough for every purchase the test makes.
inline constexpr int kKillTestCoins = 1'000'000;

}  // namespace testing_support
