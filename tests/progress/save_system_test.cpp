/*
 * Checks how SaveSystem reads, writes and mends the levels, items and map files, in a temporary
 * folder and with the log captured. Tests put raw bytes in place or call the save methods, then
 * compare results, log lines, file bytes and the folder's listing, so that a stray temporary or
 * moved-aside file shows up too. Two parameterized suites repeat the same steps, one over a list
 * of damaged files and one over writes refused by a file size limit. The test for files that may
 * not be opened does its writes in a forked child, so the parent keeps its own user.
 */
#include "progress/save_system.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>

#include "engine/core/log.h"
#include "engine/store/data_folder.h"
#include "engine/store/temp_folder.h"
#include "progress/damaged_saves.h"
#include "support/file_size_limit.h"

namespace {

using blobfall::Level;
using blobfall::Map;
using blobfall::SaveSystem;
using blobfall::testing::Bytes;
using blobfall::testing::DamagedSave;
using blobfall::testing::TempFolder;

// Every list has an entry and the last number is not zero, so a map read back with a part missing
// has something to differ in.
const Map kMap({{0.2f, 0.4f, 0.6f}}, {1}, {{-2.5f, 3.75f, 301.5f}}, {2}, {{0, -8, 90}}, 2);

class SaveSystemTest : public ::testing::Test {
 protected:
  // The SaveSystem names carry one leading character that the names in the folder do not, so it is
  // cut off here and in the helpers below. A name must not be empty, since substr(1) would throw.
  std::string file(std::string_view name) const { return folder.get(name.substr(1)); }
  void put(std::string_view name, const Bytes& bytes) const {
    folder.put(name.substr(1), std::string(bytes.begin(), bytes.end()));
  }
  Bytes bytes(std::string_view name) const {
    const std::string text = file(name);
    return {text.begin(), text.end()};
  }
  /// The files that `name` was moved to when it was found damaged.
  std::vector<std::string> asides(std::string_view name) const {
    // A match is the bare name followed by ".damaged-" and any ending, so "levels.mobru" itself is
    // not counted.
    std::vector<std::string> found;
    for (const std::string& entry : folder.entries())
      if (entry.starts_with(std::string(name.substr(1)) + ".damaged-")) found.push_back(entry);
    return found;
  }
  // Level and text must be found in the same line; the text under another level does not count.
  bool logged(engine::LogLevel level, std::string_view text) const {
    for (const engine::LogLine& line : log.lines())
      if (line.level == level && line.text.find(text) != std::string::npos) return true;
    return false;
  }

