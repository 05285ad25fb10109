/*
 * Deactivates the linked screen rather than destroying it; an unset link does nothing.
 */
#include "meta/daily_reward_done.h"

#include "engine/core/scene_object.h"

namespace blobfall {

void DailyRewardDone::DestroySelf() {
  if (mainParent) mainParent->setActive(false);
}

}  // namespace blobfall
