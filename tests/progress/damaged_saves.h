#pragma once
// Damaged versions of the three save files, as a crash, a full disk or a stray program could
// leave them: cut short, emptied, overwritten with noise, or holding another file's record.

#include <cstdint>
#include <ostream>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "maps/map_record.h"
#include "progress/level_record.h"
#include "progress/save_system.h"

namespace blobfall::testing {

using Bytes = std::vector<std::uint8_t>;

/// One damaged file: which save file, how it is damaged, its bytes.
struct DamagedSave {
  std::string_view file;  // one of SaveSystem's file names
  std::string damage;
  Bytes bytes;

  std::string name() const { return std::string(file.substr(1, file.find('.') - 1)) + "_" + damage; }
};

inline void PrintTo(const DamagedSave& save, std::ostream* out) { *out << save.name(); }

/// A valid file of each kind, with enough in it that cutting it in half leaves a broken stream.
inline Bytes sampleSave(std::string_view file) {
  if (file == SaveSystem::kLevelsFile) return writeLevels({{1, true}, {2, true}, {3, false}});
  if (file == SaveSystem::kItemsFile) return writeStrings({"Cowboy", "Shades", "Walrus"});
  return writeMap(Map({{0.2f, 0.4f, 0.6f}, {1, 0, 0}}, {1, 3}, {{-2.5f, 3.75f, 301.5f}}, {2}, {{0, -8, 90}}, 2));
}

/// A valid stream whose root is another file's record.
inline Bytes wrongRootSave(std::string_view file) {
  if (file == SaveSystem::kLevelsFile) return writeStrings({"Cowboy", "Shades"});
  if (file == SaveSystem::kItemsFile) return writeLevels({{1, true}});
  return writeStrings({"Cowboy"});
}

/// Each save file in each kind of damage: truncated, zero-length, random bytes, wrong root type.
inline std::vector<DamagedSave> damagedSaves() {
  std::vector<DamagedSave> cases;
  std::mt19937 noise(20240611);
  for (std::string_view file : {SaveSystem::kLevelsFile, SaveSystem::kItemsFile, SaveSystem::kMapFile}) {
    Bytes truncated = sampleSave(file);
    truncated.resize(truncated.size() / 2);
    Bytes random(256);
    for (std::uint8_t& byte : random) byte = static_cast<std::uint8_t>(noise());
    cases.push_back({file, "truncated", std::move(truncated)});
    cases.push_back({file, "empty", {}});
    cases.push_back({file, "random", std::move(random)});
    cases.push_back({file, "wrong_root", wrongRootSave(file)});
  }
  return cases;
}

}  // namespace blobfall::testing
