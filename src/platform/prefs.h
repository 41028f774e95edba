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
#include <string>
#include <string_view>

namespace pf {

class PrefStore {
 public:
  // Opens or creates <dataDir>/prefs.sqlite3. A file that cannot be opened or is not a valid
  // store is never overwritten or deleted: it is moved aside to
  // prefs.sqlite3.corrupt-<YYYYmmdd-HHMMSS> (with its -wal/-shm), one error line names both
  // paths, and a fresh empty store is used. A file held by another program is left alone. When
  // no usable file can be had the store lives in memory for this run, and an error line says so.
  static std::unique_ptr<PrefStore> Open(const std::filesystem::path& dataDir);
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
