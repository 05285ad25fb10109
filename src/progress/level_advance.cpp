#include "progress/level_advance.h"

#include "engine/store/data_folder.h"
#include "engine/store/preference_store.h"
#include "play/preference_keys.h"
#include "progress/level_record.h"
#include "progress/save_system.h"

namespace blobfall {

ProceduralPlace LevelAdvance::next(ProceduralPlace place) {
  place.level = nextLevelNumber(place.level);
  place.shouldLoadMap = 0;
  if (place.level % kLevelsPerLook == 0) ++place.look;
  if (place.look == kMapLooks) place.look = 0;
  return place;
}

ProceduralPlace LevelAdvance::read(const engine::PreferenceStore& prefs) {
  return {prefs.getInt(keys::kCurrentLevel), prefs.getInt(keys::kShouldLoadMap), prefs.getInt(keys::kMapSetting)};
}

void LevelAdvance::store(engine::PreferenceStore& prefs, const ProceduralPlace& place) {
  prefs.setInt(keys::kShouldLoadMap, place.shouldLoadMap);
  prefs.setInt(keys::kCurrentLevel, place.level);
  prefs.setInt(keys::kMapSetting, place.look);
}

void LevelAdvance::advance(engine::PreferenceStore& prefs, const engine::DataFolder* data,
                           const std::function<void()>& alongside) {
  from_ = read(prefs);
  // The map goes first: a kill before the transaction replays this level on a new map,
  // while one after a map left in place would show this level's map as the next one.
  if (data) {
    const SaveSystem saves(*data);
    map_ = saves.LoadMap();
    saves.ClearMap();
  }
  const ProceduralPlace to = next(*from_);
  prefs.keepTogether([&] {
    store(prefs, to);
    if (alongside) alongside();
  });
}

bool LevelAdvance::takeBack(engine::PreferenceStore& prefs, const engine::DataFolder* data) {
  if (!from_) return false;
  // The place first: a kill before the map is back replays the right level on a new map.
  prefs.keepTogether([&] { store(prefs, *from_); });
  if (data && map_) SaveSystem(*data).SaveMap(*map_);
  from_.reset();
  map_.reset();
  return true;
}

}  // namespace blobfall
