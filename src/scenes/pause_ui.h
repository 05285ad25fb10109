#pragma once
// The play scene's pause control on the HUD and the pause menu it opens: resume, restart
// (replaying the same map) and back to the menu. The back key opens and closes it too. A
// focus loss pauses the game under an overlay of its own ("Paused — click to go on").

namespace engine {
class Scene;
}

namespace blobfall {

class MainMenu;
class PauseMenu;

/// The focus-loss overlay's control, which goes on.
inline constexpr const char* kFocusPauseButton = "FocusGoOnButton";

/// Builds the pause button, the hidden menu panel and the focus-loss overlay; `flow` serves
/// the menu button.
PauseMenu& buildPauseUi(engine::Scene& scene, MainMenu& flow);
/// The app has lost the focus: the scene's play, if any, pauses under its overlay.
void showFocusPause(engine::Scene& scene);

}  // namespace blobfall
