#pragma once
// The key-value preference store: integer, float and text values under text keys, kept in
// <dataDir>/prefs.sqlite3. Reads come from an in-memory copy, so a set is visible at once;
// the frame loop commits each frame's changes in one transaction. Main thread only.
//
// Reading a key as another kind than it was stored with:
//   GetInt    of a float  -> the float truncated toward zero, saturated to the int range
//                            (NaN -> fallback); of a string -> fallback.
//   GetFloat  of an int   -> the int converted to float; of a string -> fallback; of a float
//                            beyond the float range -> infinite. GetDouble the same, unnarrowed.
//   GetString of an int or a float -> fallback (numbers are not turned into text).
// A missing key always yields the fallback.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace pf {

// Why the store's file cannot be read or written now. The storage is at fault, not the file: it
// is left exactly as it is and may well work again once the cause is gone.
enum class StorageFaultKind {
  DiskFull,     // no space left on the disk (or the quota is used up)
  ReadOnly,     // the file or its folder cannot be written
  InUse,        // another program holds the file's lock
  Unavailable,  // any other failure to read or write (a failing disk, no permission to read)
};

struct StorageFault {
  StorageFaultKind kind = StorageFaultKind::Unavailable;
  std::string detail;  // SQLite's or the system's own words, for the log
  bool operator==(const StorageFault&) const = default;
};

class PrefStore {
 public:
  // Opens or creates <dataDir>/prefs.sqlite3. A damaged file (SQLite says it is not a
  // database or it fails the integrity check) or one that is not a store of ours is never
  // overwritten or deleted: it is moved aside to prefs.sqlite3.corrupt-<YYYYmmdd-HHMMSS> (with
  // its -wal/-shm), one error line names both paths, and a fresh empty store is used.
  // On a storage fault nothing is moved, written or logged: the result is null and *fault (when
  // given) says why; the caller tells the player and may try again later.
  static std::unique_ptr<PrefStore> Open(const std::filesystem::path& dataDir,
                                         StorageFault* fault = nullptr);
  ~PrefStore();  // commits what is still pending
  PrefStore(const PrefStore&) = delete;
  PrefStore& operator=(const PrefStore&) = delete;

  bool HasKey(std::string_view key) const;
  int GetInt(std::string_view key, int fallback = 0) const;
  float GetFloat(std::string_view key, float fallback = 0) const;
  // A float key at its full precision (the file keeps a double).
  double GetDouble(std::string_view key, double fallback = 0) const;
  std::string GetString(std::string_view key, std::string_view fallback = {}) const;

  void SetInt(std::string_view key, int v);
  void SetFloat(std::string_view key, float v);
  // Stored with the kind "float", at double precision.
  void SetDouble(std::string_view key, double v);
  void SetString(std::string_view key, std::string_view v);
  void DeleteKey(std::string_view key);
  void DeleteAll();

  // Commits now and makes every commit so far survive a power loss, not only a crash.
  void Save();
  // Called by the frame loop at the end of every frame: writes that frame's changes in one
  // transaction. A failed commit is rolled back and its changes stay pending for the next one.
  void CommitFrame();
  // Why the last commit failed; nullopt once one works again (or none failed).
  const std::optional<StorageFault>& commitFault() const;

  std::filesystem::path path() const;

  struct Impl;

 private:
  explicit PrefStore(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

// The store the game uses; the engine installs it at start-up, tests install their own.
PrefStore& Prefs();                   // aborts with a clear message if none is installed
void InstallPrefs(PrefStore* store);  // not owning; nullptr uninstalls
bool HasPrefs();

}  // namespace pf
