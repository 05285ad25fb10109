// Missions: the progress label read once, claims too early and in time, the banner and
// disabled button that last across restarts, the reward window's freeze, and the authored
// list's economy.

#include "meta/mission.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/core/time.h"
#include "engine/store/foreign_lock.h"
#include "engine/ui/button.h"
#include "engine/ui/fill_bar.h"
#include "engine/ui/text.h"
#include "meta/mission_list.h"
#include "meta/reward_window.h"
#include "play/preference_keys.h"
#include "support/menu_test_scene.h"
#include "scenes/menu_scene.h"
#include "scenes/menu_widgets.h"
#include "scenes/mission_progress.h"
#include "scenes/missions_ui.h"

namespace blobfall {
namespace {

// The pointers only look into the scene and own nothing. Building the screen again makes new
// objects, so a test that calls start twice has to fill the rig again before using it.
struct MissionRig {
  Mission* mission = nullptr;
  engine::Button* button = nullptr;
  engine::Text* label = nullptr;
  engine::SceneObject* banner = nullptr;
  engine::SceneObject* incomplete = nullptr;
  RewardWindow* reward = nullptr;
};

// Wires one mission by hand as the screen would. The label starts as "authored", so a test can
// tell text the mission wrote from text it left alone, and both windows start hidden, so finding
// one active means a claim opened it.
MissionRig buildMission(engine::Scene& scene, const char* name, int type, int requirement) {
  MissionRig rig;
  rig.label = &scene.createObject("NumberText").addComponent<engine::Text>();
  rig.label->setText("authored");
  rig.banner = &scene.createObject("Banner");
  rig.incomplete = &scene.createObject("MissionIncomplete");
  rig.incomplete->setActive(false);
  engine::SceneObject& reward = scene.createObject("MissionReward");
  rig.reward = &reward.addComponent<RewardWindow>();
  reward.setActive(false);
  engine::SceneObject& claim = scene.createObject("ClaimMission");
  rig.button = &claim.addComponent<engine::Button>();
  rig.mission = &claim.addComponent<Mission>();
  rig.mission->MissionName = name;
  rig.mission->Type = type;
  rig.mission->Requirement = requirement;
  rig.mission->Banner = *rig.banner;
  rig.mission->NumberText = *rig.label;
  rig.mission->MissionIncompleteWindow = *rig.incomplete;
  rig.mission->RewardShow = *rig.reward;
  return rig;
}

// The label reads delivered/requirement with the count capped: 120 delivered of 50 reads 50/50.
// Types outside 0 to 3 have no counter, so their authored text stays.
TEST(Mission, ShowsItsProgressHeldToTheRequirement) {
  const struct {
    int type;
    int count;
    int requirement;
    const char* label;
  } cases[] = {{0, 37, 50, "37/50"}, {1, 50, 50, "50/50"}, {2, 120, 50, "50/50"}, {3, 0, 10, "0/10"},
               {4, 99, 10, "authored"}, {-1, 99, 10, "authored"}};
  for (const auto& c : cases) {
    testing::MenuTestScene menu;
    // The count has to be stored before the scene starts, because the label is written from it
    // then.
    if (const char* key = keys::delivered(c.type)) menu.prefs.setInt(key, c.count);
    MissionRig rig;
    menu.start([&](engine::Scene& scene) { rig = buildMission(scene, "M", c.type, c.requirement); });
    EXPECT_EQ(rig.label->text, c.label) << "type " << c.type;
    // Even at 50/50 the button stays enabled and the banner hidden: reaching the requirement is
    // not yet a claim.
    EXPECT_TRUE(rig.button->interactable);
    EXPECT_FALSE(rig.banner->activeSelf());
  }
}

// Type 2 is one blob short, 9 of 10. Type 7 has no colour counter, so no stored count can meet its
// requirement of 10.
TEST(Mission, ClaimingTooEarlyShowsTheIncompleteWindowAndChangesNothing) {
  for (const int type : {2, 7}) {
    testing::MenuTestScene menu;
    menu.prefs.setInt("GreenBlobsCollected", 9);
    menu.prefs.setInt("TotalScore", 40);
    MissionRig rig;
    menu.start([&](engine::Scene& scene) { rig = buildMission(scene, "GreenMission1", type, 10); });
    rig.mission->ClaimReward();
    EXPECT_TRUE(rig.incomplete->activeSelf());
    EXPECT_FALSE(rig.banner->activeSelf());
    EXPECT_TRUE(rig.button->interactable);
    // Checks for the key itself, since reading a missing flag as 0 would hide a stray write of 0.
    EXPECT_FALSE(menu.prefs.hasKey("GreenMission1"));
    EXPECT_EQ(menu.prefs.getInt("TotalScore"), 40);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
  }
}

// The pay follows the requirement and not the count: 60 blobs at 10 coins make 600 although 75
// were delivered, and 40 + 600 = 640.
TEST(Mission, AClaimPaysOnceFreezesUntilTheRewardClosesAndStaysClaimed) {
  testing::MenuTestScene menu;
  menu.prefs.setInt("RedBlobsCollected", 75);
  menu.prefs.setInt("TotalScore", 40);
  MissionRig rig;
  menu.start([&](engine::Scene& scene) { rig = buildMission(scene, "RedMission2", 3, 60); });
  rig.button->click();
  // A second claim straight after the click; a total of 1,240 would mean that both had paid.
  rig.mission->ClaimReward();
  EXPECT_EQ(menu.prefs.getInt("TotalScore"), 640);
  EXPECT_EQ(menu.prefs.getInt("RedMission2"), 1);
  EXPECT_FALSE(rig.button->interactable);
  EXPECT_TRUE(rig.banner->activeSelf());
  EXPECT_TRUE(rig.reward->object().activeSelf());
  EXPECT_EQ(engine::Time::timeScale(), 0.0f);
  // Closing hides the window and restores the time scale, but the object lives on, which is why
  // the rig can still read it below.
  rig.reward->DestroySelf();
  EXPECT_FALSE(rig.reward->object().activeSelf());
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);

