// The HUD of a real play scene tells a new player what they see: the quota as a number, what
// each light of the bottom band means the first time it lights (once per player), that a
// blob and not a finger picks up a glurbo, and that a focus loss paused the game.

#include "scenes/play_hud.h"

#include <gtest/gtest.h>

#include <string>

#include "bonus/glurbo.h"
#include "bonus/glurbo_creator.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "engine/store/preference_store.h"
#include "engine/store/temp_folder.h"
#include "engine/ui/text.h"
#include "play/score_keeper.h"
#include "progress/pause_menu.h"
#include "scenes/pause_ui.h"
#include "scenes/play_scene.h"
#include "support/engine_fixture.h"

namespace blobfall {
namespace {

using testing_support::EngineFixture;
using testing_support::only;

// A level of the play scene with a player's store, which carries over to the next level.
struct Level {
  Level() {
    f.engine().setPreferenceStore(&prefs);
    f.engine().loadScene(1);
    f.frames(2);
  }
  engine::Scene& scene() { return f.scene(); }
  ScoreKeeper& keeper() { return only<ScoreKeeper>(scene()); }
  bool shown(const char* name) { return scene().find(name)->activeSelf(); }
  /// Runs up to `seconds` of frames; true when `name` was on screen in any of them.
  bool showsWithin(const char* name, float seconds) {
    bool seen = false;
    for (int i = 0; i < static_cast<int>(seconds * 60.0f); ++i) {
      f.frames(1);
      seen = seen || shown(name);
    }
    return seen;
  }
  /// Correct deliveries, one a frame.
  void deliver(int count) {
    for (int i = 0; i < count; ++i) {
      keeper().addPoint(10, {0.0f, -6.0f, 0.0f});
      f.frames(1);
    }
  }
  /// A finger goes down at `screen` pixels in one frame and lifts in the next.
  void tap(engine::Vec2 screen) {
    f.beforeFrame = [screen](engine::Fingers& fingers) { fingers.press(1, screen); };
    f.frames(1);
    f.beforeFrame = [](engine::Fingers& fingers) { fingers.release(1); };
    f.frames(1);
    f.beforeFrame = nullptr;
  }

  blobfall::testing::TempFolder folder;
  engine::PreferenceStore prefs{folder.file("prefs.sqlite3")};
  EngineFixture f{[](engine::Scene& scene) { buildPlayScene(scene, {}); }};
};

TEST(PlayHud, TheQuotaShowsAsDeliveriesOutOfWhatTheLevelNeeds) {
  Level level;
  const auto& count = *level.scene().find("QuotaCount")->getComponent<engine::Text>();
  EXPECT_EQ(count.text, "0 / 15");
  level.deliver(9);
  EXPECT_EQ(count.text, "9 / 15");
  level.keeper().SetLevel(8);  // the level rules ask 23 from level 8 on
  level.f.frames(1);
  EXPECT_EQ(count.text, "9 / 23");
}

TEST(PlayHud, EachLightIsExplainedTheFirstTimeItLightsAndNeverAgainForThatPlayer) {
  Level level;
  level.deliver(5);  // 2x from the frame after the fifth
  EXPECT_TRUE(level.showsWithin("Multiplier2xHint", 4.0f));
  EXPECT_FALSE(level.shown("Multiplier3xHint")) << "each light has its own word";
  // The streak breaks and comes back: the light was explained already.
  level.keeper().removePoint(2);
  level.f.frames(1);
  level.deliver(5);
  EXPECT_FALSE(level.showsWithin("Multiplier2xHint", 4.0f));

  // The next level, with the same player: still nothing for 2x, but a word for the rush.
  level.f.engine().loadScene(1);
  level.f.frames(2);
  level.deliver(8);
  EXPECT_FALSE(level.showsWithin("Multiplier2xHint", 4.0f));
  EXPECT_EQ(level.prefs.getInt("HudLightsExplained") & 0x30, 0x30) << "rush and 2x";
}

TEST(PlayHud, APowersLightIsExplainedOnceItsIntroHasGone) {
  Level level;
  level.keeper().ActivateSuperPower(0);
  level.f.frames(1);
  ASSERT_EQ(engine::Time::timeScale(), 0.0f);
  while (engine::Time::timeScale() == 0.0f) {
    level.f.frames(1);
    ASSERT_FALSE(level.shown("BluePowerHint")) << "not under the intro's shade";
  }
  EXPECT_TRUE(level.showsWithin("BluePowerHint", 1.0f));
}

TEST(PlayHud, ATapOnAGlurboSaysOnceThatABlobPicksItUp) {
  Level level;
  GlurboCreator& creator = only<GlurboCreator>(level.scene());
  engine::SceneObject& glurbo = level.scene().instantiate(creator.glurboTemplate, {2.0f, 0.0f, 0.0f});
  glurbo.getComponent<Glurbo>()->SetCreator(creator);
  const engine::Vec3 at = engine::Camera::main(level.scene())->worldToScreenPoint(glurbo.position());
  // A tap beside it says nothing.
  level.tap({at.x + 80.0f, at.y});
  EXPECT_FALSE(level.showsWithin("GlurboHint", 0.5f));
  level.tap({at.x + 5.0f, at.y - 5.0f});
  EXPECT_TRUE(level.showsWithin("GlurboHint", 0.5f));
  EXPECT_TRUE(glurbo.alive()) << "a finger does not take it";
  EXPECT_EQ(creator.GetGlurbos(), 0);
  level.showsWithin("GlurboHint", 3.0f);
  level.tap({at.x, at.y});
  EXPECT_FALSE(level.showsWithin("GlurboHint", 1.0f)) << "said once a level";
}

TEST(PlayHud, AFocusLossPausesUnderItsOverlayUntilTheOverlayIsTapped) {
  Level level;
  level.f.frames(30);
  level.f.engine().setAppPaused(true);
  showFocusPause(level.scene());
  EXPECT_TRUE(level.shown("FocusPause"));
  EXPECT_EQ(level.scene().find("FocusPause")->findChild("Title")->getComponent<engine::Text>()->text,
            "Paused \u2014 click to go on");
  // Back in front, the game still waits for the player.
  level.f.engine().setAppPaused(false);
  const double stoppedAt = engine::Time::time();
  level.f.frames(60);
  EXPECT_TRUE(level.shown("FocusPause"));
  EXPECT_EQ(engine::Time::time(), stoppedAt);
  level.tap({270.0f, 480.0f});
  EXPECT_FALSE(level.shown("FocusPause"));
  EXPECT_FALSE(only<PauseMenu>(level.scene()).paused()) << "the tap went to the overlay alone";
  level.f.frames(10);
  EXPECT_GT(engine::Time::time(), stoppedAt);
}

TEST(PlayHud, AFocusLossWhileThePauseMenuIsOpenLeavesThePauseMenuToSayIt) {
  Level level;
  PauseMenu& menu = only<PauseMenu>(level.scene());
  menu.Pause();
  level.f.frames(1);
  level.f.engine().setAppPaused(true);
  showFocusPause(level.scene());
  level.f.engine().setAppPaused(false);
  level.f.frames(1);
  EXPECT_FALSE(level.shown("FocusPause"));
  menu.Resume();
  level.f.frames(2);
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

}  // namespace
}  // namespace blobfall
