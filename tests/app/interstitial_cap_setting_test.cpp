// The local ad network's interstitial cap as settings.json gives it.

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "app/app_settings.h"
#include "engine/store/temp_folder.h"

namespace blobfall {
namespace {

// Writes one small settings file per case and reads it back: a number is taken as it stands, zero
// included, while text in its place or a missing key leaves 120 seconds.
TEST(InterstitialCapSetting, ComesFromTheSettingsFileOrStaysAtItsDefault) {
  struct Case {
    const char* file;
    double cap;
  };
  for (const Case c : {Case{R"({"InterstitialCapSeconds": 0})", 0.0}, Case{R"({"InterstitialCapSeconds": 45.5})", 45.5},
                       Case{R"({"InterstitialCapSeconds": "none"})", 120.0}, Case{R"({"AdFill": "always"})", 120.0}}) {
    SCOPED_TRACE(c.file);
    testing::TempFolder folder;
    const std::string path = folder.file("settings.json");
    // The unnamed stream closes when this statement ends, so the text is on disk before the read.
    std::ofstream(path) << c.file;
    EXPECT_DOUBLE_EQ(AppSettings::read(path).interstitialCapSeconds, c.cap);
  }
}

}  // namespace
}  // namespace blobfall
