#include <algorithm>
#include "engine/store/preference_store.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <optional>
#include <thread>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/store/foreign_lock.h"
#include "engine/store/temp_folder.h"
#include "support/file_size_limit.h"

namespace {

using blobfall::testing::ForeignLock;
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

std::string withProgress(const TempFolder& folder) {
  const std::string path = folder.file("prefs.sqlite3");
  PreferenceStore store(path);
  store.setInt("currlv", 5);
  store.setString("Hat", "Wizard");
  return path;
}

// A disk that cannot take the log's next page: the writes wait for room (the state the menu's
// notice shows at once), the player's values still read back, and the database stays whole.
TEST(PreferenceStore, AFullDiskAtTheLogKeepsTheDatabaseWhole) {
  TempFolder folder;
  const std::string path = withProgress(folder);
  const int code = blobfall::testing::exitCodeUnderFileSizeLimit(64 * 1024, [&path] {
    PreferenceStore store(path);
    if (!store.isPersistent()) return 1;
    for (int n = 0; n < 1000 && !store.hasPendingWrites(); ++n)
      store.setString("Note" + std::to_string(n), std::string(3000, 'n'));
    if (!store.hasPendingWrites() || store.retryPendingWrites()) return 2;
    if (store.getInt("currlv") != 5 || store.getString("Hat") != "Wizard") return 3;
    return 0;
  });
  EXPECT_EQ(code, 0);
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  std::string check;
  sqlite3_exec(db, "PRAGMA integrity_check", [](void* out, int, char** values, char**) {
    *static_cast<std::string*>(out) += values[0];
    return 0;
  }, &check, nullptr);
  sqlite3_close(db);
  EXPECT_EQ(check, "ok");
  const PreferenceStore disk(path);
  EXPECT_EQ(disk.getInt("currlv"), 5);
  EXPECT_EQ(disk.getString("Hat"), "Wizard");
}

struct StartLock {
  const char* name;
  std::vector<const char*> sql;
  bool readable;
};

class LockedAtStart : public ::testing::TestWithParam<StartLock> {};

// A database another program holds when the game starts: nothing of this run may reach it,
// and the player keeps the progress it holds whenever it can be read.
TEST_P(LockedAtStart, IsReadWhereItCanBeButNeverWritten) {
  TempFolder folder;
  const std::string path = withProgress(folder);
  const std::string before = folder.get("prefs.sqlite3");
  {
    ForeignLock lock(path, GetParam().sql);
    ASSERT_TRUE(lock.ok());
    engine::LogCapture log;
    PreferenceStore store(path);
    EXPECT_FALSE(store.isPersistent());
    EXPECT_FALSE(store.hasPendingWrites());
    EXPECT_EQ(store.isReadable(), GetParam().readable);
    EXPECT_EQ(store.getInt("currlv"), GetParam().readable ? 5 : 0);
    EXPECT_TRUE(log.contains("cannot be opened for writing"));
    store.setInt("currlv", 1);
    store.deleteKey("Hat");
    EXPECT_TRUE(store.transaction([&store] { store.setInt("TotalScore", 40); }));
    EXPECT_EQ(store.getInt("currlv"), 1) << "the run plays on in memory";
    EXPECT_EQ(store.getInt("TotalScore"), 40);
    EXPECT_EQ(store.getString("Hat"), "");
  }
  EXPECT_EQ(folder.get("prefs.sqlite3"), before);
  const PreferenceStore reopened(path);
  EXPECT_EQ(reopened.getInt("currlv"), 5);
  EXPECT_EQ(reopened.getString("Hat"), "Wizard");
  EXPECT_FALSE(reopened.hasKey("TotalScore"));
}

INSTANTIATE_TEST_SUITE_P(
    Locks, LockedAtStart,
    ::testing::Values(StartLock{"WriteLock", {"BEGIN EXCLUSIVE"}, true},
                      StartLock{"ExclusiveLockingMode",
                                {"PRAGMA locking_mode = EXCLUSIVE", "BEGIN EXCLUSIVE",
                                 "INSERT INTO preferences VALUES ('x', 1)"},
                                false}),
    [](const auto& param) { return std::string(param.param.name); });

// Root writes past every permission, but not past a file size limit.
TEST(PreferenceStore, AFullDiskAtStartIsReadButNeverWritten) {
  TempFolder folder;
  const std::string path = withProgress(folder);
  const int code = blobfall::testing::exitCodeUnderFileSizeLimit(0, [&path] {
    PreferenceStore store(path);
    if (store.isPersistent()) return 1;
    return store.getInt("currlv") == 5 && store.getString("Hat") == "Wizard" ? 0 : 2;
  });
  EXPECT_EQ(code, 0);
}

// A lock taken while the game runs: writes do not wait for it, are not lost, read back at
// once, and land in their order at the first frame end after it is gone.
TEST(PreferenceStore, WritesALockHoldsBackLandAtAFrameEndAfterIt) {
  TempFolder folder;
  const std::string path = withProgress(folder);
  PreferenceStore store(path);
  ASSERT_TRUE(store.isPersistent());
  ForeignLock lock(path, {"BEGIN IMMEDIATE"});
  ASSERT_TRUE(lock.ok());
  engine::LogCapture log;
  store.setInt("Wins", 3);
  store.setString("Hat", "Cowboy");
  store.deleteKey("Hat");
  store.setInt("currlv", 6);
  EXPECT_TRUE(store.hasPendingWrites());
  EXPECT_EQ(log.count("tried again"), 1) << "one warning, not one per write";
  EXPECT_EQ(store.getInt("Wins"), 3);
  EXPECT_FALSE(store.hasKey("Hat"));
  EXPECT_FALSE(store.retryPendingWrites());
  // All or nothing: a transaction is refused while the lock is held and changes nothing.
  EXPECT_FALSE(store.transaction([&store] { store.setInt("TotalScore", 100); }));
  EXPECT_EQ(store.getInt("TotalScore"), 0);
  EXPECT_EQ(store.getInt("currlv"), 6);
  EXPECT_EQ(PreferenceStore(path).getInt("currlv"), 5) << "nothing reached the disk yet";

  lock.release();
  engine::Engine engine{engine::SceneList{}};
  engine.setPreferenceStore(&store);
  engine.frame(1.0f / 60.0f);
  EXPECT_FALSE(store.hasPendingWrites());
  const PreferenceStore disk(path);
  EXPECT_EQ(disk.getInt("Wins"), 3);
  EXPECT_EQ(disk.getInt("currlv"), 6);
  EXPECT_FALSE(disk.hasKey("Hat"));
}

// Earned progress the disk refuses (a lock, then a full disk) is kept whole in memory, reads
// back at once, and lands in one piece at the first frame end the disk takes it.
TEST(PreferenceStore, KeptTogetherWritesTheDiskRefusesWaitAndLandWhole) {
  TempFolder folder;
  const std::string path = withProgress(folder);
  PreferenceStore store(path);
  {
    ForeignLock lock(path, {"BEGIN IMMEDIATE"});
    ASSERT_TRUE(lock.ok());
    EXPECT_FALSE(store.keepTogether([&store] {
      store.setInt("currlv", store.getInt("currlv") + 1);
      store.setInt("Wins", 1);
    }));
    EXPECT_EQ(store.getInt("currlv"), 6);
    EXPECT_EQ(store.getInt("Wins"), 1);
    EXPECT_TRUE(store.hasPendingWrites());
    const std::vector<std::string> unsaved = store.unsavedKeys();
    EXPECT_NE(std::find(unsaved.begin(), unsaved.end(), "currlv"), unsaved.end());
    EXPECT_FALSE(store.retryPendingWrites());
    EXPECT_EQ(PreferenceStore(path).getInt("currlv"), 5);
  }
  EXPECT_TRUE(store.retryPendingWrites());
  const PreferenceStore disk(path);
  EXPECT_EQ(disk.getInt("currlv"), 6);
  EXPECT_EQ(disk.getInt("Wins"), 1);

  // Refused at its commit: one write too large for the disk's room.
  const int code = blobfall::testing::exitCodeUnderFileSizeLimit(256 * 1024, [&path] {
    PreferenceStore full(path);
    const bool committed = full.keepTogether([&full] {
      full.setInt("currlv", 7);
      full.setString("Hat", std::string(4 << 20, 'x'));
    });
    if (committed) return 1;
    if (full.getInt("currlv") != 7 || !full.hasPendingWrites()) return 2;
    return PreferenceStore(path).getInt("currlv") == 6 ? 0 : 3;
  });
  EXPECT_EQ(code, 0);
}

// Pending writes go to disk first when a transaction can run, and a pending clear empties
// the store before anything written after it.
TEST(PreferenceStore, ATransactionCarriesThePendingWritesInTheirOrder) {
  TempFolder folder;
  const std::string path = withProgress(folder);
  PreferenceStore store(path);
  {
    ForeignLock lock(path, {"BEGIN IMMEDIATE"});
    store.deleteAll();
    store.setInt("Wins", 1);
    EXPECT_EQ(store.getInt("currlv"), 0) << "the clear holds before it reaches the disk";
  }
  EXPECT_TRUE(store.transaction([&store] { store.setInt("TotalScore", store.getInt("Wins") + 9); }));
  EXPECT_FALSE(store.hasPendingWrites());
  const PreferenceStore disk(path);
  EXPECT_FALSE(disk.hasKey("currlv"));
  EXPECT_EQ(disk.getInt("Wins"), 1);
  EXPECT_EQ(disk.getInt("TotalScore"), 10);
}

// The program's last try names what stays unsaved; the store's end then says nothing more.
TEST(PreferenceStore, TheLastTryTellsWhatStaysUnsavedOnce) {
  TempFolder folder;
  const std::string path = withProgress(folder);
  std::optional<PreferenceStore> store(std::in_place, path);
  store->setInt("Spare", 1);
  EXPECT_TRUE(store->lastTry(std::chrono::milliseconds(10))) << "nothing waits";
  store.emplace(path);
  ForeignLock lock(path, {"BEGIN IMMEDIATE"});
  store->setInt("Wins", 4);
  store->setInt("currlv", 6);
  engine::LogCapture log;
  EXPECT_FALSE(store->lastTry(std::chrono::milliseconds(30)));
  EXPECT_EQ(store->unsavedKeys(), (std::vector<std::string>{"Wins", "currlv"}));
  EXPECT_EQ(log.count("could not be saved"), 1);
  EXPECT_FALSE(store->lastTry(std::chrono::milliseconds(30)));
  store.reset();
  EXPECT_EQ(log.count("could not be saved"), 1);
  EXPECT_FALSE(log.contains("these writes are lost"));
}

// The last chance is the store's end: what cannot be written then is named in the log.
TEST(PreferenceStore, WritesStillHeldBackAtTheEndAreNamed) {
  TempFolder folder;
  const std::string path = withProgress(folder);
  std::optional<PreferenceStore> store(std::in_place, path);
  ForeignLock lock(path, {"BEGIN IMMEDIATE"});
  store->setInt("Wins", 4);
  engine::LogCapture log;
  store.reset();
  EXPECT_TRUE(log.contains("these writes are lost: \"Wins\""));
}

}  // namespace
