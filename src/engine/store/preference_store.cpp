#include "engine/store/preference_store.h"

#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <filesystem>
#include <thread>
#include <map>
#include <optional>
#include <unordered_map>
#include <utility>

#include "engine/core/log.h"
#include "engine/store/data_folder.h"
#include "engine/store/store_flush.h"

namespace engine {
namespace {

constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS preferences (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID";
// The value column has no declared type, so each value keeps the storage class it was
// written with: INTEGER, REAL or TEXT tell the three kinds of preference apart.
constexpr std::array<const char*, 4> kStatements = {
    "SELECT value FROM preferences WHERE key = ?1",
    "INSERT INTO preferences (key, value) VALUES (?1, ?2) ON CONFLICT (key) DO UPDATE SET value = excluded.value",
    "DELETE FROM preferences WHERE key = ?1",
    "DELETE FROM preferences",
};
enum Statement { kSelect, kUpsert, kDelete, kDeleteAll };

// The store's own last try, when the program made none, may wait a little longer than a
// frame's write.
constexpr int kLastTryMilliseconds = 200;
// Between the program's last tries on a full disk.
constexpr std::chrono::milliseconds kLastTryPause{50};

// SQLite takes a null pointer for SQL NULL; an empty view may carry one, and means "".
void bindText(sqlite3_stmt* statement, int index, std::string_view text) {
  sqlite3_bind_text(statement, index, text.empty() ? "" : text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

// Only these say that the file itself is bad; anything else (locked, no permission, I/O)
// is no reason to move the player's data out of the way.
bool isDamage(int code) { return code == SQLITE_NOTADB || code == SQLITE_CORRUPT; }

// A FIFO or device in the place of the database or of its log, index or journal would hang
// the open or the first read.
bool isNotAFile(const std::string& path) {
  for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
    std::error_code error;
    const auto status = std::filesystem::status(path + suffix, error);
    if (!error && std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) return true;
  }
  return false;
}

bool logIsEmpty(const std::string& path) {
  std::error_code error;
  const auto size = std::filesystem::file_size(path + "-wal", error);
  return error ? !std::filesystem::exists(path + "-wal", error) : size == 0;
}

// A path as the path of a SQLite file URI: '?', '#' and '%' would end or change it.
std::string percentEncoded(const std::string& path) {
  std::string out;
  for (const char c : path) {
    if (c == '?' || c == '#' || c == '%') {
      constexpr const char* kHex = "0123456789ABCDEF";
      out += '%';
      out += kHex[static_cast<unsigned char>(c) >> 4];
      out += kHex[static_cast<unsigned char>(c) & 0xF];
    } else {
      out += c;
    }
  }
  return out;
}

}  // namespace

// A key's value as last read or written: its storage class (SQLITE_NULL when absent) and the
// value of that class.
struct Cached {
  int type = SQLITE_NULL;
  sqlite3_int64 integer = 0;
  double real = 0.0;
  std::string text;
};

// Lets the cache be searched with a string_view key without making a string.
struct KeyHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
};

// Writes not yet on disk: each key's last value (SQLITE_NULL: removed), after a full clear
// when `cleared`.
struct Unsaved {
  std::map<std::string, Cached, std::less<>> values;
  bool cleared = false;
  bool empty() const { return values.empty() && !cleared; }
};

struct PreferenceStore::Database {
  sqlite3* handle = nullptr;
  // Labels and worn cosmetics read their keys every frame; they are answered from here. Only
  // this store writes its database, and every write passes through the cache, so it cannot
  // go stale: a rolled-back transaction forgets all.
  std::unordered_map<std::string, Cached, KeyHash, std::equal_to<>> cache;
  // Answered before the cache and the database. In a store that is not persistent every
  // write of the run lands here and stays.
  Unsaved unsaved;
  std::array<sqlite3_stmt*, kStatements.size()> statements{};
  bool persistent = true;
  // A write inside a transaction failed: the transaction must not commit the rest.
  bool transactionFailed = false;
  // Every write goes among the unsaved ones: a transaction that could not commit is being
  // kept whole in memory.
  bool keepingAll = false;

  Database() = default;
  Database(const Database&) = delete;
  Database& operator=(const Database&) = delete;
  ~Database() {
    for (sqlite3_stmt* statement : statements) sqlite3_finalize(statement);
    sqlite3_close(handle);
  }

