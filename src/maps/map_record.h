#pragma once
// The saved map's records, `Vector3S` and `Map`, and their encoding in the map file. Field
// names and their order are part of the file format.

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/store/nrbf/graph.h"

namespace blobfall {

/// Full name under which the game's own types are recorded in its save files.
inline constexpr std::string_view kGameLibrary = "GameCode, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

/// The saved map's point: a colour, or a position with a rotation in degrees.
struct Vector3S {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;

  Vector3S() = default;
  Vector3S(float px, float py, float pz) : x(px), y(py), z(pz) {}
  /// Converts implicitly, as the record does both ways (see ToVector3).
  Vector3S(engine::Vec3 v) : x(v.x), y(v.y), z(v.z) {}

  /// Exact comparison of all three components.
  bool operator==(const Vector3S&) const = default;
  /// 373119288, then h * -1521134295 + hash(component) for x, y, z, wrapping at 32 bits; a
  /// component hashes to 0 when zero of either sign, otherwise to its bits.
  std::int32_t GetHashCode() const;
  engine::Vec3 ToVector3() const { return {x, y, z}; }
};

/// The saved map: pole colours and groups, blocks and goals with rotations, the moving group.
/// Group codes: 0 none, 1 "First", 2 "Second", 3 "Last".
struct Map {
  std::vector<Vector3S> poleColors;
  std::vector<std::int32_t> poleParents;
  std::vector<Vector3S> blocks;
  std::vector<std::int32_t> blockParents;
  std::vector<Vector3S> goals;
  std::int32_t whichAnim = 0;

  Map() = default;
  Map(std::vector<Vector3S> colors, std::vector<std::int32_t> poleParentCodes, std::vector<Vector3S> blocksWithRotaiton,
      std::vector<std::int32_t> blockParentCodes, std::vector<Vector3S> goalsWithRotation, std::int32_t anim);

  const std::vector<Vector3S>& GetColors() const { return poleColors; }
  const std::vector<std::int32_t>& GetPoleParents() const { return poleParents; }
  const std::vector<Vector3S>& GetBlocks() const { return blocks; }
  const std::vector<std::int32_t>& GetBlockParents() const { return blockParents; }
  const std::vector<Vector3S>& GetGoals() const { return goals; }
  std::int32_t GetAnim() const { return whichAnim; }
  bool operator==(const Map&) const = default;
};

/// The map file's bytes for `map`: exactly what the Mono formatter writes for it.
std::vector<std::uint8_t> writeMap(const Map& map);
/// The cleared map file: a stream whose root is the empty string.
std::vector<std::uint8_t> writeClearedMap();
/// The map in a map file; nullopt when the root is something else (a cleared file) or the
/// stream is damaged (which is also logged).
std::optional<Map> readMap(std::span<const std::uint8_t> bytes);
/// The map held by a parsed stream; nullopt when its root is not a map.
std::optional<Map> mapFromGraph(const engine::nrbf::Graph& graph);

}  // namespace blobfall
