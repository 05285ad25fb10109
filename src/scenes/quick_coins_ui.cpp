/*
 * Builds a hidden menu page whose three buttons each ask one shared `EarnQuickCash` for their own
 * amount of coins. That component gets its ad units and its failure window here, before a button
 * can be tapped. It sits on a scene object outside the page, so hiding the page does not switch it
 * off.
 */
#include "scenes/quick_coins_ui.h"

#include <string>

#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "scenes/ad_windows.h"
#include "scenes/menu_navigation.h"
#include "scenes/menu_widgets.h"
#include "services/ad_fail.h"
#include "services/earn_quick_cash.h"

namespace blobfall {

using namespace menu;

engine::SceneObject& buildQuickCoinsScreen(UiFactory& ui, const MenuRig& rig, const AdUnits& units) {
  MenuNavigation& navigation = rig.navigation;
  const Page screen = page(ui, "QuickCoins", "Quick coins", [&navigation] { navigation.Back(); });
  engine::SceneObject& panel = card(ui, "Card", screen.root, {{0.5f, 0.0f}, {0.0f, 860.0f}, {880.0f, 900.0f}});
  ui.text("Note", &panel, {{0.5f, 0.0f}, {0.0f, 110.0f}, {820.0f, 140.0f}}, "Watch a short video\nfor free coins", 56.0f,
          kMuted);
  // On an object of its own that is always up, so the first video loads while the menu shows.
  engine::Scene& scene = navigation.scene();
  auto& cash = scene.createObject("QuickCash").addComponent<EarnQuickCash>();
  cash.units = units;
  cash.somethingWentWrongWindow = buildAdFailWindow(scene, nullptr);
  // The click handlers run after this function has returned, so they copy this pointer and the
  // amount; references to these locals would dangle.
  EarnQuickCash* c = &cash;
  // Buttons land at 330, 540 and 750: the step of 210 leaves 40 between buttons 170 tall.
  float y = 330.0f;
  for (const int amount : kQuickCashAmounts) {
    engine::Button& button =
        ui.button("QuickCash" + std::to_string(amount), &panel, {{0.5f, 0.0f}, {0.0f, y}, {640.0f, 170.0f}},
                  "+" + std::to_string(amount) + " coins", kGo, [c, amount] { c->AddCoins(amount); });
    button.fontSize = 64.0f;
    coinIcon(ui, &button.object(), {{0.0f, 0.5f}, {80.0f, 0.0f}, {100.0f, 100.0f}});
    y += 210.0f;
  }
  ui.button("BackToMenu", screen.root, {{0.5f, 0.0f}, {0.0f, 1480.0f}, {560.0f, 150.0f}}, "Back to menu", kButton,
            [&navigation] { navigation.Back(); })
      .fontSize = 60.0f;
  screen.root->setActive(false);
  return *screen.root;
}

}  // namespace blobfall
