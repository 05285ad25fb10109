/*
 * Builds the pause button and the hidden pause panel and connects both to one `PauseMenu`. The
 * component sits on a root that stays active while only the shade below it is switched off. Resume
 * and restart go to the `PauseMenu`, the way back to the menu goes to `MainMenu`, and both must
 * outlive the buttons.
 */
#include "scenes/pause_ui.h"

#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "progress/main_menu.h"
#include "progress/pause_menu.h"
#include "scenes/ui_factory.h"
#include "scenes/ui_window.h"

namespace blobfall {
namespace {

namespace w = window;

// Under the top bar's right end, clear of the score, the stars and the quota label.
constexpr UiPlace kPauseButtonPlace{{1.0f, 0.0f}, {-78.0f, 322.0f}, {112.0f, 112.0f}};

engine::Button& buildPauseButton(UiFactory& ui, PauseMenu& menu) {
  engine::Button& button = ui.button("PauseButton", nullptr, kPauseButtonPlace, "", {0.1f, 0.11f, 0.22f, 0.8f},
                                     [&menu] { menu.Pause(); });
  button.shape = engine::Shape::Circle;
  // Bars 18 wide centred 17 either side of the middle leave a gap of 16.
  for (float side : {-1.0f, 1.0f})
    ui.image("Bar", &button.object(), {{0.5f, 0.5f}, {17.0f * side, 0.0f}, {18.0f, 50.0f}}, w::kInk,
             engine::Shape::RoundedRect);
  return button;
}

// The panel's buttons sit above the continue offer's decline control, which may lie under it.
void buildPanel(UiFactory& ui, engine::SceneObject& root, PauseMenu& menu, MainMenu& flow) {
  engine::SceneObject& shade = w::shade(ui, "PausePanel", &root, 0.7f).object();
  engine::SceneObject& panel = w::panel(ui, "Panel", &shade, {{0.5f, 0.5f}, {0.0f, -180.0f}, {820.0f, 800.0f}});
  const auto at = [](float y, engine::Vec2 size) { return UiPlace{{0.5f, 0.0f}, {0.0f, y}, size}; };
  ui.text("Title", &panel, at(130.0f, {760.0f, 130.0f}), "Paused", 110.0f, w::kInk, true);
  // Buttons 144 high at steps of 170 leave 26 between them.
  const engine::Vec2 size{560.0f, 144.0f};
  w::button(ui, "ResumeButton", &panel, at(300.0f, size), "Resume", w::kGreen, [&menu] { menu.Resume(); });
  w::button(ui, "PauseRestartButton", &panel, at(470.0f, size), "Restart", w::kOrange, [&menu] { menu.Restart(); });
  w::button(ui, "PauseMenuButton", &panel, at(640.0f, size), "Menu", w::kBlue, [&flow] { flow.GoToMenu(); });
  // The clip is given the card's object name, "Panel", so the two must change together. Reduced
  // motion is read here, once, while the panel is built.
  w::playWhenShown(shade, w::popClip("Panel", 0.3f, w::reducedMotion(menu.scene())));
  menu.menuPanel = shade;
  shade.setActive(false);
}

}  // namespace

PauseMenu& buildPauseUi(engine::Scene& scene, MainMenu& flow) {
  UiFactory ui(scene);
  engine::SceneObject& root = ui.group("PauseMenu", nullptr, {{0.5f, 0.5f}, {}, engine::Canvas::kReferenceResolution});
  auto& menu = root.addComponent<PauseMenu>();
  menu.pauseButton = buildPauseButton(ui, menu).object();
  buildPanel(ui, root, menu, flow);
  // Has to follow `buildPanel`, which sets the handle dereferenced here.
  w::raise(*menu.menuPanel);
  return menu;
}

}  // namespace blobfall
