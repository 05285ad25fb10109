#pragma once
// The play scene: camera, field, HUD and the game's components wired together.

namespace engine {
class Scene;
}

namespace blobfall {

struct PlaySceneOptions {
  /// Adds the bot that plays through the same finger input as a player.
  bool autoplay = false;
};

void buildPlayScene(engine::Scene& scene, const PlaySceneOptions& options);
/// One blob to poke at, over a floor and a few poles.
void buildBlobSandbox(engine::Scene& scene);

}  // namespace blobfall
