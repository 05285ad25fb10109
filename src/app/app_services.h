#pragma once
// What the program builds once and hands to every scene: the player's data folder, the
// preference store inside it, the settings, and the run's one date fetcher for the daily reward.
// When the preferences cannot be saved in this run, neither can the save files.

#include <string>
#include <utility>

#include "app/app_settings.h"
#include "engine/store/data_folder.h"
#include "engine/store/preference_store.h"
#include "meta/time_manager.h"
#include "meta/item_purchase.h"
#include "progress/save_system.h"

namespace blobfall {

struct AppServices {
  /// An empty `settings.dateServiceUrl` means no date service (no daily reward opens).
  explicit AppServices(const std::string& folderPath, AppSettings appSettings = {})
      : folder(folderPath),
        prefs(folder.path("prefs.sqlite3")),
        settings(std::move(appSettings)),
        timeManager(settings.dateServiceUrl) {
    // Save files are written only while the preferences are: a map or item saved beside
    // preferences that are not would not match them at the next start.
    folder.setWritable(prefs.isPersistent());
    if (!prefs.isPersistent()) return;
    const SaveSystem saves(folder);
    saves.removeTornWrites();
    ItemPurchase(prefs, saves).finishPending();
  }

  engine::DataFolder folder;
  engine::PreferenceStore prefs;
  AppSettings settings;
  TimeManager timeManager;
};

}  // namespace blobfall
