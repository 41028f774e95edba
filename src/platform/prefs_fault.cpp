/*
 * Sorts SQLite and errno failures into damage to the file, shown as nullopt, or a StorageFault
 * with a kind. SQLite's result code decides first whether it is damage; then the system's errno or
 * the code picks the kind.
 */
#include "platform/prefs_fault.h"

#include <cerrno>

namespace pf::prefs_detail {

bool IsDamageCode(int sqliteCode) {
  // Extended codes keep the primary code in the low byte: SQLITE_CORRUPT_VTAB is 267, and 267 &
  // 0xff gives 11, SQLITE_CORRUPT.
  const int primary = sqliteCode & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

StorageFault StorageFaultOfErrno(int error, const std::string& detail) {
  switch (error) {
    case ENOSPC:
    case EDQUOT:
      return {StorageFaultKind::DiskFull, detail};
    case EROFS:
    case EACCES:
    case EPERM:
      return {StorageFaultKind::ReadOnly, detail};
    default:
      return {StorageFaultKind::Unavailable, detail};
  }
}

std::optional<StorageFault> StorageFaultOf(sqlite3* db, const std::string& detail) {
  // Without a handle there is no error code to ask for.
  if (!db) return StorageFault{StorageFaultKind::Unavailable, detail};
  const int code = sqlite3_extended_errcode(db);
  if (IsDamageCode(code)) return std::nullopt;
  // The system's reason is the surer one: SQLite reports a full disk met while mapping its
  // shared-memory file as an I/O error.
  const int error = sqlite3_system_errno(db);
  if (error == ENOSPC || error == EDQUOT || error == EROFS)
    return StorageFaultOfErrno(error, detail);
  switch (code & 0xff) {
    case SQLITE_FULL:
      return StorageFault{StorageFaultKind::DiskFull, detail};
    case SQLITE_READONLY:
    case SQLITE_PERM:
      return StorageFault{StorageFaultKind::ReadOnly, detail};
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
      return StorageFault{StorageFaultKind::InUse, detail};
    case SQLITE_CANTOPEN:
      // This code alone does not say why opening failed, so errno decides: EACCES gives ReadOnly,
      // ENOENT gives Unavailable.
      return StorageFaultOfErrno(error, detail);
    default:
      return StorageFault{StorageFaultKind::Unavailable, detail};
  }
}

}  // namespace pf::prefs_detail
