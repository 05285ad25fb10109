#include "presentation/camera_aspect_ratio_scaler.h"

#include <cmath>

#include "engine/core/scene.h"
#include "engine/render/camera.h"

namespace blobfall {

void CameraAspectRatioScaler::start() { OriginPosition = object().position(); }

void CameraAspectRatioScaler::update() {
  if (ReferenceResolution.x == 0.0f || ReferenceResolution.y == 0.0f) return;
  // The camera on this object sees its own screen (the whole window, for a backdrop camera).
  const engine::Camera* camera = object().getComponent<engine::Camera>();
  if (!camera) camera = engine::Camera::main(scene());
  const engine::Vec2 screen = camera ? camera->viewportSize() : scene().context().screenSize;
  if (screen.x <= 0.0f || screen.y <= 0.0f) return;
  const float d = 1.0f - (ReferenceResolution.x / ReferenceResolution.y) / (screen.x / screen.y);
  const float rad = object().rotation() * engine::kDegToRad;
  const engine::Vec3 right{std::cos(rad), std::sin(rad), 0.0f};
  const engine::Vec3 up{-std::sin(rad), std::cos(rad), 0.0f};
  // Forward points into the scene, from the camera in front of it.
  const engine::Vec3 forward{0.0f, 0.0f, 1.0f};
  object().setPosition(OriginPosition + forward * (d * ZoomFactor.z) + right * (d * ZoomFactor.x) +
                       up * (d * ZoomFactor.y));
}

}  // namespace blobfall
