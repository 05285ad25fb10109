#pragma once
// A camera rig: sits on the camera's object and moves the view by a smooth noise whose
// amplitude and frequency gains the game can set (gain 0: no shake). Runs on game time.

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

/// The rig's noise channel; the gains scale the rig's noise profile.
struct NoiseChannel {
  float amplitudeGain = 0.0f;
  float frequencyGain = 1.0f;
};

class CameraRig : public Component {
 public:
  /// Largest offset at gain 1, world units.
  float profileAmplitude = 0.25f;
  /// Oscillations per second at gain 1.
  float profileFrequency = 6.0f;

  NoiseChannel& noise() { return noise_; }
  const NoiseChannel& noise() const { return noise_; }
  /// The offset the rig gives the camera now.
  Vec2 offset() const { return offset_; }

  void lateUpdate() override;

 private:
  NoiseChannel noise_;
  double phase_ = 0.0;
  Vec2 offset_{};
};

}  // namespace engine
