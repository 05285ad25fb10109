#pragma once
// The play scene: camera, field, HUD and the game's components wired together.

#include <memory>

#include "scenes/play_hud.h"
#include "services/ad_units.h"
#include "services/social_links.h"

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine

namespace blobfall {

class BlobCreator;
class BotFactory;
class GameOverManager;
class GoalCreator2;
class ScoreKeeper;
class SuperPower;

struct PlaySceneOptions {
  /// Adds the bot that plays through the same finger input as a player (none: the player
  /// plays).
  std::shared_ptr<const BotFactory> bots;
  /// Starts five minutes into a level with an endless supply: seven blobs in play at once
  /// (the stress and benchmark scene).
  bool crowded = false;
  /// How many blobs the crowded scene keeps in play.
  int crowdBlobs = 7;
  /// Showcases: a colour power of this blob type (0 to 3), or the rush, starts a second in.
  int showcasePower = -1;
  bool showcaseRush = false;
  /// The procedural scene: its end screen goes on through the next generated level rather
  /// than the next scene.
  bool procedural = false;
  /// Where the scene's ads come from (no network: none are shown).
  AdUnits ads{};
  /// The social SDK told of activations; the opener and package identifier of the rating link.
  SocialLinks social{};
};

/// Everything of a play scene but its field: camera, backdrop, HUD, the game's components
/// wired together, and the bot when asked for. The goal creator's slots are left empty.
struct PlayRig {
  engine::Scene* scene = nullptr;
  engine::SceneObject* manager = nullptr;
  BlobCreator* blobCreator = nullptr;
  ScoreKeeper* scoreKeeper = nullptr;
  GoalCreator2* goalCreator = nullptr;
  SuperPower* superPower = nullptr;
  /// The player's setting: shape marks on blobs and goals.
  bool showMarks = true;
  PlayHud hud;
  /// The end-of-level screen (its object is the spawner's end screen).
  GameOverManager* gameOver = nullptr;
};
PlayRig buildPlayRig(engine::Scene& scene, const PlaySceneOptions& options);

/// The play scene on the hand-authored field.
void buildPlayScene(engine::Scene& scene, const PlaySceneOptions& options);
/// One blob to poke at, over a floor and a few poles.
void buildBlobSandbox(engine::Scene& scene);

}  // namespace blobfall
