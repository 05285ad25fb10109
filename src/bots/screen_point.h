#pragma once
// Where a world point of the play field lies on screen, through the scene's main camera: the
// bots press and drag with fingers, which take screen pixels.

#include "engine/core/math.h"

namespace engine {
class Scene;
}  // namespace engine

namespace blobfall {

/// `world` in screen pixels, written to `screen`; false when the scene has no main camera.
bool screenPointOf(engine::Scene& scene, engine::Vec2 world, engine::Vec2& screen);

}  // namespace blobfall
