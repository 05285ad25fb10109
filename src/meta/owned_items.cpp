#include "meta/owned_items.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "engine/store/data_folder.h"
#include "progress/save_system.h"

namespace blobfall {

bool OwnedItems::has(const engine::DataFolder& folder, const std::string& item) {
  const std::filesystem::path file = folder.path(SaveSystem::kItemsFile);
  std::error_code error;
  Stamp now;
  now.size = std::filesystem::file_size(file, error);
  now.exists = !error;
  if (now.exists) now.changed = std::filesystem::last_write_time(file, error).time_since_epoch();
  if (error) now = Stamp{};
  if (!read_ || now != stamp_) {
    items_ = SaveSystem(folder).loadItems().value_or(std::vector<std::string>{});
    stamp_ = now;
    read_ = true;
  }
  return std::find(items_.begin(), items_.end(), item) != items_.end();
}

}  // namespace blobfall
