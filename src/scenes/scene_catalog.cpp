/*
 * Maps build indexes and sandbox names to closures that build a scene when the loader calls them,
 * and copies a scene's counters into a JSON summary. The play closures share one `RunOptions`
 * through a shared pointer and turn it into fresh `PlaySceneOptions` on each call, so they see the
 * options as they stand at that moment. The summary half looks up components in the scene and
 * writes the keys of those it finds.
 */
#include "scenes/scene_catalog.h"

#include <functional>
#include <memory>

#include "engine/core/scene.h"
#include "maps/map_generator.h"
#include "play/blob_creator.h"
#include "play/coin_creator.h"
#include "play/delivery_watch.h"
#include "play/scene_lookup.h"
#include "play/score_keeper.h"
#include "play/score_rule.h"
#include "play/soak_monitor.h"
#include "play/star_manager.h"
#include "play/super_power.h"
#include "scenes/collection_ui.h"
#include "scenes/flow_sandbox.h"
#include "scenes/hand_made_level.h"
#include "scenes/level_file.h"
#include "scenes/looks_sandbox.h"
#include "scenes/menu_navigation.h"
#include "scenes/menu_scene.h"
#include "scenes/missions_ui.h"
#include "scenes/play_scene.h"
#include "scenes/procedural_scene.h"
#include "scenes/shop_ui.h"

