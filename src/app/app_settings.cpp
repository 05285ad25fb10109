#include "app/app_settings.h"

#include <fstream>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"

namespace blobfall {
namespace {

struct TextKey {
  const char* name;
  std::string AppSettings::*field;
};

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
  std::ifstream file(path);
  if (!file) return settings;
  const nlohmann::json json = nlohmann::json::parse(file, nullptr, false);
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
  return settings;
}

}  // namespace blobfall
