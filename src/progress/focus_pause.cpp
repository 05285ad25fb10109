/*
 * Stops the game behind an overlay, with the held freeze doubling as the shown flag.
 */
#include "progress/focus_pause.h"

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "progress/pause_menu.h"

namespace blobfall {

void FocusPause::FocusLost() {
  // Without an overlay the game is not frozen, as there would be no control to call GoOn.
  if (shown() || !overlay) return;
  if (pauseMenu && (pauseMenu->paused() || !pauseMenu->pauseButton || !pauseMenu->pauseButton->activeInHierarchy()))
    return;
  freeze_.hold();
  overlay->setActive(true);
  engine::Log::info("focus lost: paused until the player taps");
}

void FocusPause::GoOn() {
  freeze_.release();
  if (overlay) overlay->setActive(false);
}

void FocusPause::onDestroy() { freeze_.release(); }

}  // namespace blobfall
