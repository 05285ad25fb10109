#pragma once
// The silent device of headless runs and tests: it keeps the books of a device without
// making a sound. A one-shot is over as soon as it starts; looping voices and streams play
// until stopped, so "is the music on" still has an answer.

#include <set>

#include "engine/audio/audio_device.h"

namespace engine {

/// Plays nothing; tracks which looping voices and streams would be sounding.
class NullAudioDevice : public AudioDevice {
 public:
  int start(AudioClipPtr clip, float volume, float pitch, bool loop, MixerGroup group) override;
  int startStream(Generator generator, MixerGroup group, float volume = 1.0f, float pitch = 1.0f) override;
  void stop(int voice) override;
  bool isPlaying(int voice) const override;
  void setVoiceVolume(int /*voice*/, float /*volume*/) override {}
  void setVoicePitch(int /*voice*/, float /*pitch*/) override {}
  void pause(bool paused) override { paused_ = paused; }

  /// Whether output is held by `pause`.
  bool paused() const { return paused_; }
  /// Voices started since construction, one-shots and streams included.
  int startCount() const { return nextId_ - 1; }

 private:
  int nextId_ = 1;
  std::set<int> sounding_;
  bool paused_ = false;
};

}  // namespace engine
