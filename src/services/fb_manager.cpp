#include "services/fb_manager.h"

#include "engine/core/log.h"

namespace blobfall {

void FBManager::awake() {
  if (engine::SocialSdk* social = sdk) onInitComplete_ = [social] { social->activateApp(); };
  activate();
}

void FBManager::onApplicationPause(bool paused) {
  engine::Log::info("Paused");
  if (!paused) activate();
}

// A start still under way when the app comes back is asked for again, with the same completion.
void FBManager::activate() {
  if (!sdk) return;
  if (sdk->isInitialized())
    sdk->activateApp();
  else
    sdk->init(onInitComplete_);
}

}  // namespace blobfall
