#pragma once
// A coarse map of the field for one blob size: which cells the centre of such a blob fits
// into between the solid pieces, and the goals' triggers, each closed to every way but the
// one into its own goal. Pieces are only ever added, so a map grows by copies.

#include <cstdint>
#include <vector>

#include "engine/core/math.h"
#include "maps/field_shape.h"

namespace blobfall {

class ReachGrid {
 public:
  static constexpr float kCell = 0.25f;

  /// Cells covering `min` to `max` (world units) for a blob of `radius`.
  ReachGrid(engine::Vec2 min, engine::Vec2 max, float radius);

  /// Closes the cells where the blob would overlap `shape`.
  void addSolid(const FieldShape& shape);
  /// Adds a goal's trigger, `margin` world units wider for the blob's centre; returns its index.
  int addTrigger(const FieldShape& shape, float margin);
  int triggerCount() const { return static_cast<int>(triggers_.size()); }

  /// Whether a blob let go anywhere on the row `from` (a y and two x ends) gets to `target`
  /// with every trigger but `open` closed.
  bool reaches(float fromY, float fromMinX, float fromMaxX, engine::Vec2 target, int open) const;

 private:
  bool cellOf(engine::Vec2 p, int& x, int& y) const;
  engine::Vec2 centre(int x, int y) const;
  int index(int x, int y) const { return y * width_ + x; }
  void close(const FieldShape& shape, float room, std::vector<std::uint8_t>& cells) const;

  engine::Vec2 origin_{};
  int width_ = 0;
  int height_ = 0;
  float radius_ = 0.0f;
  std::vector<std::uint8_t> solid_;
  std::vector<std::vector<std::uint8_t>> triggers_;
};

}  // namespace blobfall
