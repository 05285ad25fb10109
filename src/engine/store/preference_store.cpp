#include "engine/store/preference_store.h"

#include <sqlite3.h>

#include <array>
#include <optional>
#include <unordered_map>

#include "engine/core/log.h"
#include "engine/store/data_folder.h"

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

// SQLite takes a null pointer for SQL NULL; an empty view may carry one, and means "".
void bindText(sqlite3_stmt* statement, int index, std::string_view text) {
  sqlite3_bind_text(statement, index, text.empty() ? "" : text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

// Only these say that the file itself is bad; anything else (locked, no permission, I/O)
// is no reason to move the player's data out of the way.
bool isDamage(int code) { return code == SQLITE_NOTADB || code == SQLITE_CORRUPT; }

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

struct PreferenceStore::Database {
  sqlite3* handle = nullptr;
  // Labels and worn cosmetics read their keys every frame; they are answered from here. Only
  // this store writes its database, and every write passes through the cache, so it cannot
  // go stale: a write that fails forgets the key, a rolled-back transaction forgets all.
  std::unordered_map<std::string, Cached, KeyHash, std::equal_to<>> cache;
  std::array<sqlite3_stmt*, kStatements.size()> statements{};
  bool persistent = true;

  Database() = default;
  Database(const Database&) = delete;
  Database& operator=(const Database&) = delete;
  ~Database() {
    for (sqlite3_stmt* statement : statements) sqlite3_finalize(statement);
    sqlite3_close(handle);
  }

  // Opens and checks the database; returns the SQLite error code of the first failure.
  int open(const std::string& path) {
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    int code = sqlite3_open_v2(path.c_str(), &handle, flags, nullptr);
    if (code != SQLITE_OK) return code;
    sqlite3_busy_timeout(handle, 2000);
    for (const char* sql : {"PRAGMA journal_mode = WAL", "PRAGMA synchronous = FULL"}) {
      if ((code = sqlite3_exec(handle, sql, nullptr, nullptr, nullptr)) != SQLITE_OK) return code;
    }
    if ((code = quickCheck()) != SQLITE_OK) return code;
    if ((code = sqlite3_exec(handle, kSchema, nullptr, nullptr, nullptr)) != SQLITE_OK) return code;
    for (std::size_t i = 0; i < kStatements.size(); ++i) {
      code = sqlite3_prepare_v3(handle, kStatements[i], -1, SQLITE_PREPARE_PERSISTENT, &statements[i], nullptr);
      if (code != SQLITE_OK) return code;
    }
    return SQLITE_OK;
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
    int code = db->open(path);
    if (isDamage(code)) {
      db.reset();
      const std::optional<std::string> aside = keepAside(path, {"-wal", "-shm"});
      Log::warning("preference store " + path + " is damaged; " +
                   (aside ? "kept as " + *aside + " and started anew" : std::string("it could not be moved aside")));
      db = std::make_unique<Database>();
      code = db->open(path);
    }
    if (code == SQLITE_OK) return db;
    Log::error("preference store " + path + " cannot be opened (" + db->message() +
               "); preferences are kept in memory for this run");
    db = std::make_unique<Database>();
    db->persistent = false;
    if (db->open(":memory:") != SQLITE_OK) Log::error("preference store: " + db->message());
    return db;
  }

  std::string message() const { return handle ? sqlite3_errmsg(handle) : "out of memory"; }

  // Binds the key (and a value through `bind`), steps once and hands a row to `row`; false
  // (with an error logged) when the statement failed.
  template <class Bind, class Row>
  bool run(Statement which, std::string_view key, Bind bind, Row row) {
    sqlite3_stmt* statement = statements[which];
    if (which != kDeleteAll) bindText(statement, 1, key);
    bind(statement);
    const int code = sqlite3_step(statement);
    if (code == SQLITE_ROW) {
      row(statement);
    } else if (code != SQLITE_DONE) {
      Log::error("preference store: " + message() + " (key \"" + std::string(key) + "\")");
    }
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    return code == SQLITE_ROW || code == SQLITE_DONE;
  }

  // The value under `key`, read from the database the first time it is asked for.
  const Cached& lookup(std::string_view key) {
    if (const auto found = cache.find(key); found != cache.end()) return found->second;
    Cached value;
    const bool read = run(kSelect, key, [](sqlite3_stmt*) {}, [&](sqlite3_stmt* s) {
      value.type = sqlite3_column_type(s, 0);
      value.integer = sqlite3_column_int64(s, 0);
      value.real = sqlite3_column_double(s, 0);
      if (const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, 0)))
        value.text.assign(text, static_cast<std::size_t>(sqlite3_column_bytes(s, 0)));
    });
    // A failed read is answered as absent but not kept, so the next read asks again.
    if (!read) {
      static const Cached kAbsent;
      return kAbsent;
    }
    return cache.emplace(std::string(key), std::move(value)).first->second;
  }

  // Stores `value` under `key` and keeps it in the cache when the write went through.
  template <class Bind>
  void store(std::string_view key, Cached value, Bind bind) {
    if (run(kUpsert, key, bind, [](sqlite3_stmt*) {})) {
      cache.insert_or_assign(std::string(key), std::move(value));
    } else if (const auto found = cache.find(key); found != cache.end()) {
      cache.erase(found);
    }
  }
};

