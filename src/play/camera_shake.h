#pragma once
// Shakes the play camera briefly (multiplier steps, colour powers) by turning up the gains of
// the camera rig's noise channel and turning them down when the shake has run out.

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {
class CameraRig;
struct NoiseChannel;
}  // namespace engine

namespace blobfall {

class CameraShake : public engine::Component {
 public:
  float ShakeDuration = 0.3f;
  float ShakeAmplitude = 1.2f;
  float ShakeFrequency = 2.0f;
  float ShakeElapsedTime = 0.0f;
  engine::Handle<engine::CameraRig> VirtualCamera;
  /// Reduced motion: when off, shakes are logged but the camera stays still.
  bool enabledByPlayer = true;

  void ShakeIt();
  void start() override;
  void update() override;

 private:
  engine::NoiseChannel* virtualCameraNoise_ = nullptr;
};

}  // namespace blobfall
