#pragma once
// The save store: the three files of the player's data folder (the level list, the owned
// items and the previous map), each read or replaced whole within one call. It keeps no
// state beyond the folder it works in, so any component may make one when it needs it. In a
// run whose progress cannot be saved (the folder is not writable) it reads and never writes.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "maps/map_record.h"
#include "maps/map_store.h"
#include "progress/level_record.h"

namespace engine {
class DataFolder;
}

namespace blobfall {

class SaveSystem : public MapStore {
 public:
  static constexpr std::string_view kLevelsFile = "/levels.mobru";
  static constexpr std::string_view kItemsFile = "/items.mobru";
  static constexpr std::string_view kMapFile = "/previousMap.mobru";

  explicit SaveSystem(const engine::DataFolder& folder) : folder_(folder) {}

  /// The saved levels: an empty list when there is no file, nothing when the file is empty
  /// or does not hold a list of levels.
  std::optional<std::vector<Level>> LoadLevels() const;
  /// Appends the record of a new level (records are never changed once written). A file that
  /// does not hold a list of levels is kept aside and a new list started, so progress can go
  /// on; one that cannot be opened or read is left alone and nothing is recorded.
  void SetLevel(int levelnr, bool unlocked) const;
  /// The record of level `levelnr` (counted from 1), or nothing.
  std::optional<Level> GetLevel(int levelnr) const;

  /// Adds an item to the owned items, once. An items file that does not hold a list of names
  /// is kept aside before a new list replaces it; one that cannot be opened or read is left
  /// alone and nothing is recorded. True when the item is recorded as owned afterwards.
  bool BuyItem(const std::string& itemName) const;
  /// Whether the player owns the item (exact, case-sensitive name).
  bool CheckItem(const std::string& itemName) const;
  /// The owned items in the order they were obtained: an empty list when there is no file or
  /// an empty one, nothing when the file cannot be read or does not hold a list of names.
  std::optional<std::vector<std::string>> loadItems() const;

  /// Removes what writes of the three files left behind when the game was killed in the
  /// middle of one (their temporary files; the files themselves are always whole).
  void removeTornWrites() const;

  /// Replaces the saved map; false (with a warning naming the file) when it could not be
  /// written, in which case the previous file stays.
  bool SaveMap(const Map& map) const override;
  /// The saved map, or nothing when there is none (absent, empty, cleared or damaged file).
  std::optional<Map> LoadMap() const override;
  /// Replaces the saved map by the cleared record, so the next start generates.
  bool ClearMap() const;

 private:
  /// Passes `content` on, with a warning naming the file when it did not parse.
  template <class T>
  std::optional<T> named(std::string_view name, std::optional<T> content) const;
  /// Whether `name` may be changed in this run; logs that it is left alone when not.
  bool mayChange(std::string_view name) const;
  /// Keeps a damaged file aside so a new one can start; false (with a warning) when it cannot.
  bool setAside(std::string_view name) const;
  bool unreadable(std::string_view name) const;
  bool replace(std::string_view name, const std::vector<std::uint8_t>& bytes) const;
  std::string path(std::string_view name) const;

  const engine::DataFolder& folder_;
};

}  // namespace blobfall
