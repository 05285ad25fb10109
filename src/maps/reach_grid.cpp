/*
 * Tells which goals can be reached from a drop row by marking grid cells as closed and flooding
 * through the open ones. Shapes come in first through addSolid and addTrigger, which both use
 * close to set bits in cells_. Then reached only reads those bits, with one flood from the drop
 * row and one back from each goal. A cell of 0 is open to every flood, and a cell with bits set is
 * passed only by a flood that allows all of them.
 */
#include "maps/reach_grid.h"

#include <algorithm>
#include <cmath>
#include <deque>

namespace blobfall {
namespace {

// The top bit of a cell. Bits 0 to 14 are left for the kMaxTriggers = 15 targets, so a higher
// count would run into this one.
constexpr std::uint16_t kSolid = 1u << 15;

}  // namespace

using engine::Vec2;

// Rounding up keeps a partial last cell: 10.1 units / 0.25 = 40.4 gives 41 columns. cells_ takes
// its size from width_ and height_, so it must stay declared after them.
ReachGrid::ReachGrid(Vec2 min, Vec2 max, float radius)
    : origin_(min),
      width_(static_cast<int>(std::ceil((max.x - min.x) / kCell))),
      height_(static_cast<int>(std::ceil((max.y - min.y) / kCell))),
      radius_(radius),
      cells_(static_cast<std::size_t>(width_ * height_), 0) {}

bool ReachGrid::cellOf(Vec2 p, int& x, int& y) const {
  // Floor, not a plain cast: 0.1 units left of the origin is -0.4 cells, which floors to -1
  // (outside) but would cast to 0 (inside).
  x = static_cast<int>(std::floor((p.x - origin_.x) / kCell));
  y = static_cast<int>(std::floor((p.y - origin_.y) / kCell));
  return x >= 0 && y >= 0 && x < width_ && y < height_;
}

Vec2 ReachGrid::centre(int x, int y) const {
  return {origin_.x + (static_cast<float>(x) + 0.5f) * kCell, origin_.y + (static_cast<float>(y) + 0.5f) * kCell};
}

void ReachGrid::close(const FieldShape& shape, float room, std::uint16_t bits) {
  // Only the cells around the shape can be near it: its reach bounds the scan.
  const engine::Affine2 toWorld = shape.toLocal.inverse();
  const float reach = (shape.circle ? shape.halfSize.x : shape.halfSize.length() * shape.scale) + room + kCell;
  const Vec2 middle = toWorld.apply({0.0f, 0.0f});
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  // The results are ignored on purpose: cellOf writes the indices even for a corner outside the
  // grid, and the loops clamp them.
  cellOf(middle - Vec2{reach, reach}, x0, y0);
  cellOf(middle + Vec2{reach, reach}, x1, y1);
  for (int y = std::max(y0, 0); y <= std::min(y1, height_ - 1); ++y)
    for (int x = std::max(x0, 0); x <= std::min(x1, width_ - 1); ++x)
      if (shape.clearance(centre(x, y)) < room) cells_[static_cast<std::size_t>(index(x, y))] |= bits;
}

void ReachGrid::addSolid(const FieldShape& shape) { close(shape, radius_, kSolid); }

void ReachGrid::addTrigger(const FieldShape& shape, float margin, int target) {
  // Target 3 sets bit 3, value 8; a negative target or one from 15 up sets the solid bit, which no
  // flood here allows.
  close(shape, margin, target >= 0 && target < kMaxTriggers ? static_cast<std::uint16_t>(1u << target) : kSolid);
}

template <class Stop>
bool ReachGrid::flood(std::vector<int> seeds, std::uint16_t allowed, std::vector<std::uint8_t>& seen, Stop stop) const {
  const auto open = [&](int i) { return (cells_[static_cast<std::size_t>(i)] & ~allowed) == 0; };
  std::deque<int> queue;
  for (int i : seeds)
    if (open(i) && !seen[static_cast<std::size_t>(i)]) {
      // Marked when queued, not when taken out, so a cell enters the queue once even if several
      // neighbours reach it.
      seen[static_cast<std::size_t>(i)] = 1;
      queue.push_back(i);
    }
  // Four neighbours: a way that only passes corner to corner is not wide enough.
  while (!queue.empty()) {
    const int i = queue.front();
    queue.pop_front();
    if (stop(i)) return true;
    const int x = i % width_;
    const int y = i / width_;
    const int next[4][2] = {{x + 1, y}, {x - 1, y}, {x, y + 1}, {x, y - 1}};
    for (const auto& n : next) {
      if (n[0] < 0 || n[1] < 0 || n[0] >= width_ || n[1] >= height_) continue;
      const int j = index(n[0], n[1]);
      if (seen[static_cast<std::size_t>(j)] || !open(j)) continue;
      seen[static_cast<std::size_t>(j)] = 1;
      queue.push_back(j);
    }
  }
  return false;
}

std::uint32_t ReachGrid::reached(float fromY, float fromMinX, float fromMaxX, const std::vector<Vec2>& targets,
                                 bool stopAtMiss) const {
  // First everything a blob reaches with every goal closed; then, from each goal outwards
  // through its own trigger, whether that goal meets it.
  int x0 = 0, x1 = 0, y = 0;
  cellOf({fromMinX, fromY}, x0, y);
  cellOf({fromMaxX, fromY}, x1, y);
  std::uint32_t met = 0;
  // A drop row outside the grid meets no target.
  if (y < 0 || y >= height_) return met;
  std::vector<int> drop;
  for (int x = std::max(x0, 0); x <= std::min(x1, width_ - 1); ++x) drop.push_back(index(x, y));
  std::vector<std::uint8_t> fromDrop(cells_.size(), 0);
  flood(drop, 0, fromDrop, [](int) { return false; });
  for (std::size_t t = 0; t < targets.size(); ++t) {
    int tx = 0, ty = 0;
    const auto own = static_cast<std::uint16_t>(t < kMaxTriggers ? 1u << t : 0u);
    std::vector<std::uint8_t> seen(cells_.size(), 0);
    // Steps work the same both ways, so touching one cell of fromDrop proves a full path. A goal
    // whose own cell is solid or under another goal's trigger never starts its flood and counts as
    // missed.
    if (cellOf(targets[t], tx, ty) &&
        flood({index(tx, ty)}, own, seen, [&](int i) { return fromDrop[static_cast<std::size_t>(i)] != 0; }))
      met |= 1u << t;
    else if (stopAtMiss)
      return met;
  }
  return met;
}

}  // namespace blobfall
