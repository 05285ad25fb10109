#pragma once
// The menu's quick-coins page: three buttons that each pay their amount of coins after a
// rewarded video, and the window that says when no video could be shown.

#include "scenes/menu_screens.h"
#include "services/ad_units.h"

namespace blobfall {

/// Coins the page's buttons pay, smallest first.
inline constexpr int kQuickCashAmounts[] = {50, 100, 200};

/// Builds the page, hidden; its videos come from `units`.
engine::SceneObject& buildQuickCoinsScreen(UiFactory& ui, const MenuRig& rig, const AdUnits& units);

}  // namespace blobfall
