#pragma once
// The menu's collection: a tile per cosmetic, by slot, greyed out until the player owns it;
// tapping an owned one puts it on or takes it off.

#include "scenes/menu_screens.h"

namespace engine {
class SceneObject;
}

namespace blobfall {

/// Object name of the collection screen, as `MenuNavigation::Open` takes it.
inline constexpr const char* kCollectionScreen = "Collection";

/// The collection screen, hidden.
engine::SceneObject& buildCollectionScreen(UiFactory& ui, const MenuRig& rig);

}  // namespace blobfall
