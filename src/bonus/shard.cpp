/*
 * A tap spends a glurbo and triggers the break; the later steps, paying the prize and swapping in
 * the claim window, wait for the animation's events. The glurbo count lives in the creator, while
 * each shard holds its own prize and whether it took the last glurbo.
 */
#include "bonus/shard.h"

#include <string>

#include "bonus/glurbo_creator.h"
#include "bonus/prize_counter.h"
#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "engine/ui/text.h"

namespace blobfall {
void Shard::start() {
  rewardAmount_ = glurboCreator ? glurboCreator->random().range(0, kMaxPrize + 1)
                                : engine::Random::range(0, kMaxPrize + 1);
}

void Shard::Explode() {
  const int glurbos = glurboCreator ? glurboCreator->GetGlurbos() : 0;
  if (glurbos < 1) return;
  // Decided before the removal and kept, because `DisableShards` runs later, from the animation.
  if (glurbos == 1) isLast_ = true;
  // Needs no null check: without a creator the count is 0 and the method has already returned.
  glurboCreator->RemoveGlurbos(1);
  if (glurbosText) glurbosText->setText(std::to_string(glurboCreator->GetGlurbos()));
  if (explodeSound) explodeSound->play();
  if (ownAnimator) ownAnimator->setTrigger(explodeHash_);
  engine::setShown(exploFX, true);
  engine::setShown(mist, false);
  engine::Log::info("bonus game: " + object().name() + " broken, " + std::to_string(glurboCreator->GetGlurbos()) +
                    " glurbos left");
}

void Shard::ShowText() {
  // Adds the prize on every call, so the event must fire once per break.
  if (moneyPool) moneyPool->AddMoney(rewardAmount_);
  if (prizeText) {
    prizeText->setText(std::to_string(rewardAmount_));
    prizeText->object().setActive(true);
  }
}

void Shard::DisableShards() {
  if (!isLast_) return;
  engine::setShown(parentShardObj, false);
  engine::setShown(prePlayTextObj, false);
  engine::setShown(prePlayTextSubObj, false);
  engine::setShown(claimPrizeWindow, true);
  engine::setShown(postTextObj, true);
}

}  // namespace blobfall
