/*
 * Exercises the shop control and the purchase steps beneath it, where coins sit in the preference
 * store and owned items in a file of the data folder. Each test sets up the stores, builds a
 * control through the fixture, calls Purchase or RewardItem, then checks both stores along with
 * the button, banner, window and sound. The later tests cover the two stores falling out of step:
 * a failed item write, a purchase cut short, and preferences that cannot be saved.
 */
#include "meta/buy_item.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/store/data_folder.h"
#include "engine/store/preference_store.h"
#include "engine/store/foreign_lock.h"
#include "engine/store/temp_folder.h"
#include "engine/ui/button.h"
#include "meta/item_purchase.h"
#include "play/preference_keys.h"
#include "progress/save_system.h"

namespace blobfall {
namespace {

using blobfall::testing::TempFolder;

// The stores outlive each control, so a test can prepare coins or owned items first and then see
// how a new control reacts to them.
class BuyItemTest : public ::testing::Test {
 protected:
  /// A buy control for `item` at `price`, marked as the item marking says.
  BuyItem& control(const std::string& item, int price, bool bannerNeeded = true) {
    BuyItem* made = nullptr;
    // The component is added before its fields are set, so the wiring stays inside construct:
    // tests read the button and banner as soon as this helper returns and expect them to reflect
    // Item and BannerNeeded.
    scene.construct([&] {
      engine::SceneObject& object = scene.createObject("Buy" + item);
      button = &object.addComponent<engine::Button>();
      sound = &object.addComponent<engine::AudioSource>();
      banner = &scene.createObject("Banner");
      window = &scene.createObject("NotEnoughFunds");
      window->setActive(false);
      made = &object.addComponent<BuyItem>();
      made->Item = item;
      made->Price = price;
      made->Banner = *banner;
      made->NotEnoughFundsWindow = *window;
      made->BannerNeeded = bannerNeeded;
    });
    return *made;
  }
  static engine::SceneContext context(engine::PreferenceStore& prefs, engine::DataFolder& data) {
    engine::SceneContext c;
    c.prefs = &prefs;
    c.data = &data;
    return c;
  }

