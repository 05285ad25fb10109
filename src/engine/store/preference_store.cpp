#include "engine/store/preference_store.h"

#include <sqlite3.h>

#include <array>
#include <optional>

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

struct PreferenceStore::Database {
  sqlite3* handle = nullptr;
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

  // Binds the key (and a value through `bind`), steps once and hands a row to `row`.
  template <class Bind, class Row>
  void run(Statement which, std::string_view key, Bind bind, Row row) {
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
  }
};

namespace {
constexpr auto kNothing = [](sqlite3_stmt*) {};
}  // namespace

PreferenceStore::PreferenceStore(std::string path) : db_(Database::create(path)) {}

PreferenceStore::~PreferenceStore() = default;

int PreferenceStore::getInt(std::string_view key) const {
  std::lock_guard lock(mutex_);
  int result = 0;
  db_->run(kSelect, key, kNothing, [&](sqlite3_stmt* s) {
    if (sqlite3_column_type(s, 0) == SQLITE_INTEGER) result = sqlite3_column_int(s, 0);
  });
  return result;
}

void PreferenceStore::setInt(std::string_view key, int value) {
  std::lock_guard lock(mutex_);
  db_->run(kUpsert, key, [&](sqlite3_stmt* s) { sqlite3_bind_int(s, 2, value); }, kNothing);
}

float PreferenceStore::getFloat(std::string_view key) const {
  std::lock_guard lock(mutex_);
  float result = 0.0f;
  db_->run(kSelect, key, kNothing, [&](sqlite3_stmt* s) {
    if (sqlite3_column_type(s, 0) == SQLITE_FLOAT) result = static_cast<float>(sqlite3_column_double(s, 0));
  });
  return result;
}

void PreferenceStore::setFloat(std::string_view key, float value) {
  std::lock_guard lock(mutex_);
  db_->run(kUpsert, key, [&](sqlite3_stmt* s) { sqlite3_bind_double(s, 2, value); }, kNothing);
}

std::string PreferenceStore::getString(std::string_view key) const {
  std::lock_guard lock(mutex_);
  std::string result;
  db_->run(kSelect, key, kNothing, [&](sqlite3_stmt* s) {
    if (sqlite3_column_type(s, 0) != SQLITE_TEXT) return;
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
    if (text != nullptr) result.assign(text, static_cast<std::size_t>(sqlite3_column_bytes(s, 0)));
  });
  return result;
}

void PreferenceStore::setString(std::string_view key, std::string_view value) {
  std::lock_guard lock(mutex_);
  db_->run(kUpsert, key, [&](sqlite3_stmt* s) { bindText(s, 2, value); }, kNothing);
}

bool PreferenceStore::hasKey(std::string_view key) const {
  std::lock_guard lock(mutex_);
  bool found = false;
  db_->run(kSelect, key, kNothing, [&](sqlite3_stmt*) { found = true; });
  return found;
}

void PreferenceStore::deleteKey(std::string_view key) {
  std::lock_guard lock(mutex_);
  db_->run(kDelete, key, kNothing, kNothing);
}

void PreferenceStore::deleteAll() {
  std::lock_guard lock(mutex_);
  db_->run(kDeleteAll, {}, kNothing, kNothing);
}

bool PreferenceStore::isPersistent() const {
  std::lock_guard lock(mutex_);
  return db_->persistent;
}

}  // namespace engine
