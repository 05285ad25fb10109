#include "progress/start_level.h"

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/ui/button.h"
#include "progress/save_system.h"

namespace blobfall {

bool StartLevel::checkAccess() {
  const engine::DataFolder* data = scene().context().data;
  if (levelList)
    level = levelList->GetLevel(levelnr);
  else
    level = data ? SaveSystem(*data).GetLevel(levelnr) : std::nullopt;
  return level && level->unlocked;
}

void StartLevel::showAccess() {
  const bool open = checkAccess();
  if (auto* button = object().getComponent<engine::Button>()) button->interactable = open;
  if (lockImage) lockImage->setActive(!open);
}

void StartLevel::awake() { showAccess(); }

// Progress may have changed while the screen was away (a win, the menu's own unlocking).
void StartLevel::onEnable() { showAccess(); }

}  // namespace blobfall
