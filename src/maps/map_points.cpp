/*
 * Builds the list of places where a goal or block may stand and answers the geometric questions
 * asked about them. Pole positions go into findCandidatePoints, which yields the midpoints and
 * their distinct coordinates; the tilt and distance helpers read such lists without changing them.
 * The functions keep no state between calls, but the two extreme-value searches draw from the
 * shared random source.
 */
#include "maps/map_points.h"

#include <algorithm>

namespace blobfall {
namespace {

constexpr float kNearlyEqual = 9.99999944e-11f;
// Just outside the outer poles of the field: never a place for a goal or a block.
constexpr MapPoint kOuterLeft{-7.5f, 1.5f};
constexpr MapPoint kOuterRight{7.5f, 1.5f};

float distance(MapPoint a, MapPoint b) { return (a - b).length(); }

}  // namespace

// The squared length is compared, so the tolerance is about 0.00001 units of distance.
bool nearlyEqual(MapPoint a, MapPoint b) {
  const MapPoint d = a - b;
  return d.x * d.x + d.y * d.y < kNearlyEqual;
}

bool contains(const std::vector<MapPoint>& list, MapPoint p) { return std::find(list.begin(), list.end(), p) != list.end(); }

bool contains(const std::vector<float>& list, float v) { return std::find(list.begin(), list.end(), v) != list.end(); }

void addUnique(std::vector<MapPoint>& list, MapPoint p) {
  if (!contains(list, p)) list.push_back(p);
}

void addUnique(std::vector<float>& list, float v) {
  if (!contains(list, v)) list.push_back(v);
}

MapPoint FindMidpoint(MapPoint a, MapPoint b) { return {(a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f}; }

CandidatePoints findCandidatePoints(const std::vector<MapPoint>& polePositions) {
  CandidatePoints points;
  // Starting j at i pairs a pole with itself; that midpoint is the pole's own position, which the
  // check against polePositions drops.
  for (std::size_t i = 0; i < polePositions.size(); ++i)
    for (std::size_t j = i; j < polePositions.size(); ++j) {
      const MapPoint m = FindMidpoint(polePositions[i], polePositions[j]);
      if (contains(points.midpoints, m) || contains(polePositions, m)) continue;
      if (nearlyEqual(m, kOuterLeft) || nearlyEqual(m, kOuterRight)) continue;
      points.midpoints.push_back(m);
      addUnique(points.yList, m.y);
      addUnique(points.xList, m.x);
    }
  return points;
}

bool IsTouchingPole(const std::vector<MapPoint>& polePositions, MapPoint center, float radius) {
  return std::any_of(polePositions.begin(), polePositions.end(), [&](MapPoint p) {
    return p.x == center.x + radius || p.x == center.x - radius;
  });
}

float FindRotationNeeded(const std::vector<MapPoint>& polePositions, MapPoint center, float R) {
  // The cosine and sine of 58.5 read as radians: the probe the tilt has always been chosen by.
  constexpr float c = -0.3714181f;
  constexpr float s = 0.9284657f;
  // For a center at (0, 0) and R 1.5 the probe is about (0.943, 1.393); a pole at (1, 1.5) lies
  // within 0.2 of it on both axes, so the tilt is 58.5.
  const MapPoint q{center.x + R + R * c, center.y + R * s};
  const bool near = std::any_of(polePositions.begin(), polePositions.end(), [&](MapPoint p) {
    return q.x - 0.2f <= p.x && p.x <= q.x + 0.2f && q.y - 0.2f <= p.y && p.y <= q.y + 0.2f;
  });
  return near ? 58.5f : -58.5f;
}

float FindSmallestValue(const std::vector<float>& mList) {
  // The starting element does not sway the minimum, but the draw moves the shared random source
  // on, so dropping it would alter later draws.
  float best = mList[static_cast<std::size_t>(engine::Random::range(0, static_cast<int>(mList.size())))];
  for (float v : mList) best = std::min(best, v);
  return best;
}

float FindGreatestValue(const std::vector<float>& mList) {
  float best = mList[static_cast<std::size_t>(engine::Random::range(0, static_cast<int>(mList.size())))];
  for (float v : mList) best = std::max(best, v);
  return best;
}

MapPoint FindClosestPoint(MapPoint pt, const std::vector<MapPoint>& mList) {
  // (0, 0) can also be a real element, so the result alone does not tell a caller that nothing was
  // found.
  MapPoint best{0.0f, 0.0f};
  float bestDistance = 1000.0f;
  for (MapPoint p : mList) {
    const float d = distance(p, pt);
    if (d <= bestDistance && !nearlyEqual(p, pt)) {
      best = p;
      bestDistance = d;
    }
  }
  return best;
}

}  // namespace blobfall
