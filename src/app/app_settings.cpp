/*
 * Turns a JSON file into settings by starting from the defaults and overwriting only what the file
 * gives correctly. Problems with the file as a whole return the defaults early, while a bad key is
 * logged and skipped so that the others still count. Texts go through a table of keys and members;
 * the interstitial cap and the check of the ad fill follow it.
 */
#include "app/app_settings.h"

#include <cstdint>
#include <optional>
#include <system_error>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/platform/local_ad_network.h"
#include "engine/store/data_folder.h"

namespace blobfall {
namespace {

struct TextKey {
  const char* name;
  std::string AppSettings::*field;
};

// A new text setting needs only its member and a row here; other kinds need their own branch in
// read.
constexpr TextKey kTextKeys[] = {
    {"DateServiceUrl", &AppSettings::dateServiceUrl},
    {"AdAppId", &AppSettings::adAppId},
    {"AdUnitContinue", &AppSettings::adUnitContinue},
    {"AdUnitBonus", &AppSettings::adUnitBonus},
    {"AdUnitInterstitial", &AppSettings::adUnitInterstitial},
    {"AdUnitQuickCash", &AppSettings::adUnitQuickCash},
    {"AdFill", &AppSettings::adFill},
    {"PackageId", &AppSettings::packageId},
};

}  // namespace

AppSettings AppSettings::read(const std::filesystem::path& path) {
  AppSettings settings;
  std::error_code missing;
  // symlink_status looks at the link itself, so a link to nothing still counts as present and goes
  // on to the read and its warning.
  if (!std::filesystem::exists(std::filesystem::symlink_status(path, missing))) return settings;
  // Read without waiting (a FIFO there must not hold the start up) and only as a regular
  // file of a size that a dozen keys could have.
  std::string why;
  const std::optional<std::vector<std::uint8_t>> bytes = engine::readFile(path.string(), kMaxBytes, &why);
  if (!bytes) {
    engine::Log::warning(path.string() + " cannot be read (" + why + "); the defaults stand");
    return settings;
  }
  // With exceptions off, broken JSON yields a discarded value, which is_object refuses along with
  // arrays and bare values.
  const nlohmann::json json = nlohmann::json::parse(bytes->begin(), bytes->end(), nullptr, false);
  if (!json.is_object()) {
    engine::Log::warning(path.string() + ": not a settings file (a JSON object of texts); the defaults stand");
    return settings;
  }
  for (const TextKey& key : kTextKeys) {
    const auto found = json.find(key.name);
    if (found == json.end()) continue;
    if (!found->is_string()) {
      engine::Log::warning(path.string() + ": not a settings file with a text \"" + key.name + "\"; its default stands");
      continue;
    }
    settings.*key.field = found->get<std::string>();
  }
  if (const auto cap = json.find("InterstitialCapSeconds"); cap != json.end()) {
    if (cap->is_number())
      settings.interstitialCapSeconds = cap->get<double>();
    else
      engine::Log::warning(path.string() + ": \"InterstitialCapSeconds\" is not a number of seconds; its default stands");
  }
  // Only the check matters here: the parsed fill is dropped and the setting stays a text.
  engine::AdFill fill = engine::AdFill::Random;
  if (!engine::parseAdFill(settings.adFill, fill)) {
    engine::Log::warning(path.string() + ": \"AdFill\" is \"" + engine::printable(settings.adFill) +
                         "\", not always, never or random; its default stands");
    settings.adFill = AppSettings{}.adFill;
  }
  return settings;
}

}  // namespace blobfall
