/*
 * Decides whether a file can serve as the preference store, in two stages. CheckFileHeader looks
 * at the raw bytes before SQLite opens the file. ReadyStore then works on the open connection: it
 * checks integrity and the table's shape, and only after that sets the journal mode and creates a
 * missing table. The checks on the connection return nothing on success, or a Refusal whose
 * damaged flag separates a wrong file from failing storage; OpenImpl relies on that flag.
 */
#include "platform/prefs_sqlite_schema.h"

#include <strings.h>

#include <array>
#include <cstring>
#include <fstream>
#include <string_view>

#include "platform/prefs_fault.h"
#include "platform/prefs_sqlite_db.h"

namespace pf::prefs_detail {
namespace {

// The value column has no declared type, so SQLite stores each value with the type it was bound
// with, which DecodeValue compares with the kind.
constexpr const char* kCreateTable =
    "CREATE TABLE prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL CHECK (kind IN "
    "('int','float','string')), value)";

struct Column {
  std::string_view name;
  std::string_view type;
  bool notNull;
  bool primaryKey;
};
// Has to agree with kCreateTable, or a newly created store would be refused at the next open.
// SQLite does not report a TEXT primary key as NOT NULL, hence false for key.
constexpr std::array<Column, 3> kColumns{{
    {"key", "TEXT", false, true},
    {"kind", "TEXT", true, false},
    {"value", "", false, false},
}};

// The view points into SQLite's memory and is valid only until the statement is stepped, reset or
// finalized.
std::string_view TextAt(sqlite3_stmt* s, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, column));
  return text ? std::string_view(text, sqlite3_column_bytes(s, column)) : std::string_view();
}

// SQLite ignores case in column names and types, so a table declared with "KEY text" matches as
// well.
bool SameWord(std::string_view a, std::string_view b) {
  return a.size() == b.size() && strncasecmp(a.data(), b.data(), a.size()) == 0;
}

// Reads the connection's latest error code, so it must be called before another SQLite call
// replaces that code.
std::optional<Refusal> Failed(sqlite3* db, std::string reason) {
  return Refusal{std::move(reason), IsDamageCode(sqlite3_extended_errcode(db))};
}

std::optional<Refusal> QuickCheck(sqlite3* db) {
  std::string error;
  Statement check = Prepare(db, "PRAGMA quick_check", &error);
  if (!check) return Failed(db, error);
  int rc = sqlite3_step(check.get());
  if (rc != SQLITE_ROW) return Failed(db, ErrorText(db));
  std::string verdict(TextAt(check.get(), 0));
  // A sound file gives the single row "ok"; any other text describes the first problem found.
  if (verdict != "ok") return Refusal{"integrity check failed: " + verdict, true};
  if (sqlite3_step(check.get()) != SQLITE_DONE) return Failed(db, ErrorText(db));
  return std::nullopt;
}

// Empty text when the table is absent.
std::optional<std::string> PrefsObjectType(sqlite3* db, std::string* error) {
  Statement find = Prepare(db, "SELECT type FROM sqlite_schema WHERE name = 'prefs'", error);
  if (!find) return std::nullopt;
  int rc = sqlite3_step(find.get());
  if (rc == SQLITE_DONE) return std::string();
  if (rc != SQLITE_ROW) {
    *error = ErrorText(db);
    return std::nullopt;
  }
  return std::string(TextAt(find.get(), 0));
}

std::optional<Refusal> CheckColumns(sqlite3* db) {
  std::string error;
  Statement info =
      Prepare(db, "SELECT name, type, \"notnull\", pk FROM pragma_table_info('prefs') ORDER BY cid",
              &error);
  if (!info) return Failed(db, error);
  std::size_t index = 0;
  int rc;
  while ((rc = sqlite3_step(info.get())) == SQLITE_ROW) {
    // Checked before kColumns is indexed: a fourth row arrives with index 3, which is past the end
    // of the array.
    if (index == kColumns.size())
      return Refusal{"the prefs table has more columns than key, kind, value", true};
    const Column& want = kColumns[index++];
    bool matches = SameWord(TextAt(info.get(), 0), want.name) &&
                   SameWord(TextAt(info.get(), 1), want.type) &&
                   (sqlite3_column_int(info.get(), 2) != 0) == want.notNull &&
                   (sqlite3_column_int(info.get(), 3) != 0) == want.primaryKey;
    if (!matches)
      return Refusal{"the prefs table does not have the columns key, kind, value", true};
  }
  if (rc != SQLITE_DONE) return Failed(db, ErrorText(db));
  // Catches a table that ends early: with only key and kind, both rows match but index stops at 2.
  if (index != kColumns.size())
    return Refusal{"the prefs table lacks some of the columns key, kind, value", true};
  return std::nullopt;
}

// Sets *absent when there is no prefs table yet.
std::optional<Refusal> CheckTable(sqlite3* db, bool* absent) {
  std::string error;
  std::optional<std::string> type = PrefsObjectType(db, &error);
  if (!type) return Failed(db, error);
  *absent = type->empty();
  if (*absent) return std::nullopt;
  // A view or an index can also bear the name prefs, and the store could not write to it.
  if (*type != "table") return Refusal{"prefs is a " + *type + ", not a table", true};
  return CheckColumns(db);
}

std::optional<Refusal> Run(sqlite3* db, const char* sql) {
  std::string error;
  Statement statement = Prepare(db, sql, &error);
  if (!statement) return Failed(db, error);
  if (!RunToEnd(statement.get())) return Failed(db, ErrorText(db));
  return std::nullopt;
}

}  // namespace

std::optional<std::string> CheckFileHeader(const std::filesystem::path& file) {
  std::error_code ec;
  const auto status = std::filesystem::status(file, ec);
  // Also true when the status cannot be read; SQLite's open then reports the cause.
  if (!std::filesystem::exists(status)) return std::nullopt;
  if (!std::filesystem::is_regular_file(status)) return "not a regular file";
  std::ifstream in(file, std::ios::binary);
  // Not the file's fault: SQLite's own open reports the cause as a storage fault.
  if (!in) return std::nullopt;
  static constexpr char kMagic[] = "SQLite format 3";  // with its terminating zero: 16 bytes
  char head[sizeof kMagic] = {};
  in.read(head, sizeof head);
  if (in.gcount() == 0) return std::nullopt;  // an empty file is an empty database
  // A file shorter than 16 bytes is refused too, even if its bytes match as far as they go.
  if (in.gcount() != sizeof head || std::memcmp(head, kMagic, sizeof head) != 0) {
    return "not an SQLite database";
  }
  return std::nullopt;
}

std::optional<Refusal> ReadyStore(sqlite3* db) {
  bool absent = false;
  if (auto bad = QuickCheck(db)) return bad;
  if (auto bad = CheckTable(db, &absent)) return bad;
  if (auto bad = Run(db, "PRAGMA journal_mode=WAL")) return bad;
  // NORMAL with WAL keeps every commit across a crash of the process; only a power loss
  // can take back the last commits, and Save covers that where it matters.
  if (auto bad = Run(db, "PRAGMA synchronous=NORMAL")) return bad;
  if (absent) return Run(db, kCreateTable);
  return std::nullopt;
}

}  // namespace pf::prefs_detail
