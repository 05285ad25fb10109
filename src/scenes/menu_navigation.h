#pragma once
// Which screen of the menu is up. The main screen shows while no other screen, dialog or
// overlay is; Back (the back key too) closes the open dialog, else the open screen. The
// player cannot back out of an overlay (the tutorial, the loading screen), and while one is
// up the screens beneath it are hidden. Controls react to a finger over them whatever lies on
// top, so while a dialog is up the controls of the screen beneath it are held inert.

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {
class Button;
class SceneObject;
class Slider;
}  // namespace engine

namespace blobfall {

class MenuNavigation : public engine::Component {
 public:
  engine::Handle<engine::SceneObject> mainScreen;
  /// The screens opened from the main screen, one at a time.
  std::vector<engine::Handle<engine::SceneObject>> screens;
  /// Dialogs over a screen; Back closes them first.
  std::vector<engine::Handle<engine::SceneObject>> dialogs;
  std::vector<engine::Handle<engine::SceneObject>> overlays;

  /// Shows the screen of this object name in place of any other; unknown names do nothing.
  void Open(const std::string& screenName);
  /// Closes the open dialog, else the open screen.
  void Back();
  /// The name of the screen that is up: a screen's, an overlay's, or the main screen's.
  std::string current() const;

  void update() override;
  void lateUpdate() override;

 private:
  using Objects = std::vector<engine::Handle<engine::SceneObject>>;
  static bool anyShown(const Objects& objects);
  static engine::SceneObject* firstShown(const Objects& objects);
  /// Makes the controls under `object`, but not those of `dialog`, ignore fingers for now.
  void hold(engine::SceneObject& object, const engine::SceneObject& dialog);
  void releaseHeld();

  engine::Handle<engine::SceneObject> heldFor_;
  std::vector<engine::Handle<engine::Button>> heldButtons_;
  std::vector<engine::Handle<engine::Slider>> heldSliders_;
};

}  // namespace blobfall
