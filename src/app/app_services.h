#pragma once
// What the program builds once and hands to every scene: the player's data folder, the
// preference store inside it, the settings, the run's one date fetcher for the daily reward,
// the ad network, the social SDK and the URL opener. When the preferences cannot be saved in
// this run, neither can the save files.

#include <memory>
#include <string>
#include <utility>

#include "app/app_settings.h"
#include "engine/platform/local_ad_network.h"
#include "engine/platform/local_social_sdk.h"
#include "engine/platform/recording_url_opener.h"
#include "engine/store/data_folder.h"
#include "engine/store/preference_store.h"
#include "meta/time_manager.h"
#include "meta/item_purchase.h"
#include "progress/save_system.h"
#include "services/ad_units.h"
#include "services/social_links.h"

namespace blobfall {

struct AppServices {
  /// An empty `settings.dateServiceUrl` means no date service (no daily reward opens).
  /// `ads` sets the network's fill and seed; its fill gives way to `settings.adFill` when that
  /// names one, and its interstitial cap to `settings.interstitialCapSeconds`.
  explicit AppServices(const std::string& folderPath, AppSettings appSettings = {},
                       engine::LocalAdNetworkDef adsDef = {})
      : folder(folderPath),
        prefs(folder.path("prefs.sqlite3")),
        settings(std::move(appSettings)),
        timeManager(settings.dateServiceUrl),
        ads(withSettings(adsDef, settings)),
        socialSdk(folder.path(kSocialReport), settings.packageId) {
    // Save files are written only while the preferences are: a map or item saved beside
    // preferences that are not would not match them at the next start.
    folder.setWritable(prefs.isPersistent());
    if (!prefs.isPersistent()) return;
    const SaveSystem saves(folder);
    saves.removeTornWrites();
    ItemPurchase(prefs, saves).finishPending();
  }

  engine::DataFolder folder;
  engine::PreferenceStore prefs;
  AppSettings settings;
  TimeManager timeManager;
  engine::LocalAdNetwork ads;

  /// The network and the identifiers as the scenes take them.
  AdUnits adUnits() {
    return {&ads, settings.adAppId, settings.adUnitContinue, settings.adUnitBonus, settings.adUnitInterstitial,
            settings.adUnitQuickCash};
  }

  /// Reports app activations to "social_report.txt" in the data folder.
  engine::LocalSocialSdk socialSdk;
  /// Starts nothing unless the program puts the desktop's opener in its place.
  std::unique_ptr<engine::UrlOpener> urlOpener = std::make_unique<engine::RecordingUrlOpener>();

  static constexpr const char* kSocialReport = "social_report.txt";

  SocialLinks socialLinks() {
    return {.sdk = &socialSdk, .urlOpener = urlOpener.get(), .packageId = settings.packageId};
  }

 private:
  static engine::LocalAdNetworkDef withSettings(engine::LocalAdNetworkDef def, const AppSettings& settings) {
    engine::parseAdFill(settings.adFill, def.fill);
    def.interstitialCapSeconds = settings.interstitialCapSeconds;
    return def;
  }
};

}  // namespace blobfall
