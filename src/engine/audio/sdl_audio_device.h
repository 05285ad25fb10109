#pragma once
// The SDL audio backend: a stereo float output at 44.1 kHz whose callback, on SDL's audio
// thread, mixes the voices under a mutex that every main-thread call also takes.

#include <cstdint>
#include <memory>
#include <mutex>

#include "engine/audio/audio_device.h"
#include "engine/audio/voice_mixer.h"

namespace engine {

/// Plays through the system's default output device.
class SdlAudioDevice : public AudioDevice {
 public:
  /// Opens the default output; when it cannot (no sound server, no card) logs a warning
  /// and returns a `NullAudioDevice` instead, so the game runs silent.
  static std::unique_ptr<AudioDevice> open();
  ~SdlAudioDevice() override;

  int start(AudioClipPtr clip, float volume, float pitch, bool loop, MixerGroup group) override;
  int startStream(Generator generator, MixerGroup group, float volume = 1.0f, float pitch = 1.0f) override;
  void stop(int voice) override;
  bool isPlaying(int voice) const override;
  void setVoiceVolume(int voice, float volume) override;
  void setVoicePitch(int voice, float pitch) override;
  void pause(bool paused) override;

 private:
  SdlAudioDevice() = default;
  static void callback(void* self, std::uint8_t* stream, int bytes);

  mutable std::mutex mutex_;
  VoiceMixer voices_;
  std::uint32_t device_ = 0;
  int channels_ = 2;
};

}  // namespace engine
