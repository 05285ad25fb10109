#include "progress/main_menu.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/store/data_folder.h"
#include "engine/store/preference_store.h"
#include "engine/store/temp_folder.h"
#include "maps/map_record.h"
#include "progress/level_advance.h"
#include "progress/save_system.h"

namespace blobfall {
namespace {

using blobfall::testing::TempFolder;

// The menu (0), the procedural scene (1) and the hand-made levels up to the last one (19),
// each holding the scene-flow component; the loads of every index are counted.
class SceneFlowTest : public ::testing::Test {
 protected:
  SceneFlowTest() {
    engine_.setPreferenceStore(&prefs);
    engine_.setDataFolder(&data);
  }

  // The builders capture the fixture and count into loads whenever the engine builds a scene, so a
  // reload of the active scene is visible even though its index stays the same.
  engine::SceneList scenes() {
    engine::SceneList list;
    for (int index : {0, 1, 2, 18, 19})
      list.byIndex[index] = [this, index](engine::Scene& scene) {
        ++loads[index];
        scene.createObject("SceneFlow").addComponent<MainMenu>();
      };
    return list;
  }
  // Needs a loaded scene, so enter has to come first. It looks the component up anew on each call,
  // because a load replaces the scene and the component in it.
  MainMenu& flow() { return *engine_.scene()->findAll<MainMenu>().front(); }
  /// Starts the scene of `index` and runs its first frame.
  void enter(int index) {
    engine_.loadScene(index);
    engine_.frame(1.0f / 60.0f);
  }
  /// Runs a frame in which `operation` is pressed; the load happens at its end.
  void press(void (MainMenu::*operation)()) {
    (flow().*operation)();
    engine_.frame(1.0f / 60.0f);
  }
  int active() { return engine_.scene()->buildIndex(); }

  TempFolder folder;
  engine::PreferenceStore prefs{folder.file("prefs.sqlite3")};
  engine::DataFolder data{folder.path};
  SaveSystem saves{data};
  std::map<int, int> loads;
  // Declared last so that it is destroyed first, while the stores it was given and the counter its
  // builders use still exist.
  engine::Engine engine_{scenes()};
};

TEST_F(SceneFlowTest, TheFirstStartRecordsLevelOneOnce) {
  EXPECT_FALSE(saves.GetLevel(1));
  enter(0);
  enter(1);
  const auto levels = saves.LoadLevels();
  ASSERT_TRUE(levels);
  // Two scenes were entered and both hold the component, yet there may be just one record.
  ASSERT_EQ(levels->size(), 1u);
  EXPECT_EQ(levels->front().level, 1);
  EXPECT_TRUE(levels->front().unlocked);
}

TEST_F(SceneFlowTest, TheMenuOpensTheLevelsThatWinsHaveEarnedWithoutTouchingSavedRecords) {
  saves.SetLevel(1, true);
  saves.SetLevel(2, false);  // a record of its own stays as it is
  prefs.setInt("Wins", 5);
  enter(1);  // a play scene opens nothing
  EXPECT_EQ(saves.LoadLevels()->size(), 2u);
  enter(0);
  EXPECT_EQ(saves.LoadLevels(),
            (std::vector<Level>{{1, true}, {2, false}, {3, true}, {4, true}, {5, true}, {6, true}}));
  prefs.setInt("Wins", 400);
  enter(0);
  const auto levels = saves.LoadLevels();
  ASSERT_EQ(levels->size(), 19u);
  EXPECT_EQ(levels->back(), Level(19, true));
}

TEST_F(SceneFlowTest, ButtonsLoadTheirScenes) {
  enter(18);
  press(&MainMenu::NextLevel);
  EXPECT_EQ(active(), 19);
  press(&MainMenu::Restart);
  EXPECT_EQ(active(), 19);
  // One load came from NextLevel and one from Restart.
  EXPECT_EQ(loads[19], 2);
  press(&MainMenu::GoToMenu);
  EXPECT_EQ(active(), 0);
}

TEST_F(SceneFlowTest, TheLastLevelLeadsBackToTheMenu) {
  enter(19);
  press(&MainMenu::NextLevel);
  EXPECT_EQ(active(), 0);
  EXPECT_EQ(loads[0], 1);
}

struct AdvanceCase {
  int level;
  int look;
  int nextLevel;
  int nextLook;
};

TEST(LevelAdvance, TheNextLevelTurnsTheLookEverySixthLevel) {
  const AdvanceCase cases[] = {
      {1, 0, 2, 0}, {5, 0, 6, 1}, {6, 1, 7, 1}, {11, 1, 12, 2}, {17, 2, 18, 3}, {23, 3, 24, 0}, {29, 0, 30, 1},
      // The largest level stays the largest instead of wrapping round to a negative one.
      {2147483647, 1, 2147483647, 1},
  };
  for (const AdvanceCase& c : cases) {
    SCOPED_TRACE(c.level);
    EXPECT_EQ(LevelAdvance::next({c.level, 1, c.look}), (ProceduralPlace{c.nextLevel, 0, c.nextLook}));
  }
  std::vector<int> looks;
  ProceduralPlace place{1, 0, 0};
  for (int level = 2; level <= 36; ++level) {
    place = LevelAdvance::next(place);
    if (level % 6 == 0) looks.push_back(place.look);
  }
  EXPECT_EQ(looks, (std::vector<int>{1, 2, 3, 0, 1, 2}));
}

// The advance clears the map before it stores the next place with what goes alongside; the
// take-back puts both back once.
TEST_F(SceneFlowTest, TheAdvanceIsTakenBackOnceWithItsMap) {
  const Map map({{0.2f, 0.4f, 0.6f}}, {1}, {{-2.5f, 3.75f, 301.5f}}, {2}, {{0, -8, 90}}, 2);
  ASSERT_TRUE(saves.SaveMap(map));
  prefs.setInt("currlv", 11);
  prefs.setInt("ShouldLoadMap", 1);
  prefs.setInt("MapSetting", 1);
  LevelAdvance advance;
  advance.advance(prefs, &data, [this] {
    EXPECT_FALSE(saves.LoadMap()) << "the map is cleared before the transaction";
    prefs.setInt("Wins", 1);
  });
  EXPECT_EQ(LevelAdvance::read(prefs), (ProceduralPlace{12, 0, 2}));
  EXPECT_EQ(prefs.getInt("Wins"), 1);
  EXPECT_TRUE(advance.takeBack(prefs, &data));
  EXPECT_EQ(LevelAdvance::read(prefs), (ProceduralPlace{11, 1, 1}));
  EXPECT_EQ(saves.LoadMap(), map);
  EXPECT_FALSE(advance.takeBack(prefs, &data));
  EXPECT_EQ(prefs.getInt("Wins"), 1) << "the win stays counted";
}

TEST_F(SceneFlowTest, TheNextProceduralLevelLoadsTheLevelTheWinStored) {
  prefs.setInt("currlv", 8);
  enter(1);
  press(&MainMenu::NextLevelProcedural);
  EXPECT_EQ(active(), 1);
  EXPECT_EQ(loads[1], 2);
  EXPECT_EQ(prefs.getInt("currlv"), 8);
}

TEST_F(SceneFlowTest, WinsAtTheTopOfTheRangeOpenEveryLevel) {
  prefs.setInt("Wins", 2147483647);
  enter(0);
  EXPECT_EQ(saves.LoadLevels()->size(), 19u);
}

}  // namespace
}  // namespace blobfall
