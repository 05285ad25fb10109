#include "engine/render/camera_rig.h"

#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"

namespace engine {
namespace {

// Three sines per axis at frequencies with no common period: smooth, and it never
// visibly repeats. The weights sum to 1, so the offset stays within the amplitude.
struct Wave {
  float frequency;
  float phase;
  float weight;
};
constexpr Wave kWavesX[3] = {{1.0f, 0.3f, 0.5f}, {2.31f, 1.7f, 0.3f}, {4.73f, 4.1f, 0.2f}};
constexpr Wave kWavesY[3] = {{1.13f, 2.2f, 0.5f}, {2.57f, 0.9f, 0.3f}, {5.09f, 3.3f, 0.2f}};

float waveSum(const Wave (&waves)[3], double phase) {
  constexpr double kTau = 6.283185307179586;
  double sum = 0.0;
  for (const Wave& w : waves) sum += w.weight * std::sin(kTau * w.frequency * phase + w.phase);
  return static_cast<float>(sum);
}

}  // namespace

void CameraRig::lateUpdate() {
  // The phase advances by frequency × time, so a change of frequency never jumps the view.
  phase_ += static_cast<double>(Time::deltaTime()) * profileFrequency * noise_.frequencyGain;
  const float amplitude = profileAmplitude * noise_.amplitudeGain;
  offset_ = Vec2{waveSum(kWavesX, phase_), waveSum(kWavesY, phase_)} * amplitude;
  if (Camera* camera = object().getComponent<Camera>()) camera->shakeOffset = offset_;
}

}  // namespace engine