  int exec(const char* sql) { return sqlite3_exec(handle, sql, nullptr, nullptr, nullptr); }

  int prepare() {
    for (std::size_t i = 0; i < kStatements.size(); ++i) {
      const int code =
          sqlite3_prepare_v3(handle, kStatements[i], -1, SQLITE_PREPARE_PERSISTENT, &statements[i], nullptr);
      if (code != SQLITE_OK) return code;
    }
    return SQLITE_OK;
  }

  // Opens and checks the database, and proves that it takes a write now (a lock another
  // program holds, a full disk); returns the SQLite error code of the first failure.
  int openForWriting(const std::string& path) {
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    int code = sqlite3_open_v2(path.c_str(), &handle, flags, nullptr);
    if (code != SQLITE_OK) return code;
    sqlite3_busy_timeout(handle, kLockWaitMilliseconds);
    const std::string journal = std::string("PRAGMA journal_mode = ") + preferenceJournalMode();
    for (const char* sql : {journal.c_str(), "PRAGMA synchronous = FULL"}) {
      if ((code = exec(sql)) != SQLITE_OK) return code;
    }
    if ((code = quickCheck()) != SQLITE_OK) return code;
    if ((code = exec(kSchema)) != SQLITE_OK) return code;
    if ((code = prepare()) != SQLITE_OK) return code;
    // Rewrites the header's user version with its own value: a real write of one page.
    sqlite3_stmt* version = nullptr;
    code = sqlite3_prepare_v2(handle, "PRAGMA user_version", -1, &version, nullptr);
    const int value = code == SQLITE_OK && sqlite3_step(version) == SQLITE_ROW ? sqlite3_column_int(version, 0) : 0;
    sqlite3_finalize(version);
    if (code != SQLITE_OK) return code;
    return exec(("PRAGMA user_version = " + std::to_string(value)).c_str());
  }

  // Opens the database only to read what it holds, creating nothing.
  int openForReading(const std::string& path) {
    int code = openReadOnly(path, false);
    // With an empty log or none the whole database is in the file, and a reader that cannot
    // make the log's index (a full disk, a read-only folder) may read the file as it stands.
    // Never under a lock: another program may be changing the file.
    if (code != SQLITE_OK && code != SQLITE_BUSY && code != SQLITE_LOCKED && logIsEmpty(path)) {
      sqlite3_close(std::exchange(handle, nullptr));
      code = openReadOnly(path, true);
    }
    return code;
  }

  int openReadOnly(const std::string& path, bool immutable) {
    const std::string uri = "file:" + percentEncoded(path) + (immutable ? "?immutable=1" : "");
    int code = sqlite3_open_v2(uri.c_str(), &handle, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_URI,
                               nullptr);
    if (code != SQLITE_OK) return code;
    sqlite3_busy_timeout(handle, kLockWaitMilliseconds);
    if ((code = prepare()) != SQLITE_OK) return code;
    // Prepared statements say the table is there; one read says it can be read now.
    return run(kSelect, "", [](sqlite3_stmt*) {}) ? SQLITE_OK : sqlite3_errcode(handle);
  }

  int quickCheck() {
    sqlite3_stmt* check = nullptr;
    int code = sqlite3_prepare_v2(handle, "PRAGMA quick_check", -1, &check, nullptr);
    if (code == SQLITE_OK) {
      code = sqlite3_step(check);
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
      code =
          code == SQLITE_ROW ? (text != nullptr && std::string_view(text) == "ok" ? SQLITE_OK : SQLITE_CORRUPT) : code;
    }
    sqlite3_finalize(check);
    return code;
  }

