#include "scenes/pause_ui.h"

#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "play/control_names.h"
#include "progress/focus_pause.h"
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
  engine::Button& button = ui.button(kPauseButton, nullptr, kPauseButtonPlace, "", {0.1f, 0.11f, 0.22f, 0.8f},
                                     [&menu] { menu.Pause(); });
  button.shape = engine::Shape::Circle;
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
  const engine::Vec2 size{560.0f, 144.0f};
  w::button(ui, "ResumeButton", &panel, at(300.0f, size), "Resume", w::kGreen, [&menu] { menu.Resume(); });
  w::button(ui, kPauseRestartButton, &panel, at(470.0f, size), "Restart", w::kOrange, [&menu] { menu.Restart(); });
  w::button(ui, kPauseMenuButton, &panel, at(640.0f, size), "Menu", w::kBlue, [&flow] { flow.GoToMenu(); });
  w::playWhenShown(shade, w::popClip("Panel", 0.3f, w::reducedMotion(menu.scene())));
  menu.menuPanel = shade;
  shade.setActive(false);
}

// The overlay of a pause the focus loss took: over the field and the windows, under an ad.
constexpr int kFocusPauseOrder = w::kWindowOrder + 80;

void buildFocusPause(UiFactory& ui, engine::SceneObject& root, PauseMenu& menu) {
  engine::SceneObject& shade = w::shade(ui, "FocusPause", &root, 0.72f).object();
  auto& pause = root.addComponent<FocusPause>();
  pause.overlay = shade;
  pause.pauseMenu = menu;
  FocusPause* p = &pause;
  // A tap anywhere goes on; no pop-in, since no frame runs while the app is in the background
  // and the still frame it shows must already say it.
  ui.button(kFocusPauseButton, &shade, {{0.5f, 0.5f}, {}, {1080.0f, 1920.0f}}, "", {0.0f, 0.0f, 0.0f, 0.0f},
            [p] { p->GoOn(); });
  ui.text("Title", &shade, {{0.5f, 0.5f}, {}, {1040.0f, 130.0f}}, "Paused \u2014 click to go on", 72.0f, w::kInk, true);
  w::raise(shade, kFocusPauseOrder);
  shade.setActive(false);
}

}  // namespace

void showFocusPause(engine::Scene& scene) {
  for (FocusPause* pause : scene.findAll<FocusPause>()) pause->FocusLost();
}

PauseMenu& buildPauseUi(engine::Scene& scene, MainMenu& flow) {
  UiFactory ui(scene);
  engine::SceneObject& root = ui.group("PauseMenu", nullptr, {{0.5f, 0.5f}, {}, engine::Canvas::kReferenceResolution});
  auto& menu = root.addComponent<PauseMenu>();
  menu.pauseButton = buildPauseButton(ui, menu).object();
  buildPanel(ui, root, menu, flow);
  w::raise(*menu.menuPanel);
  buildFocusPause(ui, root, menu);
  return menu;
}

}  // namespace blobfall
