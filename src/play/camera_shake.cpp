/*
 * Runs a countdown that ShakeIt refills and update spends, setting the noise gains in each frame.
 */
#include "play/camera_shake.h"

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/render/camera_rig.h"

namespace blobfall {

void CameraShake::start() {
  if (VirtualCamera) virtualCameraNoise_ = &VirtualCamera->noise();
}

void CameraShake::ShakeIt() {
  engine::Log::info("Activating camera shaker!");
  // Set, not added: a call during a shake restarts the full duration instead of lengthening it.
  ShakeElapsedTime = ShakeDuration;
}

void CameraShake::update() {
  if (!VirtualCamera || !virtualCameraNoise_) return;
  if (ShakeElapsedTime > 0.0f) {
    virtualCameraNoise_->amplitudeGain = enabledByPlayer ? ShakeAmplitude : 0.0f;
    virtualCameraNoise_->frequencyGain = ShakeFrequency;
    ShakeElapsedTime -= engine::Time::deltaTime();
  } else {
    // Written in every idle frame, so the amplitude stays 0 between shakes.
    virtualCameraNoise_->amplitudeGain = 0.0f;
    ShakeElapsedTime = 0.0f;
  }
}

}  // namespace blobfall
