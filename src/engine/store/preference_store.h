#pragma once
// The preference store: named integers, floats and strings that survive restarts, kept in
// one SQLite database in the data folder. A write is on disk when the call returns, unless
// the database refused it for now (another program holds its lock, the disk is full): then
// it is kept in memory and tried again at every frame's end, and reads answer with it.
// Reads are answered from memory once a key was read or written, since this store is the
// only writer of its database. No write waits long for a lock: a frame must not stall.

#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// Durable key-value store. An absent key reads 0, 0.0 or "". A key holds one value; writing
/// it with another type replaces the value, and reading it as a type it does not hold gives
/// that type's absent value. All operations are safe to call from any thread.
class PreferenceStore {
 public:
  /// Longest a write waits for another program's lock on the database, milliseconds.
  static constexpr int kLockWaitMilliseconds = 5;

  /// Opens or creates the database at `path`. A file that is not a usable database is kept
  /// aside as "<path>.damaged-<UTC timestamp>" (with a warning) and a new one is created.
  /// When the database cannot be opened for writing (locked by another program, unreadable,
  /// a read-only folder, a full disk, not a regular file) nothing is written to it in this
  /// run: writes live in memory, reads answer from what it holds when it can still be read
  /// (else as on a fresh install), and an error is logged.
  explicit PreferenceStore(std::string path);
  /// Tries a last time to write what is still unsaved, unless `lastTry` was made; logs the
  /// keys that are lost if not.
  ~PreferenceStore();
  PreferenceStore(const PreferenceStore&) = delete;
  PreferenceStore& operator=(const PreferenceStore&) = delete;

  /// The integer under `key`, or 0.
  int getInt(std::string_view key) const;
  /// Stores an integer under `key`.
  void setInt(std::string_view key, int value);
  /// The float under `key`, or 0.0.
  float getFloat(std::string_view key) const;
  /// Stores a float under `key`.
  void setFloat(std::string_view key, float value);
  /// The string under `key`, or "".
  std::string getString(std::string_view key) const;
  /// Stores a string under `key`.
  void setString(std::string_view key, std::string_view value);
  /// Whether any value is stored under `key`.
  bool hasKey(std::string_view key) const;
  /// Removes `key` and its value.
  void deleteKey(std::string_view key);
  /// Removes every key: the full clear.
  void deleteAll();
  /// Whether values are kept on disk: false when the database could not be opened for
  /// writing, and every write of this run stays in memory.
  bool isPersistent() const;
  /// Whether the values stored before this run could be read (false: it reads as a fresh
  /// install).
  bool isReadable() const;
  /// Whether writes the database refused are waiting to be tried again, or committed writes
  /// have not become lasting yet (see `dataFolderLasting`). Never true when the store is not
  /// persistent (its writes are not waiting for anything).
  bool hasPendingWrites() const;
  /// Writes what is pending, in one transaction, without waiting for a lock; true when
  /// nothing is pending afterwards. The engine calls it at the end of every frame.
  bool retryPendingWrites();
  /// Runs `writes` (reads and writes through this store) as one transaction: after a crash
  /// or kill at any moment either all of its writes are on disk or none. Pending writes are
  /// written with it. Other threads wait until it ends. A transaction inside another joins
  /// the outer one. Returns false, with every write undone and an error logged, when it
  /// could not be committed. In a store that is not persistent its writes stay in memory
  /// like all others, and it returns true.
  bool transaction(const std::function<void()>& writes);
  /// As `transaction`, for writes that must not be dropped (progress the player has earned):
  /// when they cannot be committed they are kept in memory, all of them, behind the writes
  /// already waiting, answered from there and tried again with those (kept writes always go
  /// to disk in one transaction, so these land together or not at all). Returns whether
  /// they were committed now.
  bool keepTogether(const std::function<void()>& writes);

  /// The program's last try before it ends, made once: writes what is pending, trying again
  /// for up to `budget` (a lock is waited for, a full disk tried again). True when nothing is
  /// pending afterwards; else an error is logged and `unsavedKeys` names what stays unsaved.
  /// Later calls try nothing and tell the same.
  bool lastTry(std::chrono::milliseconds budget);
  /// The keys whose writes are pending (in a persistent store; none in one that is not).
  std::vector<std::string> unsavedKeys() const;
  /// Whether a full clear is among the pending writes.
  bool unsavedClear() const;
  /// What the database said last, for messages.
  std::string failure() const;

 private:
  std::vector<std::string> unsavedKeysLocked() const;
  bool commit(const std::function<void()>& writes, bool keepIfRefused);

  bool lastTryMade_ = false;
  struct Database;
  mutable std::recursive_mutex mutex_;  // recursive: a transaction's writes lock again
  int transactionDepth_ = 0;
  std::unique_ptr<Database> db_;
};

}  // namespace engine
