/*
 * Holds one freeze from the moment the overlay is enabled until the tutorial is completed or the
 * object is destroyed.
 */
#include "progress/tutorial.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/store/preference_store.h"
#include "play/preference_keys.h"

namespace blobfall {

void Tutorial::Pause() { freeze_.hold(); }

void Tutorial::onEnable() { freeze_.hold(); }

void Tutorial::CompletedTutorial() {
  // Released before the store is looked up, so the game runs on even without one.
  freeze_.release();
  engine::PreferenceStore* prefs = scene().context().prefs;
  if (!prefs) return;
  prefs->setInt(keys::kTutorial, 1);
  engine::Log::info("Have I completed the tutorial? " + std::to_string(prefs->getInt(keys::kTutorial)));
}

void Tutorial::onDestroy() { freeze_.release(); }

}  // namespace blobfall
