#pragma once
// The play scene: camera, field, HUD and the game's components wired together.

namespace engine {
class Scene;
}

namespace blobfall {

struct PlaySceneOptions {
  /// Adds the bot that plays through the same finger input as a player.
  bool autoplay = false;
  /// Starts five minutes into a level with an endless supply: seven blobs in play at once
  /// (the stress and benchmark scene).
  bool crowded = false;
  /// Showcases: a colour power of this blob type (0 to 3), or the rush, starts a second in.
  int showcasePower = -1;
  bool showcaseRush = false;
};

void buildPlayScene(engine::Scene& scene, const PlaySceneOptions& options);
/// One blob to poke at, over a floor and a few poles.
void buildBlobSandbox(engine::Scene& scene);

}  // namespace blobfall
