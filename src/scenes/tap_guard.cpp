/*
 * Blocks the button in onEnable() and lets update() add up frame times until the wait is over;
 * with 0.25 s frames and 0.8 s to wait, the fourth frame frees it.
 */
#include "scenes/tap_guard.h"

#include "engine/core/time.h"
#include "engine/ui/button.h"

namespace blobfall {

void TapGuard::onEnable() {
  shownFor_ = 0.0f;
  waiting_ = true;
  if (button) button->interactable = false;
}

void TapGuard::update() {
  if (!waiting_) return;
  shownFor_ += engine::Time::unscaledDeltaTime();
  if (shownFor_ < seconds) return;
  waiting_ = false;
  if (button) button->interactable = true;
}

}  // namespace blobfall
