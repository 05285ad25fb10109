/*
 * Answers level lookups from a list cached by frame number and never changes the saved file.
 */
#include "progress/level_list.h"

#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "progress/save_system.h"

namespace blobfall {

std::optional<Level> LevelList::GetLevel(int levelnr) {
  const std::int64_t frame = engine::Time::frameCount();
  if (readFrame_ != frame) {
    const engine::DataFolder* data = scene().context().data;
    levels_ = data ? SaveSystem(*data).LoadLevels() : std::nullopt;
    // Set even when nothing could be read, so a failed read is not retried within the same frame.
    readFrame_ = frame;
  }
  if (!levels_ || levelnr < 1 || levelnr > static_cast<int>(levels_->size())) return std::nullopt;
  return (*levels_)[static_cast<std::size_t>(levelnr - 1)];
}

}  // namespace blobfall