  // The screen built again, as after a restart: claimed for good.
  menu.start([&](engine::Scene& scene) { rig = buildMission(scene, "RedMission2", 3, 60); });
  EXPECT_FALSE(rig.button->interactable);
  EXPECT_TRUE(rig.banner->activeSelf());
  // The claimed flag came from the preferences, so the click on the rebuilt button must leave the
  // total at 640.
  rig.button->click();
  EXPECT_EQ(menu.prefs.getInt("TotalScore"), 640);
}

// A claim while preference writes wait for the database could pay with the mission left
// open on disk; it waits, and the mission stays there to claim.
TEST(Mission, AClaimWaitsWhileProgressWaitsToBeSaved) {
  testing::MenuTestScene menu;
  menu.prefs.setInt("RedBlobsCollected", 75);
  MissionRig rig;
  menu.start([&](engine::Scene& scene) { rig = buildMission(scene, "RedMission2", 3, 60); });
  {
    // BEGIN IMMEDIATE takes SQLite's write lock on another connection, so the preferences can't
    // write to the file until this block ends.
    testing::ForeignLock lock(menu.folder.file("prefs.sqlite3"), {"BEGIN IMMEDIATE"});
    // This write has nothing to do with the mission. It is there to be left pending, which alone
    // must make the claim hold back.
    menu.prefs.setInt("Wins", 1);
    rig.mission->ClaimReward();
    EXPECT_EQ(menu.prefs.getInt("TotalScore"), 0);
    EXPECT_EQ(menu.prefs.getInt("RedMission2"), 0);
    EXPECT_TRUE(rig.button->interactable);
    EXPECT_FALSE(rig.reward->object().activeSelf());
  }
  // The lock is gone by now, but the pending write must reach the disk before a claim is accepted
  // again.
  ASSERT_TRUE(menu.prefs.retryPendingWrites());
  rig.mission->ClaimReward();
  EXPECT_EQ(menu.prefs.getInt("TotalScore"), 600);
  EXPECT_EQ(menu.prefs.getInt("RedMission2"), 1);
}

// With a requirement of 0 even a type without a counter is complete. The claim adds 10 × 0 = 0
// coins, yet it still sets the flag and freezes the game like a paying one.
TEST(Mission, ARequirementOfZeroPaysNothingAtOnceAndHidingTheRewardLetsTheGameRun) {
  testing::MenuTestScene menu;
  menu.prefs.setInt("TotalScore", 5);
  MissionRig rig;
  menu.start([&](engine::Scene& scene) { rig = buildMission(scene, "Free", 9, 0); });
  rig.mission->ClaimReward();
  EXPECT_EQ(menu.prefs.getInt("Free"), 1);
  EXPECT_EQ(menu.prefs.getInt("TotalScore"), 5);
  EXPECT_EQ(engine::Time::timeScale(), 0.0f);
  // Back closes the window by hiding it; the freeze goes with it.
  rig.reward->object().setActive(false);
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

// A mission's name is also the preference key of its claimed flag, so two entries sharing a name
// would be claimed together. The set drops duplicates, and its size shows them.
TEST(MissionList, TwelveMissionsOverTheFourColoursWithTheirOwnNames) {
  std::set<std::string> names;
  int perColour[4] = {};
  long long shortRewards = 0;
  for (const MissionEntry& entry : missionList()) {
    names.insert(entry.name);
    // Must stop the test on failure: the type indexes an array of four on the next line, and
    // having a key is what shows it is in range.
    ASSERT_NE(keys::delivered(entry.type), nullptr) << entry.name;
    ++perColour[entry.type];
    // At 10 coins a blob, four missions of 25 would give 1,000, just enough with the gift of 500
    // to reach 1,500.
    if (entry.requirement <= 25) shortRewards += Mission::kCoinsPerBlob * entry.requirement;
  }
  EXPECT_EQ(names.size(), 12u);
  for (const int count : perColour) EXPECT_EQ(count, 3);
  // The first day's levels deliver some 25 blobs of each colour: the short missions and one
  // daily gift (500 at the least) buy the cheapest cosmetic (1,500 coins).
  EXPECT_GE(shortRewards + 500, 1500);
  EXPECT_EQ(missionTitle(missionList()[4]), "Deliver 150 yellow blobs");
}

}  // namespace
}  // namespace blobfall

