#include "presentation/volume_curve.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_mixer.h"

namespace blobfall {
namespace {

// The knob's place raised to a power is the gain, so the decibels fall by the same amount at
// every halving of the place; the power puts kVolumeMiddleDb at the middle.
const float kDbPerDecade = kVolumeMiddleDb / std::log10(0.5f);

}  // namespace

float volumeDbAt(float place) {
  if (place <= 0.0f) return engine::AudioMixer::kSilentDb;
  return std::clamp(kDbPerDecade * std::log10(std::min(place, 1.0f)), engine::AudioMixer::kSilentDb, 0.0f);
}

float volumePlaceOf(float db) {
  if (db <= engine::AudioMixer::kSilentDb) return 0.0f;
  return std::clamp(std::pow(10.0f, std::min(db, 0.0f) / kDbPerDecade), 0.0f, 1.0f);
}

}  // namespace blobfall
