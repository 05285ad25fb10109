#pragma once
// The preference store: named integers, floats and strings that survive restarts, kept in
// one SQLite database in the data folder. Every write is on disk when the call returns;
// reads are answered from memory once a key was read or written, since this store is the
// only writer of its database.

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

namespace engine {

/// Durable key-value store. An absent key reads 0, 0.0 or "". A key holds one value; writing
/// it with another type replaces the value, and reading it as a type it does not hold gives
/// that type's absent value. All operations are safe to call from any thread.
class PreferenceStore {
 public:
  /// Opens or creates the database at `path`. A file that is not a usable database is kept
  /// aside as "<path>.damaged-<UTC timestamp>" (with a warning) and a new one is created.
  /// When no database can be created there, the store lives in memory for this run and
  /// logs an error.
  explicit PreferenceStore(std::string path);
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
  /// Whether values are kept on disk (false when the store fell back to memory).
  bool isPersistent() const;
  /// Runs `writes` (reads and writes through this store) as one transaction: after a crash
  /// or kill at any moment either all of its writes are on disk or none. Other threads wait
  /// until it ends. A transaction inside another joins the outer one. Returns false, with
  /// every write undone and an error logged, when it could not be committed.
  bool transaction(const std::function<void()>& writes);

 private:
  struct Database;
  mutable std::recursive_mutex mutex_;  // recursive: a transaction's writes lock again
  int transactionDepth_ = 0;
  std::unique_ptr<Database> db_;
};

}  // namespace engine
