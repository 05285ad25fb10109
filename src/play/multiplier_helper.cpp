/*
 * Gives an animation three calls, two for sounds and one that deactivates parentObj; an empty
 * handle skips its call.
 */
#include "play/multiplier_helper.h"

#include "engine/audio/audio_source.h"
#include "engine/core/scene_object.h"

namespace blobfall {

void MultiplierHelper::PlayStartSound() {
  if (startSound) startSound->play();
}

void MultiplierHelper::PlayEndSound() {
  if (endSound) endSound->play();
}

void MultiplierHelper::EndAnimation() {
  if (parentObj) parentObj->setActive(false);
}

}  // namespace blobfall
