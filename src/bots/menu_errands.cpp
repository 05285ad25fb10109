/*
 * Decides which menu button the flow bot presses next, by reading the stored coins, mission counts
 * and owned cosmetics along with the screens now up. Each call to `next` starts over from what is
 * shown and returns at most one step, so a trip such as opening a page, buying and wearing is
 * spread over many calls. What carries over between calls is small: the item waiting to be worn
 * and the level counts at which the mission and shopping errands were last finished. `pressing`
 * must be told of each press, since it is what records a purchase and so starts the wearing.
 */
#include "bots/menu_errands.h"

#include <algorithm>

#include "bots/button_press.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/store/preference_store.h"
#include "engine/ui/button.h"
#include "meta/buy_item.h"
#include "meta/coin_total.h"
#include "meta/collection_selection.h"
#include "meta/cosmetics.h"
#include "meta/daily_reward.h"
#include "meta/daily_reward_opener.h"
#include "meta/mission.h"
#include "meta/mission_list.h"
#include "meta/shop_lock.h"
#include "meta/time_manager.h"
#include "play/control_names.h"
#include "play/preference_keys.h"
#include "play/scene_lookup.h"
#include "progress/save_system.h"
#include "scenes/menu_navigation.h"
#include "scenes/missions_ui.h"
#include "scenes/shop_ui.h"

