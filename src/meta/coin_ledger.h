#pragma once
// Where a run's coins came from: the run keeps one ledger, and a `CoinBook` on each of its
// scenes lets whatever credits or spends coins there note it by source. A scene without a
// book (the player's own runs, tests) notes nothing; the coins themselves are unaffected.

#include <array>
#include <string_view>

#include "engine/core/component.h"

namespace engine {
class Scene;
}

namespace blobfall {

enum class CoinSource { Missions, Daily, QuickCash, Bonus, Purchases };

/// Names of the sources as the run summary prints them, in the order of `CoinSource`.
inline constexpr std::array<std::string_view, 5> kCoinSourceNames = {"missions", "daily", "quick_cash", "bonus",
                                                                     "purchases"};

struct CoinLedger {
  /// Coins by source; purchases count what was paid, as a positive number.
  std::array<long long, kCoinSourceNames.size()> coins{};
};

class CoinBook : public engine::Component {
 public:
  /// Borrowed; outlives the scene.
  CoinLedger* ledger = nullptr;
};

/// Notes `amount` coins from `source` in the scene's book, if it has one.
void noteCoins(engine::Scene& scene, CoinSource source, long long amount);

}  // namespace blobfall
