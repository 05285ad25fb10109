/*
 * Checks how the command line and the stored preferences decide which scene starts and at which
 * level. The first test runs a real engine whose scene builder reads the level back from the
 * store, so it depends on the level being written before the build. The second asks only for the
 * chosen index, over one scene list with a menu at index 0 and one without.
 */
#include "app/scene_start.h"

#include <gtest/gtest.h>

#include "app/app_services.h"
#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/store/preference_store.h"
#include "engine/store/temp_folder.h"

namespace blobfall {
namespace {

TEST(SceneStartTest, LevelIsStoredBeforeTheFirstSceneIsBuilt) {
  testing::TempFolder folder;
  AppServices services(folder.path);
  // The stored 3 differs from both the requested 12 and the initial -1, so the result tells an
  // override from old progress and from a builder that never ran.
  services.prefs.setInt("currlv", 3);
  int levelSeenByBuilder = -1;
  engine::SceneList list;
  list.byIndex[1] = [&](engine::Scene& scene) { levelSeenByBuilder = scene.context().prefs->getInt("currlv"); };
  engine::Engine engine(std::move(list));
  CommandLine options;
  options.level = 12;
  ASSERT_TRUE(startScene(engine, options, services));
  EXPECT_EQ(levelSeenByBuilder, 12);

  options.level.reset();
  ASSERT_TRUE(startScene(engine, options, services));
  EXPECT_EQ(levelSeenByBuilder, 12) << "without --level the stored progress stays";
}

TEST(SceneStartTest, StartsInTheMenuWhenThereIsOneUnlessASceneIsNamed) {
  engine::SceneList withMenu;
  withMenu.byIndex[0] = [](engine::Scene&) {};
  withMenu.byIndex[1] = [](engine::Scene&) {};
  engine::SceneList playOnly;
  playOnly.byIndex[1] = [](engine::Scene&) {};
  struct Case {
    std::vector<std::string> args;
    const engine::SceneList* scenes;
    int index;
  };
  // Without options the menu is used if the list has one, else index 1. `--from-menu` insists on
  // index 0 even when the list has no such scene.
  for (const Case& c : {Case{{}, &withMenu, 0}, Case{{}, &playOnly, 1}, Case{{"--from-menu"}, &withMenu, 0},
                        Case{{"--from-menu"}, &playOnly, 0}, Case{{"--scene", "1"}, &withMenu, 1}}) {
    const ParsedCommandLine parsed = parseCommandLine(c.args);
    ASSERT_EQ(parsed.error, "");
    EXPECT_EQ(startingScene(*c.scenes, parsed.options).index, c.index) << ::testing::PrintToString(c.args);
  }
  // Choosing does not check existence: `startingScene` still answers 0 here, and
  // `sceneChoiceError` turns that into a message.
  CommandLine fromMenu;
  fromMenu.fromMenu = true;
  EXPECT_NE(sceneChoiceError(playOnly, startingScene(playOnly, fromMenu)).find("no scene with build index 0"),
            std::string::npos);
}

}  // namespace
}  // namespace blobfall
