#pragma once
// The audio mixer: two groups (music and effects), each with a level in decibels exposed
// under a name, as the settings screen drives them. The mixer lives in the audio device;
// levels are read on the audio thread, so they are atomics.

#include <array>
#include <atomic>
#include <string_view>

namespace engine {

/// The mixer group a voice plays through.
enum class MixerGroup { Music, Sfx };

/// Group levels in decibels: "volume" (music) and "sfx" (effects). 0 dB is full level,
/// −80 dB or less is silent. Set on the main thread, read anywhere.
class AudioMixer {
 public:
  /// At or below this level a group is silent.
  static constexpr float kSilentDb = -80.0f;
  /// Levels above this are heard at this level (a 10× boost).
  static constexpr float kMaxDb = 20.0f;

  /// Sets the exposed parameter `name` ("volume" or "sfx") to `decibels`, kept as given;
  /// false for any other name.
  bool setFloat(std::string_view name, float decibels);
  /// Reads the exposed parameter `name` into `out`; false (out untouched) for any other name.
  bool getFloat(std::string_view name, float& out) const;
  /// The linear gain a group's voices are multiplied by.
  float gain(MixerGroup group) const;

  /// 10^(dB/20), with −80 dB and below mapped to exactly 0 and the top capped at `kMaxDb`.
  static float decibelsToGain(float decibels);

 private:
  /// The slot of an exposed parameter, or −1.
  static int slot(std::string_view name);
  std::array<std::atomic<float>, 2> levelsDb_{};  // indexed by MixerGroup
};

}  // namespace engine
