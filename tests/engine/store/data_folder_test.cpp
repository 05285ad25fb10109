#include "engine/store/data_folder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <chrono>
#include <filesystem>

#include "engine/store/data_folder_lock.h"
#include "engine/store/temp_folder.h"
#include "support/file_size_limit.h"

namespace {

using blobfall::testing::TempFolder;
using engine::AtomicFile;

// Goes by the view's length, so embedded zero bytes are kept and no terminator is added.
std::vector<std::uint8_t> bytesOf(std::string_view text) { return {text.begin(), text.end()}; }

TEST(DataFolder, JoinsNamesWithOneSlash) {
  TempFolder folder;
  // The trailing slash is dropped here and a leading one on a name below, so either spelling joins
  // with a single separator.
  const engine::DataFolder data(folder.path + "/");
  EXPECT_EQ(data.folder(), folder.path);
  EXPECT_EQ(data.path("/levels.mobru"), folder.path + "/levels.mobru");
  EXPECT_EQ(data.path("prefs.sqlite3"), folder.path + "/prefs.sqlite3");
  EXPECT_FALSE(data.exists("/items.mobru"));
  folder.put("items.mobru", "");
  EXPECT_TRUE(data.exists("/items.mobru"));
}

TEST(AtomicFile, CreatesAndReplacesLeavingNothingElse) {
  TempFolder folder;
  const std::string path = folder.file("levels.mobru");
  ASSERT_TRUE(AtomicFile::write(path, bytesOf("first")));
  ASSERT_TRUE(AtomicFile::write(path, bytesOf("second, longer")));
  EXPECT_EQ(folder.get("levels.mobru"), "second, longer");
  // Empty content is a valid write: the file stays in place with no bytes.
  ASSERT_TRUE(AtomicFile::write(path, {}));
  EXPECT_EQ(folder.get("levels.mobru"), "");
  EXPECT_EQ(folder.entries(), std::vector<std::string>{"levels.mobru"});
}

// Tests run as root, where permissions stop nothing: the failures come from the file system's
// shape instead (a missing folder, a folder in the target's place).
TEST(AtomicFile, FailsWithAReasonAndTouchesNothing) {
  TempFolder folder;
  std::filesystem::create_directory(folder.file("taken"));
  folder.put("taken/keep", "kept");
  // The first path has no parent folder to write into, and the second names a folder, which a file
  // cannot replace. In both cases the reason must contain the path.
  for (const std::string& path : {folder.file("no-such-folder/map.mobru"), folder.file("taken")}) {
    std::string error;
    EXPECT_FALSE(AtomicFile::write(path, bytesOf("new"), &error)) << path;
    EXPECT_NE(error.find(path), std::string::npos) << error;
  }
  EXPECT_EQ(folder.get("taken/keep"), "kept");
  EXPECT_EQ(folder.entries(), std::vector<std::string>{"taken"});
}

// A write that fails half-way (here: the file size limit) must leave the old content whole.
TEST(AtomicFile, KeepsTheOldFileWhenTheWriteFails) {
  TempFolder folder;
  folder.put("map.mobru", "old map");
  // The outcome comes back as an exit code, which is 0 only if the write failed and gave a reason.
  // The 4096 bytes cannot fit under the limit of 16, while the old content is short enough to be
  // unaffected.
  EXPECT_EQ(blobfall::testing::exitCodeUnderFileSizeLimit(16, [&] {
              std::string error;
              const bool written =
                  AtomicFile::write(folder.file("map.mobru"), std::vector<std::uint8_t>(4096, 7), &error);
              return !written && !error.empty() ? 0 : 1;
            }),
            0);
  EXPECT_EQ(folder.get("map.mobru"), "old map");
  EXPECT_EQ(folder.entries(), std::vector<std::string>{"map.mobru"});
}

// Only the names the writer makes are taken for its leftovers: a player's own copies, named
// like a save and six letters, are never removed.
TEST(AtomicFile, RemovesOnlyTheStaleTemporaryFilesOfItsTarget) {
  blobfall::testing::TempFolder folder;
  const std::string ours = ".levels.mobru" + std::string(AtomicFile::kTempMarker);
  const std::vector<std::string> old = {ours + "a1B2c3",         "levels.mobru.backup", "levels.mobru.before",
                                        "levels.mobru.2026v1",   "levels.mobru.a1B2c3", ours + "abc",
                                        "levels.mobru.damaged-x1", ".items.mobru" + std::string(AtomicFile::kTempMarker) + "q1w2e3"};
  for (const std::string& name : old) folder.put(name, "x");
  folder.put("levels.mobru", "x");
  folder.put(ours + "Zz9Yy8", "x");  // recent: a write still under way may own it
  for (const std::string& name : old)
    std::filesystem::last_write_time(folder.file(name), std::filesystem::file_time_type::clock::now() - std::chrono::minutes(5));

  EXPECT_EQ(AtomicFile::removeLeftovers(folder.file("levels.mobru"), std::chrono::seconds(60)), 1);
  EXPECT_FALSE(std::filesystem::exists(folder.file(ours + "a1B2c3")));
  EXPECT_EQ(folder.entries().size(), old.size() + 1);
}

// Renaming over a device node, a FIFO or a folder would replace it (or fail half-way): such
// a target is refused, says so, and stays what it was.
TEST(AtomicFile, RefusesATargetThatIsNotARegularFile) {
  TempFolder folder;
  ASSERT_EQ(::mkfifo(folder.file("fifo").c_str(), 0600), 0);
  std::filesystem::create_directory(folder.file("folder"));
  std::vector<std::string> targets = {"fifo", "folder"};
  // A character device like /dev/full, made here when the system lets this process.
  if (::mknod(folder.file("device").c_str(), S_IFCHR | 0600, makedev(1, 7)) == 0) targets.emplace_back("device");
  for (const std::string& name : targets) {
    struct stat before {};
    ASSERT_EQ(::lstat(folder.file(name).c_str(), &before), 0);
    std::string error;
    EXPECT_FALSE(AtomicFile::write(folder.file(name), bytesOf("png"), &error)) << name;
    EXPECT_NE(error.find("not a regular file"), std::string::npos) << error;
    struct stat after {};
    ASSERT_EQ(::lstat(folder.file(name).c_str(), &after), 0);
    EXPECT_EQ(after.st_mode, before.st_mode) << name;
    EXPECT_EQ(after.st_ino, before.st_ino) << name;
  }
  EXPECT_EQ(folder.entries().size(), targets.size()) << "no temporary file stays";
  // A link is replaced by the file; what it points to is left alone.
  folder.put("outside", "kept");
  std::filesystem::create_symlink(folder.file("outside"), folder.file("link"));
  EXPECT_TRUE(AtomicFile::write(folder.file("link"), bytesOf("new")));
  EXPECT_EQ(folder.get("outside"), "kept");
  EXPECT_EQ(folder.get("link"), "new");
}

// A careless delete of the lock file must not let a second game in.
TEST(DataFolderLock, HoldsTheFolderAfterItsLockFileIsDeleted) {
  TempFolder folder;
  const engine::DataFolderLock first(folder.path);
  ASSERT_EQ(first.state(), engine::DataFolderLock::State::Held);
  std::filesystem::remove(folder.file(std::string(engine::DataFolderLock::kFileName)));
  const engine::DataFolderLock second(folder.path);
  EXPECT_EQ(second.state(), engine::DataFolderLock::State::HeldElsewhere);
}

TEST(ReadFile, ReadsWholeFilesOnly) {
  TempFolder folder;
  const std::string content("a\0b\xff", 4);
  folder.put("items.mobru", content);
  folder.put("empty.mobru", "");
  EXPECT_EQ(engine::readFile(folder.file("items.mobru")), bytesOf(content));
  EXPECT_EQ(engine::readFile(folder.file("empty.mobru")), std::vector<std::uint8_t>{});
  EXPECT_EQ(engine::readFile(folder.file("missing.mobru")), std::nullopt);
  EXPECT_EQ(engine::readFile(folder.path), std::nullopt);
  std::string error;
  EXPECT_EQ(engine::readFile(folder.file("items.mobru"), 3, &error), std::nullopt);
  EXPECT_EQ(error, "it is larger than 3 bytes");
  EXPECT_EQ(engine::readFile(folder.path, 3, &error), std::nullopt);
  EXPECT_EQ(error, "it is not a regular file");
}

}  // namespace
