#include "maps/map_reach.h"

#include "engine/core/scene.h"
#include "engine/physics/collider_2d.h"

namespace blobfall {
namespace {

// The outline of a piece stamped at `at`, turned by `rotation` degrees.
FieldShape placed(FieldShape shape, MapPoint at, float rotation) {
  shape.toLocal = shape.toLocal * engine::Affine2::trs(at, rotation, {1.0f, 1.0f}).inverse();
  return shape;
}

void collect(const engine::SceneObject& root, float mouth, PieceShapes& shapes) {
  for (const engine::Collider2D* collider : root.getComponents<engine::Collider2D>()) {
    if (collider->isTrigger())
      shapes.triggers.push_back(FieldShape::of(*collider, mouth));
    else
      shapes.solids.push_back(FieldShape::of(*collider));
  }
  for (const engine::SceneObject* child : root.children()) collect(*child, mouth, shapes);
}

std::vector<engine::Vec2> centresOf(const std::vector<MapPiece>& pieces) {
  std::vector<engine::Vec2> centres;
  for (const MapPiece& piece : pieces) centres.push_back(piece.at);
  return centres;
}

std::uint32_t all(std::size_t count) { return (1u << count) - 1u; }

}  // namespace

PieceShapes PieceShapes::of(const engine::Prefab& prefab, float mouth) {
  PieceShapes shapes;
  if (!prefab) return shapes;
  // Held asleep: the copy's components never register or play in the scratch scene.
  engine::Scene scratch;
  scratch.holdAwake();
  collect(scratch.instantiate(prefab, {0.0f, 0.0f, 0.0f}), mouth, shapes);
  return shapes;
}

MapReach::MapReach(const engine::Scene& scene, const Settings& settings, const engine::Prefab& goalTemplate,
                   const engine::Prefab& blockTemplate)
    : settings_(settings), field_(settings.min, settings.max, settings.radius) {
  if (!checks()) return;
  goal_ = PieceShapes::of(goalTemplate, settings.mouth);
  block_ = PieceShapes::of(blockTemplate);
  for (const engine::Collider2D* collider : scene.findAll<engine::Collider2D>())
    if (!collider->attachedBody() && !collider->isTrigger()) field_.addSolid(FieldShape::of(*collider));
}

ReachGrid MapReach::withGoals(const std::vector<MapPiece>& goals) const {
  ReachGrid grid = field_;
  for (std::size_t i = 0; i < goals.size(); ++i) {
    for (const FieldShape& solid : goal_.solids) grid.addSolid(placed(solid, goals[i].at, goals[i].rotation));
    for (const FieldShape& trigger : goal_.triggers)
      grid.addTrigger(placed(trigger, goals[i].at, goals[i].rotation), settings_.triggerMargin, static_cast<int>(i));
  }
  return grid;
}

void MapReach::addBlock(ReachGrid& grid, const MapPiece& block) const {
  for (const FieldShape& solid : block_.solids) grid.addSolid(placed(solid, block.at, block.rotation));
}

std::uint32_t MapReach::reached(const ReachGrid& grid, const std::vector<engine::Vec2>& goals, bool stopAtMiss) const {
  return grid.reached(settings_.dropY, settings_.dropMinX, settings_.dropMaxX, goals, stopAtMiss);
}

bool MapReach::reachesEveryGoal(const MapPlan& plan) const {
  if (!checks()) return true;
  ReachGrid grid = withGoals(plan.goals);
  for (const MapPiece& block : plan.blocks) addBlock(grid, block);
  return reached(grid, centresOf(plan.goals), true) == all(plan.goals.size());
}

void MapReach::openWays(MapPlan& plan) const {
  if (!checks()) return;
  const std::vector<engine::Vec2> goals = centresOf(plan.goals);
  ReachGrid grid = withGoals(plan.goals);
  const std::uint32_t open = reached(grid, goals, false);
  std::vector<MapPiece> kept;
  for (const MapPiece& block : plan.blocks) {
    ReachGrid with = grid;
    addBlock(with, block);
    // Only the goals still open can be shut; those the goals shut themselves stay shut.
    if ((reached(with, goals, false) & open) != open) continue;
    grid = std::move(with);
    kept.push_back(block);
  }
  plan.blocks = std::move(kept);
}

}  // namespace blobfall
