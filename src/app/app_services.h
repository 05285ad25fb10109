#pragma once
// What the program builds once and hands to every scene: the player's data folder, the
// preference store inside it, and the run's one date fetcher for the daily reward.

#include <string>

#include "engine/store/data_folder.h"
#include "engine/store/preference_store.h"
#include "meta/time_manager.h"
#include "meta/item_purchase.h"
#include "progress/save_system.h"

namespace blobfall {

struct AppServices {
  /// `dateServiceUrl` empty: no date service (no daily reward opens).
  explicit AppServices(const std::string& folderPath, std::string dateServiceUrl = {})
      : folder(folderPath), prefs(folder.path("prefs.sqlite3")), timeManager(std::move(dateServiceUrl)) {
    const SaveSystem saves(folder);
    saves.removeTornWrites();
    ItemPurchase(prefs, saves).finishPending();
  }

  engine::DataFolder folder;
  engine::PreferenceStore prefs;
  TimeManager timeManager;
};

}  // namespace blobfall
