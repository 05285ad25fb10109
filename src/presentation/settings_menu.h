#pragma once
// The settings screen: the music and effects levels drive the audio mixer's "volume" and
// "sfx" parameters (decibels) and are stored as set; a fresh install starts at level 1; the
// whole store can be cleared for testing. Lives in the menu scene whether the screen is open
// or not, so its start-up work always runs.

#include "engine/core/component.h"

namespace engine {
class AudioMixer;
}

namespace blobfall {

class SettingsMenu : public engine::Component {
 public:
  /// The mixer whose "volume" and "sfx" the sliders drive (null: silent game).
  engine::AudioMixer* audioMixer = nullptr;
  /// Clears the whole store every time the component is created (test builds only).
  bool shouldResetPrefs = false;

  /// Music level from its slider: to the mixer, then to the store.
  void SetVolume(float volume);
  /// Effects level from its slider: to the mixer, then to the store.
  void SetSFX(float volume);
  /// Deletes every stored key, then starts again at level 1.
  void DebugResetPrefs();

  void awake() override;

 private:
  void setLevel(const char* name, float level);
};


}  // namespace blobfall
