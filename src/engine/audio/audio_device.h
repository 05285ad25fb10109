#pragma once
// The audio device: voices that play clips or streams through the mixer's groups. One
// interface, two backends: SDL's audio device, and a null device for headless runs and tests.

#include <functional>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"

namespace engine {

/// Plays voices. Every call is made on the main thread; a backend that mixes on an audio
/// thread does its own locking. Voice ids are ≥ 1; 0 means nothing was started.
class AudioDevice {
 public:
  /// Fills `out` with `frames` mono samples; runs on the audio thread.
  using Generator = std::function<void(float* out, int frames)>;

  AudioDevice() = default;
  virtual ~AudioDevice() = default;
  AudioDevice(const AudioDevice&) = delete;
  AudioDevice& operator=(const AudioDevice&) = delete;

  /// Starts `clip` at `volume` (linear) and `pitch` (rate factor) in `group`; the device
  /// shares the clip until the voice ends. Returns 0 for a null or empty clip.
  virtual int start(AudioClipPtr clip, float volume, float pitch, bool loop, MixerGroup group) = 0;
  /// Starts a voice fed by `generator` (synthesised music); it plays until stopped.
  virtual int startStream(Generator generator, MixerGroup group, float volume = 1.0f, float pitch = 1.0f) = 0;
  /// Stops a voice; unknown or finished ids are ignored.
  virtual void stop(int voice) = 0;
  /// Whether the voice is still sounding (a finished one-shot is not).
  virtual bool isPlaying(int voice) const = 0;
  /// Changes a playing voice's linear volume.
  virtual void setVoiceVolume(int voice, float volume) = 0;
  /// Changes a playing voice's rate factor.
  virtual void setVoicePitch(int voice, float pitch) = 0;
  /// Holds (true) or resumes (false) all output, as when the app loses the foreground.
  virtual void pause(bool paused) = 0;

  /// The group levels every voice plays through.
  AudioMixer& mixer() { return mixer_; }
  const AudioMixer& mixer() const { return mixer_; }

 private:
  AudioMixer mixer_;
};

}  // namespace engine
