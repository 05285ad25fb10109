#include "maps/map_reach.h"

#include "engine/core/scene.h"
#include "engine/physics/collider_2d.h"

namespace blobfall {

MapReach::MapReach(engine::Scene& scene, const Settings& settings)
    : settings_(settings), grid_(settings.min, settings.max, settings.radius) {
  if (settings_.radius <= 0.0f) return;
  for (const engine::Collider2D* collider : scene.findAll<engine::Collider2D>())
    if (!collider->attachedBody() && !collider->isTrigger()) grid_.addSolid(FieldShape::of(*collider));
}

void MapReach::add(ReachGrid& grid, const engine::SceneObject& root) const {
  for (const engine::Collider2D* collider : root.getComponents<engine::Collider2D>()) {
    if (collider->isTrigger())
      grid.addTrigger(FieldShape::of(*collider, settings_.mouth), settings_.triggerMargin);
    else
      grid.addSolid(FieldShape::of(*collider));
  }
  for (const engine::SceneObject* child : root.children()) add(grid, *child);
}

bool MapReach::everyGoalReached(const ReachGrid& grid) const {
  return grid.reachesEvery(settings_.dropY, settings_.dropMinX, settings_.dropMaxX, goals_);
}

bool MapReach::admitGoal(const engine::SceneObject& goal) {
  if (settings_.radius <= 0.0f) return true;
  ReachGrid grid = grid_;
  add(grid, goal);
  goals_.push_back(goal.position().xy());
  if (!everyGoalReached(grid)) {
    goals_.pop_back();
    return false;
  }
  grid_ = std::move(grid);
  return true;
}

bool MapReach::admitBlock(const engine::SceneObject& block) {
  if (settings_.radius <= 0.0f) return true;
  ReachGrid grid = grid_;
  add(grid, block);
  if (!everyGoalReached(grid)) return false;
  grid_ = std::move(grid);
  return true;
}

}  // namespace blobfall
