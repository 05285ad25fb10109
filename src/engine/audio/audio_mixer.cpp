/*
 * Maps two parameter names to group slots and stores their levels in decibels as given. Silence
 * and the upper cap are applied when a gain is computed, so getFloat returns what was set.
 */
#include "engine/audio/audio_mixer.h"

#include <algorithm>
#include <cmath>

namespace engine {

int AudioMixer::slot(std::string_view name) {
  if (name == "volume") return static_cast<int>(MixerGroup::Music);
  if (name == "sfx") return static_cast<int>(MixerGroup::Sfx);
  return -1;
}

bool AudioMixer::setFloat(std::string_view name, float decibels) {
  const int i = slot(name);
  if (i < 0) return false;
  levelsDb_[i].store(decibels);
  return true;
}

bool AudioMixer::getFloat(std::string_view name, float& out) const {
  const int i = slot(name);
  if (i < 0) return false;
  out = levelsDb_[i].load();
  return true;
}

float AudioMixer::gain(MixerGroup group) const {
  return decibelsToGain(levelsDb_[static_cast<int>(group)].load());
}

float AudioMixer::decibelsToGain(float decibels) {
  if (!(decibels > kSilentDb)) return 0.0f;  // NaN is silent too
  // For example -20 dB gives 0.1, 0 dB gives 1, and 30 dB is capped to 20 and gives 10.
  return std::pow(10.0f, std::min(decibels, kMaxDb) / 20.0f);
}

}  // namespace engine
