#pragma once
// The pause menu of a play scene: pausing holds the menu's own freeze and shows its panel;
// resuming releases that freeze only, so a window that holds another (the power intro, say)
// keeps the game stopped and the end of such a window never lets a paused game run. The
// back key (Escape) opens the menu while the pause button is on screen and closes it again.

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/time.h"

namespace engine {
class SceneObject;
}

namespace blobfall {

class PauseMenu : public engine::Component {
 public:
  /// The menu's panel, shown while paused.
  engine::Handle<engine::SceneObject> menuPanel;
  /// The HUD's pause control; the back key pauses only while it is shown.
  engine::Handle<engine::SceneObject> pauseButton;

  void Pause();
  void Resume();
  /// Resumes and reloads the active scene, which then replays the map just played.
  void Restart();
  bool paused() const { return freeze_.held(); }

  void update() override;
  void onDestroy() override;

 private:
  engine::Freeze freeze_;
};

}  // namespace blobfall
