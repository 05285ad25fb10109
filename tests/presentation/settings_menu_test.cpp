// The settings screen's volumes, the first-start level, the resets and the volume sliders.

#include "presentation/settings_menu.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/ui/slider.h"
#include "presentation/slider_load.h"
#include "support/menu_test_scene.h"

namespace blobfall {
namespace {

// Holds the menu scene whose preferences and mixer the tests share with the settings component.
// What a test stores before `startSettings` is what the component finds when it starts.
class SettingsMenuTest : public ::testing::Test {
 protected:
  // Sets the mixer and the reset flag while the scene is being built, so both are in place before
  // the component's start work uses them.
  SettingsMenu& startSettings(bool reset = false) {
    SettingsMenu* made = nullptr;
    menu.start([&](engine::Scene& scene) {
      made = &scene.createObject("Settings").addComponent<SettingsMenu>();
      made->audioMixer = &menu.mixer;
      made->shouldResetPrefs = reset;
    });
    return *made;
  }
  float mixer(const char* name) const {
    // No test expects 99, so a name for which the mixer writes no level fails the comparison
    // instead of passing by chance.
    float level = 99.0f;
    menu.mixer.getFloat(name, level);
    return level;
  }
  testing::MenuTestScene menu;
};

TEST_F(SettingsMenuTest, AFirstStartPlaysAtFullLevelFromLevelOne) {
  // Both levels begin away from 0, so the zeros checked below must come from the component's
  // start.
  menu.mixer.setFloat("volume", -30.0f);
  menu.mixer.setFloat("sfx", -30.0f);
  startSettings();
  EXPECT_EQ(mixer("volume"), 0.0f);
  EXPECT_EQ(mixer("sfx"), 0.0f);
  EXPECT_EQ(menu.prefs.getInt("currlv"), 1);
}

TEST_F(SettingsMenuTest, StoredLevelsReachTheMixerAndTheLevelNumberStays) {
  menu.prefs.setFloat("volume", -12.5f);
  menu.prefs.setFloat("sfx", -80.0f);
  menu.prefs.setInt("currlv", 9);
  startSettings();
  EXPECT_EQ(mixer("volume"), -12.5f);
  EXPECT_EQ(mixer("sfx"), -80.0f);
  EXPECT_EQ(menu.prefs.getInt("currlv"), 9);
}

TEST_F(SettingsMenuTest, TheSlidersSetTheMixerAndAreStored) {
  SettingsMenu& settings = startSettings();
  // The two levels differ, so a mix-up between the music and effects keys would show in the mixer
  // or in the store.
  settings.SetVolume(-20.0f);
  settings.SetSFX(-45.0f);
  EXPECT_EQ(mixer("volume"), -20.0f);
  EXPECT_EQ(mixer("sfx"), -45.0f);
  EXPECT_EQ(menu.prefs.getFloat("volume"), -20.0f);
  EXPECT_EQ(menu.prefs.getFloat("sfx"), -45.0f);
}

TEST_F(SettingsMenuTest, DebugResetClearsEveryKeyButStartsAgainAtLevelOne) {
  SettingsMenu& settings = startSettings();
  // Stored after the start, so the reset itself has to remove these values and put level 12 back
  // to 1.
  menu.prefs.setInt("currlv", 12);
  menu.prefs.setInt("Wins", 4);
  menu.prefs.setString("Hat", "Crown");
  menu.prefs.setFloat("volume", -10.0f);
  settings.DebugResetPrefs();
  EXPECT_EQ(menu.prefs.getInt("currlv"), 1);
  for (const char* key : {"Wins", "Hat", "volume", "tutorial"}) EXPECT_FALSE(menu.prefs.hasKey(key)) << key;
}

TEST_F(SettingsMenuTest, AResetAtStartKeepsTheRunningVolumes) {
  menu.prefs.setFloat("volume", -25.0f);
  menu.prefs.setInt("currlv", 6);
  menu.prefs.setInt("TotalScore", 300);
  startSettings(true);
  // The mixer has the stored −25 although its key is gone, so the level must be read before the
  // preferences are cleared. Cleared first, the start would find no level and play at 0, as on a
  // first start.
  EXPECT_EQ(mixer("volume"), -25.0f);
  EXPECT_FALSE(menu.prefs.hasKey("volume"));
  EXPECT_FALSE(menu.prefs.hasKey("TotalScore"));
  EXPECT_EQ(menu.prefs.getInt("currlv"), 1);
}

TEST(SliderLoadTest, ShowsTheLevelItsFlagsName) {
  // With neither flag set the slider shows the effects level. With both set it keeps the −70 it
  // was given, which differs from both stored levels, so an unwanted load would be seen.
  const struct {
    bool isVolume;
    bool isSFX;
    float shown;
  } cases[] = {{true, false, -10.0f}, {false, true, -50.0f}, {false, false, -50.0f}, {true, true, -70.0f}};
  for (const auto& c : cases) {
    testing::MenuTestScene menu;
    menu.prefs.setFloat("volume", -10.0f);
    menu.prefs.setFloat("sfx", -50.0f);
    // Has to exist before the scene starts, since the message about the flags is logged while the
    // slider loads.
    engine::LogCapture log;
    engine::Slider* slider = nullptr;
    menu.start([&](engine::Scene& scene) {
      engine::SceneObject& object = scene.createObject("Slider");
      slider = &object.addComponent<engine::Slider>();
      slider->minValue = -80.0f;
      slider->maxValue = 0.0f;
      slider->setValueWithoutNotify(-70.0f);
      auto& load = object.addComponent<SliderLoad>();
      load.slider = slider;
      load.isVolume = c.isVolume;
      load.isSFX = c.isSFX;
    });
    EXPECT_EQ(slider->value(), c.shown) << "isVolume " << c.isVolume << ", isSFX " << c.isSFX;
    // Compares in both directions: the message must appear when both flags are set and must be
    // absent in the other three rows.
    EXPECT_EQ(log.contains("Both isVolume and isSFX can't be set!"), c.isVolume && c.isSFX);
  }
}

}  // namespace
}  // namespace blobfall
