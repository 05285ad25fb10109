/*
 * Picks the button to press now, or null if none is pressable; earlier entries in each list win.
 */
#include "play/bot_buttons.h"

#include "engine/ui/button.h"
#include "play/scene_lookup.h"

namespace blobfall {

engine::Button* BotButtons::due(engine::Scene& scene, bool levelEnded) const {
  // Named as the scene's ad windows name them.
  for (const char* name : {"AdCloseButton", "AdFailButton"})
    if (engine::Button* button = buttonNamed(scene, name); ButtonPress::pressable(button)) return button;
  // After the level's end only the ad windows' buttons are still offered.
  if (levelEnded) return nullptr;
  for (engine::Button* button : {watch.get(), decline.get()})
    if (ButtonPress::pressable(button)) return button;
  return nullptr;
}

}  // namespace blobfall
