/*
 * Turns the field's colliders into a grid of distances that steers a held blob. BotScenery records
 * the colliders and later compares them with that record; when they differ, settle refreshes it
 * before a new build. The build closes cells the blob cannot enter, marks the ends of ways with 0
 * and lets spread count outwards from them. The queries then read the grid from a start cell;
 * before the first build they find no way.
 */
#include "bots/bot_path_field.h"

#include <algorithm>
#include <cmath>

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/physics/collider_2d.h"
#include "play/field_shape.h"

namespace blobfall {
using engine::Vec2;

// Sets x and y even for a point off the field, since forCellsNear clamps them afterwards. Floor
// matters left of the origin: x = -8.1 gives cell -1, where truncation would give 0 and count it
// as inside.
bool BotPathField::cellOf(Vec2 p, int& x, int& y) const {
  x = static_cast<int>(std::floor((p.x - origin_.x) / kCell));
  y = static_cast<int>(std::floor((p.y - origin_.y) / kCell));
  return inside(x, y);
}

Vec2 BotPathField::centre(int x, int y) const {
  return {origin_.x + (static_cast<float>(x) + 0.5f) * kCell, origin_.y + (static_cast<float>(y) + 0.5f) * kCell};
}

void BotScenery::take(engine::Scene& scene) {
  // Set even when no collider is found, so an empty field is not searched again at each settle.
  taken_ = true;
  pieces_.clear();
  for (engine::SceneObject* object : scene.objects())
    for (const auto& component : object->components())
      if (auto* collider = dynamic_cast<engine::Collider2D*>(component.get()); collider && !collider->attachedBody())
        pieces_.push_back(record(*collider));
}

BotScenery::Piece BotScenery::record(engine::Collider2D& collider) {
  const engine::SceneObject& object = collider.object();
  return {collider, collider.isActiveAndEnabled(), object.position().xy(), object.rotation(), object.transformVersion()};
}

bool BotScenery::moved(const Piece& piece) {
  const engine::SceneObject& object = piece.collider->object();
  if (object.transformVersion() == piece.version) return false;
  // Drift counts from the recorded place, so many small moves add up. The remainder takes the
  // short way round: a turn from 359.8 to 0.2 degrees counts as 0.4.
  return (object.position().xy() - piece.at).length() > kDrift ||
         std::abs(std::remainder(object.rotation() - piece.turn, 360.0f)) > 1.0f;
}

bool BotScenery::changed() const {
  return std::any_of(pieces_.begin(), pieces_.end(), [](const Piece& piece) {
    const engine::Collider2D* collider = piece.collider.get();
    if (!collider) return true;
    const bool shown = collider->isActiveAndEnabled();
    // A hidden piece may move freely, as it closes no cells; showing it is a change in itself.
    return shown != piece.shown || (shown && moved(piece));
  });
}

void BotScenery::settle(engine::Scene& scene) {
  // Recording reads through the handle, so one removed piece forces a fresh take of them all.
  if (!taken_ || std::any_of(pieces_.begin(), pieces_.end(), [](const Piece& piece) { return !piece.collider; }))
    return take(scene);
  for (Piece& piece : pieces_) piece = record(*piece.collider);
}

std::vector<const engine::Collider2D*> BotScenery::shown() const {
  std::vector<const engine::Collider2D*> out;
  // Goes by the flag of the last record, not the present state, so the map matches what changed
  // compares against.
  for (const Piece& piece : pieces_)
    if (piece.shown) out.push_back(piece.collider.get());
  return out;
}

template <class Visit>
void BotPathField::forCellsNear(Vec2 middle, Vec2 halfExtent, float room, Visit visit) const {
  // Visits a whole box, so visitors must test the exact distance themselves. Clamping keeps them
  // off the closed frame.
  const Vec2 reach = halfExtent + Vec2{room, room};
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  cellOf(middle - reach, x0, y0);
  cellOf(middle + reach, x1, y1);
  for (int y = std::max(y0, 0); y <= std::min(y1, height_ - 1); ++y)
    for (int x = std::max(x0, 0); x <= std::min(x1, width_ - 1); ++x) visit(index(x, y), centre(x, y));
}

void BotPathField::build(engine::Scene& scene, float radius, Vec2 goal, const BotGoalRoom& goals,
                         const std::vector<Vec2>& avoid) {
  BotScenery scenery;
  scenery.take(scene);
  build(scenery, radius, goal, goals, avoid);
}

void BotPathField::build(const BotScenery& scenery, float radius, Vec2 goal, const BotGoalRoom& goals,
                         const std::vector<Vec2>& avoid) {
  goal_ = goal;
  // Everything starts closed, then the field's own rows are opened. With 64 by 78 cells the array
  // holds 66 by 80, and the outer ring stays closed, which stops spread at the edges.
  distance_.assign(static_cast<std::size_t>(stride_ * (height_ + 2)), kClosed);
  for (int y = 0; y < height_; ++y) std::fill_n(distance_.begin() + index(0, y), width_, kUnknown);
  // A cell is closed when the blob's centre there comes nearer to a shape than `room`.
  const auto close = [&](const FieldShape& shape, float room) {
    forCellsNear(shape.middle, shape.halfExtent, room, [&](int i, Vec2 c) {
      if (shape.clearance(c) < room) distance_[i] = kClosed;
    });
  };
  // Goals' triggers count as walls, since a blob steered through another goal would be
  // judged there.
  std::vector<FieldShape> entrances;
  for (const engine::Collider2D* collider : scenery.shown()) {
    if (!collider->isTrigger())
      close(FieldShape::of(*collider), radius);
    else if (&collider->object() != goals.target)
      close(FieldShape::of(*collider, goals.mouth), goals.triggerClearance < 0.0f ? radius + 0.7f : goals.triggerClearance);
    else if (goals.reach > 0.0f)
      entrances.push_back(FieldShape::of(*collider));
  }
  for (const Vec2 a : avoid)
    forCellsNear(a, {}, kAvoidRadius, [&](int i, Vec2 c) {
      if ((c - a).length() < kAvoidRadius) distance_[i] = kClosed;
    });
  // The body touches the trigger from its open half only: below it lies the bucket's floor.
  for (const FieldShape& e : entrances)
    forCellsNear(e.middle, e.halfExtent, goals.reach, [&](int i, Vec2 c) {
      if (distance_[i] != kClosed && e.clearance(c) < goals.reach && e.toLocal.apply(c).y >= 0.0f) distance_[i] = 0;
    });
  // The goal's cell becomes an end even if it was closed above; ways reach it only through open
  // neighbours.
  if (int gx = 0, gy = 0; cellOf(goal, gx, gy)) distance_[index(gx, gy)] = 0;
  spread();
}

void BotPathField::spread() {
  // Breadth first, eight neighbours; the queue is every cell reached, in order.
  const int neighbours[] = {-stride_ - 1, -stride_, -stride_ + 1, -1, 1, stride_ - 1, stride_, stride_ + 1};
  std::vector<int> open;
  open.reserve(distance_.size());
  // All ends enter the queue first, so each cell gets the length to its nearest end. A diagonal
  // step costs the same as a straight one: 3 cells across and 2 up make 3.
  for (std::size_t i = 0; i < distance_.size(); ++i)
    if (distance_[i] == 0) open.push_back(static_cast<int>(i));
  for (std::size_t head = 0; head < open.size(); ++head) {
    const int cell = open[head];
    const int next = distance_[cell] + 1;
    for (const int step : neighbours)
      if (const int n = cell + step; distance_[n] == kUnknown) {
        distance_[n] = next;
        open.push_back(n);
      }
  }
}

bool BotPathField::startCell(Vec2 from, int& x, int& y) const {
  if (distance_.empty() || !cellOf(from, x, y)) return false;
  // A blob resting against a wall often has its centre in a closed cell, so the search below looks
  // up to 4 cells (1 unit) each way for the nearest one with a way. On a tie the first found
  // stays.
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
  // The hop from a closed cell to its start cell is not counted.
  return startCell(from, x, y) ? distance_[index(x, y)] : -1;
}

bool BotPathField::reachableAcross(float y) const {
  int x = 0;
  int row = 0;
  if (distance_.empty() || !cellOf({origin_.x, y}, x, row)) return false;
  // Tests the row's cells themselves, without the search for a free cell nearby.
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
