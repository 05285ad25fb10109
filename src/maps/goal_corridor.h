#pragma once
// The corridors that keep the goals of a generated map reachable: the points that must stay
// free of blocks in front of each goal and on the way from each goal to the open edge of
// the map (the top row or the outermost columns of candidate points).

#include <vector>

#include "engine/core/random.h"
#include "maps/map_points.h"

namespace blobfall {

/// The short corridor: `mapReserveMoves` times per goal, the candidate point nearest to the
/// goal joins `goalPaths` (once) unless the goal stands alone in a single column.
void GenerateGoalPath(const std::vector<MapPoint>& goalPositions, const CandidatePoints& points, int mapReserveMoves,
                      std::vector<MapPoint>& goalPaths);

/// The long corridor: for each goal, the nearest point on the top row or an outer column
/// (never the bottom row, never a goal) and every candidate point nearer to it than the goal
/// is join `goalPaths`. Shuffles its copies of the candidates with `rng`.
void DoubleCheckGoalPath(const std::vector<MapPoint>& goalPositions, const CandidatePoints& points, engine::Rng& rng,
                         std::vector<MapPoint>& goalPaths);

}  // namespace blobfall
