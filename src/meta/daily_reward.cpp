/*
 * Pays a random amount inside a stored transaction, then notes it in the ledger and shows it.
 */
#include "meta/daily_reward.h"

#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/store/preference_store.h"
#include "engine/ui/text.h"
#include "meta/coin_ledger.h"
#include "meta/coin_total.h"
#include "meta/format_number.h"
#include "play/preference_keys.h"

namespace blobfall {

int DailyReward::ClaimDaily() {
  engine::PreferenceStore* prefs = scene().context().prefs;
  if (prefs && !coinsCanChange(*prefs, "The daily reward's claim")) return 0;
  // The upper bound is exclusive, so the + 1 lets kMost itself be drawn.
  const int amount = engine::Random::range(kLeast, kMost + 1);
  if (prefs) {
    const bool saved = prefs->transaction([&] {
      addToCoinTotal(*prefs, amount);
      prefs->setInt(keys::kDailyClaimed, amount);
    });
    // Leaves before the ledger and the window, which must not report coins the store did not keep.
    if (!saved) return 0;
    noteCoins(scene(), CoinSource::Daily, amount);
  }
  if (mText) mText->setText(FormatNumber(amount, playerLocale()));
  if (rewardWindow) rewardWindow->setActive(true);
  return amount;
}

}  // namespace blobfall
