#include "meta/owned_items.h"

#include <sys/stat.h>

#include <algorithm>

#include "engine/store/data_folder.h"
#include "progress/save_system.h"

namespace blobfall {

bool OwnedItems::has(const engine::DataFolder& folder, const std::string& item) {
  // One look at the file's entry: a write replaces the file by another (a new inode), and
  // a lost write time or size would still tell a change apart.
  struct stat entry {};
  Stamp now;
  if (::stat(folder.path(SaveSystem::kItemsFile).c_str(), &entry) == 0) {
    now = {true, entry.st_ino, static_cast<std::uintmax_t>(entry.st_size),
           std::chrono::seconds(entry.st_mtim.tv_sec) + std::chrono::nanoseconds(entry.st_mtim.tv_nsec)};
  }
  if (!read_ || now != stamp_) {
    items_ = SaveSystem(folder).loadItems().value_or(std::vector<std::string>{});
    stamp_ = now;
    read_ = true;
  }
  return std::find(items_.begin(), items_.end(), item) != items_.end();
}

}  // namespace blobfall
