#include "play/bot_path_field.h"

#include <algorithm>
#include <cmath>
#include <deque>

#include "engine/core/scene.h"
#include "engine/physics/collider_2d.h"
#include "maps/field_shape.h"

namespace blobfall {
namespace {

using engine::Vec2;

// The field a blob lives in: the spawner removes one that falls below -8, so no way may
// pass under the lowest goals.
constexpr float kMinX = -8.0f, kMaxX = 8.0f, kMinY = -7.5f, kMaxY = 12.0f;

}  // namespace

bool BotPathField::cellOf(Vec2 p, int& x, int& y) const {
  x = static_cast<int>(std::floor((p.x - origin_.x) / kCell));
  y = static_cast<int>(std::floor((p.y - origin_.y) / kCell));
  return x >= 0 && y >= 0 && x < width_ && y < height_;
}

Vec2 BotPathField::centre(int x, int y) const {
  return {origin_.x + (static_cast<float>(x) + 0.5f) * kCell, origin_.y + (static_cast<float>(y) + 0.5f) * kCell};
}

bool BotPathField::builtFor(float radius, Vec2 goal) const {
  return std::abs(radius - radius_) < 0.05f && (goal - goal_).length() < 0.1f;
}

void BotPathField::build(engine::Scene& scene, float radius, Vec2 goal, const BotGoalRoom& goals) {
  radius_ = radius;
  goal_ = goal;
  // Each shape with the extra room kept from it: goals' triggers count as walls, since a
  // blob steered through another goal would be judged there.
  std::vector<std::pair<FieldShape, float>> shapes;
  for (engine::Collider2D* collider : scene.findAll<engine::Collider2D>()) {
    if (collider->attachedBody()) continue;
    if (!collider->isTrigger()) {
      shapes.emplace_back(FieldShape::of(*collider), 0.0f);
    } else if (&collider->object() != goals.target) {
      const float margin = goals.triggerClearance < 0.0f ? 0.7f : goals.triggerClearance - radius;
      shapes.emplace_back(FieldShape::of(*collider, goals.mouth), margin);
    }
  }

  origin_ = {kMinX, kMinY};
  width_ = static_cast<int>((kMaxX - kMinX) / kCell);
  height_ = static_cast<int>((kMaxY - kMinY) / kCell);
  std::vector<bool> free(static_cast<std::size_t>(width_ * height_), true);
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x)
      for (const auto& [shape, margin] : shapes)
        if (shape.clearance(centre(x, y)) < radius + margin) {
          free[index(x, y)] = false;
          break;
        }

  // Breadth first from the goal over free cells, eight neighbours.
  distance_.assign(free.size(), -1);
  int gx = 0;
  int gy = 0;
  if (!cellOf(goal, gx, gy)) return;
  std::deque<std::pair<int, int>> open{{gx, gy}};
  distance_[index(gx, gy)] = 0;
  free[index(gx, gy)] = true;
  while (!open.empty()) {
    const auto [x, y] = open.front();
    open.pop_front();
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx) {
        const int nx = x + dx;
        const int ny = y + dy;
        if ((dx == 0 && dy == 0) || nx < 0 || ny < 0 || nx >= width_ || ny >= height_) continue;
        const int n = index(nx, ny);
        if (!free[n] || distance_[n] >= 0) continue;
        distance_[n] = distance_[index(x, y)] + 1;
        open.emplace_back(nx, ny);
      }
  }
}

bool BotPathField::startCell(Vec2 from, int& x, int& y) const {
  if (distance_.empty() || !cellOf(from, x, y)) return false;
  if (distance_[index(x, y)] >= 0) return true;
  int bestX = -1;
  int bestY = -1;
  int nearest = 1 << 30;
  for (int dy = -4; dy <= 4; ++dy)
    for (int dx = -4; dx <= 4; ++dx) {
      const int nx = x + dx;
      const int ny = y + dy;
      if (nx < 0 || ny < 0 || nx >= width_ || ny >= height_ || distance_[index(nx, ny)] < 0) continue;
      if (dx * dx + dy * dy >= nearest) continue;
      nearest = dx * dx + dy * dy;
      bestX = nx;
      bestY = ny;
    }
  if (bestX < 0) return false;
  x = bestX;
  y = bestY;
  return true;
}

bool BotPathField::reachable(Vec2 from) const {
  int x = 0;
  int y = 0;
  return startCell(from, x, y);
}

Vec2 BotPathField::next(Vec2 from) const {
  int x = 0;
  int y = 0;
  if (!startCell(from, x, y)) return goal_;
  int best = distance_[index(x, y)];
  // Walk a few cells down the distance field.
  for (int hop = 0; hop < 3 && best > 0; ++hop) {
    int bx = x;
    int by = y;
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx) {
        const int nx = x + dx;
        const int ny = y + dy;
        if (nx < 0 || ny < 0 || nx >= width_ || ny >= height_) continue;
        const int d = distance_[index(nx, ny)];
        if (d >= 0 && d < best) {
          best = d;
          bx = nx;
          by = ny;
        }
      }
    x = bx;
    y = by;
  }
  return best == 0 ? goal_ : centre(x, y);
}

}  // namespace blobfall
