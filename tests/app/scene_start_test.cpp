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

}  // namespace
}  // namespace blobfall
