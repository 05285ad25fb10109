/*
 * Cameras join the scene's registry on `awake`, and the static lookups scan it in order, so the
 * first match wins. Both point conversions use the same size, centre and scale, so they include
 * the shake and undo each other.
 */
#include "engine/render/camera.h"

#include "engine/core/scene.h"

namespace engine {

Camera* Camera::main(Scene& scene) {
  for (Camera* camera : scene.registry<Camera>())
    if (camera->isActiveAndEnabled() && !camera->fillsWindow) return camera;
  return nullptr;
}

Camera* Camera::window(Scene& scene) {
  for (Camera* camera : scene.registry<Camera>())
    if (camera->isActiveAndEnabled() && camera->fillsWindow) return camera;
  return nullptr;
}

Camera* Camera::backdrop(Scene& scene) {
  Camera* camera = window(scene);
  return camera ? camera : main(scene);
}

void Camera::awake() { scene().registry<Camera>().push_back(this); }

Camera::~Camera() {
  scene().unregister(this);
}

Vec2 Camera::viewportSize() const {
  return fillsWindow ? scene().context().windowSize : scene().context().screenSize;
}

float Camera::pixelsPerUnit() const {
  // A viewport 720 pixels high with size 10 gives 720 / 20 = 36; a size of zero or less falls back
  // to 1 instead of dividing by it.
  return orthographicSize > 0.0f ? viewportSize().y / (2.0f * orthographicSize) : 1.0f;
}

Vec2 Camera::viewCentre() const { return object().position().xy() + shakeOffset; }

Vec2 Camera::halfExtents() const {
  const float ppu = pixelsPerUnit();
  return {viewportSize().x * 0.5f / ppu, viewportSize().y * 0.5f / ppu};
}

Vec3 Camera::worldToScreenPoint(Vec3 world) const {
  const Vec2 size = viewportSize();
  const Vec2 centre = viewCentre();
  const float ppu = pixelsPerUnit();
  // Screen y runs down, so y is subtracted: at 36 pixels per unit and 720 high, 5 units above the
  // centre lands at 360 - 180 = 180.
  return {(world.x - centre.x) * ppu + size.x * 0.5f, size.y * 0.5f - (world.y - centre.y) * ppu, world.z};
}

Vec3 Camera::screenToWorldPoint(Vec3 screen) const {
  const Vec2 size = viewportSize();
  const Vec2 centre = viewCentre();
  const float ppu = pixelsPerUnit();
  return {(screen.x - size.x * 0.5f) / ppu + centre.x, (size.y * 0.5f - screen.y) / ppu + centre.y, screen.z};
}

}  // namespace engine