  static std::unique_ptr<Database> create(const std::string& path) {
    auto db = std::make_unique<Database>();
    if (isNotAFile(path)) {
      Log::error("preference store " + path + " (or its -wal, -shm or -journal file) is not a regular file; " +
                 "nothing is saved in this run and preferences are kept in memory");
      db->persistent = false;
      return db;
    }
    int code = db->openForWriting(path);
    if (isDamage(code)) {
      db.reset();
      const std::optional<std::string> aside = keepAside(path, {"-wal", "-shm"});
      Log::warning("preference store " + path + " is damaged; " +
                   (aside ? "kept as " + *aside + " and started anew" : std::string("it could not be moved aside")));
      db = std::make_unique<Database>();
      code = db->openForWriting(path);
    }
    if (code == SQLITE_OK) return db;
    Log::error("preference store " + path + " cannot be opened for writing (" + db->message() +
               "); nothing is saved in this run and preferences are kept in memory");
    db = std::make_unique<Database>();
    db->persistent = false;
    if (db->openForReading(path) == SQLITE_OK) {
      Log::warning("preference store " + path + ": the run plays from the progress stored there");
    } else {
      Log::warning("preference store " + path + " cannot be read either (" + db->message() +
                   "); the run starts as a new player");
      db = std::make_unique<Database>();
      db->persistent = false;
    }
    return db;
  }

  std::string message() const { return handle ? sqlite3_errmsg(handle) : "not opened"; }
  bool readable() const { return handle != nullptr; }

  static void bindValue(sqlite3_stmt* statement, const Cached& value) {
    if (value.type == SQLITE_INTEGER) sqlite3_bind_int64(statement, 2, value.integer);
    if (value.type == SQLITE_FLOAT) sqlite3_bind_double(statement, 2, value.real);
    if (value.type == SQLITE_TEXT) bindText(statement, 2, value.text);
  }

  // Binds the key (and `value` for an upsert), steps once and hands a row to `row`; false
  // when the statement failed (no database, locked, full, damaged).
  template <class Row>
  bool run(Statement which, std::string_view key, Row row, const Cached* value = nullptr) {
    sqlite3_stmt* statement = statements[which];
    if (statement == nullptr) return false;
    if (which != kDeleteAll) bindText(statement, 1, key);
    if (value != nullptr) bindValue(statement, *value);
    const int code = sqlite3_step(statement);
    if (code == SQLITE_ROW) row(statement);
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    // A write outside a transaction commits on its own.
    if (code == SQLITE_DONE && !sqlite3_stmt_readonly(statement) && sqlite3_get_autocommit(handle)) dataFolderWritten();
    return code == SQLITE_ROW || code == SQLITE_DONE;
  }

  // Writes one key's value (SQLITE_NULL: removes it).
  bool write(const std::string& key, const Cached& value) {
    constexpr auto kNoRow = [](sqlite3_stmt*) {};
    return value.type == SQLITE_NULL ? run(kDelete, key, kNoRow) : run(kUpsert, key, kNoRow, &value);
  }

  bool writeOut(const Unsaved& writes) {
    if (writes.cleared && !run(kDeleteAll, {}, [](sqlite3_stmt*) {})) return false;
    for (const auto& [key, value] : writes.values)
      if (!write(key, value)) return false;
    return true;
  }

  // The value under `key`, read from the database the first time it is asked for.
  const Cached& lookup(std::string_view key) {
    static const Cached kAbsent;
    if (const auto found = unsaved.values.find(key); found != unsaved.values.end()) return found->second;
    if (const auto found = cache.find(key); found != cache.end()) return found->second;
    if (unsaved.cleared) return kAbsent;
    Cached value;
    const bool read = run(kSelect, key, [&](sqlite3_stmt* s) {
      value.type = sqlite3_column_type(s, 0);
      value.integer = sqlite3_column_int64(s, 0);
      value.real = sqlite3_column_double(s, 0);
      if (const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, 0)))
        value.text.assign(text, static_cast<std::size_t>(sqlite3_column_bytes(s, 0)));
    });
    // A failed read is answered as absent but not kept, so the next read asks again.
    if (!read) return kAbsent;
    return cache.emplace(std::string(key), std::move(value)).first->second;
  }

  void keepUnsaved(std::string key, Cached value) {
    if (persistent && unsaved.empty())
      Log::warning("preference store: " + message() + "; writes are kept and tried again at every frame's end");
    cache.erase(key);
    unsaved.values.insert_or_assign(std::move(key), std::move(value));
  }

