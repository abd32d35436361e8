#pragma once

#include <sqlite3.h>

#include <string>

#include "platform/Paths.h"

namespace testsupport {

// What another process finds in the store file at this moment (what a run after a kill reads).
class StoreReader {
 public:
  StoreReader() {
    const std::string path = qm::Paths::Join(qm::Paths::DataDir(), "prefs.db");
    sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_prepare_v2(db_, "SELECT value FROM prefs WHERE key = ?", -1, &read_, nullptr);
  }
  ~StoreReader() {
    sqlite3_finalize(read_);
    sqlite3_close(db_);
  }
  std::string Value(const char* key) {
    sqlite3_reset(read_);
    sqlite3_bind_text(read_, 1, key, -1, SQLITE_TRANSIENT);
    if (sqlite3_step(read_) != SQLITE_ROW) return "";
    return reinterpret_cast<const char*>(sqlite3_column_text(read_, 0));
  }

 private:
  sqlite3* db_ = nullptr;
  sqlite3_stmt* read_ = nullptr;
};

}  // namespace testsupport
