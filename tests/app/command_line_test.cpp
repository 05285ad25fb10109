/*
 * Checks the argument parser from the outside: a list of words goes in, and options come out
 * together with an error text that is empty when the words were accepted. The tests cover accepted
 * values, defaults, refusals with their wording, and the agreement between the usage text and the
 * parser. No program is started and no state is shared, so the tests can run in any order.
 */
#include "app/command_line.h"

#include <gtest/gtest.h>

#include <sstream>

namespace blobfall {
namespace {

// Both spellings of a value are used here: "--frames" and "120" as two words, and
// "--fixed-dt=0.0166667" as one.
TEST(CommandLineTest, ReadsEveryOption) {
  const ParsedCommandLine p = parseCommandLine({"--headless", "--frames", "120", "--fixed-dt=0.0166667", "--seed", "42",
                                                "--scene", "3", "--data-dir", "/tmp/x", "--autoplay", "--level", "12",
                                                "--window", "1080x1920", "--play-levels", "3"});
  ASSERT_EQ(p.error, "");
  const CommandLine& o = p.options;
  EXPECT_TRUE(o.headless);
  EXPECT_EQ(o.frames, 120);
  EXPECT_FLOAT_EQ(*o.fixedDt, 0.0166667f);
  EXPECT_EQ(o.seed, 42u);
  ASSERT_TRUE(o.scene.has_value());
  EXPECT_EQ(o.scene->index, 3);
  // A numbered scene leaves the sandbox name empty; the next test has the opposite form,
  // "sandbox:springs".
  EXPECT_EQ(o.scene->sandbox, "");
  EXPECT_EQ(o.dataDir, "/tmp/x");
  EXPECT_TRUE(o.autoplay);
  EXPECT_EQ(o.level, 12);
  EXPECT_EQ(o.window, (PixelSize{1080, 1920}));
  EXPECT_EQ(o.playLevels, 3);
  EXPECT_FALSE(o.screenshot.has_value());
}

TEST(CommandLineTest, DefaultsLeaveTheSceneOpenAndScreenshotsRun240Frames) {
  const ParsedCommandLine none = parseCommandLine({});
  EXPECT_FALSE(none.options.scene.has_value());
  EXPECT_FALSE(none.options.fromMenu);
  EXPECT_FALSE(none.options.frames.has_value());
  const ParsedCommandLine shot = parseCommandLine({"--screenshot", "a.png", "--scene", "sandbox:springs"});
  // The default count applies when a screenshot is asked for without --frames; the last check
  // shows that an explicit 3 wins over it.
  EXPECT_EQ(shot.options.frames, kDefaultScreenshotFrames);
  EXPECT_EQ(shot.options.scene->sandbox, "springs");
  EXPECT_EQ(parseCommandLine({"--screenshot", "a.png", "--frames", "3"}).options.frames, 3);
}

TEST(CommandLineTest, RefusesBadArgumentsWithTheReason) {
  struct Case {
    std::vector<std::string> args;
    // A part of the expected error. It is not empty, so an accepted argument, whose error is
    // empty, fails the search below.
    std::string mentions;
  };
  // Several values would slip through a careless number parser: "12x" begins with a valid number,
  // "nan" compares false with any bound, "-3" can wrap round to a large unsigned seed, and
  // 2147483648 is one more than a 32-bit int holds. "8x1920" has the right form but is refused for
  // its size. The zero for --play-levels comes with --autoplay, so that the count is the reason
  // given and not the missing option.
  for (const Case& c : {
           Case{{"--bogus"}, "unknown argument '--bogus'"},
           Case{{"play"}, "unknown argument 'play'"},
           Case{{"--frames"}, "--frames needs a value"},
           Case{{"--frames", "0"}, "--frames"},
           Case{{"--frames", "12x"}, "--frames"},
           Case{{"--fixed-dt", "-1"}, "--fixed-dt"},
           Case{{"--fixed-dt", "nan"}, "--fixed-dt"},
           Case{{"--seed", "-3"}, "--seed"},
           Case{{"--scene", "sandbox:"}, "needs a name"},
           Case{{"--scene", "-1"}, "--scene"},
           Case{{"--scene", "one"}, "--scene"},
           Case{{"--data-dir="}, "--data-dir"},
           Case{{"--level", "0"}, "--level needs a level number from 1 to 100000, got '0'"},
           Case{{"--level", "100001"}, "--level needs a level number from 1 to 100000"},
           Case{{"--level", "2147483648"}, "--level"},
           Case{{"--level", "x"}, "--level"},
           Case{{"--from-menu", "--scene", "1"}, "cannot be combined with --scene"},
           Case{{"--autoplay=yes"}, "--autoplay takes no value"},
           Case{{"--autoplay", "--play-levels", "0"}, "--play-levels needs a number of levels of at least 1"},
           Case{{"--play-levels", "3"}, "--play-levels needs --autoplay"},
           Case{{"--window", "1080"}, "--window needs WIDTHxHEIGHT"},
           Case{{"--window", "1080x"}, "--window"},
           Case{{"--window", "8x1920"}, "--window"},
           Case{{"--window", "1080x1920x2"}, "--window"},
           Case{{"--blobs", "0"}, "--blobs needs a number of blobs from 1 to 44"},
           Case{{"--blobs", "45"}, "--blobs needs a number of blobs from 1 to 44 (more do not run in 16 ms a frame), got '45'"},
       }) {
    const ParsedCommandLine p = parseCommandLine(c.args);
    EXPECT_NE(p.error.find(c.mentions), std::string::npos) << c.args[0] << ": " << p.error;
  }
}

// The limit and the usage text are checked through the constant, but the refusal table above
// spells out 44 and 45, so a change of the limit must be carried there too.
TEST(CommandLineTest, BlobsTakesUpToTheCountThatRunsInAFrameAndTheUsageSaysSo) {
  const ParsedCommandLine most = parseCommandLine({"--scene", "sandbox:crowd", "--blobs", std::to_string(kMostCrowdBlobs)});
  ASSERT_TRUE(most.error.empty()) << most.error;
  EXPECT_EQ(most.options.crowdBlobs, kMostCrowdBlobs);
  EXPECT_FALSE(parseCommandLine({"--blobs", std::to_string(kMostCrowdBlobs + 1)}).error.empty());
  EXPECT_NE(usageText().find("keep N blobs in play (1 to " + std::to_string(kMostCrowdBlobs) + ","), std::string::npos);
}

TEST(CommandLineTest, UsageGivesEveryOptionOneLineThatTheParserTakes) {
  std::istringstream usage(usageText());
  std::string line;
  int listed = 0;
  while (std::getline(usage, line)) {
    // Option lines are indented by two spaces and start with a dash; headings and continuation
    // lines are passed over.
    if (line.rfind("  -", 0) != 0) continue;
    ++listed;
    EXPECT_LE(line.size(), 100u) << line;
    std::istringstream words(line);
    std::string name, value;
    words >> name >> value;
    std::vector<std::string> args{name};
    // The second word is a placeholder when the option takes a value. For a plain switch it is the
    // first word of the description, matches none of these and adds no argument. A new kind of
    // placeholder needs its own line here.
    if (value == "N" || value == "S") args.push_back("1");
    if (value == "DIR" || value == "FILE") args.push_back("x");
    if (value == "INDEX|sandbox:NAME") args.push_back("2");
    if (value == "WxH") args.push_back("1080x1920");
    // Other errors are allowed: "--play-levels 1" alone is refused for lacking --autoplay, yet the
    // parser knows the option.
    EXPECT_EQ(parseCommandLine(args).error.find("unknown argument"), std::string::npos) << line;
  }
  // Keeps the test from passing when the usage layout changes and the loop recognises no lines.
  EXPECT_GE(listed, 12);
}

}  // namespace
}  // namespace blobfall
