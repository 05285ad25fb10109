#pragma once
// A purchase of a cosmetic, all or nothing across a kill at any moment. The coins live in the
// preference store and the owned items in the items file, two stores that cannot change
// together, so the purchase leaves a note between them: the coins are taken and the item
// noted as pending in one transaction, the items file is written, and the note is cleared.
// At start a pending note whose item is not recorded is finished. An item already owned is
// never paid for again.

#include <string>

namespace engine {
class PreferenceStore;
}

namespace blobfall {

class SaveSystem;

enum class PurchaseOutcome {
  Bought,
  AlreadyOwned,
  NotEnoughCoins,
  /// A store refused a write; no coins were taken.
  Failed,
  /// Progress cannot be saved now (see coinsCanChange); nothing was tried.
  Refused,
};

class ItemPurchase {
 public:
  ItemPurchase(engine::PreferenceStore& prefs, const SaveSystem& saves) : prefs_(prefs), saves_(saves) {}

  /// Pays `price` coins from "TotalScore" and records `item` as owned; a total equal to the
  /// price is enough.
  PurchaseOutcome buy(const std::string& item, int price);
  /// Completes a purchase that a kill cut short: records the pending item if it is not yet,
  /// or gives its coins back when it cannot be recorded.
  void finishPending();

 private:
  /// Records the pending item, refunding it when that fails; true when it is owned.
  bool recordPending(const std::string& item, int price);

  engine::PreferenceStore& prefs_;
  const SaveSystem& saves_;
};

}  // namespace blobfall
