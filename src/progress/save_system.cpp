/*
 * Each operation works on the files themselves: a load reads and parses the whole file, and a
 * change builds the full new content in memory and hands it to replace(), the one way to write.
 * mayChange() guards both replace() and setAside(), so a run with an unwritable folder stops
 * there. When a list does not load, SetLevel() and BuyItem() ask unreadable() first and setAside()
 * second, and start a new list only once the damaged file has been moved.
 */
#include "progress/save_system.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/store/data_folder.h"
#include "engine/store/nrbf/reader.h"

namespace blobfall {
namespace {

using engine::Log;

std::string listText(const std::vector<std::string>& names) {
  std::string text = "[";
  for (std::size_t i = 0; i < names.size(); ++i) text += (i > 0 ? ", " : "") + names[i];
  return text + "]";
}

}  // namespace

std::string SaveSystem::path(std::string_view name) const { return folder_.path(name); }

bool SaveSystem::replace(std::string_view name, const std::vector<std::uint8_t>& bytes) const {
  if (!mayChange(name)) return false;
  std::string error;
  // Empty bytes are refused before the write, so they cannot replace a good file. The error string
  // is still blank in that case, which is why the warning below supplies its own reason.
  if (!bytes.empty() && engine::AtomicFile::write(path(name), bytes, &error)) return true;
  Log::warning("Could not write " + path(name) + ": " + (bytes.empty() ? "nothing to write" : error));
  return false;
}

// A file that is there but cannot be read (no permission, an I/O error) says nothing about its
// content, so it is left alone rather than kept aside and started over.
bool SaveSystem::unreadable(std::string_view name) const {
  // False for a missing file and for one that opens but is empty or does not parse: readFile()
  // then yields bytes, and the caller goes on to setAside().
  if (!folder_.exists(name) || engine::readFile(path(name))) return false;
  Log::warning("Cannot read " + path(name) + "; it is left as it is and nothing is recorded");
  return true;
}

template <class T>
std::optional<T> SaveSystem::named(std::string_view name, std::optional<T> content) const {
  // The reader's own warning cannot tell which file it was given.
  if (!content) Log::warning("The file " + path(name) + " does not hold what it should");
  return content;
}

bool SaveSystem::mayChange(std::string_view name) const {
  if (folder_.writable()) return true;
  Log::info("Progress is not saved in this run; " + path(name) + " is left as it is");
  return false;
}

bool SaveSystem::setAside(std::string_view name) const {
  if (!mayChange(name)) return false;
  if (const std::optional<std::string> aside = engine::keepAside(path(name))) {
    Log::warning("The file " + path(name) + " could not be read; kept as " + *aside + " and started anew");
    return true;
  }
  Log::warning("The file " + path(name) + " could not be read nor moved aside; it is left as it is and nothing is recorded");
  return false;
}

std::optional<std::vector<Level>> SaveSystem::LoadLevels() const {
  if (!folder_.exists(kLevelsFile)) return std::vector<Level>{};
  const auto bytes = engine::readFile(path(kLevelsFile));
  // An empty levels file counts as damaged and gets set aside by SetLevel(), whereas an empty
  // items file is simply an empty list.
  if (!bytes || bytes->empty()) return std::nullopt;
  return named(kLevelsFile, readLevels(*bytes));
}

void SaveSystem::SetLevel(int levelnr, bool unlocked) const {
  const Level record(levelnr, unlocked);
  std::optional<std::vector<Level>> levels = LoadLevels();
  if (!levels) {
    Log::info("File exists but was empty, something went wrong!");
    // Refusing here would keep every level locked for good; the damaged file is kept for
    // support and the list starts over.
    if (unreadable(kLevelsFile) || !setAside(kLevelsFile)) return;
    levels.emplace();
  }
  // A level's place in the list is its number, so levels have to be added in order. With 3
  // records, level 3 is already set and 4 is appended; a call with 6 would also land in the fourth
  // place, where GetLevel(4) finds it.
  if (static_cast<int>(levels->size()) >= levelnr) {
    Log::info("Level already set! Use the update function to patch the level instead!");
    return;
  }
  levels->push_back(record);
  replace(kLevelsFile, writeLevels(*levels));
}

std::optional<Level> SaveSystem::GetLevel(int levelnr) const {
  const auto levels = LoadLevels();
  // With 3 records, 1 to 3 pass and read indexes 0 to 2. Zero passes this test too and needs the
  // branch below, since 0 - 1 cast to an unsigned index would become huge.
  if (!levels || levelnr < 0 || levelnr > static_cast<int>(levels->size())) return std::nullopt;
  if (levelnr == 0) {
    Log::error("Level " + std::to_string(levelnr) +
               " does not exist. Error: Index was out of range. Must be non-negative and less than the size "
               "of the collection. (Parameter 'index')");
    return std::nullopt;
  }
  return (*levels)[static_cast<std::size_t>(levelnr - 1)];
}

std::optional<std::vector<std::string>> SaveSystem::loadItems() const {
  if (!folder_.exists(kItemsFile)) return std::vector<std::string>{};
  const auto bytes = engine::readFile(path(kItemsFile));
  if (!bytes) return std::nullopt;
  if (bytes->empty()) return std::vector<std::string>{};
  return named(kItemsFile, readStrings(*bytes));
}

bool SaveSystem::BuyItem(const std::string& itemName) const {
  std::optional<std::vector<std::string>> items = loadItems();
  if (!items) {
    // Overwriting would lose every cosmetic the player owns.
    if (unreadable(kItemsFile) || !setAside(kItemsFile)) return false;
    items.emplace();
  } else if (!items->empty()) {
    Log::info("File exists!");
    Log::info("ITEMS: " + listText(*items));
    // An item already owned is a success without a write, so this returns true even when the
    // folder is not writable.
    if (std::find(items->begin(), items->end(), itemName) != items->end()) {
      Log::info("Item has already been purchased!");
      return true;
    }
  }
  items->push_back(itemName);
  return replace(kItemsFile, writeStrings(*items));
}

bool SaveSystem::CheckItem(const std::string& itemName) const {
  const auto items = loadItems();
  // A list that fails to load counts as not owning the item.
  return items && std::find(items->begin(), items->end(), itemName) != items->end();
}

void SaveSystem::removeTornWrites() const {
  if (!folder_.writable()) return;
  for (std::string_view name : {kLevelsFile, kItemsFile, kMapFile}) {
    const int removed = engine::AtomicFile::removeLeftovers(path(name), std::chrono::seconds(60));
    if (removed > 0) Log::info("Removed " + std::to_string(removed) + " unfinished write(s) of " + path(name));
  }
}

bool SaveSystem::SaveMap(const Map& map) const {
  if (!replace(kMapFile, writeMap(map))) return false;
  Log::info("Map successfully saved!");
  return true;
}

std::optional<Map> SaveSystem::LoadMap() const {
  if (!folder_.exists(kMapFile)) {
    Log::info("Unsuccessfully loaded map!");
    return std::nullopt;
  }
  const auto bytes = engine::readFile(path(kMapFile));
  if (!bytes || bytes->empty()) {
    Log::warning("No Map saved yet!");
    return std::nullopt;
  }
  const auto graph = engine::nrbf::read(*bytes);
  if (!graph) {
    Log::warning("The map file " + path(kMapFile) + " is damaged");
    return std::nullopt;
  }
  Log::info("Successfully loaded map!");
  // The result can still be nothing after the success message: a cleared record is a readable
  // graph that yields no map.
  return mapFromGraph(*graph);
}

bool SaveSystem::ClearMap() const {
  if (!replace(kMapFile, writeClearedMap())) return false;
  Log::info("Map successfully cleared!");
  return true;
}

}  // namespace blobfall
