/*
 * Lifts a 2D point to z = 0 and projects it, dropping the resulting depth.
 */
#include "bots/screen_point.h"

#include "engine/render/camera.h"

namespace blobfall {

bool screenPointOf(engine::Scene& scene, engine::Vec2 world, engine::Vec2& screen) {
  engine::Camera* camera = engine::Camera::main(scene);
  // `screen` keeps its old value here.
  if (!camera) return false;
  const engine::Vec3 s = camera->worldToScreenPoint({world.x, world.y, 0.0f});
  screen = {s.x, s.y};
  return true;
}

}  // namespace blobfall
