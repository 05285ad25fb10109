#include "maps/goal_corridor.h"

#include <algorithm>

namespace blobfall {
namespace {

float distance(MapPoint a, MapPoint b) { return (a - b).length(); }

struct Extremes {
  float maxY = 0.0f;
  float maxX = 0.0f;
  float minX = 0.0f;
  float minY = 0.0f;
};

// The midpoint on the open edge nearest to `goal`; ties go to the later point of `order`.
MapPoint entryPoint(MapPoint goal, const std::vector<MapPoint>& order, const std::vector<MapPoint>& goalPositions,
                    const Extremes& e) {
  MapPoint target{0.0f, 0.0f};
  float d = 1000.0f;
  for (MapPoint p : order) {
    if (p.y == e.minY || contains(goalPositions, p)) continue;
    const bool onEdge = p.y == e.maxY || p.x == e.maxX || p.x == e.minX;
    if (onEdge && distance(p, goal) <= d) {
      target = p;
      d = distance(p, goal);
    }
  }
  return target;
}

}  // namespace

void GenerateGoalPath(const std::vector<MapPoint>& goalPositions, const CandidatePoints& points, int mapReserveMoves,
                      std::vector<MapPoint>& goalPaths) {
  for (MapPoint g : goalPositions)
    for (int i = 0; i < mapReserveMoves; ++i) {
      // Each extreme is drawn only when the test before it failed, as the rule reads.
      if (g.x != FindGreatestValue(points.xList) || g.x != FindSmallestValue(points.xList) ||
          g.y == FindGreatestValue(points.yList))
        addUnique(goalPaths, FindClosestPoint(g, points.midpoints));
    }
}

void DoubleCheckGoalPath(const std::vector<MapPoint>& goalPositions, const CandidatePoints& points, engine::Rng& rng,
                         std::vector<MapPoint>& goalPaths) {
  Extremes e;
  e.maxY = FindGreatestValue(points.yList);
  e.maxX = FindGreatestValue(points.xList);
  e.minX = FindSmallestValue(points.xList);
  e.minY = FindSmallestValue(points.yList);
  std::vector<MapPoint> path;
  for (MapPoint g : goalPositions) {
    std::vector<MapPoint> copy = points.midpoints;
    ShuffleList(copy, rng);
    const MapPoint target = entryPoint(g, copy, goalPositions, e);
    // Nearest first, every point closer to the entry than the goal is; the goal itself is
    // one of the copied points and is never removed, so the walk ends there.
    for (MapPoint v = FindClosestPoint(target, copy); !nearlyEqual(v, g); v = FindClosestPoint(target, copy)) {
      if (!contains(goalPositions, v)) addUnique(path, v);
      const auto at = std::find(copy.begin(), copy.end(), v);
      if (at == copy.end()) break;  // nothing left but the entry itself
      copy.erase(at);
    }
    addUnique(path, target);
  }
  for (MapPoint p : path) addUnique(goalPaths, p);
}

}  // namespace blobfall
