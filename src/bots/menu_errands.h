#pragma once
// The player's errands at the menu in a flow run, step by step through the menu's own
// controls: the day's gift (once its date has come, or failed to), every finished mission,
// then, once per visit, the cheapest cosmetic the coins buy once the shop is open, put on from
// the shop's own row of owned cosmetics; last, back to the main screen.
//
// Flows in: the menu's missions, buy controls and wardrobe; the coins, the colour counts,
// the claimed flags, the slots and the owned items from the store. Flows out: presses, and
// the claims counted into the run's record.

#include <string>

#include "bots/flow_bot.h"
#include "bots/flow_errands.h"

namespace engine {
class SceneObject;
}

namespace blobfall {

class MenuNavigation;

class MenuErrands : public FlowErrands {
 public:
  /// Borrowed; must outlive the errands.
  explicit MenuErrands(FlowRecord& record) : record_(record) {}

  bool menuCalls(engine::Scene& level) override;
  FlowErrand next(engine::Scene& menu) override;
  void pressing(engine::Button& button) override;

  /// Whether `menu` waits for the date service's reply; the bot waits with it.
  static bool dateOnItsWay(engine::Scene& menu);

 private:
  /// The day's gift: its claim, then its close.
  static engine::Button* gift(engine::Scene& menu);
  /// From the store, as the mission screen will show it: a finished mission not claimed.
  static bool missionDue(const engine::Scene& scene);
  /// From the store: a cosmetic on sale, not owned, that the coins pay for.
  static bool affordableOnSale(const engine::Scene& scene);
  /// On the mission screen: the claim of a finished mission.
  static engine::Button* claimable(engine::Scene& menu);
  /// In the shop: the buy control of the cheapest cosmetic the coins pay for.
  static engine::Button* cheapest(engine::Scene& menu);
  /// A page of the menu with work on it: whether a visit is due, and the control to press
  /// once the page is up (nullptr: nothing left there).
  struct PageErrand {
    const char* screen;
    bool (*due)(const engine::Scene&);
    engine::Button* (*control)(engine::Scene&);
  };
  FlowErrand missions(engine::Scene& menu, const MenuNavigation& navigation);
  FlowErrand shopping(engine::Scene& menu, const MenuNavigation& navigation);
  /// Opens `page` when due and presses its controls; `doneAt` marks this visit done with it.
  FlowErrand visit(engine::Scene& menu, const MenuNavigation& navigation, const PageErrand& page, int& doneAt);
  /// Puts the cosmetic bought last on from the shop's row of owned ones.
  FlowErrand wear(engine::Scene& menu, const MenuNavigation& navigation);
  /// `control` when the page `screen` is up, else the way there from the main screen.
  static engine::Button* onPage(engine::Scene& menu, const MenuNavigation& navigation, const char* screen,
                                engine::Button* control);
  static engine::Button* back(const MenuNavigation& navigation);
  /// Whether this visit to the menu has done `done` already (it holds the visit's mark).
  bool thisVisit(int done) const { return done == record_.levelsPlayed; }

  FlowRecord& record_;
  /// The cosmetic bought last, until it is worn.
  std::string toWear_;
  /// `levelsPlayed` when the mission screen was last done with and at the last purchase:
  /// each happens once per visit to the menu.
  int missionsAt_ = -1;
  int boughtAt_ = -1;
};

}  // namespace blobfall
