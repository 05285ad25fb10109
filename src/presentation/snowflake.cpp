/*
 * Starts the AudioSource found on the component's own object; without one, PlaySound does nothing.
 */
#include "presentation/snowflake.h"

#include "engine/audio/audio_source.h"
#include "engine/core/scene_object.h"

namespace blobfall {

void Snowflake::PlaySound() {
  if (auto* source = object().getComponent<engine::AudioSource>()) source->play();
}

}  // namespace blobfall
