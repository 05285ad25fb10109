#pragma once
// A lock on a preference database held by someone else: another connection, which SQLite
// keeps apart from the store's own within one process just as it would in another program.

#include <sqlite3.h>

#include <string>
#include <vector>

namespace blobfall::testing {

/// Holds the lock that `sql` takes until it goes (or `release` rolls it back).
class ForeignLock {
 public:
  ForeignLock(const std::string& path, const std::vector<const char*>& sql) {
    sqlite3_open(path.c_str(), &db_);
    for (const char* statement : sql) ok_ = ok_ && sqlite3_exec(db_, statement, nullptr, nullptr, nullptr) == SQLITE_OK;
  }
  ~ForeignLock() { sqlite3_close(db_); }
  ForeignLock(const ForeignLock&) = delete;
  ForeignLock& operator=(const ForeignLock&) = delete;
  bool ok() const { return ok_; }
  void release() { ok_ = sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr) == SQLITE_OK; }

 private:
  sqlite3* db_ = nullptr;
  bool ok_ = true;
};

}  // namespace blobfall::testing
