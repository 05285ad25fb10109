#pragma once
// A sound emitter on a scene object: clip, volume, pitch, looping, and the mixer group it
// plays through ("sfx" for effects, "volume" for music).

#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_stream.h"
#include "engine/core/component.h"

namespace engine {

class AudioDevice;

/// Plays through the scene's audio device (`SceneContext::audio`); without one it stays
/// silent but still counts its plays. Changes of `volume` and `pitch` reach a playing sound
/// at the end of the frame. Disabling or destroying the source stops its sounds.
class AudioSource : public Component {
 public:
  /// The sound `play` starts (shared with the device while it plays).
  AudioClipPtr clip;
  /// When set, `play` streams this from its start instead of playing `clip` (generated
  /// music); a stream plays through one source at a time and always loops.
  AudioStreamPtr stream;
  /// Linear level, 1 = as recorded.
  float volume = 1.0f;
  /// Playback rate factor (1 = as recorded).
  float pitch = 1.0f;
  /// Starts the clip over at its end until stopped.
  bool loop = false;
  /// The mixer group it plays through.
  MixerGroup group = MixerGroup::Sfx;

  /// Starts `stream` or `clip` from the beginning, stopping what `play` started before.
  void play();
  /// Stops the played sound and every one-shot of this source.
  void stop();
  /// Whether the sound started by `play` is still sounding (one-shots aside).
  bool isPlaying() const;
  /// Plays `clip` once over whatever this source plays.
  void playOneShot(AudioClipPtr oneShot, float volumeScale = 1.0f);
  /// Times `play` was called (tests read it; the null device plays nothing).
  int playCount() const { return playCount_; }

  void lateUpdate() override;
  void onDisable() override;
  ~AudioSource() override;

 private:
  AudioDevice* device() const;
  int playCount_ = 0;
  int voice_ = -1;
  std::vector<int> oneShots_;
  float appliedVolume_ = 1.0f;
  float appliedPitch_ = 1.0f;
};

}  // namespace engine
