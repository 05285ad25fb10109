/*
 * Tests the reading of level files, mostly on text held in memory and at the end on disk. A good
 * level is put together from fragments, and the malformed cases swap one fragment for a bad one,
 * so that the reader meets the intended fault. A result carries either a level or an error, and
 * the error is checked in two parts: it must begin with the file and field, and contain the
 * problem. Oversized input is tested separately, because its error must stay short enough to show
 * on a screen.
 */
#include "scenes/level_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/store/temp_folder.h"

namespace blobfall {
namespace {

// Just a label for the parser, which is given the text itself; it comes back at the start of each
// error.
constexpr const char* kFile = "level_42.json";

// A good level; each malformed case below replaces one piece of it.
const std::string kPoles = R"([[-3, 3], [3, 3]])";
// Four goals, the number a level must have. The last has a different rotation, so the test can
// tell that it was read from its own entry.
const std::string kGoals = R"([{"position": [-4.5, -6.4], "rotation": 0}, {"position": [-1.5, -6.4], "rotation": 0},
                             {"position": [1.5, -6.4], "rotation": 0}, {"position": [4.5, -6.4], "rotation": 10}])";
// Members without braces around them; levelText puts them inside the top-level object.
const std::string kRules = R"("supply": 20, "quota": 8, "starScores": [100, 200, 300], "look": 2)";

// Joins the fragments into a whole file, using the good ones for arguments left out. A bad poles
// fragment alone therefore leaves valid goals and rules behind it.
std::string levelText(const std::string& poles = kPoles, const std::string& goals = kGoals,
                      const std::string& rules = kRules) {
  return R"({"name": "Test", "poles": )" + poles + R"(, "blocks": [{"position": [0, 1], "rotation": -30}], "goals": )" +
         goals + ", " + rules + "}";
}

TEST(LevelFile, AGoodFileReadsIntoTheLevel) {
  const LevelFileResult read = parseLevelFile(levelText(), kFile);
  ASSERT_TRUE(read.level) << read.error;
  const LevelFile& level = *read.level;
  EXPECT_EQ(level.name, "Test");
  ASSERT_EQ(level.poles.size(), 2u);
  EXPECT_EQ(level.poles[1], (engine::Vec2{3.0f, 3.0f}));
  ASSERT_EQ(level.blocks.size(), 1u);
  EXPECT_EQ(level.blocks[0].position, (engine::Vec2{0.0f, 1.0f}));
  EXPECT_EQ(level.blocks[0].rotation, -30.0f);
  EXPECT_EQ(level.goals[0].position, (engine::Vec2{-4.5f, -6.4f}));
  EXPECT_EQ(level.goals[3].rotation, 10.0f);
  EXPECT_EQ(level.supply, 20);
  EXPECT_EQ(level.quota, 8);
  EXPECT_EQ(level.starScores, (std::array<int, 3>{100, 200, 300}));
  EXPECT_EQ(level.look, 2);
}

TEST(LevelFile, TheNameMayBeLeftOut) {
  std::string text = levelText();
  // The 16 characters are the name member with its comma and trailing space, so what remains is
  // still valid JSON.
  text.replace(text.find(R"("name": "Test", )"), 16, "");
  const LevelFileResult read = parseLevelFile(text, kFile);
  ASSERT_TRUE(read.level) << read.error;
  EXPECT_EQ(read.level->name, "");
}

// One bad file: a label for failure messages, the full text, the path of the field the error must
// name, and a piece of the expected explanation.
struct Malformed {
  const char* what;
  std::string text;
  const char* field;
  const char* problem;
};

