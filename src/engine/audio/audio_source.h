#pragma once
// A sound emitter on a scene object: clip, volume, pitch, looping, and the mixer group it
// plays through ("sfx" for effects, "volume" for music).

#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"

namespace engine {

enum class MixerGroup { Music, Sfx };

class AudioSource : public Component {
 public:
  AudioClipPtr clip;
  float volume = 1.0f;
  /// Playback rate factor (1 = as recorded).
  float pitch = 1.0f;
  bool loop = false;
  MixerGroup group = MixerGroup::Sfx;

  void play();
  void stop();
  bool isPlaying() const;
  /// Plays `clip` once over whatever this source plays.
  void playOneShot(AudioClipPtr oneShot, float volumeScale = 1.0f);
  /// Times `play` was called (tests read it; the null device plays nothing).
  int playCount() const { return playCount_; }

  void onDisable() override;
  ~AudioSource() override;

 private:
  int playCount_ = 0;
  int voice_ = -1;
};

}  // namespace engine
