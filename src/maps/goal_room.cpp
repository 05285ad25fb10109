/*
 * Decides whether a new goal would stand too close to those already placed. Each goal becomes two
 * turned boxes: its bucket, and its room, which is the bucket extended by the mouth. crowdsGoals()
 * then tests rooms against buckets with a separating-axis check.
 */
#include "maps/goal_room.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace blobfall {
namespace {

using engine::Vec2;

// A rectangle turned about its own frame: the frame's origin, axes, and the box in it.
struct Box {
  Vec2 origin;
  Vec2 axisX;
  Vec2 axisY;
  Vec2 min;
  Vec2 max;

  std::array<Vec2, 4> corners() const {
    auto at = [this](float x, float y) { return origin + axisX * x + axisY * y; };
    return {at(min.x, min.y), at(max.x, min.y), at(max.x, max.y), at(min.x, max.y)};
  }
};

float dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }

Box frameOf(MapPoint centre, float rotation, Vec2 min, Vec2 max) {
  // At rotation 90 the box's x axis points along (0, 1) and its y axis along (-1, 0).
  const float rad = rotation * engine::kDegToRad;
  return {centre, {std::cos(rad), std::sin(rad)}, {-std::sin(rad), std::cos(rad)}, min, max};
}

// Separating axes: the two boxes' own axes. Touching edges do not count as overlap.
bool overlap(const Box& a, const Box& b) {
  for (const Box* frame : {&a, &b})
    for (Vec2 axis : {frame->axisX, frame->axisY}) {
      float aMin = INFINITY, aMax = -INFINITY, bMin = INFINITY, bMax = -INFINITY;
      for (Vec2 c : a.corners()) {
        aMin = std::min(aMin, dot(c, axis));
        aMax = std::max(aMax, dot(c, axis));
      }
      for (Vec2 c : b.corners()) {
        bMin = std::min(bMin, dot(c, axis));
        bMax = std::max(bMax, dot(c, axis));
      }
      // One axis with a gap proves the boxes apart. The axes have unit length, so the tolerance is
      // in map units: spans 0..1 and 1..2 count as separate.
      if (aMax <= bMin + 1e-4f || bMax <= aMin + 1e-4f) return false;
    }
  return true;
}

Box bucketOf(const GoalRoom& room, MapPoint centre, float rotation) {
  const Vec2 half = room.bucket * 0.5f;
  return frameOf(centre, rotation, {-half.x, -half.y}, half);
}

Box roomOf(const GoalRoom& room, MapPoint centre, float rotation) {
  const Vec2 half = room.bucket * 0.5f;
  // Only the +y side grows: a bucket 3 high with a mouth of 1 spans -1.5 to 2.5 along its own y
  // axis.
  return frameOf(centre, rotation, {-half.x, -half.y}, {half.x, half.y + room.mouth});
}

}  // namespace

bool crowdsGoals(const GoalRoom& room, MapPoint centre, float rotation, const std::vector<PlacedGoal>& placed) {
  if (room.bucket.x <= 0.0f || room.bucket.y <= 0.0f) return false;
  const Box bucket = bucketOf(room, centre, rotation);
  const Box whole = roomOf(room, centre, rotation);
  // Tested both ways, because either goal's mouth may be blocked by the other's bucket. Two mouths
  // may share space, and an empty list crowds nothing.
  return std::any_of(placed.begin(), placed.end(), [&](const PlacedGoal& goal) {
    return overlap(whole, bucketOf(room, goal.centre, goal.rotation)) ||
           overlap(bucket, roomOf(room, goal.centre, goal.rotation));
  });
}

}  // namespace blobfall
