// The loading screen: which scene it asks for, its label, and the slider that follows the
// engine's progress.

#include "progress/map_loader.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "support/menu_test_scene.h"

namespace blobfall {
namespace {

// The label and slider sit inside a loading screen that starts hidden, while the loader stands
// outside it and so stays active.
class MapLoaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    menu.start([this](engine::Scene& scene) {
      engine::SceneObject& screen = scene.createObject("LoadingScreen");
      screen.setActive(false);
      slider = &scene.createObject("Slider", &screen).addComponent<engine::Slider>();
      label = &scene.createObject("LevelName", &screen).addComponent<engine::Text>();
      loader = &scene.createObject("Loader").addComponent<MapLoader>();
      loader->slider = slider;
      loader->levelName = label;
      loader->loadingScreen = screen;
    });
    menu.frame();
  }
  // Goes through the slider's parent, which is the loading screen itself.
  bool screenShown() const { return slider->object().parent()->activeSelf(); }

  testing::MenuTestScene menu;
  MapLoader* loader = nullptr;
  engine::Slider* slider = nullptr;
  engine::Text* label = nullptr;
};

// The stored level only fills the label; the scene asked for is 1 whatever that level is.
TEST_F(MapLoaderTest, PlayShowsTheStoredLevelAndLoadsTheProceduralScene) {
  menu.prefs.setInt("currlv", 7);
  loader->Play();
  menu.frame();
  EXPECT_EQ(label->text, "Level 7");
  EXPECT_EQ(menu.loader.asyncLoads, std::vector<int>{1});
  EXPECT_EQ(loader->targetIndex(), 1);
  EXPECT_TRUE(screenShown());
}

TEST_F(MapLoaderTest, PlayGameLoadsTheSceneThatManyPlacesOn) {
  loader->PlayGame(3);
  menu.frame();
  EXPECT_EQ(label->text, "Level 3");
  EXPECT_EQ(loader->LevelNumber, 3);
  EXPECT_EQ(menu.loader.asyncLoads, std::vector<int>{3});
}

// The number is an offset from the active scene, so 3 from scene 2 asks for scene 5. This loader
// has no label, slider or screen attached and must manage without them.
TEST_F(MapLoaderTest, PlayGameCountsFromTheActiveScene) {
  menu.start([this](engine::Scene& scene) { loader = &scene.createObject("Loader").addComponent<MapLoader>(); }, 2);
  loader->PlayGame(3);
  menu.frame();
  EXPECT_EQ(menu.loader.asyncLoads, std::vector<int>{5});
}

// The slider shows progress divided by 0.9, capped at 1: 0.45 gives 0.5, and 0.9 already fills it.
// Only `isDone` ends the routine and sets the slider back to 0.
TEST_F(MapLoaderTest, TheSliderReachesTheEndWhenTheSceneIsBuiltAndDropsWhenItIsDone) {
  loader->PlayGame(2);
  const struct {
    float progress;
    float slider;
  } steps[] = {{0.0f, 0.0f}, {0.45f, 0.5f}, {0.9f, 1.0f}, {1.0f, 1.0f}};
  for (const auto& step : steps) {
    menu.loader.progress->progress = step.progress;
    menu.frame();
    EXPECT_FLOAT_EQ(slider->value(), step.slider) << "progress " << step.progress;
  }
  menu.loader.progress->isDone = true;
  menu.frame();
  EXPECT_FLOAT_EQ(slider->value(), 0.0f);
  // The routine is over: later progress no longer moves the slider.
  menu.loader.progress->progress = 0.45f;
  menu.frame();
  EXPECT_FLOAT_EQ(slider->value(), 0.0f);
}

// The second press asks for a different scene, so the list would show 4 if it were accepted.
TEST_F(MapLoaderTest, ASecondPressWhileLoadingStartsNothingNew) {
  loader->Play();
  menu.frame();
  loader->PlayGame(4);
  menu.frame();
  EXPECT_EQ(menu.loader.asyncLoads, std::vector<int>{1});
}

// The failed request still appears in the loader's list, but the target returns to -1 and the
// screen is hidden, which lets the next press through.
TEST_F(MapLoaderTest, AMissingSceneIsLoggedAndTheMenuStaysUsable) {
  engine::LogCapture log;
  loader->PlayGame(40);
  menu.frame();
  EXPECT_TRUE(log.contains("There is no scene with build index 40 to load"));
  EXPECT_FALSE(screenShown());
  EXPECT_EQ(loader->targetIndex(), -1);
  loader->PlayGame(2);
  menu.frame();
  EXPECT_EQ(menu.loader.asyncLoads, (std::vector<int>{40, 2}));
  EXPECT_TRUE(screenShown());
}

}  // namespace
}  // namespace blobfall