TEST(LevelFile, EveryFaultNamesTheFileAndTheField) {
  const std::string three = R"([{"position": [-4.5, -6.4], "rotation": 0}, {"position": [0, -6.4], "rotation": 0},
                                {"position": [4.5, -6.4], "rotation": 0}])";
  // Some cases hold more than one fault, and the expected field fixes which is reported. With no
  // goals and no supply, the goals are named. A list such as [{...}, 1, 2, 3] has the right count
  // of four, so the reader gets to the entries: a bad first goal is reported as goals[0], and a
  // good first goal moves the error on to goals[1]. A supply of -3 is reported before the quota of
  // 1 that exceeds it.
  const Malformed cases[] = {
      {"not JSON at all", "{\"poles\": [1, 2", "poles[2]", "not valid JSON"},
      {"a stray word", levelText(R"([[-3, 3], [3, oops]])"), "poles[1][1]", "not valid JSON"},
      {"the top level is a list", "[]", "(top level)", "expected an object"},
      {"no goals", levelText(kPoles, R"([])", R"("quota": 8, "starScores": [1, 2, 3], "look": 0)"), "goals", "found 0"},
      {"supply missing", levelText(kPoles, kGoals, R"("quota": 8, "starScores": [1, 2, 3], "look": 0)"), "supply", "missing"},
      {"supply as text", levelText(kPoles, kGoals, R"("supply": "20", "quota": 8, "starScores": [1, 2, 3], "look": 0)"), "supply",
       "expected a whole number"},
      {"supply zero", levelText(kPoles, kGoals, R"("supply": 0, "quota": 8, "starScores": [1, 2, 3], "look": 0)"), "supply",
       "at least 1"},
      {"supply negative", levelText(kPoles, kGoals, R"("supply": -3, "quota": 1, "starScores": [1, 2, 3], "look": 0)"), "supply",
       "at least 1"},
      {"supply fractional", levelText(kPoles, kGoals, R"("supply": 2.5, "quota": 1, "starScores": [1, 2, 3], "look": 0)"),
       "supply", "expected a whole number"},
      {"quota above supply", levelText(kPoles, kGoals, R"("supply": 5, "quota": 6, "starScores": [1, 2, 3], "look": 0)"), "quota",
       "1 to the supply"},
      {"quota zero", levelText(kPoles, kGoals, R"("supply": 5, "quota": 0, "starScores": [1, 2, 3], "look": 0)"), "quota",
       "1 to the supply"},
      {"two star scores", levelText(kPoles, kGoals, R"("supply": 5, "quota": 1, "starScores": [1, 2], "look": 0)"), "starScores",
       "three"},
      {"stars falling", levelText(kPoles, kGoals, R"("supply": 5, "quota": 1, "starScores": [300, 200, 400], "look": 0)"),
       "starScores[1]", "above the star before"},
      {"look out of range", levelText(kPoles, kGoals, R"("supply": 5, "quota": 1, "starScores": [1, 2, 3], "look": 4)"), "look",
       "0 to 3"},
      {"a misspelt field", levelText(kPoles, kGoals, R"("supply": 5, "quota": 1, "starScores": [1, 2, 3], "look": 0, "loook": 1)"),
       "loook", "unknown field"},
      {"three goals", levelText(kPoles, three), "goals", "exactly 4 goals"},
      {"a goal without rotation", levelText(kPoles, R"([{"position": [0, 0]}, 1, 2, 3])"), "goals[0].rotation", "missing"},
      {"a goal that is a number", levelText(kPoles, R"([{"position": [-4.5, -6], "rotation": 0}, 1, 2, 3])"), "goals[1]",
       "expected an object"},
      {"a goal past the wall", levelText(kPoles, R"([{"position": [5.5, -6.4], "rotation": 0}, 1, 2, 3])"),
       "goals[0].position", "outside the field"},
      {"a goal upside down", levelText(kPoles, R"([{"position": [0, -6.4], "rotation": 180}, 1, 2, 3])"), "goals[0].rotation",
       "at most 30"},
      {"a pole in the drop zone", levelText(R"([[0, 7.5]])"), "poles[0]", "outside the field"},
      {"a pole below the field", levelText(R"([[0, 0], [1, -9]])"), "poles[1]", "outside the field"},
      {"a pole with one number", levelText(R"([[0]])"), "poles[0]", "expected [x, y]"},
      {"a pole as text", levelText(R"([["0", 1]])"), "poles[0][0]", "expected a number"},
      {"poles not a list", levelText(R"({"x": 1})"), "poles", "expected a list"},
      {"an endless number", levelText(R"([[1e999, 0]])"), "poles[0][0]", "not a finite number"},
      {"a huge negative number", levelText(R"([[0, 0], [0, -1e400]])"), "poles[1][1]", "not a finite number"},
  };
  for (const Malformed& c : cases) {
    const LevelFileResult read = parseLevelFile(c.text, kFile);
    EXPECT_FALSE(read.level) << c.what;
    // rfind from position 0 matches at the very start only. The colon after the field makes the
    // match exact, so an error about goals[0] does not pass for one about goals.
    EXPECT_EQ(read.error.rfind(std::string(kFile) + ": " + c.field + ": ", 0), 0u) << c.what << ": " << read.error;
    EXPECT_NE(read.error.find(c.problem), std::string::npos) << c.what << ": " << read.error;
  }
}

