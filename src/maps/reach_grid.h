#pragma once
// A coarse map of the field for one blob size: which cells the centre of such a blob fits
// into between the solid pieces, and the goals' triggers, each closed to every way but the
// one into its own goal. Pieces are only ever added, so a map grows by copies.

#include <cstdint>
#include <vector>

#include "engine/core/math.h"
#include "play/field_shape.h"

namespace blobfall {

class ReachGrid {
 public:
  static constexpr float kCell = 0.25f;

  /// Cells covering `min` to `max` (world units) for a blob of `radius`.
  ReachGrid(engine::Vec2 min, engine::Vec2 max, float radius);

  /// Closes the cells where the blob would overlap `shape`.
  void addSolid(const FieldShape& shape);
  /// The most targets a grid tells apart; the triggers of further ones count as solid.
  static constexpr int kMaxTriggers = 15;

  /// Adds a trigger of target `target`'s goal, `margin` world units wider for the blob's centre.
  void addTrigger(const FieldShape& shape, float margin, int target);

  /// Which targets a blob let go anywhere on the row `fromY` between `fromMinX` and
  /// `fromMaxX` gets to, bit i for target i: on its way to one goal the triggers of all the
  /// others are closed. With `stopAtMiss` the scan ends at the first target missed.
  std::uint32_t reached(float fromY, float fromMinX, float fromMaxX, const std::vector<engine::Vec2>& targets,
                        bool stopAtMiss) const;

 private:
  bool cellOf(engine::Vec2 p, int& x, int& y) const;
  engine::Vec2 centre(int x, int y) const;
  int index(int x, int y) const { return y * width_ + x; }
  void close(const FieldShape& shape, float room, std::uint16_t bits);
  /// Flood over cells whose bits lie within `allowed`, from `seeds`, until a cell `stop`
  /// marks; returns whether one was met. `seen` gets every cell reached.
  template <class Stop>
  bool flood(std::vector<int> seeds, std::uint16_t allowed, std::vector<std::uint8_t>& seen, Stop stop) const;

  engine::Vec2 origin_{};
  int width_ = 0;
  int height_ = 0;
  float radius_ = 0.0f;
  // Per cell: the solid bit and one bit per trigger that closes it.
  std::vector<std::uint16_t> cells_;
};

}  // namespace blobfall
