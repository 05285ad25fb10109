/*
 * Copies the display's counting state to the button each frame and, on a claim, hands the amount
 * shown to the ad manager.
 */
#include "bonus/claim_prize.h"

#include <string>

#include "bonus/prize_counter.h"
#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "progress/level_end_ads.h"

namespace blobfall {

void ClaimPrize::update() {
  if (claimButton) claimButton->interactable = !moneyPool || !moneyPool->counting();
}

// Does not test `counting()` itself: only the button holds back an early claim.
void ClaimPrize::Claim() {
  const int money = moneyPool ? moneyPool->GetMoney() : 0;
  if (!adManager) {
    engine::Log::warning("bonus game: no ad manager, so the prize of " + std::to_string(money) + " cannot be claimed");
    return;
  }
  engine::Log::info("bonus game: claiming " + std::to_string(money));
  adManager->startBonusGameAd(money);
}

}  // namespace blobfall
