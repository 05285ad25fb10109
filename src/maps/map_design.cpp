#include "maps/map_design.h"

namespace blobfall {

bool goalsCrowd(const GoalRoom& room, const std::vector<MapPiece>& goals) {
  std::vector<PlacedGoal> placed;
  for (const MapPiece& goal : goals) {
    if (crowdsGoals(room, goal.at, goal.rotation, placed)) return true;
    placed.push_back({goal.at, goal.rotation});
  }
  return false;
}

MapDesign designMap(CandidatePoints& points, const std::vector<MapPoint>& polePositions, const PlanRules& rules,
                    const GoalRoom& room, const MapReach& reach, engine::Rng& rng) {
  MapDesign design;
  // Crowded goals are seen before the corridors and blocks are planned, which saves most of
  // the work of a plan thrown away; the last plan is always planned whole.
  const GoalCheck roomy = [&room](const std::vector<MapPiece>& goals) { return !goalsCrowd(room, goals); };
  while (true) {
    if (design.tries > 0) ShuffleList(points.midpoints, rng);
    ++design.tries;
    const bool last = design.tries == kMaxMapTries;
    design.plan = planMap(points, polePositions, rules, rng, last ? GoalCheck{} : roomy);
    design.accepted = !goalsCrowd(room, design.plan.goals) && reach.reachesEveryGoal(design.plan);
    if (design.accepted || last) break;
  }
  if (!design.accepted) reach.openWays(design.plan);
  return design;
}

}  // namespace blobfall
