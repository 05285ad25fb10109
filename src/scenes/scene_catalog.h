#pragma once
// What the program knows of the game's scenes: the list to load from, the options it builds
// them with (the bot that plays them among these), and the run summary read off a scene when
// a headless run ends.

#include <memory>

#include <nlohmann/json.hpp>

#include "engine/core/scene_list.h"
#include "services/ad_units.h"
#include "services/social_links.h"

namespace engine {
class Scene;
}

namespace blobfall {

class BotFactory;
class TimeManager;

/// Options of a run that scenes take into account.
struct RunOptions {
  /// Adds the bot that plays each play scene (none: the player plays).
  std::shared_ptr<const BotFactory> bots;
  /// The run's date fetcher, handed to every menu (null: no daily reward).
  TimeManager* timeManager = nullptr;
  /// Blobs the crowded sandbox keeps in play.
  int crowdBlobs = 7;
  /// The run's ad network and identifiers (no network: no ads).
  AdUnits ads{};
  /// The social SDK, URL opener and package identifier of the menu and play scenes.
  SocialLinks social{};
};

/// Every scene of the game: build indexes and sandboxes.
engine::SceneList buildSceneList(const RunOptions& options);
/// The same, each builder reading `options` as it builds its scene: the program checks the
/// scene asked for before it opens the data folder, and the run's services, which need that
/// folder, come later.
engine::SceneList buildSceneListReading(std::shared_ptr<const RunOptions> options);

/// Adds the game's counters of `scene` to the run summary (blobs dropped, in play, ...).
void summarizeScene(engine::Scene& scene, nlohmann::json& summary);

}  // namespace blobfall
