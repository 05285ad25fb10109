#pragma once
// The daily reward of the menu: the full-screen gift the opener shows once per day (claim
// once, see the coins won, close), and the menu's page that tells of it.

#include "scenes/menu_screens.h"

namespace blobfall {

class DailyRewardOpener;

/// Object name of the daily reward page, as `MenuNavigation::Open` takes it.
inline constexpr const char* kDailyRewardScreen = "DailyReward";

/// The gift screen, hidden; `opener` shows it when a new day comes.
engine::SceneObject& buildDailyRewardScreen(UiFactory& ui, const MenuRig& rig, DailyRewardOpener& opener);
/// The page of the menu's daily place: what the gift is and when it came last.
engine::SceneObject& buildDailyPage(UiFactory& ui, const MenuRig& rig);

}  // namespace blobfall