  // Declaration order matters: prefs and data are built from this folder, saves and scene from
  // those two, and destruction runs the other way round.
  TempFolder folder;
  engine::PreferenceStore prefs{folder.file("prefs.sqlite3")};
  engine::DataFolder data{folder.path};
  SaveSystem saves{data};
  engine::Scene scene{context(prefs, data)};
  engine::LogCapture log;
  // These point at the parts of the control made last; another call to control() replaces them.
  engine::Button* button = nullptr;
  engine::AudioSource* sound = nullptr;
  engine::SceneObject* banner = nullptr;
  engine::SceneObject* window = nullptr;
};

TEST_F(BuyItemTest, ARewardIsOwnedAndWornAtOnce) {
  // The price of 500 plays no part in a reward: the total is still 0 at the end and the item is
  // granted all the same.
  BuyItem& reward = control("Nerd", 500, false);
  reward.RewardItem("Glasses");
  EXPECT_TRUE(saves.CheckItem("Nerd"));
  EXPECT_EQ(prefs.getString("Glasses"), "Nerd");
  EXPECT_EQ(prefs.getInt("RewardGlasses"), 1);
  EXPECT_EQ(prefs.getInt("TotalScore"), 0);
  EXPECT_TRUE(log.contains("Attempt to purchase item: Nerd"));
}

TEST_F(BuyItemTest, ARewardTheItemsFileDoesNotTakeIsNeitherWornNorCounted) {
  // With the folder read-only the item cannot be recorded, and wearing and counting both depend on
  // that record.
  data.setWritable(false);
  control("Nerd", 0, false).RewardItem("Glasses");
  EXPECT_FALSE(saves.CheckItem("Nerd"));
  EXPECT_EQ(prefs.getString("Glasses"), "");
  EXPECT_EQ(prefs.getInt("RewardGlasses"), 0);
}

TEST_F(BuyItemTest, ARewardForAnotherSlotWearsNothingButStillCounts) {
  control("Wizard", 0, false).RewardItem("Cape");
  EXPECT_TRUE(saves.CheckItem("Wizard"));
  EXPECT_EQ(prefs.getString("Cape"), "");
  EXPECT_EQ(prefs.getString("Hat"), "");
  // The counter goes up for a Cape reward too, so it is not tied to the slot passed in.
  EXPECT_EQ(prefs.getInt("RewardGlasses"), 1);
}

TEST_F(BuyItemTest, AnItemWithoutANameIsNeitherBoughtNorGranted) {
  prefs.setInt("TotalScore", 100);
  BuyItem& nameless = control("", 10);
  nameless.Purchase();
  nameless.RewardItem("Hat");
  // One message from each of the two calls.
  EXPECT_EQ(log.count("Item has not been set!"), 2);
  EXPECT_EQ(prefs.getInt("TotalScore"), 100);
  EXPECT_EQ(prefs.getInt("RewardGlasses"), 0);
}

TEST_F(BuyItemTest, ExactlyThePriceBuysTheItem) {
  prefs.setInt("TotalScore", 300);
  BuyItem& item = control("VR", 300);
  // The helper hides only the window, so a hidden banner here is the control's own doing for an
  // item not yet owned.
  EXPECT_FALSE(banner->activeSelf());
  item.Purchase();
  // 300 - 300 = 0: a price equal to the total is affordable. The next test has 299, one coin
  // short.
  EXPECT_EQ(prefs.getInt("TotalScore"), 0);
  EXPECT_TRUE(saves.CheckItem("VR"));
  EXPECT_FALSE(button->interactable);
  EXPECT_TRUE(banner->activeSelf());
  EXPECT_EQ(sound->playCount(), 1);
  EXPECT_TRUE(log.contains("Successfully purchased: VR"));
  EXPECT_FALSE(window->activeSelf());
}

TEST_F(BuyItemTest, TooFewCoinsShowTheWindowAndChangeNothing) {
  prefs.setInt("TotalScore", 299);
  control("VR", 300).Purchase();
  EXPECT_TRUE(window->activeSelf());
  EXPECT_EQ(prefs.getInt("TotalScore"), 299);
  EXPECT_FALSE(saves.CheckItem("VR"));
  EXPECT_EQ(sound->playCount(), 0);
}

TEST_F(BuyItemTest, AnOwnedItemIsMarkedWhenItsControlIsMade) {
  saves.BuyItem("3D");
  control("3D", 100);
  EXPECT_FALSE(button->interactable);
  EXPECT_TRUE(banner->activeSelf());
  // Without BannerNeeded the button stays usable even though the item is owned, so Purchase can
  // still be reached for it.
  control("3D", 100, false);
  EXPECT_TRUE(button->interactable);
  control("Pizza", 100);
  EXPECT_TRUE(button->interactable);
  EXPECT_FALSE(banner->activeSelf());
}

TEST_F(BuyItemTest, AnOwnedItemIsNotPaidForAgain) {
  prefs.setInt("TotalScore", 500);
  saves.BuyItem("Wizard");
  control("Wizard", 200, false).Purchase();
  EXPECT_EQ(prefs.getInt("TotalScore"), 500);
  // Comparing the whole list also shows that no second entry was added.
  EXPECT_EQ(saves.loadItems(), std::vector<std::string>{"Wizard"});
  EXPECT_FALSE(button->interactable);
  EXPECT_EQ(sound->playCount(), 0);
}

TEST_F(BuyItemTest, AnItemThatCannotBeRecordedIsNotPaidFor) {
  prefs.setInt("TotalScore", 500);
  std::filesystem::create_directory(data.path(SaveSystem::kItemsFile));  // no file can be written there
  control("Avatar", 200).Purchase();
  EXPECT_EQ(prefs.getInt("TotalScore"), 500);
  EXPECT_FALSE(saves.CheckItem("Avatar"));
  EXPECT_TRUE(button->interactable);
  EXPECT_EQ(sound->playCount(), 0);
  // A failed purchase must not leave its pending mark behind, or a later finishPending would grant
  // an item whose coins were kept.
  EXPECT_FALSE(prefs.hasKey(keys::kPendingPurchase));
}

// What a kill between the two stores leaves, and what the next start makes of it.
TEST_F(BuyItemTest, APurchaseCutShortIsFinishedOnce) {
  // The cut falls either before or after the item reached the file. Both must end with one entry,
  // an unchanged total and no pending keys.
  const struct {
    bool alreadyRecorded;
  } cases[] = {{false}, {true}};
  for (const auto& c : cases) {
    TempFolder other;
    engine::PreferenceStore store(other.file("prefs.sqlite3"));
    const engine::DataFolder folderOf(other.path);
    const SaveSystem saved(folderOf);
    // The starting 500 less 200 gives 300, so finishing must not take the price a second time.
    store.setInt("TotalScore", 300);  // the 200 coins are paid already
    store.setString(keys::kPendingPurchase, "TurkHat");
    store.setInt(keys::kPendingPurchasePrice, 200);
    if (c.alreadyRecorded) saved.BuyItem("TurkHat");
    ItemPurchase(store, saved).finishPending();
    EXPECT_EQ(saved.loadItems(), std::vector<std::string>{"TurkHat"}) << c.alreadyRecorded;
    EXPECT_EQ(store.getInt("TotalScore"), 300) << c.alreadyRecorded;
    EXPECT_FALSE(store.hasKey(keys::kPendingPurchase)) << c.alreadyRecorded;
    EXPECT_FALSE(store.hasKey(keys::kPendingPurchasePrice)) << c.alreadyRecorded;
  }
}

// Coins and items live in two stores; a purchase made while preference writes wait for the
// database would write the item with no payment on disk. It waits until saving works again.
TEST_F(BuyItemTest, APurchaseIsRefusedWhileProgressWaitsToBeSaved) {
  prefs.setInt("TotalScore", 500);
  BuyItem& item = control("Wizard", 200);
  {
    // Another connection holds the database's write lock until the end of this block, so the next
    // preference write has to wait.
    blobfall::testing::ForeignLock lock(folder.file("prefs.sqlite3"), {"BEGIN IMMEDIATE"});
    // An unrelated setting is enough: the refusal depends on writes waiting in general, not on the
    // coins being among them.
    prefs.setInt("Wins", 1);
    ASSERT_TRUE(prefs.hasPendingWrites());
    item.Purchase();
    EXPECT_TRUE(log.contains("The purchase of Wizard is refused"));
    EXPECT_EQ(prefs.getInt("TotalScore"), 500);
    EXPECT_FALSE(std::filesystem::exists(data.path(SaveSystem::kItemsFile)));
    EXPECT_TRUE(button->interactable);
  }
  // With the lock released the waiting write goes through, and the same control can then buy: 500
  // - 200 = 300.
  ASSERT_TRUE(prefs.retryPendingWrites());
  item.Purchase();
  EXPECT_EQ(prefs.getInt("TotalScore"), 300);
  EXPECT_TRUE(saves.CheckItem("Wizard"));
}

// A run that cannot save at all refuses too: the coins would come back at the next start.
TEST_F(BuyItemTest, APurchaseIsRefusedInARunThatCannotSave) {
  // The parent folder does not exist, so the store cannot open its database and keeps values in
  // memory only.
  engine::PreferenceStore memoryOnly(folder.file("no-folder/prefs.sqlite3"));
  memoryOnly.setInt("TotalScore", 500);
  ASSERT_FALSE(memoryOnly.isPersistent());
  EXPECT_EQ(ItemPurchase(memoryOnly, saves).buy("Wizard", 200), PurchaseOutcome::Refused);
  EXPECT_EQ(memoryOnly.getInt("TotalScore"), 500);
  EXPECT_FALSE(saves.CheckItem("Wizard"));
}

}  // namespace
}  // namespace blobfall
