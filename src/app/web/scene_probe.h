#pragma once
// What the page's tests need to play with fingers: where the blobs in play and the goals
// lie on the page, of which type each is, the controls a finger can press, the fingers held
// down, the score, the deliveries, the pause and whether the progress is saved.

#include <functional>

#include <nlohmann/json.hpp>

#include "engine/core/math.h"

namespace engine {
class Scene;
}  // namespace engine

namespace blobfall {

/// {"score", "deliveries", "paused", "saved", "blobs": [{"x", "y", "type"}],
///  "goals": [{"x", "y", "type", "dropX", "dropY"}], "buttons": {"Parent/Name": {"x", "y"}},
///  "fingers": [{"id", "x", "y"}]}
/// in the units of `toPage` (the game's viewport pixels in, page pixels out); a goal's drop
/// point lies above its mouth, where a blob let go falls in.
nlohmann::json probeScene(engine::Scene& scene, const std::function<engine::Vec2(engine::Vec2)>& toPage);

}  // namespace blobfall