  // The order matters: data is built from folder.path and saves from data, so each must come after
  // the one it needs.
  TempFolder folder;
  engine::DataFolder data{folder.path};
  SaveSystem saves{data};
  engine::LogCapture log;
};

TEST_F(SaveSystemTest, AFreshInstallHasNothingAndReadingCreatesNoFile) {
  // A missing file gives an empty list, which is a value. A levels file that cannot be read gives
  // no value at all, as DamagedSaveFile checks.
  EXPECT_EQ(saves.LoadLevels(), std::vector<Level>{});
  EXPECT_FALSE(saves.GetLevel(1));
  EXPECT_FALSE(saves.CheckItem("Cowboy"));
  EXPECT_TRUE(folder.entries().empty());
  EXPECT_TRUE(log.lines().empty());
}

TEST_F(SaveSystemTest, TheFirstRecordIsLevelOneWithNoStarsUnlocked) {
  saves.SetLevel(1, true);
  const std::optional<Level> first = saves.GetLevel(1);
  ASSERT_TRUE(first);
  EXPECT_EQ(first->level, 1);
  EXPECT_EQ(first->stars, 0);
  EXPECT_TRUE(first->unlocked);
  // Parses the bytes on disk instead of asking saves again, so the record is known to have reached
  // the file.
  EXPECT_EQ(blobfall::readLevels(bytes(SaveSystem::kLevelsFile)), std::vector<Level>{Level(1, true)});
  EXPECT_EQ(folder.entries(), std::vector<std::string>{"levels.mobru"}) << "no temporary file stays behind";
}

TEST_F(SaveSystemTest, ARecordIsNeverRewritten) {
  saves.SetLevel(1, true);
  saves.SetLevel(2, false);
  const std::string before = file(SaveSystem::kLevelsFile);
  log.clear();
  // Both calls flip the stored flag, so a rewrite would change the file's bytes and fail the
  // comparison below.
  saves.SetLevel(1, false);
  saves.SetLevel(2, true);
  EXPECT_EQ(log.count("Level already set! Use the update function to patch the level instead!"), 2);
  EXPECT_EQ(file(SaveSystem::kLevelsFile), before);
}

TEST_F(SaveSystemTest, LevelsOutsideTheListAreNothingAndOnlyZeroIsAnError) {
  saves.SetLevel(1, true);
  log.clear();
  EXPECT_FALSE(saves.GetLevel(2));
  EXPECT_FALSE(saves.GetLevel(-1));
  EXPECT_TRUE(log.lines().empty());

  EXPECT_FALSE(saves.GetLevel(0));
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_EQ(log.lines()[0].level, engine::LogLevel::Error);
  const std::string prefix = "Level 0 does not exist. Error: ";
  EXPECT_TRUE(log.lines()[0].text.starts_with(prefix)) << log.lines()[0].text;
  EXPECT_GT(log.lines()[0].text.size(), prefix.size()) << "the index error's text follows";
}

// Records land in list order, whatever number they carry.
TEST_F(SaveSystemTest, ALaterLevelIsAppendedInTheNextPlace) {
  saves.SetLevel(1, true);
  saves.SetLevel(2, false);
  saves.SetLevel(5, true);
  EXPECT_EQ(saves.LoadLevels(), (std::vector<Level>{{1, true}, {2, false}, {5, true}}));
  // Lookup goes by place as well: the third record carries number 5, yet it answers for level 3.
  // For the same reason SetLevel(3, true) below finds its place taken.
  EXPECT_EQ(saves.GetLevel(3), Level(5, true));
  log.clear();
  saves.SetLevel(3, true);
  EXPECT_TRUE(log.contains("Level already set!"));
}

TEST_F(SaveSystemTest, AnItemIsOwnedOnceInTheOrderBought) {
  saves.BuyItem("Cowboy");
  const std::string before = file(SaveSystem::kItemsFile);
  log.clear();
  saves.BuyItem("Cowboy");
  EXPECT_TRUE(log.contains("File exists!"));
  EXPECT_TRUE(log.contains("ITEMS: [Cowboy]"));
  EXPECT_TRUE(log.contains("Item has already been purchased!"));
  EXPECT_EQ(file(SaveSystem::kItemsFile), before);

  saves.BuyItem("Shades");
  EXPECT_EQ(blobfall::readStrings(bytes(SaveSystem::kItemsFile)), (std::vector<std::string>{"Cowboy", "Shades"}));
  EXPECT_TRUE(saves.CheckItem("Shades"));
  // Names match exactly, so a different case makes a different item.
  EXPECT_FALSE(saves.CheckItem("shades"));
  EXPECT_FALSE(saves.CheckItem("Walrus"));
}

// An empty items file owns nothing, so there is nothing to keep: it is simply replaced.
TEST_F(SaveSystemTest, AnEmptyItemsFileIsReplacedWithoutKeepingIt) {
  put(SaveSystem::kItemsFile, {});
  EXPECT_FALSE(saves.CheckItem("Cowboy"));
  saves.BuyItem("Cowboy");
  EXPECT_EQ(blobfall::readStrings(bytes(SaveSystem::kItemsFile)), std::vector<std::string>{"Cowboy"});
  EXPECT_EQ(folder.entries(), std::vector<std::string>{"items.mobru"});
  EXPECT_FALSE(logged(engine::LogLevel::Warning, ""));
}

TEST_F(SaveSystemTest, TheMapFileGoesFromAbsentToSavedToCleared) {
  EXPECT_FALSE(saves.LoadMap());
  EXPECT_TRUE(logged(engine::LogLevel::Info, "Unsuccessfully loaded map!"));

  log.clear();
  EXPECT_TRUE(saves.SaveMap(kMap));
  EXPECT_TRUE(log.contains("Map successfully saved!"));
  EXPECT_EQ(saves.LoadMap(), kMap);
  EXPECT_TRUE(log.contains("Successfully loaded map!"));

  log.clear();
  EXPECT_TRUE(saves.ClearMap());
  EXPECT_TRUE(log.contains("Map successfully cleared!"));
  // A cleared map is still a file with content. LoadMap reads it and logs success but returns no
  // map, whereas an absent file logs "Unsuccessfully loaded map!" and one of zero bytes gives a
  // warning.
  EXPECT_FALSE(file(SaveSystem::kMapFile).empty());
  EXPECT_FALSE(saves.LoadMap());
  EXPECT_TRUE(logged(engine::LogLevel::Info, "Successfully loaded map!"));
  EXPECT_FALSE(logged(engine::LogLevel::Warning, ""));
  EXPECT_EQ(folder.entries(), std::vector<std::string>{"previousMap.mobru"});
}

TEST_F(SaveSystemTest, AnEmptyMapFileWarnsThatNoMapIsSaved) {
  put(SaveSystem::kMapFile, {});
  EXPECT_FALSE(saves.LoadMap());
  EXPECT_TRUE(logged(engine::LogLevel::Warning, "No Map saved yet!"));
}

// A damaged file twice in one second: both damaged copies are kept, neither overwrites the other.
TEST_F(SaveSystemTest, KeepingAsideNeverOverwritesAnEarlierDamagedFile) {
  for (const std::string damage : {"first damage", "second damage"}) {
    put(SaveSystem::kLevelsFile, Bytes(damage.begin(), damage.end()));
    // SetLevel moves the damaged file aside and starts a new list. The second round then puts its
    // damage over that new file, so both rounds begin with a file that cannot be read.
    saves.SetLevel(1, true);
  }
  const std::vector<std::string> kept = asides(SaveSystem::kLevelsFile);
  ASSERT_EQ(kept.size(), 2u);
  std::vector<std::string> contents = {folder.get(kept[0]), folder.get(kept[1])};
  // Sorted because the order of the listing need not be the order in which the files were damaged.
  std::sort(contents.begin(), contents.end());
  EXPECT_EQ(contents, (std::vector<std::string>{"first damage", "second damage"}));
  EXPECT_EQ(saves.LoadLevels(), std::vector<Level>{Level(1, true)});
}

// A file the game may not open (here: another user's) says nothing about what it holds: it is
// neither moved aside nor replaced, so nothing the player has disappears from the game.
TEST_F(SaveSystemTest, AFileThatCannotBeOpenedIsLeftAlone) {
  saves.SetLevel(1, true);
  saves.BuyItem("Cowboy");
  const std::vector<std::string> entries = folder.entries();
  const std::string levels = file(SaveSystem::kLevelsFile);
  const std::string items = file(SaveSystem::kItemsFile);
  const auto lock = [&](std::filesystem::perms files, std::filesystem::perms folderPerms) {
    for (const char* name : {"levels.mobru", "items.mobru"}) std::filesystem::permissions(folder.file(name), files);
    std::filesystem::permissions(folder.path, folderPerms);
  };
  // The files lose every permission while the folder stays open to everyone. Another user could
  // therefore still rename or replace them, and only SaveSystem's own restraint keeps them in
  // place.
  lock(std::filesystem::perms::none, std::filesystem::perms::all);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  // The child may give up root for good without affecting the parent. The group is changed first,
  // because after setuid the process no longer has the right to do it. Leaving through _exit skips
  // the destructors and GoogleTest's reporting, which belong to the parent.
  if (child == 0) {
    // Root reads every file; as another user the permissions hold.
    if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(99);
    // If the file still opens, the permissions do not bind this user and the test would prove
    // nothing; 99 tells the parent to skip.
    if (engine::readFile(folder.file("levels.mobru"))) _exit(99);
    log.clear();
    saves.SetLevel(2, true);
    saves.BuyItem("Shades");
    // The child's log lines stay in its own memory, so the verdict travels as the exit code: one
    // warning for the levels and one for the items make 2, which gives 0.
    _exit(log.count("Cannot read " + folder.path) == 2 ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  // Permissions come back before the child's status is judged, because the skip below leaves early
  // and the later checks have to read the files.
  lock(std::filesystem::perms::owner_read | std::filesystem::perms::owner_write, std::filesystem::perms::owner_all);
  ASSERT_TRUE(WIFEXITED(status));
  if (WEXITSTATUS(status) == 99) GTEST_SKIP() << "no user here for whom the permissions hold";
  EXPECT_EQ(WEXITSTATUS(status), 0) << "no warning for each file that could not be read";
  EXPECT_EQ(folder.entries(), entries);
  EXPECT_EQ(file(SaveSystem::kLevelsFile), levels);
  EXPECT_EQ(file(SaveSystem::kItemsFile), items);
}

// In a run that cannot save its preferences, the save files are read as always but nothing
// writes, mends or moves them: the next run must find them as this one did.
TEST_F(SaveSystemTest, AFolderThatMayNotBeWrittenIsOnlyRead) {
  put(SaveSystem::kLevelsFile, blobfall::writeLevels({{1, true}, {2, true}}));
  put(SaveSystem::kMapFile, blobfall::writeMap(kMap));
  put(SaveSystem::kItemsFile, Bytes{0x00, 0x01});  // damaged: would be kept aside and replaced
  const std::vector<std::string> before = folder.entries();
  // saves already exists when the flag changes, so the refusals below show that it goes by the
  // folder's present state and not by that at its construction.
  data.setWritable(false);
  EXPECT_EQ(saves.GetLevel(2), Level(2, true));
  EXPECT_EQ(saves.LoadMap(), kMap);
  // With two records present, level 3 would be the next one appended; the size of 2 below shows
  // that it was not.
  saves.SetLevel(3, true);
  EXPECT_FALSE(saves.BuyItem("Shades"));
  EXPECT_FALSE(saves.SaveMap(Map()));
  EXPECT_FALSE(saves.ClearMap());
  saves.removeTornWrites();
  EXPECT_EQ(folder.entries(), before);
  EXPECT_EQ(saves.LoadLevels()->size(), 2u);
  EXPECT_EQ(saves.LoadMap(), kMap);
  EXPECT_EQ(bytes(SaveSystem::kItemsFile), (Bytes{0x00, 0x01}));
  EXPECT_TRUE(log.contains("Progress is not saved in this run"));
}

class DamagedSaveFile : public SaveSystemTest, public ::testing::WithParamInterface<DamagedSave> {};

// A levels file that cannot be read would refuse every new record for good, and an items
// file that cannot be read would be overwritten by the next purchase: both are kept aside
// and started anew (an empty items file owns nothing and is just replaced). A damaged map is
// only ever replaced by a newly generated one, so it is not kept.
TEST_P(DamagedSaveFile, IsReadAsNothingAndMendedWithoutLosingIt) {
  const DamagedSave& damaged = GetParam();
  put(damaged.file, damaged.bytes);
  // An items file of zero bytes gives false, one with a single byte gives true, and a map gives
  // false whatever it holds.
  const bool mustKeep = damaged.file == SaveSystem::kLevelsFile ||
                        (damaged.file == SaveSystem::kItemsFile && !damaged.bytes.empty());
  // The name of the kept file begins with the full path of the original and has an ending the test
  // does not predict, so the warning is matched only up to there.
  const std::string keptWarning =
      "The file " + data.path(damaged.file) + " could not be read; kept as " + data.path(damaged.file);
  if (damaged.file == SaveSystem::kLevelsFile) {
    EXPECT_FALSE(saves.LoadLevels());
    EXPECT_FALSE(saves.GetLevel(1));
    saves.SetLevel(1, true);
    EXPECT_TRUE(log.contains("File exists but was empty, something went wrong!"));
    EXPECT_EQ(saves.LoadLevels(), std::vector<Level>{Level(1, true)});
  } else if (damaged.file == SaveSystem::kItemsFile) {
    EXPECT_FALSE(saves.CheckItem("Cowboy"));
    saves.BuyItem("Shades");
    EXPECT_EQ(blobfall::readStrings(bytes(damaged.file)), std::vector<std::string>{"Shades"});
  } else {
    EXPECT_FALSE(saves.LoadMap());
    // The damage named "wrong_root" still reads without a warning but yields no map, so it logs
    // the same line as a cleared one. Other damage must warn, with "No Map saved yet!" for zero
    // bytes and otherwise with the path of the file.
    const bool readable = damaged.damage == "wrong_root";
    EXPECT_TRUE(readable ? logged(engine::LogLevel::Info, "Successfully loaded map!")
                         : logged(engine::LogLevel::Warning, damaged.bytes.empty() ? "No Map saved yet!"
                                                                                   : data.path(damaged.file)));
    EXPECT_TRUE(saves.SaveMap(kMap));
    EXPECT_EQ(saves.LoadMap(), kMap);
  }
  const std::vector<std::string> kept = asides(damaged.file);
  // The warning and the kept file go together: either both are there, with exactly one file, or
  // neither is.
  EXPECT_EQ(logged(engine::LogLevel::Warning, keptWarning), mustKeep);
  ASSERT_EQ(kept.size(), mustKeep ? 1u : 0u);
  if (mustKeep) {
    EXPECT_EQ(folder.get(kept[0]), std::string(damaged.bytes.begin(), damaged.bytes.end()));
  }
}

// GoogleTest needs these names to be unique and made of letters, digits and underscores, so a new
// damaged save must have a name() that fits.
INSTANTIATE_TEST_SUITE_P(Saves, DamagedSaveFile, ::testing::ValuesIn(blobfall::testing::damagedSaves()),
                         [](const auto& param) { return param.param.name(); });

// One write that is to be refused: before makes a good file without a limit, then write tries to
// change it under the limit. A null success means that there is no success line to look for.
struct FailingWrite {
  const char* name;
  std::string_view file;
  std::function<void(const SaveSystem&)> before;
  std::function<bool(const SaveSystem&)> write;  // false when the call says it failed
  const char* success;                           // the line only a successful write logs
};

// GoogleTest finds this overload through the argument's namespace when it prints a parameter;
// without it a failure would show the raw bytes of the struct.
void PrintTo(const FailingWrite& failing, std::ostream* out) { *out << failing.name; }

class FailedWrite : public SaveSystemTest, public ::testing::WithParamInterface<FailingWrite> {};

// A full disk, as the file size limit makes one, which stops root as well: the write is
// refused, the warning names the file, no success is claimed and the previous file stays.
TEST_P(FailedWrite, KeepsThePreviousFileAndSaysSo) {
  const FailingWrite& failing = GetParam();
  failing.before(saves);
  const std::string before = file(failing.file);
  // With no earlier content, finding the file unchanged afterwards would say nothing about whether
  // it was kept.
  ASSERT_FALSE(before.empty());
  // Only an exit code comes back, so the findings are packed into bits: 1 when the call claimed
  // success, 2 when the warning is missing, 4 when the success line was logged. A write that
  // claims success without a warning gives 1 + 2 = 3, and 0 means that no fault was found.
  const int faults = blobfall::testing::exitCodeUnderFileSizeLimit(16, [&] {
    log.clear();
    const bool reported = failing.write(saves);
    return (reported ? 1 : 0) |
           (logged(engine::LogLevel::Warning, "Could not write " + data.path(failing.file)) ? 0 : 2) |
           (failing.success && log.contains(failing.success) ? 4 : 0);
  });
  // A negative number must stop the test before the bits are read: -1 has every bit set and would
  // look like all three faults at once.
  ASSERT_GE(faults, 0);
  EXPECT_FALSE(faults & 1) << "the call reported success";
  EXPECT_FALSE(faults & 2) << "no warning naming " << data.path(failing.file);
  EXPECT_FALSE(faults & 4) << "logged " << failing.success;
  EXPECT_EQ(file(failing.file), before);
  // The saved file must be alone in the folder, so the refused write may leave neither a temporary
  // file nor a moved-aside copy.
  EXPECT_EQ(folder.entries(), std::vector<std::string>{std::string(failing.file.substr(1))});
}

// Differs from kMap, so a save that got through in spite of the limit would change the file.
const Map kBiggerMap({{0.1f, 0.1f, 0.1f}, {0.9f, 0.9f, 0.9f}}, {1, 2}, {}, {}, {{1, 1, 0}}, 3);

// Each case first saves something small and then attempts a second write to the same file.
// ClearMap belongs here because clearing writes a file as well, so a full disk can refuse it.
INSTANTIATE_TEST_SUITE_P(
    Saves, FailedWrite,
    ::testing::Values(
        FailingWrite{"SetLevel", SaveSystem::kLevelsFile, [](const SaveSystem& s) { s.SetLevel(1, true); },
                     [](const SaveSystem& s) {
                       // This case takes no result from the call; the fixed false leaves bit 1
                       // unset, and the warning and the unchanged file decide.
                       s.SetLevel(2, true);
                       return false;
                     }, nullptr},
        FailingWrite{"BuyItem", SaveSystem::kItemsFile, [](const SaveSystem& s) { s.BuyItem("Cowboy"); },
                     [](const SaveSystem& s) {
                       s.BuyItem("Shades");
                       return false;
                     }, nullptr},
        FailingWrite{"SaveMap", SaveSystem::kMapFile, [](const SaveSystem& s) { s.SaveMap(kMap); },
                     [](const SaveSystem& s) { return s.SaveMap(kBiggerMap); }, "Map successfully saved!"},
        FailingWrite{"ClearMap", SaveSystem::kMapFile, [](const SaveSystem& s) { s.SaveMap(kMap); },
                     [](const SaveSystem& s) { return s.ClearMap(); }, "Map successfully cleared!"}),
    [](const auto& param) { return std::string(param.param.name); });

}  // namespace
