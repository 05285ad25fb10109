/*
 * Turns a purchase or a gift into what the player sees and hears. Both paths stop at an empty item
 * name. A purchase leaves payment and record to ItemPurchase and acts on the outcome it returns,
 * while a gift writes the items file itself and then the preferences. Awakening and a purchase
 * share markOwned, so the button and banner follow the items file.
 */
#include "meta/buy_item.h"

#include <algorithm>

#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/store/preference_store.h"
#include "engine/ui/button.h"
#include "meta/coin_ledger.h"
#include "meta/cosmetics.h"
#include "meta/item_purchase.h"
#include "play/preference_keys.h"
#include "progress/save_system.h"

namespace blobfall {

void BuyItem::awake() {
  if (!BannerNeeded) return;
  if (const engine::DataFolder* data = scene().context().data) markOwned(SaveSystem(*data));
}

bool BuyItem::announceAttempt() const {
  engine::Log::info("Attempt to purchase item: " + Item);
  if (!Item.empty()) return true;
  engine::Log::info("Item has not been set!");
  return false;
}

void BuyItem::markOwned(const SaveSystem& saves) {
  if (saves.CheckItem(Item)) {
    // The button is only ever disabled here; nothing in this class enables it again.
    if (auto* button = object().getComponent<engine::Button>()) button->interactable = false;
    if (Banner) Banner->setActive(true);
  } else if (Banner) {
    Banner->setActive(false);
  }
}

void BuyItem::Purchase() {
  if (!announceAttempt()) return;
  engine::PreferenceStore* prefs = scene().context().prefs;
  const engine::DataFolder* data = scene().context().data;
  if (!prefs || !data) return;  // without a store there is nothing to pay with or keep
  const SaveSystem saves(*data);
  const PurchaseOutcome outcome = ItemPurchase(*prefs, saves).buy(Item, Price);
  if (outcome == PurchaseOutcome::NotEnoughCoins) {
    if (NotEnoughFundsWindow) NotEnoughFundsWindow->setActive(true);
    return;
  }
  if (outcome == PurchaseOutcome::Failed || outcome == PurchaseOutcome::Refused) return;
  // Runs for every outcome not returned above, so an item already owned still locks its button.
  // Ledger and sound wait for Bought, since only then were coins paid.
  markOwned(saves);
  if (outcome != PurchaseOutcome::Bought) return;
  noteCoins(scene(), CoinSource::Purchases, Price);
  if (auto* sound = object().getComponent<engine::AudioSource>()) sound->play();
  engine::Log::info("Successfully purchased: " + Item);
}

void BuyItem::RewardItem(const std::string& type) {
  if (!announceAttempt()) return;
  engine::PreferenceStore* prefs = scene().context().prefs;
  // A gift the items file did not take is neither worn nor marked given, so it comes again.
  if (const engine::DataFolder* data = scene().context().data; data && !SaveSystem(*data).BuyItem(Item)) return;
  if (prefs) prefs->setInt(keys::kRewardGlasses, 1);
  // `type` becomes the preference key itself, so only a slot key passes: "Hat" with the item
  // "Wizard" stores Hat = Wizard.
  if (prefs && std::ranges::find(kCosmeticSlots, type) != kCosmeticSlots.end()) prefs->setString(type, Item);
}

}  // namespace blobfall
