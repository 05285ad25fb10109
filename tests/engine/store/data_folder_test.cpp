/*
 * Exercises file storage against real temporary folders: joining names, replacing files whole,
 * clearing leftovers and reading back. Each test works in its own TempFolder, acts through the
 * engine and compares what is then on disk. After a write the folder listing is checked as well as
 * the content, since a stray temporary file would show only there.
 */
#include "engine/store/data_folder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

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

TEST(AtomicFile, RemovesOnlyTheStaleTemporaryFilesOfItsTarget) {
  blobfall::testing::TempFolder folder;
  // A leftover is the target's name, a dot and six characters. "a1B2c3" fits, "abc" is too short,
  // "damaged-x1" does not match, and the items.mobru file belongs to another target.
  for (const char* name : {"levels.mobru", "levels.mobru.a1B2c3", "levels.mobru.Zz9Yy8", "levels.mobru.damaged-x1",
                           "levels.mobru.abc", "items.mobru.q1w2e3"})
    folder.put(name, "x");
  // Five minutes is well past the 60 s limit used below. "Zz9Yy8" has a matching name but keeps
  // its fresh time, so age alone must spare it.
  const auto old = std::filesystem::file_time_type::clock::now() - std::chrono::minutes(5);
  for (const char* name : {"levels.mobru.a1B2c3", "levels.mobru.damaged-x1", "levels.mobru.abc", "items.mobru.q1w2e3"})
    std::filesystem::last_write_time(folder.file(name), old);

  // A recent one may belong to a write still under way.
  EXPECT_EQ(AtomicFile::removeLeftovers(folder.file("levels.mobru"), std::chrono::seconds(60)), 1);
  EXPECT_FALSE(std::filesystem::exists(folder.file("levels.mobru.a1B2c3")));
  for (const char* kept : {"levels.mobru", "levels.mobru.Zz9Yy8", "levels.mobru.damaged-x1", "levels.mobru.abc",
                           "items.mobru.q1w2e3"})
    EXPECT_TRUE(std::filesystem::exists(folder.file(kept))) << kept;
}

TEST(ReadFile, ReadsWholeFilesOnly) {
  TempFolder folder;
  // The explicit length of 4 keeps the embedded zero, at which the string would otherwise end
  // after "a".
  const std::string content("a\0b\xff", 4);
  folder.put("items.mobru", content);
  folder.put("empty.mobru", "");
  EXPECT_EQ(engine::readFile(folder.file("items.mobru")), bytesOf(content));
  // An empty file gives an empty vector, which callers can tell from the nullopt for an absent
  // file or a folder.
  EXPECT_EQ(engine::readFile(folder.file("empty.mobru")), std::vector<std::uint8_t>{});
  EXPECT_EQ(engine::readFile(folder.file("missing.mobru")), std::nullopt);
  EXPECT_EQ(engine::readFile(folder.path), std::nullopt);
}

}  // namespace
