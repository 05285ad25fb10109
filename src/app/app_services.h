#pragma once
// What the program builds once and hands to every scene: the player's data folder and the
// preference store inside it.

#include <string>

#include "engine/store/data_folder.h"
#include "engine/store/preference_store.h"
#include "meta/item_purchase.h"
#include "progress/save_system.h"

namespace blobfall {

struct AppServices {
  explicit AppServices(const std::string& folderPath)
      : folder(folderPath), prefs(folder.path("prefs.sqlite3")) {
    const SaveSystem saves(folder);
    saves.removeTornWrites();
    ItemPurchase(prefs, saves).finishPending();
  }

  engine::DataFolder folder;
  engine::PreferenceStore prefs;
};

}  // namespace blobfall
