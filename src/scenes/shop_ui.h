#pragma once
// The menu's shop: a preview blob wearing what the player wears, the name and price of the
// item in view, the player's own cosmetics to put on, and a card per cosmetic on sale.

#include "scenes/menu_screens.h"

namespace engine {
class SceneObject;
}

namespace blobfall {

/// Object name of the shop screen, as `MenuNavigation::Open` takes it.
inline constexpr const char* kShopScreen = "Shop";

/// The shop screen, hidden; `dialog` is its not-enough-coins window.
engine::SceneObject& buildShopScreen(UiFactory& ui, const MenuRig& rig, engine::SceneObject*& dialog);

/// What a cosmetic costs in the shop, by item name (0 for a name not on sale).
int shopPrice(std::string_view item);

}  // namespace blobfall
