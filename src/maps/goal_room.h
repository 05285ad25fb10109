#pragma once
// The room a goal takes on the field: its bucket and, above the opening, the mouth through
// which a blob falls in. Two goals whose rooms meet would cover or seal each other, so a
// candidate point that would crowd a goal already placed does not receive one.

#include <vector>

#include "engine/core/math.h"
#include "maps/map_points.h"

namespace blobfall {

struct GoalRoom {
  /// Width and depth of the bucket, world units; zero leaves goals unchecked.
  engine::Vec2 bucket{0.0f, 0.0f};
  /// Depth of the mouth above the opening, world units.
  float mouth = 0.0f;
};

/// A goal standing on the field: centre and rotation in degrees.
struct PlacedGoal {
  MapPoint centre;
  float rotation = 0.0f;
};

/// Whether a goal at `centre` turned by `rotation` degrees would overlap a placed goal's
/// bucket or mouth, or put its own mouth across one.
bool crowdsGoals(const GoalRoom& room, MapPoint centre, float rotation, const std::vector<PlacedGoal>& placed);

}  // namespace blobfall
