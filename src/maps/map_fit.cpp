/*
 * Compares a loaded map with the scene, list lengths first and single values after, and returns
 * the first mismatch as text. Once the lengths agree, a caller can walk colours, groups and blocks
 * by one index. Places are held against the poles' bounding box widened by the margin.
 */
#include "maps/map_fit.h"

#include <algorithm>
#include <cmath>

#include "play/blob_types.h"

namespace blobfall {
namespace {

bool finite(const Vector3S& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

struct Field {
  float minX = 0.0f, maxX = 0.0f, minY = 0.0f, maxY = 0.0f;
  bool holds(const Vector3S& v) const { return v.x >= minX && v.x <= maxX && v.y >= minY && v.y <= maxY; }
};

Field fieldOf(const std::vector<MapPoint>& polePositions) {
  Field field;
  if (polePositions.empty()) return field;
  // Starting from a pole instead of zero keeps the origin from stretching the box. Poles from x =
  // -2 to 3 give -6 to 7 once the margin of 4 is added.
  field.minX = field.maxX = polePositions.front().x;
  field.minY = field.maxY = polePositions.front().y;
  for (MapPoint p : polePositions) {
    field.minX = std::min(field.minX, p.x);
    field.maxX = std::max(field.maxX, p.x);
    field.minY = std::min(field.minY, p.y);
    field.maxY = std::max(field.maxY, p.y);
  }
  field.minX -= kFieldMargin;
  field.maxX += kFieldMargin;
  field.minY -= kFieldMargin;
  field.maxY += kFieldMargin;
  return field;
}

std::string count(const char* what, std::size_t n) { return std::to_string(n) + " " + what; }

}  // namespace

std::optional<std::string> whyMapDoesNotFit(const Map& map, const std::vector<MapPoint>& polePositions) {
  const std::size_t poles = polePositions.size();
  if (map.GetColors().size() != poles || map.GetPoleParents().size() != poles)
    return count("pole colours", map.GetColors().size()) + " and " + count("pole groups", map.GetPoleParents().size()) +
           " for " + count("poles", poles);
  if (map.GetBlockParents().size() != map.GetBlocks().size())
    return count("block groups", map.GetBlockParents().size()) + " for " + count("blocks", map.GetBlocks().size());
  // One goal is needed for each blob type.
  if (map.GetGoals().size() != static_cast<std::size_t>(kBlobTypeCount)) return count("goals", map.GetGoals().size());
  if (!std::all_of(map.GetColors().begin(), map.GetColors().end(), finite)) return "a pole colour is not a number";
  const Field field = fieldOf(polePositions);
  for (const auto* list : {&map.GetBlocks(), &map.GetGoals()})
    for (const Vector3S& v : *list) {
      // This also covers z, the rotation, which the field test below ignores.
      if (!finite(v)) return "a place is not a number";
      if (!field.holds(v)) return "a place lies far outside the field";
    }
  return std::nullopt;
}

}  // namespace blobfall
