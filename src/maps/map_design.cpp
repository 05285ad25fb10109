#include "maps/map_design.h"

#include <optional>

namespace blobfall {
namespace {

// Passes a plan whose goals keep clear of each other and all stay within reach, and keeps
// them within reach by refusing each block that would shut one off. A lenient judge lets
// any goals stand and keeps open only those that start open.
class ReachJudge : public PlanJudge {
 public:
  ReachJudge(const GoalRoom& room, const MapReach& reach, bool lenient) : room_(room), reach_(reach), lenient_(lenient) {}

  bool goalsPass(const std::vector<MapPiece>& goals) override {
    // Crowded goals are seen before any flood, which saves most of the work of a plan thrown away.
    passed_ = !goalsCrowd(room_, goals);
    if (!passed_ && !lenient_) return false;
    ways_.emplace(reach_.waysTo(goals));
    passed_ = passed_ && ways_->allOpen();
    return passed_ || lenient_;
  }
  bool blockFits(const MapPiece& block) override { return ways_->addBlock(block); }
  bool passed() const { return passed_; }

 private:
  const GoalRoom& room_;
  const MapReach& reach_;
  bool lenient_;
  // A grid with too few places for four goals never asks; no other order would give more.
  bool passed_ = true;
  std::optional<MapReach::Ways> ways_;
};

}  // namespace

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
  // The plain plan of this order sets how many blocks the map should hold; its corridors
  // draw what the judged plan's draw, so the copy leaves `rng` as that plan finds it.
  engine::Rng plainRng = rng;
  const std::size_t supply = planMap(points, polePositions, rules, plainRng).blocks.size();
  MapDesign design;
  // The plan with the most blocks of those whose goals passed, and the order it was made in.
  std::optional<MapDesign> best;
  std::vector<MapPoint> bestOrder;
  while (true) {
    if (design.tries > 0) ShuffleList(points.midpoints, rng);
    ++design.tries;
    const bool last = design.tries == kMaxMapTries;
    ReachJudge judge(room, reach, last && !best);
    design.plan = planMap(points, polePositions, rules, rng, &judge);
    design.accepted = judge.passed();
    if (design.accepted && (!best || design.plan.blocks.size() > best->plan.blocks.size())) {
      best = design;
      bestOrder = points.midpoints;
    }
    if ((best && best->plan.blocks.size() >= supply) || last) break;
  }
  if (!best) return design;
  best->tries = design.tries;
  points.midpoints = std::move(bestOrder);
  return *best;
}

}  // namespace blobfall
