#pragma once
// Chooses the map a level gets: plans are made as the rules place them, and one that would
// shut a goal off from the drop zone, or set two goals over each other, is thrown away
// whole and planned again from the generator's next random state. A bounded number of
// plans keeps the first frame short; when none passes, the last one is mended by leaving
// out the blocks that close a goal's way, so a level always has its four goals.

#include <vector>

#include "engine/core/random.h"
#include "maps/goal_room.h"
#include "maps/map_plan.h"
#include "maps/map_points.h"
#include "maps/map_reach.h"

namespace blobfall {

/// The most plans made for one map.
inline constexpr int kMaxMapTries = 200;

struct MapDesign {
  MapPlan plan;
  /// Plans made, 1 to kMaxMapTries.
  int tries = 0;
  /// False when no plan passed and the last one was mended.
  bool accepted = false;
};

/// Whether two of `goals` would cover or seal each other.
bool goalsCrowd(const GoalRoom& room, const std::vector<MapPiece>& goals);

/// Plans a map from `points` in their order, and again over a fresh shuffle of them (left
/// in `points`) while the plan fails `room` or `reach`.
MapDesign designMap(CandidatePoints& points, const std::vector<MapPoint>& polePositions, const PlanRules& rules,
                    const GoalRoom& room, const MapReach& reach, engine::Rng& rng);

}  // namespace blobfall
