/*
 * Lays a grid of square cells over the field and floods it outwards from the goal, so that each
 * free cell it reaches knows its number of steps to the goal. build() has to run first: it decides
 * which cells a blob of the given radius fits into, marks the ends of the ways with 0 and lets
 * spread() fill in the rest of distance_. The queries only read that result. next(), distance()
 * and reachable() enter the grid through startCell(), which lets a position in a blocked cell
 * borrow a nearby one.
 */
#include "play/bot_path_field.h"

#include <algorithm>
#include <cmath>
#include <deque>

#include "engine/core/scene.h"
#include "engine/physics/collider_2d.h"
#include "play/field_shape.h"

namespace blobfall {
using engine::Vec2;

bool BotPathField::cellOf(Vec2 p, int& x, int& y) const {
  // Rounds down rather than towards zero: x = -8.1 gives -0.4 and so column -1, outside the map,
  // where a plain cast would give column 0.
  x = static_cast<int>(std::floor((p.x - origin_.x) / kCell));
  y = static_cast<int>(std::floor((p.y - origin_.y) / kCell));
  return inside(x, y);
}

Vec2 BotPathField::centre(int x, int y) const {
  return {origin_.x + (static_cast<float>(x) + 0.5f) * kCell, origin_.y + (static_cast<float>(y) + 0.5f) * kCell};
}

// Small changes of radius or goal keep the map usable. The goal room and the places to avoid are
// not compared, so a change in those alone does not show here.
bool BotPathField::builtFor(float radius, Vec2 goal) const {
  return std::abs(radius - radius_) < 0.05f && (goal - goal_).length() < 0.1f;
}

void BotPathField::build(engine::Scene& scene, float radius, Vec2 goal, const BotGoalRoom& goals,
                         const std::vector<Vec2>& avoid) {
  radius_ = radius;
  goal_ = goal;
  // Each shape with the extra room kept from it: goals' triggers count as walls, since a
  // blob steered through another goal would be judged there.
  std::vector<std::pair<FieldShape, float>> shapes;
  std::vector<FieldShape> entrances;
  for (engine::Collider2D* collider : scene.findAll<engine::Collider2D>()) {
    if (collider->attachedBody()) continue;
    if (!collider->isTrigger()) {
      shapes.emplace_back(FieldShape::of(*collider), 0.0f);
    } else if (&collider->object() != goals.target) {
      // blocked() adds the radius back, so a given clearance is measured from the blob's centre:
      // with clearance 1.0 and radius 0.6 the margin is 0.4 and the sum 1.0 again.
      const float margin = goals.triggerClearance < 0.0f ? 0.7f : goals.triggerClearance - radius;
      shapes.emplace_back(FieldShape::of(*collider, goals.mouth), margin);
    } else if (goals.reach > 0.0f) {
      entrances.push_back(FieldShape::of(*collider));
    }
  }
  const auto blocked = [&](Vec2 p) {
    return std::any_of(shapes.begin(), shapes.end(), [&](const auto& s) { return s.first.clearance(p) < radius + s.second; }) ||
           std::any_of(avoid.begin(), avoid.end(), [&](Vec2 a) { return (p - a).length() < kAvoidRadius; });
  };
  // The body touches the trigger from its open half only: below it lies the bucket's floor.
  const auto entrance = [&](Vec2 p) {
    return std::any_of(entrances.begin(), entrances.end(), [&](const FieldShape& e) {
      return e.clearance(p) < goals.reach && e.toLocal.apply(p).y >= 0.0f;
    });
  };

  origin_ = {kMinX, kMinY};
  width_ = static_cast<int>((kMaxX - kMinX) / kCell);
  height_ = static_cast<int>((kMaxY - kMinY) / kCell);
  std::vector<bool> free(static_cast<std::size_t>(width_ * height_), true);
  distance_.assign(free.size(), -1);
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x) {
      const Vec2 c = centre(x, y);
      free[index(x, y)] = !blocked(c);
      if (free[index(x, y)] && entrance(c)) distance_[index(x, y)] = 0;
    }
  // The goal's own cell is opened even if a shape or an avoided place blocks it; otherwise a goal
  // point close to a wall could leave the flood without a start.
  if (int gx = 0, gy = 0; cellOf(goal, gx, gy)) {
    distance_[index(gx, gy)] = 0;
    free[index(gx, gy)] = true;
  }
  spread(free);
}

void BotPathField::spread(std::vector<bool>& free) {
  // Breadth first, eight neighbours.
  std::deque<std::pair<int, int>> open;
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x)
      if (distance_[index(x, y)] == 0) open.emplace_back(x, y);
  while (!open.empty()) {
    const auto [x, y] = open.front();
    open.pop_front();
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx) {
        const int nx = x + dx;
        const int ny = y + dy;
        if ((dx == 0 && dy == 0) || !inside(nx, ny)) continue;
        const int n = index(nx, ny);
        // A count of 0 or more means the cell is already queued. The queue runs in order of
        // distance, so the first count a cell gets is its smallest; a diagonal step costs 1 like a
        // straight one.
        if (!free[n] || distance_[n] >= 0) continue;
        distance_[n] = distance_[index(x, y)] + 1;
        open.emplace_back(nx, ny);
      }
  }
}

// On success x and y hold a cell with a known way. The search covers four cells, one world unit,
// to each side, and on a tie keeps the first cell found.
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
      if (!inside(nx, ny) || distance_[index(nx, ny)] < 0) continue;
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

bool BotPathField::reachable(Vec2 from) const { return distance(from) >= 0; }

int BotPathField::distance(Vec2 from) const {
  int x = 0;
  int y = 0;
  return startCell(from, x, y) ? distance_[index(x, y)] : -1;
}

bool BotPathField::reachableAcross(float y) const {
  int x = 0;
  int row = 0;
  // Only the row matters here; the left edge merely supplies a valid x.
  if (distance_.empty() || !cellOf({origin_.x, y}, x, row)) return false;
  for (x = 0; x < width_; ++x)
    if (distance_[index(x, row)] >= 0) return true;
  return false;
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
        if (!inside(nx, ny)) continue;
        const int d = distance_[index(nx, ny)];
        // best drops during the scan, so the lowest neighbour wins. From a count of 5, three hops
        // end at 2.
        if (d >= 0 && d < best) {
          best = d;
          bx = nx;
          by = ny;
        }
      }
    x = bx;
    y = by;
  }
  // At count 0 the exact goal point is returned instead of a cell centre, also from an entrance
  // cell at the goal's mouth.
  return best == 0 ? goal_ : centre(x, y);
}

}  // namespace blobfall
