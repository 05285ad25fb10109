#pragma once
// The game's settings from "settings.json" in the data folder: the outside services' addresses
// and identifiers. Every key has a default here, so a missing file or key plays as shipped; a
// file that cannot be read or is not a JSON object, or a key of the wrong kind or value, is
// logged as a warning and the defaults stand for the keys it spoils. Nothing secret lives here.

#include <cstddef>
#include <filesystem>
#include <string>

namespace blobfall {

struct AppSettings {
  /// "DateServiceUrl": where the daily reward asks for the date; empty, no date service.
  std::string dateServiceUrl;
  /// "AdAppId": the app at the ad network.
  std::string adAppId = "ca-app-pub-0000000000000000~0000000000";
  /// "AdUnitContinue", "AdUnitBonus", "AdUnitInterstitial", "AdUnitQuickCash": the ad units.
  std::string adUnitContinue = "ca-app-pub-0000000000000000/1000000001";
  std::string adUnitBonus = "ca-app-pub-0000000000000000/1000000002";
  std::string adUnitInterstitial = "ca-app-pub-0000000000000000/1000000003";
  std::string adUnitQuickCash = "ca-app-pub-0000000000000000/1000000004";
  /// "AdFill": how the local ad network fills requests, "always", "never" or "random".
  std::string adFill = "random";
  /// "InterstitialCapSeconds": the local ad network fills at most one interstitial per this
  /// many seconds of real time; 0 turns the cap off.
  double interstitialCapSeconds = 120.0;
  /// "PackageId": the app's package identifier, as the store knows it.
  std::string packageId = "com.blobfall.game";

  /// Largest settings file read: a dozen keys take well under a kilobyte.
  static constexpr std::size_t kMaxBytes = 64 * 1024;

  /// Reads the settings file at `path`; a missing file gives the defaults without a word.
  /// One that cannot be read (no permission, not a regular file, a folder, past `kMaxBytes`)
  /// gives them with a warning, like a file that is not a settings file.
  static AppSettings read(const std::filesystem::path& path);
};

}  // namespace blobfall
