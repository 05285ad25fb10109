// The cash control: coins, and level records filled up to the last hand-made level.

#include "meta/add_cash.h"

#include <gtest/gtest.h>

#include <limits>

#include "support/menu_test_scene.h"

namespace blobfall {
namespace {

// The control is created while the menu scene is being built, and the pointer is kept so that
// tests can call it directly.
class AddCashTest : public ::testing::Test {
 protected:
  void SetUp() override {
    menu.start([this](engine::Scene& scene) { cash = &scene.createObject("Cash").addComponent<AddCash>(); });
  }
  testing::MenuTestScene menu;
  AddCash* cash = nullptr;
};

TEST_F(AddCashTest, AddsCoinsAndUnlocksEveryLevelUpToNineteen) {
  menu.prefs.setInt("TotalScore", 120);
  cash->addCash(500);
  EXPECT_EQ(menu.prefs.getInt("TotalScore"), 620);
  const auto levels = menu.save().LoadLevels();
  ASSERT_TRUE(levels.has_value());
  ASSERT_EQ(levels->size(), 19u);
  // Records are ordered by level with no gaps: index 0 holds level 1 and index 18 holds level 19.
  for (int i = 0; i < 19; ++i) EXPECT_EQ((*levels)[i], Level(i + 1, true)) << "record " << i;
}

TEST_F(AddCashTest, RecordsThatExistStayAsTheyAre) {
  menu.save().SetLevel(1, true);
  menu.save().SetLevel(2, false);
  cash->addCash(0);
  // The second call finds all 19 records present and must not append them again; the size check
  // below would show it.
  cash->addCash(0);
  const auto levels = menu.save().LoadLevels();
  ASSERT_TRUE(levels.has_value());
  ASSERT_EQ(levels->size(), 19u);
  // Level 2 was stored as false and is not raised to true by the filling.
  EXPECT_EQ((*levels)[1], Level(2, false));
  EXPECT_EQ((*levels)[2], Level(3, true));
  EXPECT_EQ(menu.prefs.getInt("TotalScore"), 0);
}

TEST_F(AddCashTest, TheTotalStopsAtTheEndsOfItsRange) {
  // Adding 10 from 5 below the maximum would overflow int, so the total is held at the limit; the
  // negative case mirrors it.
  menu.prefs.setInt("TotalScore", std::numeric_limits<int>::max() - 5);
  cash->addCash(10);
  EXPECT_EQ(menu.prefs.getInt("TotalScore"), std::numeric_limits<int>::max());
  menu.prefs.setInt("TotalScore", std::numeric_limits<int>::min() + 5);
  cash->addCash(-10);
  EXPECT_EQ(menu.prefs.getInt("TotalScore"), std::numeric_limits<int>::min());
}

}  // namespace
}  // namespace blobfall
