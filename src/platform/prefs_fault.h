#pragma once
// Tells a fault of the storage (full disk, read-only file or folder, a lock held by another
// program, a failing disk) from a damaged file. Only a damaged file may be moved aside: a store
// behind a storage fault is sound and opens again once the cause is gone.
#include <sqlite3.h>

#include <optional>
#include <string>

#include "platform/prefs.h"

namespace pf::prefs_detail {

// SQLite says the file is not a database or is corrupt.
bool IsDamageCode(int sqliteCode);

// The storage fault behind the last failed call on db, or nullopt when that failure says the
// file itself is damaged. detail is what the log shows.
std::optional<StorageFault> StorageFaultOf(sqlite3* db, const std::string& detail);

// The storage fault a failed file-system call's errno stands for.
StorageFault StorageFaultOfErrno(int error, const std::string& detail);

}  // namespace pf::prefs_detail
