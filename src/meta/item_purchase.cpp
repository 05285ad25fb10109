/*
 * Takes the coins and notes the item in one transaction, then writes the items file and clears the
 * note in another. `buy` and `finishPending` both end in `recordPending`, so a resumed purchase is
 * settled by the same rule as a fresh one.
 */
#include "meta/item_purchase.h"

#include "engine/core/log.h"
#include "engine/store/preference_store.h"
#include "meta/coin_total.h"
#include "play/preference_keys.h"
#include "progress/save_system.h"

namespace blobfall {

PurchaseOutcome ItemPurchase::buy(const std::string& item, int price) {
  if (!coinsCanChange(prefs_, "The purchase of " + item)) return PurchaseOutcome::Refused;
  // There is room for one note only, so an older purchase is settled before this one can overwrite
  // it.
  finishPending();
  if (saves_.CheckItem(item)) {
    engine::Log::info("Item has already been purchased!");
    return PurchaseOutcome::AlreadyOwned;
  }
  // Tells a total that is too small, where the transaction body returns without writing, from a
  // transaction that did not commit.
  bool paid = false;
  const bool committed = prefs_.transaction([&] {
    if (prefs_.getInt(keys::kCoinTotal) < price) return;
    addToCoinTotal(prefs_, -static_cast<long long>(price));
    prefs_.setString(keys::kPendingPurchase, item);
    prefs_.setInt(keys::kPendingPurchasePrice, price);
    paid = true;
  });
  if (!committed) return PurchaseOutcome::Failed;
  if (!paid) return PurchaseOutcome::NotEnoughCoins;
  return recordPending(item, price) ? PurchaseOutcome::Bought : PurchaseOutcome::Failed;
}

void ItemPurchase::finishPending() {
  const std::string item = prefs_.getString(keys::kPendingPurchase);
  if (item.empty()) return;
  engine::Log::info("Finishing the purchase of " + item + " that was cut short");
  recordPending(item, prefs_.getInt(keys::kPendingPurchasePrice));
}

bool ItemPurchase::recordPending(const std::string& item, int price) {
  // A write reported as failed may still have landed (the folder's flush after the rename).
  const bool owned = saves_.BuyItem(item) || saves_.CheckItem(item);
  // Refund and clearing commit together, so a note cannot be refunded twice.
  prefs_.transaction([&] {
    // An item that could not be recorded is not paid for.
    if (!owned) addToCoinTotal(prefs_, price);
    prefs_.deleteKey(keys::kPendingPurchase);
    prefs_.deleteKey(keys::kPendingPurchasePrice);
  });
  if (!owned) engine::Log::warning("The purchase of " + item + " was not recorded; its coins are back");
  return owned;
}

}  // namespace blobfall