namespace blobfall {
namespace {

// Gives nullptr both when no such button exists and when it cannot be pressed now, so callers can
// fall through to their next choice.
engine::Button* pressableNamed(engine::Scene& scene, const std::string& name) {
  engine::Button* button = buttonNamed(scene, name);
  return ButtonPress::pressable(button) ? button : nullptr;
}

int coins(const engine::Scene& scene) {
  const engine::PreferenceStore* prefs = scene.context().prefs;
  return prefs ? prefs->getInt(keys::kCoinTotal) : 0;
}

bool owned(const engine::Scene& scene, std::string_view item) {
  const engine::DataFolder* data = scene.context().data;
  return data && SaveSystem(*data).CheckItem(std::string(item));
}

}  // namespace

// Both checks read stored values and fixed tables, not page objects, so they can be asked in a
// level, where no menu page is up.
bool MenuErrands::menuCalls(engine::Scene& level) { return missionDue(level) || affordableOnSale(level); }

// The order is a priority: the gift window and a mission's reward window come before the errands,
// and the way back is offered only when no errand has a step. Without a menu navigation shown,
// nothing is asked for.
FlowErrand MenuErrands::next(engine::Scene& menu) {
  const MenuNavigation* navigation = firstShown<MenuNavigation>(menu);
  if (!navigation) return {};
  if (engine::Button* button = gift(menu)) return {button};
  if (dateOnItsWay(menu)) return {nullptr, true};
  if (engine::Button* close = pressableNamed(menu, kMissionRewardClose)) return {close};
  // A step with neither button nor hold means this errand has nothing to do now, and the next one
  // is tried.
  for (FlowErrand (MenuErrands::*errand)(engine::Scene&, const MenuNavigation&) :
       {&MenuErrands::missions, &MenuErrands::shopping, &MenuErrands::wear}) {
    const FlowErrand step = (this->*errand)(menu, *navigation);
    if (step.button || step.hold) return step;
  }
  return {back(*navigation)};
}

// Counts the press itself, not its outcome. For a purchase it also sets `boughtAt_`, which
// `shopping` uses as its done mark, so one buy press ends the shopping for this visit.
void MenuErrands::pressing(engine::Button& button) {
  engine::SceneObject& object = button.object();
  if (object.getComponent<Mission>()) ++record_.missionsClaimed;
  if (const BuyItem* item = object.getComponent<BuyItem>()) {
    toWear_ = item->Item;
    boughtAt_ = record_.levelsPlayed;
  }
  if (object.name() == kDailyClaimButton && firstShown<DailyReward>(button.scene())) ++record_.dailyClaimed;
}

engine::Button* MenuErrands::gift(engine::Scene& menu) {
  if (!firstShown<DailyReward>(menu)) return nullptr;
  const engine::PreferenceStore* prefs = menu.context().prefs;
  // A gift the store would refuse is closed instead of pressed again and again.
  engine::Button* claim = prefs && !coinsMayChange(*prefs) ? nullptr : pressableNamed(menu, kDailyClaimButton);
  return claim ? claim : pressableNamed(menu, kDailyCollectButton);
}

// With no opener shown, or one without a time manager, there is no answer to wait for and the menu
// is not held.
bool MenuErrands::dateOnItsWay(engine::Scene& menu) {
  const DailyRewardOpener* opener = firstShown<DailyRewardOpener>(menu);
  return opener && opener->timeManager && !opener->timeManager->answered();
}

bool MenuErrands::missionDue(const engine::Scene& scene) {
  const engine::PreferenceStore* prefs = scene.context().prefs;
  // A claim the store would refuse is no errand: the bot would press it for ever.
  if (!prefs || !coinsMayChange(*prefs)) return false;
  for (const MissionEntry& mission : missionList()) {
    const char* key = keys::delivered(mission.type);
    const int count = key ? prefs->getInt(key) : 0;
    // Reaching the requirement exactly is enough: with 10 required, a count of 10 is due and 9 is
    // not. A stored 1 under the mission's own name rules it out.
    if (prefs->getInt(mission.name) != 1 && count >= mission.requirement) return true;
  }
  return false;
}

bool MenuErrands::affordableOnSale(const engine::Scene& scene) {
  const engine::PreferenceStore* prefs = scene.context().prefs;
  if (!prefs || !coinsMayChange(*prefs) || prefs->getInt(keys::kCurrentLevel) < ShopLock::kOpensAtLevel) return false;
  for (const Cosmetic& cosmetic : kCosmetics) {
    const int price = shopPrice(cosmetic.item);
    // A price equal to the coins held is affordable; an item priced zero or less is passed over.
    if (price > 0 && price <= coins(scene) && !owned(scene, cosmetic.item)) return true;
  }
  return false;
}

engine::Button* MenuErrands::claimable(engine::Scene& menu) {
  for (Mission* mission : menu.findAll<Mission>()) {
    engine::Button* claim = mission->object().getComponent<engine::Button>();
    if (ButtonPress::pressable(claim) && mission->amountCollected() >= mission->Requirement) return claim;
  }
  return nullptr;
}

// With 500 coins and pressable items at 300, 200 and 700, the 700 is skipped and the 200 wins. On
// equal prices the first one found stays.
engine::Button* MenuErrands::cheapest(engine::Scene& menu) {
  const BuyItem* best = nullptr;
  for (const BuyItem* item : menu.findAll<BuyItem>()) {
    const engine::Button* buy = item->object().getComponent<engine::Button>();
    if (!ButtonPress::pressable(buy) || item->Price > coins(menu)) continue;
    if (!best || item->Price < best->Price) best = item;
  }
  return best ? best->object().getComponent<engine::Button>() : nullptr;
}

FlowErrand MenuErrands::missions(engine::Scene& menu, const MenuNavigation& navigation) {
  return visit(menu, navigation, {kMissionsScreen, &MenuErrands::missionDue, &MenuErrands::claimable}, missionsAt_);
}

FlowErrand MenuErrands::shopping(engine::Scene& menu, const MenuNavigation& navigation) {
  return visit(menu, navigation, {kShopScreen, &MenuErrands::affordableOnSale, &MenuErrands::cheapest}, boughtAt_);
}

// Shared course of the mission and shop errands: check the store, get to the page, then press its
// control. `doneAt` belongs to the caller and is written here only when the page has no control to
// offer, which keeps the bot from returning to it again and again.
FlowErrand MenuErrands::visit(engine::Scene& menu, const MenuNavigation& navigation, const PageErrand& page,
                              int& doneAt) {
  if (thisVisit(doneAt) || !page.due(menu)) return {};
  if (navigation.current() != page.screen) return {onPage(menu, navigation, page.screen, nullptr)};
  if (engine::Button* control = page.control(menu)) return {control};
  doneAt = record_.levelsPlayed;  // the store promised more than the page shows
  return {};
}

FlowErrand MenuErrands::wear(engine::Scene& menu, const MenuNavigation& navigation) {
  if (toWear_.empty()) return {};
  const engine::PreferenceStore* prefs = menu.context().prefs;
  const auto found = std::ranges::find(kCosmetics, toWear_, &Cosmetic::item);
  // This is also how the errand ends after a successful selection: once the slot's stored value is
  // the item, `toWear_` is cleared. An item missing from the cosmetics table is dropped the same
  // way.
  if (!prefs || found == kCosmetics.end() || prefs->getString(found->slotKey()) == toWear_) {
    toWear_.clear();
    return {};
  }
  // The buy control's click comes with the finger's lift; a purchase that did not go
  // through leaves nothing to wear.
  if (!owned(menu, toWear_)) return {};
  if (navigation.current() != kShopScreen) return {onPage(menu, navigation, kShopScreen, nullptr)};
  for (CollectionSelection* selection : menu.findAll<CollectionSelection>())
    if (selection->object().name() == toWear_) return {selection->object().getComponent<engine::Button>()};
  // The hold keeps `next` from falling through to the back button, which would leave the shop
  // before the item can be selected.
  return {nullptr, true};  // the row shows a cosmetic the frame after it is bought
}

// Goes one step at a time: from the main screen it presses the button named after the page plus
// "Button"; from another page it first goes back. `control` is returned only when the page is
// already up.
engine::Button* MenuErrands::onPage(engine::Scene& menu, const MenuNavigation& navigation, const char* screen,
                                    engine::Button* control) {
  const std::string up = navigation.current();
  if (up == screen) return control;
  if (navigation.mainScreen && up == navigation.mainScreen->name())
    return pressableNamed(menu, std::string(screen) + "Button");
  return back(navigation);
}

// The first active screen in the list decides: if it has no "BackButton" the search ends with
// nullptr, as it does when no listed screen is active.
engine::Button* MenuErrands::back(const MenuNavigation& navigation) {
  for (const auto& screen : navigation.screens) {
    if (!screen || !screen->activeSelf()) continue;
    engine::SceneObject* control = screen->findChild("BackButton");
    return control ? control->getComponent<engine::Button>() : nullptr;
  }
  return nullptr;
}

}  // namespace blobfall
