/*
 * Records where an object has been and draws it as a ribbon that tapers and fades with age.
 * lateUpdate expires points from the front of the queue and appends at the back, so births stay in
 * order; draw only reads them. Once emitting stops, the remaining points still age out.
 */
#include "engine/render/trail.h"

#include <algorithm>

#include "engine/core/scene_object.h"
#include "engine/core/time.h"

namespace engine {
namespace {

// Closer points than this (world units) add nothing to the ribbon but triangles.
constexpr float kMinSpacing = 0.02f;

Vec2 normalised(Vec2 v) {
  const float len = v.length();
  return len > 1e-6f ? v / len : Vec2{0.0f, 1.0f};
}

}  // namespace

void Trail::setEmitting(bool on) {
  // Starting afresh drops leftover points, so no ribbon joins the old stretch to the new position.
  if (on && !emitting_) points_.clear();
  emitting_ = on;
}

void Trail::lateUpdate() {
  const double now = Time::time();
  while (!points_.empty() && now - points_.front().born >= lifetime) points_.pop_front();
  if (!emitting_) return;
  const Vec2 here = object().position().xy();
  // Only the time is refreshed, not the position, so slow movement adds up: two steps of 0.015
  // make 0.03 and add a point.
  if (!points_.empty() && (here - points_.back().position).length() < kMinSpacing) {
    points_.back().born = now;  // the head stays fresh while the object rests
    return;
  }
  points_.push_back({here, now});
}

void Trail::draw(DrawList& list) {
  if (points_.size() < 2 || lifetime <= 0.0f) return;
  const double now = Time::time();
  DrawGeometry ribbon;
  ribbon.vertices.reserve(points_.size() * 2);
  const std::size_t count = points_.size();
  for (std::size_t i = 0; i < count; ++i) {
    // Older points are thinner and fainter; the oldest reach zero as they expire.
    const float life = std::clamp(1.0f - static_cast<float>(now - points_[i].born) / lifetime, 0.0f, 1.0f);
    const Vec2 ahead = points_[std::min(i + 1, count - 1)].position;
    const Vec2 behind = points_[i > 0 ? i - 1 : 0].position;
    const Vec2 along = normalised(ahead - behind);
    const Vec2 side = Vec2{-along.y, along.x} * (width * 0.5f * life);
    const Color c{color.r, color.g, color.b, color.a * life};
    ribbon.vertices.push_back({points_[i].position + side, c, {0.0f, 0.0f}});
    ribbon.vertices.push_back({points_[i].position - side, c, {1.0f, 0.0f}});
    if (i + 1 < count) {
      const int k = static_cast<int>(i * 2);
      // Two triangles join this pair of vertices to the next, 0-1-2 and 1-3-2 for the first; the
      // last point starts none.
      ribbon.indices.insert(ribbon.indices.end(), {k, k + 1, k + 2, k + 1, k + 3, k + 2});
    }
  }
  list.add(DrawList::Space::World, sortingOrder, std::move(ribbon));
}

}  // namespace engine
