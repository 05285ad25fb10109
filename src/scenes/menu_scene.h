#pragma once
// The menu scene (build index 0): title, wallet, current level and the play button, the
// level select, the settings, the quick coins, the places still to come, the tutorial and the
// loading screen.

#include "meta/cosmetics.h"
#include "services/ad_units.h"

namespace engine {
class Scene;
class SocialSdk;
}  // namespace engine

namespace blobfall {

class TimeManager;

/// Object names of the menu's screens, as `MenuNavigation::Open` takes them.
inline constexpr const char* kLevelSelectScreen = "LevelSelect";
inline constexpr const char* kSettingsScreen = "Settings";

struct MenuSceneOptions {
  /// A screen to open at once (null: the main screen).
  const char* openScreen = nullptr;
  /// The run's date fetcher; the menu's daily reward asks it for today's date (null: never).
  TimeManager* timeManager = nullptr;
  /// Where the quick-coins videos come from (no network: every press says something went wrong).
  AdUnits ads{};
  /// The run's social SDK, told of the app's activations (null: none).
  engine::SocialSdk* socialSdk = nullptr;
  /// The cosmetics the shop sells and the collection shows.
  CosmeticCatalogue cosmetics = kCosmetics;
};

void buildMenuScene(engine::Scene& scene, const MenuSceneOptions& options = {});

}  // namespace blobfall
