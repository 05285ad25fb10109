#pragma once
// The SDL audio backend: a stereo float output at 44.1 kHz whose callback, on SDL's audio
// thread, mixes the voices under a mutex that every main-thread call also takes.

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/audio/audio_device.h"
#include "engine/audio/voice_mixer.h"

namespace engine {

/// Plays through the system's default output device. The device is made closed, so a
/// window can show its first frame before the sound system is touched: voices started
/// meanwhile wait and begin when `openOutput` succeeds.
class SdlAudioDevice : public AudioDevice {
 public:
  SdlAudioDevice() = default;
  ~SdlAudioDevice() override;

  /// Opens the default output. When it cannot (no sound server, no card) it logs a warning
  /// and the device plays silent from then on, keeping the books as `NullAudioDevice` does:
  /// one-shots are over at once, loops and streams sound until stopped.
  void openOutput();
  /// Whether the output is open and playing.
  bool open() const { return device_ != 0; }

  int start(AudioClipPtr clip, float volume, float pitch, bool loop, MixerGroup group) override;
  int startStream(Generator generator, MixerGroup group, float volume = 1.0f, float pitch = 1.0f) override;
  void stop(int voice) override;
  bool isPlaying(int voice) const override;
  void setVoiceVolume(int voice, float volume) override;
  void setVoicePitch(int voice, float pitch) override;
  void pause(bool paused) override;

 private:
  static void callback(void* self, std::uint8_t* stream, int bytes);
  void goSilent();

  mutable std::mutex mutex_;
  VoiceMixer voices_;
  std::uint32_t device_ = 0;
  int channels_ = 2;
  bool silent_ = false;  // the output could not be opened
  bool paused_ = false;
  std::vector<int> waitingOneShots_;  // started before the output was opened
};

}  // namespace engine
