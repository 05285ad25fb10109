#pragma once
// The saved level record `Level` and the encoding of the two list files: the list of
// levels and the list of owned item names. Field names and their order are the file format.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>
#include "engine/store/stored_counter.h"

namespace blobfall {

/// One level's record: its number, its stars (never set by the game) and whether it is open.
struct Level {
  std::int32_t level = 0;
  std::int32_t stars = 0;
  bool unlocked = false;

  Level() = default;
  Level(std::int32_t levelnr, bool isUnlocked) : level(levelnr), unlocked(isUnlocked) {}
  bool operator==(const Level&) const = default;
};

/// The level after `level`: one more, held at the largest number a level can have (a stored
/// level may be anything a store can hold).
inline int nextLevelNumber(int level) { return engine::saturatingAdd(level, 1); }

/// The levels file's bytes for `levels`: exactly what the Mono formatter writes for the list.
std::vector<std::uint8_t> writeLevels(const std::vector<Level>& levels);
/// The levels in a levels file; nullopt when the root is not a list of Level or the stream is
/// damaged (which is also logged).
std::optional<std::vector<Level>> readLevels(std::span<const std::uint8_t> bytes);

/// The items file's bytes for `names`: exactly what the Mono formatter writes for the list.
std::vector<std::uint8_t> writeStrings(const std::vector<std::string>& names);
/// The names in an items file; nullopt when the root is not a list of strings (or holds a
/// null) or the stream is damaged (which is also logged).
std::optional<std::vector<std::string>> readStrings(std::span<const std::uint8_t> bytes);

}  // namespace blobfall
