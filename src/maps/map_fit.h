#pragma once
// Whether a saved map can be the map of this scene. The file is only ever written by the
// same scene, but a damaged or foreign record must not build half a map.

#include <optional>
#include <string>
#include <vector>

#include "maps/map_points.h"
#include "maps/map_record.h"

namespace blobfall {

/// How far outside the poles' bounding box a saved block or goal may stand, world units.
inline constexpr float kFieldMargin = 4.0f;

/// Why `map` cannot be the map of a scene with these pole positions (list lengths that do
/// not match, not four goals, a value that is not finite, a place far outside the field), or
/// nothing when it can.
std::optional<std::string> whyMapDoesNotFit(const Map& map, const std::vector<MapPoint>& polePositions);

}  // namespace blobfall
