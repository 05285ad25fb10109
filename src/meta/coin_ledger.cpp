/*
 * Adds an amount to its source's slot in each scene book that has a ledger attached.
 */
#include "meta/coin_ledger.h"

#include "engine/core/scene.h"

namespace blobfall {

void noteCoins(engine::Scene& scene, CoinSource source, long long amount) {
  for (CoinBook* book : scene.findAll<CoinBook>())
    if (book->ledger) book->ledger->coins[static_cast<std::size_t>(source)] += amount;
}

}  // namespace blobfall
