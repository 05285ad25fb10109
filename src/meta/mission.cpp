/*
 * Shows a mission's progress and pays its reward. `awake` sets the button, banner and count from
 * the preference store; `ClaimReward` judges by that count and, with a store present, saves flag
 * and coins before it updates the screen.
 */
#include "meta/mission.h"

#include <algorithm>

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/store/preference_store.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "meta/coin_ledger.h"
#include "meta/coin_total.h"
#include "meta/reward_window.h"
#include "play/preference_keys.h"

namespace blobfall {

void Mission::awake() {
  btn = object().getComponent<engine::Button>();
  const engine::PreferenceStore* prefs = scene().context().prefs;
  const bool claimed = prefs && prefs->getInt(MissionName) == 1;
  if (btn) btn->interactable = !claimed;
  if (Banner) Banner->setActive(claimed);
  const char* key = keys::delivered(Type);
  if (!key) return;
  AmountCollected = prefs ? prefs->getInt(key) : 0;
  // Only the display is capped: 180 deliveries of 150 read "150/150", and `AmountCollected` stays
  // 180.
  if (NumberText)
    NumberText->setText(std::to_string(std::min(AmountCollected, Requirement)) + "/" + std::to_string(Requirement));
}

void Mission::ClaimReward() {
  if (AmountCollected < Requirement) {
    if (MissionIncompleteWindow) MissionIncompleteWindow->setActive(true);
    return;
  }
  if (engine::PreferenceStore* prefs = scene().context().prefs) {
    // The mission stays open to claim when its reward cannot be saved.
    if (!coinsCanChange(*prefs, "The claim of " + MissionName)) return;
    // Widened before multiplying; a requirement of 25 pays 10 * 25 = 250 coins.
    const long long coins = static_cast<long long>(kCoinsPerBlob) * Requirement;
    const bool saved = prefs->transaction([&] {
      prefs->setInt(MissionName, 1);
      addToCoinTotal(*prefs, coins);
    });
    if (!saved) return;
    // Reached only after the commit, so coins that were not saved are not noted.
    noteCoins(scene(), CoinSource::Missions, coins);
  }
  if (btn) btn->interactable = false;
  if (Banner) Banner->setActive(true);
  if (RewardShow) RewardShow->Open();
}

}  // namespace blobfall
