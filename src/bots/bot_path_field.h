#pragma once
// The demo bot's map of the field: which places a blob of a given radius fits into between
// the static colliders, and for each the length of the way to a goal, so the bot can steer a
// held blob around poles and blocks instead of pushing it into them. Mapping takes a good
// share of a frame, so the bot maps anew only when the field has changed.

#include <cstdint>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/math.h"

namespace engine {
class Collider2D;
class Scene;
class SceneObject;
}  // namespace engine

namespace blobfall {

/// The static colliders of the field, shown or hidden (a pole group appears later), and
/// whether one has been shown, hidden, removed or moved since they were last mapped. A field
/// gains pieces only when its map is built, before the first blob or after the old map's
/// pieces were removed, so the pieces are taken from the scene only then.
class BotScenery {
 public:
  /// How far a piece may move, world units, before the map no longer fits the field: the
  /// room the bot keeps around a blob.
  static constexpr float kDrift = 0.15f;

  /// Takes the scene's static colliders as they stand now.
  void take(engine::Scene& scene);
  bool changed() const;
  /// Records the pieces as they stand now, the map being drawn afresh; takes them from
  /// `scene` the first time and whenever one was removed.
  void settle(engine::Scene& scene);
  /// The colliders shown now.
  std::vector<const engine::Collider2D*> shown() const;

 private:
  struct Piece {
    engine::Handle<engine::Collider2D> collider;
    bool shown = false;
    engine::Vec2 at{};
    float turn = 0.0f;
    std::uint64_t version = 0;  // of its transform when recorded
  };
  static Piece record(engine::Collider2D& collider);
  static bool moved(const Piece& piece);

  std::vector<Piece> pieces_;
  bool taken_ = false;
};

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

  /// Maps the shown colliders of `scenery` (goal triggers included) for a blob of `radius`
  /// and measures the way to `goal` from every free cell, keeping clear of the places in `avoid`.
  void build(const BotScenery& scenery, float radius, engine::Vec2 goal, const BotGoalRoom& goals = {},
             const std::vector<engine::Vec2>& avoid = {});
  /// The same for the scene as it stands now.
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
  /// Whether `p` lies on the mapped field.
  static bool covers(engine::Vec2 p) { return p.x >= kMinX && p.x <= kMaxX && p.y >= kMinY && p.y <= kMaxY; }

 private:
  // Cells are stored with a frame of closed cells around the field, so a step to a
  // neighbour never needs a bounds check.
  int index(int x, int y) const { return (y + 1) * stride_ + x + 1; }
  bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }
  bool cellOf(engine::Vec2 p, int& x, int& y) const;
  /// The cell nearest to `from` (within a metre) that has a way to the goal.
  bool startCell(engine::Vec2 from, int& x, int& y) const;
  engine::Vec2 centre(int x, int y) const;
  /// Calls `visit(index, centre)` for every cell within `room` of the box round `middle`
  /// reaching `halfExtent` to each side.
  template <class Visit>
  void forCellsNear(engine::Vec2 middle, engine::Vec2 halfExtent, float room, Visit visit) const;
  /// Breadth first over open cells from every cell already at distance 0.
  void spread();

  static constexpr int kUnknown = -1;  // open, no way known (yet)
  static constexpr int kClosed = -2;   // the blob does not fit there

  engine::Vec2 origin_{kMinX, kMinY};
  int width_ = static_cast<int>((kMaxX - kMinX) / kCell);
  int height_ = static_cast<int>((kMaxY - kMinY) / kCell);
  int stride_ = width_ + 2;
  std::vector<int> distance_;  // cells from a way's end; below 0 none known
  engine::Vec2 goal_{};
};

}  // namespace blobfall
