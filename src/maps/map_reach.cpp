/*
 * Answers whether goals can be reached by stamping piece outlines onto a grid of the static field
 * and scanning that grid from the drop zone. The constructor reads the templates and the scene
 * once; each Ways then takes its own copy of the grid, adds its goals and tries blocks one at a
 * time. Reachability is held as a bit mask with one bit per goal. A radius of 0 turns the checking
 * off, and the public queries then answer yes.
 */
#include "maps/map_reach.h"

#include <algorithm>

#include "engine/core/scene.h"
#include "engine/physics/collider_2d.h"

namespace blobfall {
namespace {

// The outline of a piece stamped at `at`, turned by `rotation` degrees.
FieldShape placed(FieldShape shape, MapPoint at, float rotation) {
  // A world point is first taken back to the template's pose at the origin, then into the
  // collider's own space, so the outline itself needs no change.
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

// One set bit per goal: 4 gives 15 and 0 gives 0. The count must stay below 32, the width of the
// shifted value.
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
  // This is a snapshot: a collider moved or added afterwards is not seen by later checks.
  for (const engine::Collider2D* collider : scene.findAll<engine::Collider2D>())
    if (!collider->attachedBody() && !collider->isTrigger()) field_.addSolid(FieldShape::of(*collider));
}

ReachGrid MapReach::withGoals(const std::vector<MapPiece>& goals) const {
  ReachGrid grid = field_;
  for (std::size_t i = 0; i < goals.size(); ++i) {
    for (const FieldShape& solid : goal_.solids) grid.addSolid(placed(solid, goals[i].at, goals[i].rotation));
    // The goal's index goes along with its triggers, so the grid can tell a goal's own trigger
    // from those of the others.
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
  Ways ways = waysTo(plan.goals);
  return ways.allOpen() && std::all_of(plan.blocks.begin(), plan.blocks.end(),
                                       [&ways](const MapPiece& block) { return ways.addBlock(block); });
}

// Keeps a pointer to the reach, which must therefore outlive it.
MapReach::Ways::Ways(const MapReach& reach, const std::vector<MapPiece>& goals)
    : reach_(&reach), grid_(reach.withGoals(goals)), goals_(positionsOf(goals)), all_(all(goals.size())) {
  open_ = reach.checks() ? reach.reached(grid_, goals_, false) : all_;
}

// Tries the block on a copy, so a refusal leaves the grid as it was. Only goals in open_ count:
// with open_ at 7, a result of 5 has lost a goal and the block is refused, while a fourth goal
// shut from the start is not held against it.
bool MapReach::Ways::addBlock(const MapPiece& block) {
  if (!reach_->checks()) return true;
  ReachGrid with = grid_;
  reach_->addBlock(with, block);
  // With every goal open the scan may stop at the first one shut.
  if ((reach_->reached(with, goals_, allOpen()) & open_) != open_) return false;
  grid_ = std::move(with);
  return true;
}

}  // namespace blobfall