namespace {
constexpr auto kNothing = [](sqlite3_stmt*) {};
}  // namespace

PreferenceStore::PreferenceStore(std::string path) : db_(Database::create(path)) {}

PreferenceStore::~PreferenceStore() = default;

int PreferenceStore::getInt(std::string_view key) const {
  std::lock_guard lock(mutex_);
  const Cached& value = db_->lookup(key);
  return value.type == SQLITE_INTEGER ? static_cast<int>(value.integer) : 0;
}

void PreferenceStore::setInt(std::string_view key, int value) {
  std::lock_guard lock(mutex_);
  db_->store(key, {SQLITE_INTEGER, value, 0.0, {}}, [&](sqlite3_stmt* s) { sqlite3_bind_int(s, 2, value); });
}

float PreferenceStore::getFloat(std::string_view key) const {
  std::lock_guard lock(mutex_);
  const Cached& value = db_->lookup(key);
  return value.type == SQLITE_FLOAT ? static_cast<float>(value.real) : 0.0f;
}

void PreferenceStore::setFloat(std::string_view key, float value) {
  std::lock_guard lock(mutex_);
  db_->store(key, {SQLITE_FLOAT, 0, value, {}}, [&](sqlite3_stmt* s) { sqlite3_bind_double(s, 2, value); });
}

std::string PreferenceStore::getString(std::string_view key) const {
  std::lock_guard lock(mutex_);
  const Cached& value = db_->lookup(key);
  return value.type == SQLITE_TEXT ? value.text : std::string();
}

void PreferenceStore::setString(std::string_view key, std::string_view value) {
  std::lock_guard lock(mutex_);
  db_->store(key, {SQLITE_TEXT, 0, 0.0, std::string(value)}, [&](sqlite3_stmt* s) { bindText(s, 2, value); });
}

bool PreferenceStore::hasKey(std::string_view key) const {
  std::lock_guard lock(mutex_);
  return db_->lookup(key).type != SQLITE_NULL;
}

void PreferenceStore::deleteKey(std::string_view key) {
  std::lock_guard lock(mutex_);
  if (db_->run(kDelete, key, kNothing, kNothing)) {
    db_->cache.insert_or_assign(std::string(key), Cached{});
  } else {
    db_->cache.clear();
  }
}

void PreferenceStore::deleteAll() {
  std::lock_guard lock(mutex_);
  db_->run(kDeleteAll, {}, kNothing, kNothing);
  db_->cache.clear();
}

bool PreferenceStore::transaction(const std::function<void()>& writes) {
  std::lock_guard lock(mutex_);
  if (transactionDepth_ > 0) {
    writes();
    return true;
  }
  if (sqlite3_exec(db_->handle, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) {
    Log::error("preference store: cannot begin a transaction (" + db_->message() + ")");
    return false;
  }
  ++transactionDepth_;
  writes();
  --transactionDepth_;
  if (sqlite3_exec(db_->handle, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK) return true;
  Log::error("preference store: a transaction was not committed (" + db_->message() + ")");
  sqlite3_exec(db_->handle, "ROLLBACK", nullptr, nullptr, nullptr);
  // The cache holds the undone writes.
  db_->cache.clear();
  return false;
}

bool PreferenceStore::isPersistent() const {
  std::lock_guard lock(mutex_);
  return db_->persistent;
}

}  // namespace engine