  // Stores `value` under `key`: at once when it can, else among the unsaved writes, behind
  // the ones already there.
  void store(std::string_view key, Cached value, bool inTransaction) {
    std::string name(key);
    if (keepingAll || (!inTransaction && (!persistent || !unsaved.empty())))
      return keepUnsaved(std::move(name), std::move(value));
    if (write(name, value)) {
      cache.insert_or_assign(std::move(name), std::move(value));
      return;
    }
    if (inTransaction) {
      transactionFailed = true;
      cache.erase(name);
    } else {
      keepUnsaved(std::move(name), std::move(value));
    }
  }

  void clearAll(bool inTransaction) {
    if (!keepingAll && (inTransaction || (persistent && unsaved.empty()))) {
      if (run(kDeleteAll, {}, [](sqlite3_stmt*) {})) {
        cache.clear();
        return;
      }
      if (inTransaction) {
        transactionFailed = true;
        return;
      }
      if (unsaved.empty()) Log::warning("preference store: " + message() + "; the clear is kept and tried again");
    }
    cache.clear();
    unsaved.values.clear();
    unsaved.cleared = true;
  }

  // The unsaved writes are on disk now: they become what the cache knows.
  void settle(Unsaved&& written) {
    if (written.cleared) cache.clear();
    for (auto& [key, value] : written.values) cache.insert_or_assign(key, std::move(value));
  }

  bool flush(int waitMilliseconds) {
    if (!persistent || unsaved.empty()) return true;
    sqlite3_busy_timeout(handle, waitMilliseconds);
    bool written = exec("BEGIN IMMEDIATE") == SQLITE_OK;
    written = written && writeOut(unsaved) && exec("COMMIT") == SQLITE_OK;
    if (!written && !sqlite3_get_autocommit(handle)) exec("ROLLBACK");
    sqlite3_busy_timeout(handle, kLockWaitMilliseconds);
    if (!written) return false;
    dataFolderWritten();
    settle(std::exchange(unsaved, {}));
    Log::info("preference store: the kept writes are saved");
    return true;
  }
};

PreferenceStore::PreferenceStore(std::string path) : db_(Database::create(path)) {}

PreferenceStore::~PreferenceStore() {
  std::lock_guard lock(mutex_);
  // The program's own last try has said what it could not save.
  if (lastTryMade_) return;
  if (db_->flush(kLastTryMilliseconds)) return;
  std::string keys;
  for (const std::string& key : unsavedKeysLocked()) keys += (keys.empty() ? "\"" : ", \"") + key + "\"";
  if (db_->unsaved.cleared) keys = "the full clear" + (keys.empty() ? "" : " and " + keys);
  Log::error("preference store: " + db_->message() + "; these writes are lost: " + keys);
}

std::vector<std::string> PreferenceStore::unsavedKeysLocked() const {
  std::vector<std::string> keys;
  if (!db_->persistent) return keys;
  for (const auto& [key, value] : db_->unsaved.values) keys.push_back(key);
  return keys;
}

bool PreferenceStore::lastTry(std::chrono::milliseconds budget) {
  std::lock_guard lock(mutex_);
  if (lastTryMade_ || transactionDepth_ > 0) return db_->unsaved.empty() || !db_->persistent;
  lastTryMade_ = true;
  const auto deadline = std::chrono::steady_clock::now() + budget;
  // A lock is waited for inside SQLite; a full disk fails at once and may have room a little
  // later (another program deleting, the log being checkpointed), so the try is repeated.
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (db_->flush(static_cast<int>(std::max<long long>(left.count(), 0)))) return true;
    if (std::chrono::steady_clock::now() + kLastTryPause >= deadline) break;
    std::this_thread::sleep_for(kLastTryPause);
  }
  Log::error("preference store: " + db_->message() + "; the writes still held at exit could not be saved");
  return false;
}

std::vector<std::string> PreferenceStore::unsavedKeys() const {
  std::lock_guard lock(mutex_);
  return unsavedKeysLocked();
}

bool PreferenceStore::unsavedClear() const {
  std::lock_guard lock(mutex_);
  return db_->persistent && db_->unsaved.cleared;
}

std::string PreferenceStore::failure() const {
  std::lock_guard lock(mutex_);
  return db_->message();
}

int PreferenceStore::getInt(std::string_view key) const {
  std::lock_guard lock(mutex_);
  const Cached& value = db_->lookup(key);
  return value.type == SQLITE_INTEGER ? static_cast<int>(value.integer) : 0;
}

