/*
 * Builds the settings page and its reset dialog, both hidden until opened. Volume sliders report
 * to `SettingsMenu`, while each switch works on a preference key through its own `MenuSwitch`. The
 * dialog is a child of the page and goes back to the caller through a reference parameter.
 * Confirming it clears the preferences and then loads the menu scene again.
 */
#include <functional>
#include <string>

#include "engine/audio/audio_mixer.h"
#include "engine/core/scene.h"
#include "engine/core/scene_loader.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "presentation/settings_menu.h"
#include "presentation/slider_load.h"
#include "presentation/volume_curve.h"
#include "play/preference_keys.h"
#include "scenes/menu_navigation.h"
#include "scenes/menu_screens.h"
#include "scenes/menu_switch.h"
#include "scenes/menu_widgets.h"
#include "scenes/motion_gate.h"

namespace blobfall {
namespace {

using engine::Shape;
using engine::Vec2;
using namespace menu;

constexpr float kRowWidth = 800.0f;

void rowTitle(UiFactory& ui, engine::SceneObject& panel, const char* name, const char* title, float y) {
  ui.text(name, &panel, {{0.5f, 0.0f}, {0.0f, y}, {kRowWidth, 70.0f}}, title, 56.0f, kInk, true).alignment =
      engine::TextAlign::Left;
}

// A volume row: its title, a speaker icon and a slider over the mixer's decibels.
void volumeRow(UiFactory& ui, engine::SceneObject& panel, const char* name, const char* title, float y, bool isVolume,
               engine::Color colour, std::function<void(float)> onChange) {
  // The `y` passed in is the title's; the slider hangs 100 below it, so moving a row means
  // changing one number at the call.
  rowTitle(ui, panel, name, title, y);
  auto& slider = ui.group(name + std::string("Slider"), &panel, {{0.5f, 0.0f}, {0.0f, y + 100.0f}, {kRowWidth, 80.0f}})
                     .addComponent<engine::Slider>();
  // The right end is 0 dB, which leaves the sound at its own level, so the slider can only turn it
  // down.
  slider.minValue = engine::AudioMixer::kSilentDb;
  slider.maxValue = 0.0f;
  // This pair converts between knob place and decibels in opposite directions. Change them
  // together, or a loaded value would put the knob where a drag gives a different one.
  slider.valueAtPlace = volumeDbAt;
  slider.placeOfValue = volumePlaceOf;
  slider.trackColor = {0.0f, 0.0f, 0.0f, 0.45f};
  slider.fillColor = colour;
  slider.knobColor = kInk;
  slider.onValueChanged = std::move(onChange);
  auto& load = slider.object().addComponent<SliderLoad>();
  // Exactly one of the two flags is true, which tells the loader which of the two volumes this
  // slider stands for.
  load.slider = slider;
  load.isVolume = isVolume;
  load.isSFX = !isVolume;
}

// A switch row: title and note on the left, the switch on the right.
MenuSwitch& switchRow(UiFactory& ui, engine::SceneObject& panel, const char* name, const char* title, const char* note,
                      float y, const char* key, bool onWhenSet) {
  rowTitle(ui, panel, name, title, y);
  ui.text("Note", &panel, {{0.5f, 0.0f}, {0.0f, y + 62.0f}, {kRowWidth, 50.0f}}, note, 40.0f, kMuted).alignment =
      engine::TextAlign::Left;
  // The centre lies at 400 - 85 = 315 and half the track is 85, so its right edge meets the row's
  // edge at 400. The click handler is left null until the `MenuSwitch` it calls exists.
  engine::Button& track =
      ui.button(name + std::string("Switch"), &panel,
                {{0.5f, 0.0f}, {kRowWidth * 0.5f - 85.0f, y + 30.0f}, {170.0f, 92.0f}}, "", kButton, nullptr);
  engine::Image& knob = ui.image("Knob", &track.object(), {{0.5f, 0.5f}, {}, {74.0f, 74.0f}}, kInk, Shape::Circle);
  auto& toggle = track.object().addComponent<MenuSwitch>();
  toggle.key = key;
  toggle.onWhenSet = onWhenSet;
  toggle.track = track;
  toggle.knob = knob;
  track.onClick = [&toggle] { toggle.Flip(); };
  return toggle;
}

// Asks before the reset; the menu then starts over from what is left.
engine::SceneObject& resetDialog(UiFactory& ui, engine::SceneObject& root, const MenuRig& rig) {
  const MenuWindow dialog = dimmedCard(ui, "ResetConfirm", root, {900.0f, 660.0f});
  engine::SceneObject& panel = *dialog.card;
  ui.text("Title", &panel, {{0.5f, 0.0f}, {0.0f, 110.0f}, {820.0f, 110.0f}}, "Reset progress?", 80.0f, kInk, true);
  ui.text("Body", &panel, {{0.5f, 0.0f}, {0.0f, 275.0f}, {820.0f, 170.0f}},
          "Coins, wins, level and settings\nstart over. This cannot be undone.", 46.0f, kMuted);
  // The handlers capture these references rather than `rig`, so they depend on the services
  // staying alive and not on the parameter.
  MenuNavigation& navigation = rig.navigation;
  SettingsMenu& settings = rig.settings;
  engine::Scene& scene = root.scene();
  ui.button("CancelButton", &panel, {{0.5f, 1.0f}, {-200.0f, -115.0f}, {360.0f, 140.0f}}, "Cancel", kButton,
            [&navigation] { navigation.Back(); })
      .fontSize = 58.0f;
  ui.button("ConfirmResetButton", &panel, {{0.5f, 1.0f}, {200.0f, -115.0f}, {360.0f, 140.0f}}, "Reset", kDanger,
            [&settings, &navigation, &scene] {
              // Clearing comes before the load, so the menu that is built next reads the emptied
              // store.
              settings.DebugResetPrefs();
              // The menu starts again so every label and the tutorial follow the cleared store.
              engine::SceneLoader* loader = scene.context().loader;
              // With no loader, or one that turns the load down, this does what Cancel does: the
              // preferences are cleared already, but the page is not rebuilt.
              if (!loader || !loader->loadScene(scene.buildIndex())) navigation.Back();
            })
      .fontSize = 58.0f;
  dialog.backdrop->setActive(false);
  return *dialog.backdrop;
}

}  // namespace

engine::SceneObject& buildSettingsScreen(UiFactory& ui, const MenuRig& rig, engine::SceneObject*& dialog) {
  MenuNavigation& navigation = rig.navigation;
  SettingsMenu& settings = rig.settings;
  const Page screen = page(ui, kSettingsScreen, "Settings", [&navigation] { navigation.Back(); });
  engine::SceneObject& panel =
      card(ui, "Card", screen.root, {{0.5f, 0.0f}, {0.0f, 330.0f}, {940.0f, 990.0f}, {0.5f, 0.0f}});
  volumeRow(ui, panel, "Music", "Music", 70.0f, true, kBlobColours[0], [&settings](float v) { settings.SetVolume(v); });
  volumeRow(ui, panel, "Effects", "Sound effects", 290.0f, false, kBlobColours[1],
            [&settings](float v) { settings.SetSFX(v); });
  ui.image("Divider", &panel, {{0.5f, 0.0f}, {0.0f, 530.0f}, {kRowWidth, 4.0f}}, kRim, Shape::Square);
  // The key stores hiding while the title speaks of showing, so this switch is inverted: it is on
  // while the key is not set. Reduced motion stores what its title says and passes true.
  switchRow(ui, panel, "ShapeMarks", "Shape marks", "Shapes on blobs and goals", 590.0f, keys::kHideShapeMarks, false);
  // The row's returned switch takes an extra callback here, so a change is applied to the running
  // menu and not just stored.
  MotionGate& motion = rig.motion;
  switchRow(ui, panel, "ReducedMotion", "Reduced motion", "No shaking or bouncing", 790.0f, keys::kReducedMotion, true)
      .onChanged = [&motion] { motion.apply(); };

  ui.text("Version", screen.root, {{0.5f, 1.0f}, {0.0f, -90.0f}, {900.0f, 50.0f}}, "Blobfall " BLOBFALL_VERSION, 38.0f,
          kMuted);
  engine::Button& reset = ui.button("ResetButton", screen.root, {{0.5f, 0.0f}, {0.0f, 1500.0f}, {560.0f, 140.0f}},
                                    "Reset progress", kDanger, nullptr);
  reset.fontSize = 56.0f;
  // The dialog needs the page as its parent, so the button above starts without a handler and gets
  // one now. The lambda copies the pointer, because `dialog` itself is the caller's variable.
  dialog = &resetDialog(ui, *screen.root, rig);
  reset.onClick = [confirm = dialog] { confirm->setActive(true); };
  screen.root->setActive(false);
  return *screen.root;
}

}  // namespace blobfall
