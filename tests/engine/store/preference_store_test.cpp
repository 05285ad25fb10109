/*
 * Exercises a key-value store backed by an SQLite file: first plain reads and writes, then what
 * happens when a process ends abruptly, the file is damaged, no file can be made, several threads
 * write or a transaction is refused. Reads are answered from memory, so tests that care about the
 * disk open a second PreferenceStore on the same path. Each test declares its TempFolder before
 * the store, so the store is destroyed before the folder is removed.
 */
#include "engine/store/preference_store.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <thread>

#include "engine/core/log.h"
#include "engine/store/temp_folder.h"
#include "support/file_size_limit.h"

namespace {

using blobfall::testing::TempFolder;
using engine::PreferenceStore;

TEST(PreferenceStore, AbsentKeysReadAsZeroOrEmpty) {
  TempFolder folder;
  PreferenceStore store(folder.file("prefs.sqlite3"));
  EXPECT_TRUE(store.isPersistent());
  EXPECT_EQ(store.getInt("currlv"), 0);
  EXPECT_EQ(store.getFloat("volume"), 0.0f);
  EXPECT_EQ(store.getString("Hat"), "");
  EXPECT_FALSE(store.hasKey("currlv"));
}

TEST(PreferenceStore, KeepsEachKindAndReplacesAcrossKinds) {
  TempFolder folder;
  PreferenceStore store(folder.file("prefs.sqlite3"));
  // Contains a quote and SQL, so it survives as key and value only if the store passes both as
  // data and does not splice them into a statement.
  const std::string hostile = "x'); DROP TABLE preferences; --";
  // The smallest int, written as a subtraction because 2147483648 does not fit an int literal.
  store.setInt("TotalScore", -2147483647 - 1);
  store.setFloat("volume", 0.1f);
  // The explicit length of 11 keeps the embedded null byte and what follows; without it the string
  // would end after "Top".
  store.setString("Hat", std::string("Top\0hat \xE2\x9C\x93", 11));
  store.setString(hostile, hostile);
  // A default string_view has a null data pointer. It must be stored as an empty string under a
  // key that exists, which hasKey tells apart from an absent key below.
  store.setString("Mustache", std::string_view());
  store.setInt("sfx", 1);
  store.setFloat("sfx", 1.0f);  // the float replaces the integer

  EXPECT_EQ(store.getInt("TotalScore"), -2147483647 - 1);
  EXPECT_EQ(store.getFloat("volume"), 0.1f);
  EXPECT_EQ(store.getString("Hat"), std::string("Top\0hat \xE2\x9C\x93", 11));
  EXPECT_EQ(store.getString(hostile), hostile);
  EXPECT_TRUE(store.hasKey("Mustache"));
  EXPECT_EQ(store.getString("Mustache"), "");
  EXPECT_EQ(store.getFloat("sfx"), 1.0f);
  // A getter of another kind does not convert: sfx now holds 1.0f, so the integer read gives the
  // same 0 as an absent key.
  EXPECT_EQ(store.getInt("sfx"), 0);
  EXPECT_EQ(store.getString("volume"), "");

  store.deleteKey("volume");
  EXPECT_FALSE(store.hasKey("volume"));
  EXPECT_TRUE(store.hasKey("Hat"));
  store.deleteAll();
  for (const char* key : {"TotalScore", "Hat", "sfx"}) EXPECT_FALSE(store.hasKey(key)) << key;
  EXPECT_FALSE(store.hasKey(hostile));
}

// A child process writes and ends without closing the store or running destructors, as a
// crash would: every value written before must be there.
TEST(PreferenceStore, WritesAreDurableWhenTheCallReturns) {
  TempFolder folder;
  const std::string path = folder.file("prefs.sqlite3");
  // Forked before any store is open, so parent and child never share a database connection.
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    PreferenceStore store(path);
    store.setInt("currlv", 7);
    store.setFloat("volume", 0.75f);
    store.setString("Glasses", "Shades");
    store.setInt("Wins", 3);
    store.deleteKey("Wins");
    // It skips the folder's destructor too, which would otherwise delete the directory that the
    // parent is about to reopen.
    _exit(0);  // skips the store's destructor
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  // The exit status has a meaning only after a normal exit, hence the order of the two checks.
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

  PreferenceStore reopened(path);
  EXPECT_EQ(reopened.getInt("currlv"), 7);
  EXPECT_EQ(reopened.getFloat("volume"), 0.75f);
  EXPECT_EQ(reopened.getString("Glasses"), "Shades");
  EXPECT_FALSE(reopened.hasKey("Wins"));
}

// One kind of broken file: content is the raw bytes placed where the store expects its database,
// and name becomes the last part of the test's name.
struct Damage {
  const char* name;
  std::string content;
};

class DamagedStore : public ::testing::TestWithParam<Damage> {};

TEST_P(DamagedStore, IsKeptAsideAndRecreated) {
  TempFolder folder;
  folder.put("prefs.sqlite3", GetParam().content);
  // Must exist before the store, since the damage is found and logged while the store is being
  // constructed.
  engine::LogCapture log;

  PreferenceStore store(folder.file("prefs.sqlite3"));
  EXPECT_TRUE(log.contains("is damaged; kept as"));
  EXPECT_TRUE(store.isPersistent());
  EXPECT_EQ(store.getInt("currlv"), 0);
  store.setInt("currlv", 2);

  std::string aside;
  for (const std::string& name : folder.entries()) {
    // SQLite's companion files may be set aside under the same prefix; the test wants the main
    // file, whose bytes must equal the damaged input.
    if (name.starts_with("prefs.sqlite3.damaged-") && !name.ends_with("-wal") && !name.ends_with("-shm")) aside = name;
  }
  ASSERT_FALSE(aside.empty());
  EXPECT_EQ(folder.get(aside), GetParam().content);
  // A second store on the same path has to find the 2 in the new file, which shows that the
  // replacement is a working database and not just memory.
  EXPECT_EQ(PreferenceStore(folder.file("prefs.sqlite3")).getInt("currlv"), 2);
}

// A real store of several pages.
std::string manyPages() {
  TempFolder source;
  {
    // The inner scope destroys the store before its file is read back, so the bytes are those of a
    // closed database.
    PreferenceStore store(source.file("p"));
    // 200 values of 100 bytes make at least 20000 bytes, well beyond the 6000 that the Truncated
    // case keeps.
    for (int i = 0; i < 200; ++i) store.setString("key" + std::to_string(i), std::string(100, 'v'));
  }
  return source.get("p");
}

std::string smashed(std::string bytes) {
  // Starts at byte 0, so the file header is hit at 0, 7 and 14 as well as the pages behind it. The
  // length stays the same.
  for (std::size_t i = 0; i < bytes.size(); i += 7) bytes[i] = static_cast<char>(0x5A);
  return bytes;
}

// SQLite page sizes are powers of two from 512 up, so a cut at 6000 bytes keeps the header intact
// but ends in the middle of a page.
INSTANTIATE_TEST_SUITE_P(Files, DamagedStore,
                         ::testing::Values(Damage{"Text", std::string(4096, 'x')},
                                           Damage{"Smashed", smashed(manyPages())},
                                           Damage{"Truncated", manyPages().substr(0, 6000)}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(PreferenceStore, FallsBackToMemoryWhenNoDatabaseCanBeMade) {
  TempFolder folder;
  engine::LogCapture log;
  PreferenceStore store(folder.file("missing-folder/prefs.sqlite3"));
  EXPECT_FALSE(store.isPersistent());
  EXPECT_TRUE(log.contains("kept in memory"));
  store.setInt("currlv", 4);
  EXPECT_EQ(store.getInt("currlv"), 4);
  EXPECT_FALSE(std::filesystem::exists(folder.file("missing-folder")));
}

TEST(PreferenceStore, AcceptsWritesFromOtherThreads) {
  TempFolder folder;
  PreferenceStore store(folder.file("prefs.sqlite3"));
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    // The thread number is captured by value because the loop changes t while the threads run.
    threads.emplace_back([&store, t] {
      for (int i = 0; i < 25; ++i) {
        const std::string key = "k" + std::to_string(t) + "-" + std::to_string(i);
        store.setInt(key, i);
        store.setInt("TotalScore", store.getInt(key));
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  for (int t = 0; t < 4; ++t) {
    for (int i = 0; i < 25; ++i) EXPECT_EQ(store.getInt("k" + std::to_string(t) + "-" + std::to_string(i)), i);
  }
  // Every thread writes TotalScore in rising order and ends with 24, so whichever thread writes
  // last, 24 remains.
  EXPECT_EQ(store.getInt("TotalScore"), 24);
}

// Reads are answered from memory; a transaction the disk refuses must not leave its undone
// writes there. Run on a full disk, after that every value reads as a fresh store reads it.
TEST(PreferenceStore, ReadsAfterARefusedTransactionMatchTheDisk) {
  TempFolder folder;
  const std::string file = folder.file("prefs.sqlite3");
  // The lambda reports by number which check failed: 1 if the transaction committed, 2 for the
  // score, 3 for the hat.
  const int code = blobfall::testing::exitCodeUnderFileSizeLimit(256 * 1024, [&file] {
    PreferenceStore store(file);
    store.setInt("TotalScore", 100);
    store.setString("Hat", "Wizard");
    const bool committed = store.transaction([&store] {
      store.setInt("TotalScore", 40);
      // 4 MiB against a limit of 256 KiB, so the transaction cannot reach the disk. The small
      // score write before it must be undone along with it.
      store.setString("Hat", std::string(4 << 20, 'x'));
    });
    const PreferenceStore disk(file);
    if (committed) return 1;
    // Comparing with 100 as well keeps two stores that agree on a wrong score from passing.
    if (store.getInt("TotalScore") != disk.getInt("TotalScore") || disk.getInt("TotalScore") != 100) return 2;
    if (store.getString("Hat") != disk.getString("Hat")) return 3;
    return 0;
  });
  EXPECT_EQ(code, 0);
}

TEST(PreferenceStore, ACommittedTransactionReadsBackAtOnce) {
  TempFolder folder;
  PreferenceStore store(folder.file("prefs.sqlite3"));
  store.setInt("TotalScore", 100);
  EXPECT_TRUE(store.transaction([&store] {
    // Reads inside the transaction through the same store: 100 - 30 leaves 70.
    store.setInt("TotalScore", store.getInt("TotalScore") - 30);
    store.setString("Pending", "Wizard");
  }));
  EXPECT_EQ(store.getInt("TotalScore"), 70);
  EXPECT_EQ(store.getString("Pending"), "Wizard");
  const PreferenceStore disk(folder.file("prefs.sqlite3"));
  EXPECT_EQ(disk.getInt("TotalScore"), 70);
}

}  // namespace
