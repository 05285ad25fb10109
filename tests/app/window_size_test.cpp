/*
 * Checks which size the window opens at, from the command line, the preference store and the
 * built-in default, and when a run may write its size back. Sizes go through a real store in a
 * temporary folder, so each test starts without a remembered one.
 */
#include "app/window_size.h"

#include <gtest/gtest.h>

#include "engine/store/preference_store.h"
#include "engine/store/temp_folder.h"

namespace blobfall {
namespace {

class WindowSizeTest : public ::testing::Test {
 protected:
  static CommandLine parse(const std::vector<std::string>& args) {
    const ParsedCommandLine parsed = parseCommandLine(args);
    EXPECT_EQ(parsed.error, "");
    return parsed.options;
  }
  testing::TempFolder folder;
  // Declared after `folder`, so the store is created inside an existing folder and destroyed
  // before it.
  engine::PreferenceStore prefs{folder.file("prefs.sqlite3")};
};

TEST_F(WindowSizeTest, ARunOpensAtTheSizeTheLastOneEndedWith) {
  EXPECT_EQ(startingWindowSize(parse({}), prefs), kDefaultWindowSize);
  rememberWindowSize(prefs, {720, 1280});
  EXPECT_EQ(prefs.getInt("WindowWidth"), 720);
  EXPECT_EQ(prefs.getInt("WindowHeight"), 1280);
  EXPECT_EQ(startingWindowSize(parse({}), prefs), (PixelSize{720, 1280}));

  // Nonsense in the store (a hand-edited or damaged value) opens the default window.
  prefs.setInt("WindowWidth", -5);
  // The stored height is still a valid 1280, but one bad side discards the pair instead of mixing
  // it with a default.
  EXPECT_EQ(startingWindowSize(parse({}), prefs), kDefaultWindowSize);
  rememberWindowSize(prefs, {0, 0});
  EXPECT_EQ(prefs.getInt("WindowWidth"), -5) << "a size out of range is not stored";
}

TEST_F(WindowSizeTest, AskedForSizesAndScreenshotsIgnoreAndKeepTheStoredSize) {
  rememberWindowSize(prefs, {720, 1280});
  const CommandLine asked = parse({"--window", "1080x1920"});
  // An explicit size applies to this run alone, so it must not replace the remembered 720x1280.
  EXPECT_FALSE(remembersWindowSize(asked));
  EXPECT_EQ(startingWindowSize(asked, prefs), (PixelSize{1080, 1920}));
  const CommandLine shot = parse({"--screenshot", "a.png"});
  EXPECT_FALSE(remembersWindowSize(shot));
  EXPECT_EQ(startingWindowSize(shot, prefs), kDefaultWindowSize) << "screenshots come out the same for everyone";
  EXPECT_TRUE(remembersWindowSize(parse({"--autoplay"})));
}

}  // namespace
}  // namespace blobfall
