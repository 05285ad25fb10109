#pragma once
// Chooses the map a level gets. A plan is made as the rules place it; a block that would
// shut a goal off from the drop zone is passed over and the visit goes on, so a later point
// takes the supply. Goals that would set themselves over each other, or stand where no blob
// can get in, throw the plan away whole. Plans are made from the generator's next random
// states until one keeps every goal open with as many blocks as the plain plan of the first
// order (the rules with nothing checked) would hold, or a bounded number is reached, which
// keeps the first frame short; then the one with the most blocks stands. When no plan's
// goals pass, the last keeps its four goals and its blocks keep open whatever its goals did.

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
  /// Plans made, 1 to kMaxMapTries; the one chosen may be any of them.
  int tries = 0;
  /// False when no plan's goals passed and the last one stands.
  bool accepted = false;
};

/// Whether two of `goals` would cover or seal each other.
bool goalsCrowd(const GoalRoom& room, const std::vector<MapPiece>& goals);

/// Plans a map from `points` in their order, and again over fresh shuffles of them; the
/// order of the plan chosen is left in `points`.
MapDesign designMap(CandidatePoints& points, const std::vector<MapPoint>& polePositions, const PlanRules& rules,
                    const GoalRoom& room, const MapReach& reach, engine::Rng& rng);

}  // namespace blobfall
