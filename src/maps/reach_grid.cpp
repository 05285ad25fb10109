#include "maps/reach_grid.h"

#include <algorithm>
#include <cmath>
#include <deque>

namespace blobfall {

using engine::Vec2;

ReachGrid::ReachGrid(Vec2 min, Vec2 max, float radius)
    : origin_(min),
      width_(static_cast<int>(std::ceil((max.x - min.x) / kCell))),
      height_(static_cast<int>(std::ceil((max.y - min.y) / kCell))),
      radius_(radius),
      solid_(static_cast<std::size_t>(width_ * height_), 0) {}

bool ReachGrid::cellOf(Vec2 p, int& x, int& y) const {
  x = static_cast<int>(std::floor((p.x - origin_.x) / kCell));
  y = static_cast<int>(std::floor((p.y - origin_.y) / kCell));
  return x >= 0 && y >= 0 && x < width_ && y < height_;
}

Vec2 ReachGrid::centre(int x, int y) const {
  return {origin_.x + (static_cast<float>(x) + 0.5f) * kCell, origin_.y + (static_cast<float>(y) + 0.5f) * kCell};
}

void ReachGrid::close(const FieldShape& shape, float room, std::vector<std::uint8_t>& cells) const {
  // Only the cells around the shape can be near it: its reach bounds the scan.
  const engine::Affine2 toWorld = shape.toLocal.inverse();
  const float reach = (shape.circle ? shape.halfSize.x : shape.halfSize.length() * shape.scale) + room + kCell;
  const Vec2 middle = toWorld.apply({0.0f, 0.0f});
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  cellOf(middle - Vec2{reach, reach}, x0, y0);
  cellOf(middle + Vec2{reach, reach}, x1, y1);
  for (int y = std::max(y0, 0); y <= std::min(y1, height_ - 1); ++y)
    for (int x = std::max(x0, 0); x <= std::min(x1, width_ - 1); ++x)
      if (shape.clearance(centre(x, y)) < room) cells[static_cast<std::size_t>(index(x, y))] = 1;
}

void ReachGrid::addSolid(const FieldShape& shape) { close(shape, radius_, solid_); }

int ReachGrid::addTrigger(const FieldShape& shape, float margin) {
  triggers_.emplace_back(solid_.size(), 0);
  close(shape, margin, triggers_.back());
  return static_cast<int>(triggers_.size()) - 1;
}

bool ReachGrid::reaches(float fromY, float fromMinX, float fromMaxX, Vec2 target, int open) const {
  auto blocked = [&](int i) {
    if (solid_[static_cast<std::size_t>(i)]) return true;
    for (std::size_t t = 0; t < triggers_.size(); ++t)
      if (static_cast<int>(t) != open && triggers_[t][static_cast<std::size_t>(i)]) return true;
    return false;
  };
  int tx = 0, ty = 0;
  if (!cellOf(target, tx, ty)) return false;
  std::vector<std::uint8_t> seen(solid_.size(), 0);
  std::deque<int> queue;
  int sx0 = 0, sx1 = 0, sy = 0;
  cellOf({fromMinX, fromY}, sx0, sy);
  cellOf({fromMaxX, fromY}, sx1, sy);
  if (sy < 0 || sy >= height_) return false;
  for (int x = std::max(sx0, 0); x <= std::min(sx1, width_ - 1); ++x)
    if (!blocked(index(x, sy))) {
      seen[static_cast<std::size_t>(index(x, sy))] = 1;
      queue.push_back(index(x, sy));
    }
  const int goal = index(tx, ty);
  // Four neighbours: a way that only passes corner to corner is not wide enough.
  while (!queue.empty()) {
    const int i = queue.front();
    queue.pop_front();
    if (i == goal) return true;
    const int x = i % width_;
    const int y = i / width_;
    const int next[4][2] = {{x + 1, y}, {x - 1, y}, {x, y + 1}, {x, y - 1}};
    for (const auto& n : next) {
      if (n[0] < 0 || n[1] < 0 || n[0] >= width_ || n[1] >= height_) continue;
      const int j = index(n[0], n[1]);
      if (seen[static_cast<std::size_t>(j)] || blocked(j)) continue;
      seen[static_cast<std::size_t>(j)] = 1;
      queue.push_back(j);
    }
  }
  return false;
}

}  // namespace blobfall
