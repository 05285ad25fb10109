#pragma once
// The SDL audio backend: a stereo float output at 44.1 kHz whose callback, on SDL's audio
// thread, mixes the voices under a mutex that every main-thread call also takes. When the
// output device goes away (unplugged, switched off) the default device takes its place, and
// the voices carry on where they were.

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
  /// How long a lost output waits between attempts to open the default device, ms.
  static constexpr std::uint64_t kRetryMs = 1000;

  SdlAudioDevice() = default;
  ~SdlAudioDevice() override;

  /// Opens the default output. When it cannot (no sound server, no card) it logs a warning
  /// and the device plays silent from then on, keeping the books as `NullAudioDevice` does:
  /// one-shots are over at once, loops and streams sound until stopped.
  void openOutput();
  /// Whether the output is open and playing.
  bool open() const { return device_ != 0; }
  /// SDL's id of the open output (0: none).
  std::uint32_t outputId() const { return device_; }

  /// SDL reported output `device` removed. When it is this device's output, the default
  /// device is opened in its place at once; when none opens, the device plays silent with
  /// one warning and `keepOutput` tries again.
  void outputRemoved(std::uint32_t device);
  /// SDL reported an output device added: a lost output tries again at once.
  void outputAdded();
  /// Once a frame: a lost output tries the default device again every `kRetryMs`.
  void keepOutput();

  int start(AudioClipPtr clip, float volume, float pitch, bool loop, MixerGroup group) override;
  int startStream(Generator generator, MixerGroup group, float volume = 1.0f, float pitch = 1.0f) override;
  void stop(int voice) override;
  bool isPlaying(int voice) const override;
  void setVoiceVolume(int voice, float volume) override;
  void setVoicePitch(int voice, float pitch) override;
  void pause(bool paused) override;

 private:
  static void callback(void* self, std::uint8_t* stream, int bytes);
  /// Opens the default device and starts it unless paused; false (and SDL's error) when none opens.
  bool openDefault();
  void reopen();
  void goSilent();

  mutable std::mutex mutex_;
  VoiceMixer voices_;
  std::uint32_t device_ = 0;
  int channels_ = 2;
  bool silent_ = false;  // no output could be opened
  bool paused_ = false;
  bool opened_ = false;         // an output was opened once: the subsystem is ours to quit
  bool lost_ = false;           // the output went away and none has taken its place yet
  bool warnedLost_ = false;     // the one warning of a lost output was given
  std::uint64_t retryAt_ = 0;   // SDL ticks of the next attempt while lost
  std::vector<int> waitingOneShots_;  // started before the output was opened
};

}  // namespace engine
