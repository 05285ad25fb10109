#pragma once
// The software mixer behind a real device: the voices in play and the loop that sums them
// into an output block, with pitch by linear-interpolation resampling. It does no locking;
// its owner serialises the main thread's calls with the audio thread's `render`.

#include <cstddef>
#include <vector>

#include "engine/audio/audio_device.h"

namespace engine {

/// Voices and their mixing. Not thread-safe by itself.
class VoiceMixer {
 public:
  /// Voices mixed at once; beyond it the oldest one-shot makes room.
  static constexpr int kMaxVoices = 32;
  /// Pitch is kept within this range (a rate of 0 would never end).
  static constexpr float kMinPitch = 0.05f;
  static constexpr float kMaxPitch = 4.0f;

  /// Adds a clip voice; 0 for a null or empty clip or when every slot holds a loop.
  int start(AudioClipPtr clip, float volume, float pitch, bool loop, MixerGroup group);
  /// Adds a stream voice fed by `generator`; 0 when no slot is free.
  int startStream(AudioDevice::Generator generator, MixerGroup group, float volume, float pitch);
  void stop(int voice);
  /// Ends every one-shot at once; loops and streams stay (an output that went silent).
  void endOneShots();
  bool isPlaying(int voice) const;
  void setVolume(int voice, float volume);
  void setPitch(int voice, float pitch);
  /// Voices still sounding.
  int voiceCount() const { return static_cast<int>(voices_.size()); }

  /// Overwrites `out` (`frames` × `channels` interleaved floats) with the sum of every
  /// voice at its group's gain, clamped to −1..1, and moves the voices on; finished
  /// one-shots leave. Does not allocate once every stream has buffered its first block.
  void render(float* out, int frames, int channels, const AudioMixer& mixer);

 private:
  struct Voice {
    int id = 0;
    AudioClipPtr clip;
    AudioDevice::Generator generator;
    std::vector<float> buffer;  // a stream's samples made but not yet played
    double position = 0.0;      // in source samples (into `buffer` for a stream)
    float volume = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
    MixerGroup group = MixerGroup::Sfx;
    bool finished = false;
  };
  Voice* find(int voice);
  const Voice* find(int voice) const;
  bool makeRoom();
  /// The next resampled value of `v`, advancing it; marks a one-shot finished at its end.
  static float next(Voice& v);
  static float clipSample(const Voice& v, std::size_t index);
  static void refill(Voice& v, std::size_t index);

  std::vector<Voice> voices_;
  int nextId_ = 1;
};

}  // namespace engine
