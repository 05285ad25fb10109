#pragma once
// The demo bot's map of the field: which places a blob of a given radius fits into between
// the static colliders, and for each the length of the way to a goal, so the bot can steer a
// held blob around poles and blocks instead of pushing it into them.

#include <vector>

#include "engine/core/math.h"

namespace engine {
class Scene;
class SceneObject;
}

namespace blobfall {

/// How goals count on the bot's map.
struct BotGoalRoom {
  /// The goal steered into: its own trigger is open, its walls still count.
  const engine::SceneObject* target = nullptr;
  /// How near to another goal's trigger the centre of the blob may come; below 0 the
  /// blob's radius plus 0.7, which keeps the whole blob out.
  float triggerClearance = -1.0f;
  /// How far above another goal's trigger (towards its opening) the way stays closed, so a
  /// blob is never steered across a goal's mouth.
  float mouth = 0.0f;
  /// How far from the target's trigger the blob's centre may be for its body to touch it:
  /// every place that near on the trigger's open half is an end of a way, so a goal whose
  /// middle a large blob cannot reach is still entered through its mouth. 0: only the goal
  /// point itself ends a way.
  float reach = 0.0f;
};

class BotPathField {
 public:
  static constexpr float kCell = 0.25f;
  /// The field mapped, world units: the spawner removes a blob that falls below -8, so no
  /// way may pass under the lowest goals; beyond the sides lie the walls.
  static constexpr float kMinX = -8.0f;
  static constexpr float kMaxX = 8.0f;
  static constexpr float kMinY = -7.5f;
  static constexpr float kMaxY = 12.0f;
  /// Room kept around each place to avoid, world units.
  static constexpr float kAvoidRadius = 0.9f;

  /// Maps the scene's static colliders (goal triggers included) for a blob of `radius` and measures the way to
  /// `goal` from every free cell, keeping clear of the places in `avoid`.
  void build(engine::Scene& scene, float radius, engine::Vec2 goal, const BotGoalRoom& goals = {},
             const std::vector<engine::Vec2>& avoid = {});
  /// A point a little way along the shortest way from `from`; `goal` itself when none is known.
  engine::Vec2 next(engine::Vec2 from) const;
  /// Whether a way to the goal is known from `from` (or from a free cell right beside it).
  bool reachable(engine::Vec2 from) const;
  /// The length of the way from `from`, in cells; -1 when none is known.
  int distance(engine::Vec2 from) const;
  /// Whether a way to the goal is known from some place at height `y`.
  bool reachableAcross(float y) const;
  bool builtFor(float radius, engine::Vec2 goal) const;
  /// Whether `p` lies on the mapped field.
  static bool covers(engine::Vec2 p) { return p.x >= kMinX && p.x <= kMaxX && p.y >= kMinY && p.y <= kMaxY; }

 private:
  int index(int x, int y) const { return y * width_ + x; }
  bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }
  bool cellOf(engine::Vec2 p, int& x, int& y) const;
  /// The cell nearest to `from` (within a metre) that has a way to the goal.
  bool startCell(engine::Vec2 from, int& x, int& y) const;
  engine::Vec2 centre(int x, int y) const;
  /// Breadth first over free cells from every cell already at distance 0.
  void spread(std::vector<bool>& free);

  engine::Vec2 origin_{};
  int width_ = 0;
  int height_ = 0;
  std::vector<int> distance_;  // -1: blocked or unreachable
  float radius_ = -1.0f;
  engine::Vec2 goal_{};
};

}  // namespace blobfall