namespace blobfall {
namespace {

// With 37 blue blobs the first row (25) can be claimed and the second (150) can't, while the
// yellow flag makes the fourth row one that was claimed before. One screen thus shows all three
// states.
TEST(MissionScreen, RowsShowTheirCountAndAClaimFromTheScreenPaysAndHoldsTheGameUntilClosed) {
  testing::MenuTestScene menu;
  menu.prefs.setInt("tutorial", 1);
  menu.prefs.setInt("Wins", 1);
  menu.prefs.setInt("BlueBlobsCollected", 37);
  menu.prefs.setInt("YellowMission1", 1);
  menu.prefs.setInt("YellowBlobsCollected", 12);
  engine::Scene& scene = menu.start([](engine::Scene& s) { buildMenuScene(s, {kMissionsScreen}); });
  menu.frame();
  const auto rows = scene.findAll<MissionProgress>();
  ASSERT_EQ(rows.size(), 12u);
  const auto row = [&](std::size_t i) { return rows[i]; };
  EXPECT_EQ(row(0)->mission->object().parent()->findChild("Progress")->getComponent<engine::Text>()->text, "25/25");
  EXPECT_FLOAT_EQ(row(1)->bar->fraction(), 37.0f / 150.0f);
  EXPECT_EQ(row(0)->claim->color, menu::kGo) << "a mission that can be claimed shows it";
  EXPECT_EQ(row(1)->claim->color, menu::kButton);
  EXPECT_FALSE(row(3)->claim->interactable) << "claimed in an earlier run";

  // The early claim comes first, while the total is still 0, so any coin it paid by mistake would
  // show.
  row(1)->claim->click();
  EXPECT_TRUE(scene.find("MissionIncomplete")->activeSelf());
  EXPECT_EQ(menu.prefs.getInt("TotalScore"), 0);
  scene.find("MissionIncompleteOk")->getComponent<engine::Button>()->click();
  row(0)->claim->click();
  // 25 blobs at 10 coins each; the 12 blobs beyond the requirement add nothing.
  EXPECT_EQ(menu.prefs.getInt("TotalScore"), 250);
  EXPECT_TRUE(scene.find("MissionReward")->activeSelf());
  EXPECT_EQ(scene.find("MissionReward")->findChild("Amount")->getComponent<engine::Text>()->text, "+250 coins");
  EXPECT_EQ(engine::Time::timeScale(), 0.0f);
  scene.find("MissionRewardClose")->getComponent<engine::Button>()->click();
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
  EXPECT_FALSE(row(0)->claim->interactable);
}

}  // namespace
}  // namespace blobfall
