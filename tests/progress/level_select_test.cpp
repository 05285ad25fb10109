// Level buttons and their locks, and the current-level label.

#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "meta/add_cash.h"
#include "progress/current_level.h"
#include "support/menu_test_scene.h"
#include "progress/start_level.h"

namespace blobfall {
namespace {

class StartLevelTest : public ::testing::Test {
 protected:
  // Starts the menu scene anew with a single button, so a record must be saved before the call.
  // The tests finish with one button before asking for the next.
  StartLevel& button(int levelnr) {
    StartLevel* made = nullptr;
    menu.start([&](engine::Scene& scene) {
      engine::SceneObject& object = scene.createObject("Level" + std::to_string(levelnr));
      object.addComponent<engine::Button>();
      made = &object.addComponent<StartLevel>();
      made->levelnr = levelnr;
      made->lockImage = scene.createObject("Lock", &object);
    });
    return *made;
  }
  // Needs both signs to agree: the button can be pressed and its lock is hidden.
  static bool open(const StartLevel& level) {
    return level.object().getComponent<engine::Button>()->interactable && !level.lockImage->activeSelf();
  }

  testing::MenuTestScene menu;
};

TEST_F(StartLevelTest, ALevelWithoutARecordIsLockedAndCannotBePressed) {
  StartLevel& level = button(3);
  EXPECT_FALSE(level.checkAccess());
  EXPECT_FALSE(level.level.has_value());
  EXPECT_FALSE(level.object().getComponent<engine::Button>()->interactable);
  EXPECT_TRUE(level.lockImage->activeSelf());
  int clicks = 0;
  // The handler is put on after the button was locked, so the zero below shows that a disabled
  // button swallows the click.
  level.object().getComponent<engine::Button>()->onClick = [&clicks] { ++clicks; };
  level.object().getComponent<engine::Button>()->click();
  EXPECT_EQ(clicks, 0);
}

// Level 2 has a record that says locked, so `level` holds a value; level 4 has no record at all.
// Both stay shut.
TEST_F(StartLevelTest, OnlyAnUnlockedRecordOpensTheButton) {
  menu.save().SetLevel(1, true);
  menu.save().SetLevel(2, false);
  menu.save().SetLevel(3, true);
  EXPECT_TRUE(open(button(1)));
  StartLevel& locked = button(2);
  EXPECT_FALSE(open(locked));
  ASSERT_TRUE(locked.level.has_value());
  EXPECT_EQ(locked.level->level, 2);
  EXPECT_TRUE(open(button(3)));
  EXPECT_FALSE(open(button(4)));
}

TEST_F(StartLevelTest, UnlockingAllShowsAtOnceWhenTheButtonLooksAgain) {
  StartLevel& level = button(12);
  EXPECT_FALSE(open(level));
  // An amount of zero is enough to unlock the levels. The button does not follow until
  // `showAccess` reads the records again.
  level.object().addComponent<AddCash>().addCash(0);
  level.showAccess();
  EXPECT_TRUE(open(level));
}

TEST_F(StartLevelTest, WithoutADataFolderEveryLevelIsLocked) {
  menu.save().SetLevel(1, true);
  StartLevel* made = nullptr;
  // The empty context has no data folder. Level 1 is unlocked in the menu's own save, but this
  // scene cannot reach it.
  engine::Scene scene({}, "bare", 0);
  scene.construct([&] {
    engine::SceneObject& object = scene.createObject("Level1");
    object.addComponent<engine::Button>();
    made = &object.addComponent<StartLevel>();
    made->levelnr = 1;
  });
  EXPECT_FALSE(made->checkAccess());
  EXPECT_FALSE(made->object().getComponent<engine::Button>()->interactable);
}

TEST(CurrentLevelTest, ShowsTheStoredLevelOrZero) {
  testing::MenuTestScene menu;
  // Each call starts a new scene, so the label reads the stored level afresh; a missing value
  // shows as 0.
  const auto label = [&menu] {
    engine::Text* text = nullptr;
    menu.start([&](engine::Scene& scene) {
      engine::SceneObject& object = scene.createObject("CurrentLevel");
      text = &object.addComponent<engine::Text>();
      object.addComponent<CurrentLevel>();
    });
    return text->text;
  };
  EXPECT_EQ(label(), "0");
  menu.prefs.setInt("currlv", 14);
  EXPECT_EQ(label(), "14");
}

}  // namespace
}  // namespace blobfall
