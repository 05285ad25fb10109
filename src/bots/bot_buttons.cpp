/*
 * Chooses at most one button: controls found by name come first and are tried even once the level
 * has ended, then the two handles, watch before decline.
 */
#include "bots/bot_buttons.h"

#include "engine/ui/button.h"
#include "play/control_names.h"
#include "play/scene_lookup.h"

namespace blobfall {

engine::Button* BotButtons::due(engine::Scene& scene, bool levelEnded) const {
  for (const char* name : {kAdCloseButton, kAdFailButton})
    if (engine::Button* button = buttonNamed(scene, name); ButtonPress::pressable(button)) return button;
  if (levelEnded) return nullptr;
  for (engine::Button* button : {watch.get(), decline.get()})
    if (ButtonPress::pressable(button)) return button;
  return nullptr;
}

}  // namespace blobfall
