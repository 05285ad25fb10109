#pragma once
// The play scene's pause control on the HUD and the pause menu it opens: resume, restart
// (replaying the same map) and back to the menu. The back key opens and closes it too.

namespace engine {
class Scene;
}

namespace blobfall {

class MainMenu;
class PauseMenu;

/// Builds the pause button and the hidden menu panel; `flow` serves the menu button.
PauseMenu& buildPauseUi(engine::Scene& scene, MainMenu& flow);

}  // namespace blobfall
