/*
 * Ties a freeze of the game to the window object being shown, from `Open` until it is hidden.
 */
#include "meta/reward_window.h"

#include "engine/core/scene_object.h"

namespace blobfall {

void RewardWindow::Open() {
  freeze_.hold();
  object().setActive(true);
}

void RewardWindow::DestroySelf() {
  freeze_.release();
  object().setActive(false);
}

void RewardWindow::onDisable() { freeze_.release(); }

}  // namespace blobfall
