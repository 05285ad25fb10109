/*
 * Runs one ad from Open to a single closing report. Open starts the count, update() runs it down
 * and swaps the skip control for the close control, and both controls end in finish. The open_
 * flag guards the end, so whichever of finish and onDestroy comes first is the one that reports.
 */
#include "services/ad_card.h"

#include <cmath>
#include <utility>

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/ui/text.h"

namespace blobfall {

void AdCard::Open(engine::AdShow shown) {
  shown_ = std::move(shown);
  secondsLeft_ = shown_.seconds;
  open_ = true;
  freeze_.hold();
  if (closeControl) closeControl->setActive(false);
  if (skipControl) skipControl->setActive(shown_.kind == engine::AdKind::RewardedVideo);
  showCount();
  scene().sendApplicationPause(true);
}

void AdCard::update() {
  if (!open_ || secondsLeft_ <= 0.0f) return;
  secondsLeft_ -= engine::Time::unscaledDeltaTime();
  showCount();
  if (secondsLeft_ > 0.0f) return;
  if (closeControl) closeControl->setActive(true);
  if (skipControl) skipControl->setActive(false);
}

void AdCard::showCount() {
  if (!countdown) return;
  const bool rewarded = shown_.kind == engine::AdKind::RewardedVideo;
  if (secondsLeft_ <= 0.0f) {
    countdown->setText(rewarded ? "Reward earned!" : "Thanks for watching");
    return;
  }
  // Rounds up, so 4.2 s left reads 5 and the last fraction of a second still reads 1, not 0.
  const int seconds = static_cast<int>(std::ceil(secondsLeft_));
  countdown->setText((rewarded ? "Reward in " : "Closes in ") + std::to_string(seconds));
}

void AdCard::Close() { finish(secondsLeft_ <= 0.0f); }

void AdCard::Skip() { finish(false); }

void AdCard::finish(bool watchedToEnd) {
  if (!open_) return;
  // Cleared before the calls below, so if one of them leads back here or to onDestroy, the ad is
  // not closed twice.
  open_ = false;
  freeze_.release();
  if (shown_.close) shown_.close(watchedToEnd);
  scene().sendApplicationPause(false);
  scene().destroy(object());
}

void AdCard::onDestroy() {
  if (!open_) return;
  open_ = false;
  if (shown_.close) shown_.close(false);
}

}  // namespace blobfall
