#pragma once
// The pause a play scene takes when the app loses the focus (another window comes in front,
// the app is minimised): the game stops, an overlay says so, and the game goes on only when
// the player taps it, not the moment the focus comes back, so nobody returns to a level that
// has run on without them looking. The overlay holds a freeze of its own. It does not come
// while the pause menu is open (that already says the game is paused) or once the level has
// ended (the pause control is gone then).
//
// Flows in: `FocusLost` from the app's window when it goes to the background; `GoOn` from the
// overlay's control.

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/time.h"

namespace engine {
class SceneObject;
}

namespace blobfall {

class PauseMenu;

class FocusPause : public engine::Component {
 public:
  /// Shown from a focus loss until `GoOn`.
  engine::Handle<engine::SceneObject> overlay;
  /// The scene's pause menu; its pause control tells that the level is being played.
  engine::Handle<PauseMenu> pauseMenu;

  /// The app has gone to the background: stop the game and show the overlay.
  void FocusLost();
  /// The overlay's control: hide it and let the game run again.
  void GoOn();
  bool shown() const { return freeze_.held(); }

  void onDestroy() override;

 private:
  engine::Freeze freeze_;
};

}  // namespace blobfall
