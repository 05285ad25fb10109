#pragma once
// HUD icons are lit and greyed by tinting the UI image on the icon's object.

#include "engine/core/handle.h"
#include "engine/core/math.h"

namespace engine {
class SceneObject;
}

namespace blobfall {

/// Sets the colour of the UI image on `icon`; an empty handle or an object without an image
/// is left alone.
void tintIcon(const engine::Handle<engine::SceneObject>& icon, engine::Color tint);

}  // namespace blobfall
