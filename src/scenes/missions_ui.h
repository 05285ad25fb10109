#pragma once
// The mission screen of the menu: a row per mission with its colour, what it asks, the
// progress and the reward, a claim button or the claimed banner; over it the window that
// says a mission is not done yet and the reward window, which stops the game until closed.

#include "scenes/menu_screens.h"

namespace blobfall {

/// Object name of the mission screen, as `MenuNavigation::Open` takes it.
inline constexpr const char* kMissionsScreen = "Missions";

/// The mission screen, hidden; its two windows go to `dialogs`.
engine::SceneObject& buildMissionsScreen(UiFactory& ui, const MenuRig& rig,
                                         std::vector<engine::Handle<engine::SceneObject>>& dialogs);

}  // namespace blobfall
