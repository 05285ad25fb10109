#pragma once
// Keeps every goal of a map being generated within reach: a goal or block is only admitted
// when a blob let go above the field can still be steered into each goal, around the poles,
// the blocks and the other goals (whose triggers would judge it on the way).

#include <vector>

#include "engine/core/math.h"
#include "maps/reach_grid.h"

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine

namespace blobfall {

class MapReach {
 public:
  struct Settings {
    /// The blob the way must fit, world units; 0 admits everything.
    float radius = 0.0f;
    /// How near the blob's centre may come to another goal's trigger, and how far above
    /// that trigger (over its opening) the way stays shut, world units.
    float triggerMargin = 0.0f;
    float mouth = 0.0f;
    /// Where blobs are let go: a height and the ends of the drop zone.
    float dropY = 7.5f;
    float dropMinX = -4.0f;
    float dropMaxX = 4.0f;
    /// The field mapped, world units; below it a blob is lost.
    engine::Vec2 min{-8.0f, -7.5f};
    engine::Vec2 max{8.0f, 12.0f};
  };

  /// Maps the scene's static pieces as they stand (walls and poles, say).
  MapReach(engine::Scene& scene, const Settings& settings);

  /// Takes in `goal` when it and every goal admitted before stay within reach.
  bool admitGoal(const engine::SceneObject& goal);
  /// Takes in `block` when every goal admitted stays within reach.
  bool admitBlock(const engine::SceneObject& block);

 private:
  bool everyGoalReached(const ReachGrid& grid) const;
  void add(ReachGrid& grid, const engine::SceneObject& root) const;

  Settings settings_;
  ReachGrid grid_;
  std::vector<engine::Vec2> goals_;
};

}  // namespace blobfall
