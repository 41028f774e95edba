#pragma once
// Checks that an open SQLite file is a usable preference store and readies it (WAL, table).
#include <sqlite3.h>

#include <filesystem>
#include <optional>
#include <string>

namespace pf::prefs_detail {

// Empty when file is missing, empty, cannot be read (SQLite then says why) or starts like an
// SQLite database; otherwise why it is not a store.
// Checked before SQLite opens it: SQLite would otherwise take a log file lying beside a
// foreign file as its own and rewrite it.
std::optional<std::string> CheckFileHeader(const std::filesystem::path& file);

struct Refusal {
  std::string reason;
  // The file is damaged or not a store of ours; false when the storage failed (SQLite's error
  // on db says how).
  bool damaged = false;
};

// Empty when db is a sound store (the prefs table is created when absent); otherwise why it is
// not. Reads before it writes, so a foreign or damaged file is left untouched.
std::optional<Refusal> ReadyStore(sqlite3* db);

}  // namespace pf::prefs_detail
