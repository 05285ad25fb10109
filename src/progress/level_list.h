#pragma once
// The saved level list as one screen sees it: the level-select screen's buttons all ask it
// for their records, and it reads the levels file at most once per frame for them, so a
// screen of eighteen buttons costs one read of the file, not eighteen.

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/component.h"
#include "progress/level_record.h"

namespace blobfall {

class LevelList : public engine::Component {
 public:
  /// The record of level `levelnr` (counted from 1), or nothing; the list is read anew when
  /// it was last read in an earlier frame.
  std::optional<Level> GetLevel(int levelnr);
  /// Forgets the list read so far, so the next question reads the file again (after a
  /// change to it within the same frame).
  void reload() { readFrame_.reset(); }

 private:
  std::optional<std::vector<Level>> levels_;
  std::optional<std::int64_t> readFrame_;
};

}  // namespace blobfall