void PreferenceStore::setInt(std::string_view key, int value) {
  std::lock_guard lock(mutex_);
  db_->store(key, {SQLITE_INTEGER, value, 0.0, {}}, transactionDepth_ > 0);
}

float PreferenceStore::getFloat(std::string_view key) const {
  std::lock_guard lock(mutex_);
  const Cached& value = db_->lookup(key);
  return value.type == SQLITE_FLOAT ? static_cast<float>(value.real) : 0.0f;
}

void PreferenceStore::setFloat(std::string_view key, float value) {
  std::lock_guard lock(mutex_);
  db_->store(key, {SQLITE_FLOAT, 0, value, {}}, transactionDepth_ > 0);
}

std::string PreferenceStore::getString(std::string_view key) const {
  std::lock_guard lock(mutex_);
  const Cached& value = db_->lookup(key);
  return value.type == SQLITE_TEXT ? value.text : std::string();
}

void PreferenceStore::setString(std::string_view key, std::string_view value) {
  std::lock_guard lock(mutex_);
  db_->store(key, {SQLITE_TEXT, 0, 0.0, std::string(value)}, transactionDepth_ > 0);
}

bool PreferenceStore::hasKey(std::string_view key) const {
  std::lock_guard lock(mutex_);
  return db_->lookup(key).type != SQLITE_NULL;
}

void PreferenceStore::deleteKey(std::string_view key) {
  std::lock_guard lock(mutex_);
  db_->store(key, Cached{}, transactionDepth_ > 0);
}

void PreferenceStore::deleteAll() {
  std::lock_guard lock(mutex_);
  db_->clearAll(transactionDepth_ > 0);
}

bool PreferenceStore::transaction(const std::function<void()>& writes) { return commit(writes, false); }

bool PreferenceStore::keepTogether(const std::function<void()>& writes) { return commit(writes, true); }

bool PreferenceStore::commit(const std::function<void()>& writes, bool keepIfRefused) {
  std::lock_guard lock(mutex_);
  if (transactionDepth_ > 0 || !db_->persistent) {
    writes();
    return true;
  }
  // Kept behind what waits: the next flush writes all kept writes in one transaction, so
  // these still reach the disk together or not at all.
  const auto keepWhole = [&] {
    if (!keepIfRefused) return false;
    db_->keepingAll = true;
    ++transactionDepth_;
    writes();
    --transactionDepth_;
    db_->keepingAll = false;
    return false;
  };
  if (db_->exec("BEGIN IMMEDIATE") != SQLITE_OK) {
    Log::error("preference store: cannot begin a transaction (" + db_->message() + ")");
    return keepWhole();
  }
  // What waited goes first, so the transaction's own writes come after it as they did in
  // the game.
  Unsaved waiting = std::exchange(db_->unsaved, {});
  db_->transactionFailed = !db_->writeOut(waiting);
  if (!db_->transactionFailed) {
    db_->settle(Unsaved(waiting));
    ++transactionDepth_;
    writes();
    --transactionDepth_;
  }
  if (!db_->transactionFailed && db_->exec("COMMIT") == SQLITE_OK) {
    dataFolderWritten();
    if (!waiting.empty()) Log::info("preference store: the kept writes are saved");
    return true;
  }
  Log::error("preference store: a transaction was not committed (" + db_->message() + ")");
  if (!sqlite3_get_autocommit(db_->handle)) db_->exec("ROLLBACK");
  // The cache holds the undone writes; what waited before still waits.
  db_->cache.clear();
  db_->unsaved = std::move(waiting);
  db_->transactionFailed = false;
  return keepWhole();
}

bool PreferenceStore::isPersistent() const {
  std::lock_guard lock(mutex_);
  return db_->persistent;
}

bool PreferenceStore::isReadable() const {
  std::lock_guard lock(mutex_);
  return db_->readable();
}

bool PreferenceStore::hasPendingWrites() const {
  std::lock_guard lock(mutex_);
  return db_->persistent && (!db_->unsaved.empty() || !dataFolderLasting());
}

bool PreferenceStore::retryPendingWrites() {
  std::lock_guard lock(mutex_);
  if (transactionDepth_ > 0) return db_->unsaved.empty();
  return db_->flush(0);
}

}  // namespace engine
