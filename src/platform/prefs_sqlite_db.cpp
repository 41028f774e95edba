/*
 * Prepares statements meant for repeated use, runs them to their end and turns the connection's
 * last error into text.
 */
#include "platform/prefs_sqlite_db.h"

namespace pf::prefs_detail {

Statement Prepare(sqlite3* db, const char* sql, std::string* error) {
  sqlite3_stmt* raw = nullptr;
  if (sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr) != SQLITE_OK) {
    *error = ErrorText(db);
    sqlite3_finalize(raw);
    return nullptr;
  }
  return Statement(raw);
}

bool RunToEnd(sqlite3_stmt* statement) {
  int rc = SQLITE_ROW;
  while (rc == SQLITE_ROW) rc = sqlite3_step(statement);
  // Done after a failure too: a statement left unfinished could hold its locks and would refuse
  // new bindings.
  sqlite3_reset(statement);
  return rc == SQLITE_DONE;
}

std::string ErrorText(sqlite3* db) {
  const char* message = db ? sqlite3_errmsg(db) : nullptr;
  return message ? message : "out of memory";
}

}  // namespace pf::prefs_detail
