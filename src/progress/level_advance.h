#pragma once
// The procedural game's step to the next level, taken when a level is won: "currlv" one up,
// "ShouldLoadMap" 0 and the saved map cleared, so the next start generates, and on entering
// every sixth level the next of the four looks. The step is written in the same transaction
// as whatever the caller stores with it (the win's count), so a kill never leaves a win
// counted for a level still to be played. It can be taken back once (the end screen's retry
// after a win): the level, the map flag, the look and the map just played come back.

#include <functional>
#include <optional>

#include "maps/map_record.h"

namespace engine {
class DataFolder;
class PreferenceStore;
}  // namespace engine

namespace blobfall {

/// Where the procedural game stands, as the preference store keeps it.
struct ProceduralPlace {
  int level = 0;
  int shouldLoadMap = 0;
  int look = 0;
  bool operator==(const ProceduralPlace&) const = default;
};

class LevelAdvance {
 public:
  /// The map looks, taken in turn.
  static constexpr int kMapLooks = 4;
  /// The look changes on entering every sixth procedural level.
  static constexpr int kLevelsPerLook = 6;

  /// The place after `place`: the next level (held at the largest), a new map, the look.
  static ProceduralPlace next(ProceduralPlace place);
  static ProceduralPlace read(const engine::PreferenceStore& prefs);

  /// Clears the saved map (keeping it here) and then, in one transaction with `alongside`,
  /// stores the next place. Without a data folder no map is kept or cleared.
  void advance(engine::PreferenceStore& prefs, const engine::DataFolder* data, const std::function<void()>& alongside);
  /// Puts back the place and the map from before `advance`; false when there is nothing to
  /// take back (no advance, or taken back already).
  bool takeBack(engine::PreferenceStore& prefs, const engine::DataFolder* data);
  bool advanced() const { return from_.has_value(); }

 private:
  static void store(engine::PreferenceStore& prefs, const ProceduralPlace& place);

  std::optional<ProceduralPlace> from_;
  std::optional<Map> map_;
};

}  // namespace blobfall
