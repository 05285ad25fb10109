/*
 * Keeps the game frozen from the overlay's enabling until OnFinish() releases the hold and
 * deactivates the object.
 */
#include "play/power_intro_finished.h"

#include "engine/audio/audio_source.h"
#include "engine/core/scene_object.h"
#include "engine/ui/text.h"

namespace blobfall {

void PowerIntroFinished::SetText(const std::string& text) {
  if (mText) mText->setText(text);
}

void PowerIntroFinished::PlaySound() {
  if (sound) sound->play();
}

void PowerIntroFinished::onEnable() { freeze_.hold(); }

void PowerIntroFinished::OnFinish() {
  freeze_.release();
  object().setActive(false);
}

// Releases the hold of an overlay that is destroyed before OnFinish() was called.
void PowerIntroFinished::onDestroy() { freeze_.release(); }

}  // namespace blobfall
