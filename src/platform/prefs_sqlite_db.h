#pragma once
// Owning handles for SQLite connections and statements used by the preference store.
#include <sqlite3.h>

#include <memory>
#include <string>

namespace pf::prefs_detail {

struct DbCloser {
  void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
using DbHandle = std::unique_ptr<sqlite3, DbCloser>;

struct StatementFinalizer {
  void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

// Null on failure; *error then holds SQLite's message.
Statement Prepare(sqlite3* db, const char* sql, std::string* error);
// Steps until done and resets the statement, so it is ready for the next use.
bool RunToEnd(sqlite3_stmt* statement);
std::string ErrorText(sqlite3* db);

}  // namespace pf::prefs_detail
