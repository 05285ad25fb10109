// The tutorial overlay's hold on the game, and the gate that decides when it shows.

#include "progress/tutorial.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "support/menu_test_scene.h"
#include "progress/pre_tutorial.h"

namespace blobfall {
namespace {

// Both pointers lead into the scene and own nothing, so they must not be used once the object is
// destroyed.
struct Overlay {
  engine::SceneObject* object = nullptr;
  Tutorial* tutorial = nullptr;
};

Overlay buildGateAndOverlay(engine::Scene& scene) {
  Overlay overlay;
  overlay.object = &scene.createObject("Tutorial");
  overlay.tutorial = &overlay.object->addComponent<Tutorial>();
  // The overlay starts inactive, so an active one after start is the gate's doing.
  overlay.object->setActive(false);
  scene.createObject("PreTutorial").addComponent<PreTutorial>().Tutorial = *overlay.object;
  return overlay;
}

TEST(PreTutorialTest, ShowsTheTutorialUntilItWasCompletedAndALevelWasWon) {
  const struct {
    int tutorial;
    int wins;
    bool shown;
  } cases[] = {{0, 0, true}, {1, 0, true}, {0, 3, true}, {1, 1, false}, {1, 25, false}};
  for (const auto& c : cases) {
    // A fresh menu scene per case keeps prefs from carrying over. Prefs are set before start(),
    // which builds the gate: tutorial 0 with 3 wins must still show the overlay, 1 with 1 win must
    // not.
    testing::MenuTestScene menu;
    menu.prefs.setInt("tutorial", c.tutorial);
    menu.prefs.setInt("Wins", c.wins);
    Overlay overlay;
    menu.start([&](engine::Scene& scene) { overlay = buildGateAndOverlay(scene); });
    EXPECT_EQ(overlay.object->activeSelf(), c.shown) << "tutorial " << c.tutorial << ", wins " << c.wins;
    EXPECT_EQ(engine::Time::timeScale(), c.shown ? 0.0f : 1.0f);
  }
}

class TutorialTest : public ::testing::Test {
 protected:
  // No prefs are written here; the tests rely on the gate then showing the overlay.
  void SetUp() override {
    menu.start([this](engine::Scene& scene) { overlay = buildGateAndOverlay(scene); });
    menu.frame();
  }
  testing::MenuTestScene menu;
  Overlay overlay;
};

TEST_F(TutorialTest, HoldsTheGameWhileShownUntilCompleted) {
  EXPECT_TRUE(overlay.tutorial->holdsGame());
  EXPECT_EQ(engine::Time::timeScale(), 0.0f);
  engine::LogCapture log;
  overlay.tutorial->CompletedTutorial();
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
  EXPECT_EQ(menu.prefs.getInt("tutorial"), 1);
  EXPECT_TRUE(log.contains("Have I completed the tutorial? 1"));
  // Completing the tutorial gives up the hold but does not end its use: Pause() can take it again.
  overlay.tutorial->Pause();
  EXPECT_EQ(engine::Time::timeScale(), 0.0f);
}

TEST_F(TutorialTest, ItsHoldIsItsOwn) {
  // With two holds, time stays at 0 after the tutorial lets go and returns to 1 after the second
  // release.
  engine::Freeze other;
  other.hold();
  overlay.tutorial->CompletedTutorial();
  EXPECT_EQ(engine::Time::timeScale(), 0.0f);
  other.release();
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(TutorialTest, ADestroyedOverlayLetsTheGameRun) {
  menu.scene->destroy(*overlay.object);
  // The frame lets the destruction take effect before the time scale is read.
  menu.frame();
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

}  // namespace
}  // namespace blobfall
