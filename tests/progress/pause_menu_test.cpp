/*
 * Drives the pause menu through whole engine frames and checks it against the scene's objects and
 * the engine clock. The fixture loads the play scene with a temporary preference store and data
 * folder, and each test then clicks buttons, presses the back key or calls the menu directly. The
 * time scale is read after at least one more frame, and the pause and the power intro must each be
 * able to hold it at zero without the other.
 */
#include "progress/pause_menu.h"

#include <gtest/gtest.h>

#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/store/data_folder.h"
#include "engine/store/preference_store.h"
#include "engine/store/temp_folder.h"
#include "engine/ui/button.h"
#include "play/blob_creator.h"
#include "play/score_keeper.h"
#include "play/super_power.h"
#include "scenes/play_scene.h"
#include "support/engine_fixture.h"

namespace blobfall {
namespace {

using testing_support::EngineFixture;
using testing_support::only;

class PauseMenuTest : public ::testing::Test {
 protected:
  PauseMenuTest() {
    // Store and folder go in before the scene loads, so whatever the scene reads while starting
    // comes from these temporary ones.
    f.engine().setPreferenceStore(&prefs);
    f.engine().setDataFolder(&data);
    f.engine().loadScene(1);
    f.frames(30);
  }
  PauseMenu& menu() { return only<PauseMenu>(f.scene()); }
  engine::Button& button(const char* name) { return *f.scene().find(name)->getComponent<engine::Button>(); }
  void pressBack() {
    // The key is down for one frame only; left set, it would count again in later frames.
    f.engine().keys().back = true;
    f.frames(1);
    f.engine().keys().clear();
  }

  // Members are destroyed in reverse order, so the engine in f goes before the store and folder it
  // was given pointers to.
  blobfall::testing::TempFolder folder;
  engine::PreferenceStore prefs{folder.file("prefs.sqlite3")};
  engine::DataFolder data{folder.path};
  EngineFixture f{[](engine::Scene& scene) { buildPlayScene(scene, {}); }};
};

TEST_F(PauseMenuTest, APauseOutlastsThePowerIntro) {
  button("PauseButton").click();
  EXPECT_TRUE(f.scene().find("PausePanel")->activeSelf());
  only<ScoreKeeper>(f.scene()).ActivateSuperPower(1);
  f.frames(150);  // the intro plays on real time and lets go of its own freeze
  EXPECT_FALSE(only<SuperPower>(f.scene()).PowerIntroObj->activeSelf());
  EXPECT_EQ(engine::Time::timeScale(), 0.0f);
  const double frozenAt = engine::Time::time();
  f.frames(30);
  EXPECT_EQ(engine::Time::time(), frozenAt);
  button("ResumeButton").click();
  EXPECT_FALSE(f.scene().find("PausePanel")->activeSelf());
  f.frames(1);
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(PauseMenuTest, ResumingDuringThePowerIntroLeavesTheIntroFrozen) {
  only<ScoreKeeper>(f.scene()).ActivateSuperPower(1);
  f.frames(1);
  menu().Pause();
  menu().Resume();
  f.frames(1);
  EXPECT_EQ(engine::Time::timeScale(), 0.0f);
}

TEST_F(PauseMenuTest, TheBackKeyOpensAndClosesTheMenu) {
  pressBack();
  EXPECT_TRUE(menu().paused());
  EXPECT_TRUE(f.scene().find("PausePanel")->activeSelf());
  pressBack();
  EXPECT_FALSE(menu().paused());
  EXPECT_FALSE(f.scene().find("PausePanel")->activeSelf());
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(PauseMenuTest, TheEndScreenTakesThePauseControlAway) {
  only<BlobCreator>(f.scene()).EndGame();
  f.frames(10);
  EXPECT_FALSE(f.scene().find("PauseButton")->activeInHierarchy());
  pressBack();
  EXPECT_FALSE(menu().paused());
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(PauseMenuTest, RestartReplaysTheMapInARunningScene) {
  button("PauseButton").click();
  // The handle follows the menu of the old scene. It must turn false once the restart has replaced
  // that scene, and menu() then finds the new one.
  const engine::Handle<PauseMenu> paused = menu();
  button("PauseRestartButton").click();
  f.frames(1);
  EXPECT_FALSE(paused);
  EXPECT_EQ(prefs.getInt("ShouldLoadMap"), 1);
  EXPECT_FALSE(menu().paused());
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

}  // namespace
}  // namespace blobfall
