#pragma once
// Where the generator keeps the map of the last generation, so a restart replays it. The
// save store of the player's data folder is the one the game uses; the scene author hands
// it to the generator.

#include <optional>

#include "maps/map_record.h"

namespace blobfall {

class MapStore {
 public:
  virtual ~MapStore() = default;
  /// Replaces the kept map; false when it could not be written (the previous one stays).
  virtual bool SaveMap(const Map& map) const = 0;
  /// The kept map, or nothing when there is none.
  virtual std::optional<Map> LoadMap() const = 0;
};

}  // namespace blobfall
