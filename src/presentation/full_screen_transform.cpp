/*
 * Scales the object so that its picture fills the backdrop camera's view, once at start and again
 * on physics steps while that is switched on.
 */
#include "presentation/full_screen_transform.h"

#include <algorithm>

#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "presentation/map_backdrop.h"

namespace blobfall {

void FullScreenTransform::start() { Resize(KeepAspectRatio); }

void FullScreenTransform::fixedUpdate() {
  if (ExecuteOnUpdate) Resize(KeepAspectRatio);
}

engine::Vec2 FullScreenTransform::pictureSize() const {
  if (const auto* sprite = object().getComponent<engine::SpriteRenderer>()) return sprite->boundsExtents() * 2.0f;
  if (const auto* backdrop = object().getComponent<MapBackdrop>()) return backdrop->boundsSize();
  return {};
}

void FullScreenTransform::Resize(bool keepAspect) {
  const engine::Camera* camera = engine::Camera::backdrop(scene());
  if (!camera) return;
  // The picture is measured at scale 1, so the factors below do not build on the previous call's
  // result.
  object().setLocalScale({1.0f, 1.0f, 1.0f});
  const engine::Vec2 picture = pictureSize();
  if (picture.x <= 0.0f || picture.y <= 0.0f) return;
  const engine::Vec2 view = camera->halfExtents() * 2.0f;
  const float sx = view.x / picture.x;
  const float sy = view.y / picture.y;
  if (!keepAspect) {
    object().setLocalScale({sx, sy, 1.0f});
    return;
  }
  // For a view of 16 by 9 and a picture of 10 by 9 the factors are 1.6 and 1; 1.6 gives 16 by
  // 14.4, overflowing in height.
  const float s = std::max(sx, sy);
  object().setLocalScale({s, s, 1.0f});
}

}  // namespace blobfall
