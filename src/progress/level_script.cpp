/*
 * Writes the label once, in awake; an object without a Text component is left as it is.
 */
#include "progress/level_script.h"

#include <string>

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/ui/text.h"

namespace blobfall {

void LevelScript::awake() {
  if (auto* label = object().getComponent<engine::Text>())
    label->setText("Level " + std::to_string(scene().buildIndex()));
}

}  // namespace blobfall
