#pragma once
// Whether every goal of a planned map stays within reach: a blob let go above the field
// must still be steerable into each goal, around the poles, the blocks and the other goals
// (whose triggers would judge it on the way). The field is read from the scene once; the
// plan's goals and blocks are stamped in from their templates' outlines, so a plan is
// checked without building it.

#include <cstdint>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/prefab.h"
#include "play/field_shape.h"
#include "maps/map_plan.h"
#include "maps/reach_grid.h"

namespace engine {
class Scene;
}  // namespace engine

namespace blobfall {

/// The outlines of a template's colliders, for a copy standing at the origin untilted.
struct PieceShapes {
  std::vector<FieldShape> solids;
  std::vector<FieldShape> triggers;

  /// Reads them off a copy of `prefab` made in a scene of its own; triggers get `mouth`
  /// world units on their open side.
  static PieceShapes of(const engine::Prefab& prefab, float mouth = 0.0f);
};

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

  /// Maps the scene's static pieces as they stand (walls and poles, say) and the outlines of
  /// the goal and block templates.
  MapReach(const engine::Scene& scene, const Settings& settings, const engine::Prefab& goalTemplate,
           const engine::Prefab& blockTemplate);

  /// The ways to a set of goals, kept open while blocks are added one at a time.
  class Ways {
   public:
    /// Whether every goal can be reached.
    bool allOpen() const { return open_ == all_; }
    /// Adds `block` unless it would shut off a goal still open; the goals stay whatever
    /// they shut.
    bool addBlock(const MapPiece& block);

   private:
    friend class MapReach;
    Ways(const MapReach& reach, const std::vector<MapPiece>& goals);

    const MapReach* reach_;
    ReachGrid grid_;
    std::vector<engine::Vec2> goals_;
    std::uint32_t all_ = 0;
    std::uint32_t open_ = 0;
  };

  /// The ways to `goals` with nothing else placed.
  Ways waysTo(const std::vector<MapPiece>& goals) const { return Ways(*this, goals); }
  /// Whether every goal of `plan` can be reached with all its pieces in place.
  bool reachesEveryGoal(const MapPlan& plan) const;

 private:
  ReachGrid withGoals(const std::vector<MapPiece>& goals) const;
  void addBlock(ReachGrid& grid, const MapPiece& block) const;
  std::uint32_t reached(const ReachGrid& grid, const std::vector<engine::Vec2>& goals, bool stopAtMiss) const;
  bool checks() const { return settings_.radius > 0.0f; }

  Settings settings_;
  PieceShapes goal_;
  PieceShapes block_;
  ReachGrid field_;
};

}  // namespace blobfall
