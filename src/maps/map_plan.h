#pragma once
// The plan of a generated map before anything is built: where the goals and the blocks go,
// with their tilts, and the points kept free in front of the goals. Planning visits the
// candidate points once in their shuffled order: goals until four stand (where the level
// lets them), then the corridors, then blocks until the supply is used.

#include <vector>

#include "engine/core/random.h"
#include "maps/map_points.h"

namespace blobfall {

/// A goal or block of the plan: its centre and its tilt in degrees.
struct MapPiece {
  MapPoint at;
  float rotation = 0.0f;
  bool operator==(const MapPiece&) const = default;
};

/// Where the pieces stand, in their order.
std::vector<MapPoint> positionsOf(const std::vector<MapPiece>& pieces);

/// What the level number changes in a plan.
struct PlanRules {
  int level = 0;
  int blockAmount = 4;
  int mapReserveMoves = 3;
  bool allowFlatBlocks = true;
};

/// The rules of `level`, starting from the authored block supply and flat-block switch; the
/// supply is drawn from the shared random source.
PlanRules levelRules(int level, int blockAmount, bool allowFlatBlocks);

struct MapPlan {
  /// In placement order: the first goal takes blob type 0, and so on.
  std::vector<MapPiece> goals;
  std::vector<MapPiece> blocks;
  /// Points that must stay free of blocks.
  std::vector<MapPoint> goalPaths;
  bool operator==(const MapPlan&) const = default;
};

/// Judges a plan while it is made. Without one every piece the rules place stands.
class PlanJudge {
 public:
  virtual ~PlanJudge() = default;
  /// Asked once the goals are placed; a plan whose goals it refuses ends there, without
  /// corridors or blocks.
  virtual bool goalsPass(const std::vector<MapPiece>& goals) = 0;
  /// Asked for each block the rules would place, after the goals passed; a block it refuses
  /// is not placed and the visit goes on, so a later point may take the supply.
  virtual bool blockFits(const MapPiece& block) = 0;
};

/// Plans a map over `points` in their current order. The corridors shuffle copies of the
/// points with `rng`; the order itself is left as it is. Levels with fixed blocks place them
/// without asking `judge`.
MapPlan planMap(const CandidatePoints& points, const std::vector<MapPoint>& polePositions, const PlanRules& rules,
                engine::Rng& rng, PlanJudge* judge = nullptr);

}  // namespace blobfall