namespace blobfall {
namespace {

// Each group of keys is written only if its component is found, so a reader of the summary must
// take a missing key as "no such component here", not as zero.
void summarizeField(engine::Scene& scene, nlohmann::json& summary) {
  if (const auto* creator = firstShown<BlobCreator>(scene)) {
    summary["blobs_dropped"] = creator->blobsDropped();
    summary["blobs_in_play"] = creator->getSpawnCount();
    summary["blobs_fallen"] = creator->blobsFallen();
    summary["blobs_lying_still"] = creator->blobsLyingStill();
    summary["supply"] = creator->getBlobsLeft();
    summary["max_in_play"] = creator->maxInPlay();
    summary["offers_shown"] = creator->offersShown();
    summary["continues"] = creator->adCounter();
    summary["level_ended"] = creator->gameEnded();
  }
  if (const auto* monitor = firstShown<SoakMonitor>(scene)) summary["nan_detected"] = monitor->nanDetected();
  if (const auto* map = firstShown<MapGenerator>(scene)) {
    summary["map_blocks"] = map->blocks().size();
    summary["map_goals"] = map->goals().size();
    summary["moving_group"] = map->movingGroup();
    summary["loaded_map"] = map->loadedMap();
  }
}

// Adds up all score rules in the scene: 10 judged with 8 correct gives 8 deliveries and 2 wrong
// ones. Without a rule these three keys are still written, as zeros.
void summarizeScoring(engine::Scene& scene, nlohmann::json& summary) {
  int judged = 0;
  int correct = 0;
  int doubleJudged = 0;
  for (const ScoreRule* rule : scene.findAll<ScoreRule>()) {
    judged += rule->judged();
    correct += rule->correct();
    doubleJudged += rule->doubleJudged();
  }
  summary["deliveries"] = correct;
  summary["wrong_deliveries"] = judged - correct;
  summary["double_judged"] = doubleJudged;
  if (const auto* keeper = firstShown<ScoreKeeper>(scene)) {
    summary["score"] = keeper->getScore();
    summary["max_multiplier"] = keeper->maxMultiplier();
    summary["rushes"] = keeper->rushes();
    const auto* creator = firstShown<BlobCreator>(scene);
    // Reaching the needed count is not enough: the level must also have ended, and a scene without
    // a `BlobCreator` counts as not won.
    summary["won"] = creator && creator->gameEnded() && keeper->BallsPut >= keeper->BallsNeeded;
  }
  if (const auto* coins = firstShown<CoinCreator>(scene)) {
    summary["coins_credited"] = coins->coinsCredited();
    summary["coins_in_flight"] = coins->coinsInFlight();
  }
  if (const auto* stars = firstShown<StarManager>(scene)) summary["stars"] = stars->ActiveAmount();
  if (const auto* watch = firstShown<DeliveryWatch>(scene)) summary["untouched_deliveries"] = watch->untouched();
  if (const auto* power = firstShown<SuperPower>(scene)) summary["powers"] = power->powersStarted();
}

}  // namespace

// Copies the options, so changes the caller makes to its own struct afterwards do not reach the
// scenes.
engine::SceneList buildSceneList(const RunOptions& options) {
  return buildSceneListReading(std::make_shared<const RunOptions>(options));
}

engine::SceneList buildSceneListReading(std::shared_ptr<const RunOptions> options) {
  engine::SceneList list;
  // Called anew for each scene build. Making the options once here would freeze the ads and bots
  // at what they were when the list was made.
  const std::function<PlaySceneOptions()> play = [options] {
    PlaySceneOptions made{options->bots};
    made.ads = options->ads;
    made.social = options->social;
    return made;
  };
  list.byIndex[0] = [options](engine::Scene& scene) {
    buildMenuScene(scene, {.timeManager = options->timeManager, .ads = options->ads, .socialSdk = options->social.sdk});
  };
  list.byIndex[1] = [play](engine::Scene& scene) { buildProceduralScene(scene, play()); };
  // Looked up once, while the list is built, and copied into each level's closure; unlike the
  // options it is not read again later.
  const std::filesystem::path levels = findLevelFolder();
  for (int level = kFirstHandMadeLevel; level <= kLastHandMadeLevel; ++level)
    list.byIndex[level] = [play, levels](engine::Scene& scene) { buildHandMadeLevel(scene, play(), levels); };
  // The menu sandboxes pass a screen name and nothing from the run's options.
  list.sandboxes["levelselect"] = [](engine::Scene& scene) { buildMenuScene(scene, {kLevelSelectScreen}); };
  list.sandboxes["settings"] = [](engine::Scene& scene) { buildMenuScene(scene, {kSettingsScreen}); };
  list.sandboxes["shop"] = [](engine::Scene& scene) { buildMenuScene(scene, {kShopScreen}); };
  list.sandboxes["collection"] = [](engine::Scene& scene) { buildMenuScene(scene, {kCollectionScreen}); };
  list.sandboxes["missions"] = [](engine::Scene& scene) { buildMenuScene(scene, {kMissionsScreen}); };
  list.sandboxes["blob"] = [](engine::Scene& scene) { buildBlobSandbox(scene); };
  list.sandboxes["field"] = [play](engine::Scene& scene) { buildPlayScene(scene, play()); };
  list.sandboxes["looks"] = [](engine::Scene& scene) { buildLooksSandbox(scene); };
  // `list` is captured by reference because `variant` is used only inside this function; the
  // stored closure outlives it and so copies `play` and `adjust`. The adjustment works on its own
  // fresh options and cannot leak into another scene.
  auto variant = [&list, play](const std::string& name, auto adjust) {
    list.sandboxes[name] = [play, adjust](engine::Scene& scene) {
      PlaySceneOptions variantOptions = play();
      adjust(variantOptions);
      buildPlayScene(scene, variantOptions);
    };
  };
  variant("crowd", [options](PlaySceneOptions& o) {
    o.crowded = true;
    o.crowdBlobs = options->crowdBlobs;
  });
  variant("power", [](PlaySceneOptions& o) { o.showcasePower = 1; });
  variant("rush", [](PlaySceneOptions& o) { o.showcaseRush = true; });
  addFlowSandboxes(list, play);
  return list;
}

// The two helpers write different keys, so their order does not matter.
void summarizeScene(engine::Scene& scene, nlohmann::json& summary) {
  summarizeField(scene, summary);
  summarizeScoring(scene, summary);
  if (const auto* menu = firstShown<MenuNavigation>(scene)) summary["menu_screen"] = menu->current();
}

}  // namespace blobfall