// The error goes to the log and onto the error screen, which breaks lines at spaces only.
TEST(LevelFile, AnErrorQuotesOnlyAShortExcerptOfAHugeFile) {
  // 1 << 20 is 1,048,576 characters without a space, so quoting it whole would break both limits
  // below.
  const std::string megabyte(1 << 20, 'k');
  const Malformed cases[] = {
      {"a million brackets", std::string(1000000, '['), "[0][0]", "not valid JSON"},
      {"a key of a megabyte", levelText(kPoles, kGoals, R"("supply": 5, "quota": 1, "starScores": [1, 2, 3], "look": 0, ")" +
                                                            megabyte + R"(": 1)"),
       "kkkk", "unknown field"},
      {"a string that never ends", "{\"name\": \"" + megabyte, "name", "not valid JSON"},
  };
  for (const Malformed& c : cases) {
    const LevelFileResult read = parseLevelFile(c.text, kFile);
    EXPECT_LT(read.error.size(), 500u) << c.what;
    // No colon is expected after the field here, because a long key or path is cut short and only
    // its beginning can be compared.
    EXPECT_EQ(read.error.rfind(std::string(kFile) + ": " + c.field, 0), 0u) << c.what << ": " << read.error;
    EXPECT_NE(read.error.find(c.problem), std::string::npos) << c.what << ": " << read.error;
    std::size_t longestWord = 0;
    for (std::size_t start = 0; start < read.error.size();) {
      // Without a further space find returns npos, and min turns that into the end of the text.
      // For "a bcd" the words run from 0 to 1 and from 2 to 5, giving a longest of 3; start then
      // becomes 6 and the loop ends.
      const std::size_t end = std::min(read.error.find(' ', start), read.error.size());
      longestWord = std::max(longestWord, end - start);
      start = end + 1;
    }
    // A longer word could not be broken across lines on the error screen.
    EXPECT_LE(longestWord, 60u) << c.what << ": " << read.error;
  }
}

TEST(LevelFile, ReadsFromDiskAndNamesAFileThatIsMissing) {
  blobfall::testing::TempFolder folder;
  // The level number is padded to two digits, so 7 becomes level_07.json.
  const std::filesystem::path path = levelFilePath(folder.path, 7);
  EXPECT_EQ(path.filename(), "level_07.json");
  // Read before anything is put in the folder, so this is the missing-file case; the error then
  // has no field.
  const LevelFileResult missing = readLevelFile(path);
  EXPECT_FALSE(missing.level);
  EXPECT_EQ(missing.error, path.string() + ": cannot be read");
  folder.put("level_07.json", levelText());
  EXPECT_TRUE(readLevelFile(path).level);
  // An empty file can be read but not parsed, so it must give a different error from a missing
  // one.
  folder.put("level_07.json", "");
  EXPECT_EQ(readLevelFile(path).error.rfind(path.string() + ": not valid JSON", 0), 0u);
}

}  // namespace
}  // namespace blobfall
