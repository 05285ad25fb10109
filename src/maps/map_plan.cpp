/*
 * Turns the shuffled candidate points into a plan in a single pass, so their order decides which
 * become goals and which blocks. The rules are settled before the pass and stay fixed during it.
 * An optional judge can end the plan once the goals stand, or turn down single blocks.
 */
#include "maps/map_plan.h"

#include "maps/goal_corridor.h"
#include "maps/level_rules.h"
#include "play/blob_types.h"

namespace blobfall {
namespace {

constexpr float kNeighbour = 1.5f;  // a pole this far to the side of a midpoint holds it level

bool blockWanted(const PlanRules& rules, const MapPlan& plan, MapPoint m, float rotation, bool receivedGoal,
                 bool goalPathGenerated) {
  // These levels skip the tests below, so their blocks ignore the supply, the corridors and even a
  // goal on the same point.
  if (hasFixedBlocks(rules.level)) return isFixedBlock(rules.level, m);
  return !receivedGoal && static_cast<int>(plan.blocks.size()) < rules.blockAmount && !contains(plan.goalPaths, m) &&
         goalPathGenerated && (rules.allowFlatBlocks || rotation != 0.0f);
}

}  // namespace

std::vector<MapPoint> positionsOf(const std::vector<MapPiece>& pieces) {
  std::vector<MapPoint> points;
  for (const MapPiece& piece : pieces) points.push_back(piece.at);
  return points;
}

PlanRules levelRules(int level, int blockAmount, bool allowFlatBlocks) {
  PlanRules rules;
  rules.level = level;
  rules.allowFlatBlocks = allowFlatBlocks && !forbidsFlatBlocks(level);
  // Drawn first, because the reserve follows from the drawn supply, not the authored one.
  rules.blockAmount = drawBlockAmount(level, blockAmount);
  rules.mapReserveMoves = reserveMovesFor(rules.blockAmount);
  return rules;
}

MapPlan planMap(const CandidatePoints& points, const std::vector<MapPoint>& polePositions, const PlanRules& rules,
                engine::Rng& rng, PlanJudge* judge) {
  MapPlan plan;
  const GoalRule rule = goalRuleFor(rules.level);
  bool goalPathGenerated = false;
  for (const MapPoint m : points.midpoints) {
    // For a point at x 2, a pole at x 0.5 or 3.5 gives tilt 0, whatever its height.
    const float r = IsTouchingPole(polePositions, m, kNeighbour) ? 0.0f : FindRotationNeeded(polePositions, m, kNeighbour);
    bool receivedGoal = false;
    if (plan.goals.size() < static_cast<std::size_t>(kBlobTypeCount)) {
      receivedGoal = goalAllowedAt(rule, m, [&points] { return FindSmallestValue(points.yList); });
      if (receivedGoal) plan.goals.push_back({m, r});
      if (plan.goals.size() == static_cast<std::size_t>(kBlobTypeCount) && judge && !judge->goalsPass(plan.goals)) return plan;
    } else if (!goalPathGenerated) {
      // Runs on the visit after the last goal, and that point may still take a block. If the goals
      // never fill up, neither corridors nor supply-bound blocks are placed.
      const std::vector<MapPoint> goalPositions = positionsOf(plan.goals);
      GenerateGoalPath(goalPositions, points, rules.mapReserveMoves, plan.goalPaths);
      DoubleCheckGoalPath(goalPositions, points, rng, plan.goalPaths);
      goalPathGenerated = true;
    }
    if (!blockWanted(rules, plan, m, r, receivedGoal, goalPathGenerated)) continue;
    const MapPiece block{m, r};
    if (!judge || hasFixedBlocks(rules.level) || judge->blockFits(block)) plan.blocks.push_back(block);
  }
  return plan;
}

}  // namespace blobfall
