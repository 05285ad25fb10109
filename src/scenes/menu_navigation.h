#pragma once
// Which screen of the menu is up. The main screen shows while no other screen, dialog or
// overlay is; Back (the back key too) closes the open dialog, else the open screen. The
// player cannot back out of an overlay (the tutorial, the loading screen), and while one is
// up the screens beneath it are hidden, so none of their buttons can be pressed through it.

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {
class SceneObject;
}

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
  static bool anyShown(const std::vector<engine::Handle<engine::SceneObject>>& objects);
};

}  // namespace blobfall
