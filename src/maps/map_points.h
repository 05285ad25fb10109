#pragma once
// Point lists of the map generator: the candidate points between poles, and the small
// geometric questions generation asks of them. Membership and comparisons with constants are
// exact; "nearly equal" is only used where the generator's rules say so.

#include <cstddef>
#include <utility>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/random.h"

namespace blobfall {

using MapPoint = engine::Vec2;

/// Squared distance below 9.99999944e-11.
bool nearlyEqual(MapPoint a, MapPoint b);
/// Exact membership.
bool contains(const std::vector<MapPoint>& list, MapPoint p);
bool contains(const std::vector<float>& list, float v);
/// Appends `p` unless the list holds it already (exactly).
void addUnique(std::vector<MapPoint>& list, MapPoint p);
void addUnique(std::vector<float>& list, float v);

/// Halfway between `a` and `b`.
MapPoint FindMidpoint(MapPoint a, MapPoint b);

/// The midpoints between every pair of poles (a pole with itself included), without
/// repeats, pole positions or the two points beside the field's edge, in first-seen order;
/// with the distinct x and y values of those points, also in first-seen order.
struct CandidatePoints {
  std::vector<MapPoint> midpoints;
  std::vector<float> xList;
  std::vector<float> yList;
};
CandidatePoints findCandidatePoints(const std::vector<MapPoint>& polePositions);

/// Fisher–Yates from the end, drawing from `rng`.
template <class T>
void ShuffleList(std::vector<T>& list, engine::Rng& rng) {
  int n = static_cast<int>(list.size());
  while (n > 1) {
    const int k = rng.range(0, n);
    --n;
    std::swap(list[static_cast<std::size_t>(k)], list[static_cast<std::size_t>(n)]);
  }
}

/// Whether some pole stands exactly `radius` to the left or right of `center`, at any height.
bool IsTouchingPole(const std::vector<MapPoint>& polePositions, MapPoint center, float radius);
/// The tilt of a block or goal at `center`, in degrees: 58.5 when a pole lies near the probe
/// point up and to the right, otherwise -58.5.
float FindRotationNeeded(const std::vector<MapPoint>& polePositions, MapPoint center, float R);
/// The list's minimum and maximum, scanned from an element drawn from the shared random
/// source. The list must not be empty.
float FindSmallestValue(const std::vector<float>& mList);
float FindGreatestValue(const std::vector<float>& mList);
/// The element nearest to `pt` that is not nearly `pt` itself (ties: the later one); (0, 0)
/// when none lies within 1000 units.
MapPoint FindClosestPoint(MapPoint pt, const std::vector<MapPoint>& mList);

}  // namespace blobfall
