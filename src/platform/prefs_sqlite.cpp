// The preference store over SQLite: an in-memory map answers every read, and the keys changed
// since the last commit are written together in one transaction with prepared statements.
#include <sqlite3.h>

#include <cmath>
#include <limits>
#include <optional>

#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/prefs_cache.h"
#include "platform/prefs_fault.h"
#include "platform/prefs_quarantine.h"
#include "platform/prefs_sqlite_db.h"
#include "platform/prefs_sqlite_schema.h"
#include "platform/prefs_value.h"

namespace pf {
namespace fs = std::filesystem;
using prefs_detail::PrefValue;
using prefs_detail::Statement;

namespace {

// Only a foreign program can hold the file (the data-folder lock keeps other copies of the
// game out), so waiting long for it would just stall frames.
constexpr int kBusyTimeoutMs = 250;
// Open joins this to the data folder; a damaged file under this name is renamed, so the name is
// free for a fresh store.
constexpr const char* kFileName = "prefs.sqlite3";
// The numbered parameters are the indices WritePending binds: 1 the key, 2 the kind, 3 the value.
// A key already in the table keeps its row and gets the new kind and value.
constexpr const char* kUpsert =
    "INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3) "
    "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value";

// Null when the row's value does not fit its kind (a hand-edited file): such a row is ignored
// and the key reads as missing until the game sets it again.
std::optional<PrefValue> DecodeValue(std::string_view kind, sqlite3_value* value) {
  const int type = sqlite3_value_type(value);
  if (kind == "int" && type == SQLITE_INTEGER) {
    // A wider integer is clamped to the range of int, not wrapped: 5000000000 reads as 2147483647.
    const sqlite3_int64 i = sqlite3_value_int64(value);
    if (i < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    if (i > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    return static_cast<int>(i);
  }
  // A whole number typed into the file by hand, such as 3, is an INTEGER to SQLite but still a
  // valid float, and reads as 3.0.
  if (kind == "float" && (type == SQLITE_FLOAT || type == SQLITE_INTEGER))
    return sqlite3_value_double(value);
  // SQLite stores a NaN as NULL.
  if (kind == "float" && type == SQLITE_NULL) return std::numeric_limits<double>::quiet_NaN();
  if (kind == "string" && type == SQLITE_TEXT) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(value));
    // The length comes from SQLite, so a text with zero bytes inside is kept whole. It is asked
    // for after sqlite3_value_text, because that call settles the encoding the byte count refers
    // to.
    return std::string(text, sqlite3_value_bytes(value));
  }
  return std::nullopt;
}

// SQLITE_STATIC makes SQLite keep the pointer without copying, so the text must stay alive and
// unchanged until the statement has run. WritePending meets this by binding strings held in the
// cache's map and running the statement at once.
void BindText(sqlite3_stmt* s, int index, std::string_view text) {
  sqlite3_bind_text(s, index, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
}

void BindValue(sqlite3_stmt* s, int index, const PrefValue& value) {
  if (const int* i = std::get_if<int>(&value)) {
    sqlite3_bind_int(s, index, *i);
  } else if (const double* f = std::get_if<double>(&value)) {
    sqlite3_bind_double(s, index, *f);
  } else {
    BindText(s, index, std::get<std::string>(value));
  }
}

}  // namespace

struct PrefStore::Impl {
  fs::path file;
  prefs_detail::DbHandle db;  // declared before the statements, so it is closed after them
  // Compiled once at open and reused for every commit. Bindings survive a reset, so each run must
  // bind all its parameters again.
  Statement begin, commit, rollback, upsert, erase, eraseAll, checkpoint;
  prefs_detail::PrefCache cache;
  // Set while commits fail and cleared by the next one that succeeds; it also tells Commit whether
  // the failure has been logged already.
  std::optional<StorageFault> commitFault;

  bool PrepareStatements(std::string* error);
  bool LoadValues(std::string* error);
  // Expects an open transaction and ends it with COMMIT; after false, the caller has to roll back.
  bool WritePending();
  void Commit();
};

// Needs the prefs table to exist, since SQLite resolves table names while preparing. Every
// statement is tried even after one fails, so error holds the message of the last failure.
bool PrefStore::Impl::PrepareStatements(std::string* error) {
  sqlite3* d = db.get();
  using prefs_detail::Prepare;
  // IMMEDIATE takes the write lock at the start, so a file locked by another program fails here
  // and not halfway through the changes.
  begin = Prepare(d, "BEGIN IMMEDIATE", error);
  commit = Prepare(d, "COMMIT", error);
  rollback = Prepare(d, "ROLLBACK", error);
  upsert = Prepare(d, kUpsert, error);
  erase = Prepare(d, "DELETE FROM prefs WHERE key = ?1", error);
  eraseAll = Prepare(d, "DELETE FROM prefs", error);
  checkpoint = Prepare(d, "PRAGMA wal_checkpoint(PASSIVE)", error);
  return begin && commit && rollback && upsert && erase && eraseAll && checkpoint;
}

bool PrefStore::Impl::LoadValues(std::string* error) {
  Statement all = prefs_detail::Prepare(db.get(), "SELECT key, kind, value FROM prefs", error);
  if (!all) return false;
  int rc;
  while ((rc = sqlite3_step(all.get())) == SQLITE_ROW) {
    const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(all.get(), 0));
    const auto* kind = reinterpret_cast<const char*>(sqlite3_column_text(all.get(), 1));
    // SQLite allows NULL in a TEXT primary key; such a row is loaded under the empty key.
    std::string keyText(key ? key : "", sqlite3_column_bytes(all.get(), 0));
    std::optional<PrefValue> value =
        DecodeValue(kind ? kind : "", sqlite3_column_value(all.get(), 2));
    if (value) {
      cache.Load(std::move(keyText), std::move(*value));
    } else {
      LogWarning("prefs: ignoring key \"" + keyText + "\" in " + file.string() +
                 ": its value does not fit its kind");
    }
  }
  // The loop also ends on an error. Only SQLITE_DONE means that all rows were seen; otherwise the
  // open fails, so a partly filled cache is never used.
  if (rc != SQLITE_DONE) *error = prefs_detail::ErrorText(db.get());
  return rc == SQLITE_DONE;
}

bool PrefStore::Impl::WritePending() {
  // The wipe has to come before the queued keys. With clearAll set and only "a" queued as present,
  // the table ends up holding just "a"; the other order would delete it again.
  if (cache.clearAll() && !prefs_detail::RunToEnd(eraseAll.get())) return false;
  for (const prefs_detail::PrefCache::Map::iterator& it : cache.queue()) {
    const auto& [key, entry] = *it;
    // A queued key that is no longer present is deleted. Deleting a key the table never had
    // changes no row and still counts as success.
    sqlite3_stmt* s = entry.present ? upsert.get() : erase.get();
    BindText(s, 1, key);
    if (entry.present) {
      // The length -1 lets SQLite find the end itself; KindName returns string literals, so the
      // pointer stays valid.
      sqlite3_bind_text(s, 2, prefs_detail::KindName(entry.value), -1, SQLITE_STATIC);
      BindValue(s, 3, entry.value);
    }
    if (!prefs_detail::RunToEnd(s)) return false;
  }
  return prefs_detail::RunToEnd(commit.get());
}

// Writes all pending changes or none. The frame commit, Save and the destructor all come through
// here, and without pending changes it returns before touching SQLite.
void PrefStore::Impl::Commit() {
  if (!cache.HasPending()) return;
  const bool ok = prefs_detail::RunToEnd(begin.get()) && WritePending();
  if (!ok) {
    // Taken before the rollback, which would replace the connection's message with its own
    // outcome.
    const std::string reason = prefs_detail::ErrorText(db.get());
    // Autocommit is on when no transaction is open: BEGIN itself failed, or SQLite already rolled
    // back, as it may on a full disk. A transaction left open would make the next BEGIN fail.
    if (!sqlite3_get_autocommit(db.get())) prefs_detail::RunToEnd(rollback.get());
    // Logged once per run of failures, not every frame; the changes stay pending.
    if (!commitFault) {
      LogError("prefs: cannot commit to " + file.string() + ": " + reason +
               "; the changes are kept and retried every frame");
    }
    commitFault = prefs_detail::StorageFaultOf(db.get(), reason)
                      .value_or(StorageFault{StorageFaultKind::Unavailable, reason});
    return;
  }
  if (commitFault) LogInfo("prefs: commits to " + file.string() + " work again");
  commitFault.reset();
  // Reached only after COMMIT succeeded; marking the changes earlier would lose them on a failure.
  cache.MarkCommitted();
}

namespace {

struct OpenFailure {
  std::string reason;
  // Set when the storage failed; unset when the file is damaged or not a store of ours.
  std::optional<StorageFault> fault;
};

// Returns a store with all values loaded, or null with failure filled in. On each early return the
// destructor of impl closes the connection, so the caller can rename the file afterwards.
std::unique_ptr<PrefStore::Impl> OpenImpl(const fs::path& file, OpenFailure* failure) {
  auto impl = std::make_unique<PrefStore::Impl>();
  impl->file = file;
  if (auto bad = prefs_detail::CheckFileHeader(file)) {
    failure->reason = *bad;
    return nullptr;
  }
  sqlite3* raw = nullptr;
  const int rc =
      sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  // SQLite usually hands out a connection even when opening fails, and it must still be closed, so
  // it gets its owner before rc is looked at.
  impl->db.reset(raw);
  if (rc != SQLITE_OK) {
    failure->reason = prefs_detail::ErrorText(raw);
    failure->fault = prefs_detail::StorageFaultOf(raw, failure->reason);
    return nullptr;
  }
  // SQLite opens a file it may not write read-only without a word; every commit would fail.
  if (sqlite3_db_readonly(raw, "main") == 1) {
    failure->reason = "the file is read-only";
    failure->fault = StorageFault{StorageFaultKind::ReadOnly, failure->reason};
    return nullptr;
  }
  // Set before the checks, so that their first reads also wait up to 250 ms for a lock.
  sqlite3_busy_timeout(raw, kBusyTimeoutMs);
  // Closing would fold the file's log into it; a file that fails the checks stays as it was.
  sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  if (std::optional<prefs_detail::Refusal> refused = prefs_detail::ReadyStore(raw)) {
    failure->reason = refused->reason;
    // For a damaged file fault stays empty, which is what tells OpenOrReplace to move the file
    // aside.
    if (!refused->damaged) failure->fault = prefs_detail::StorageFaultOf(raw, refused->reason);
    return nullptr;
  }
  // Comes after ReadyStore, which creates the table that these statements name.
  if (!impl->PrepareStatements(&failure->reason) || !impl->LoadValues(&failure->reason)) {
    failure->fault = prefs_detail::StorageFaultOf(raw, failure->reason);
    return nullptr;
  }
  // The store is accepted, so closing may fold the log into the file again.
  sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  return impl;
}

StorageFault FaultMovingAside(const std::string& name, const std::string& reason,
                              const prefs_detail::MoveError& error) {
  return prefs_detail::StorageFaultOfErrno(
      error.code.value(),
      name + " is not a usable store (" + reason + ") and cannot be moved aside: " + error.text);
}

// A storage fault leaves everything as it was; only a damaged file is moved aside.
std::unique_ptr<PrefStore::Impl> OpenOrReplace(const fs::path& file, StorageFault* fault) {
  OpenFailure failure;
  if (auto impl = OpenImpl(file, &failure)) return impl;
  // Retrying or renaming would not cure failing storage, and the file itself may be fine.
  if (failure.fault) {
    *fault = *failure.fault;
    return nullptr;
  }
  const std::string name = file.string();
  prefs_detail::MoveError moveError;
  std::optional<fs::path> aside = prefs_detail::MoveAside(file, &moveError);
  if (!aside) {
    *fault = FaultMovingAside(name, failure.reason, moveError);
    return nullptr;
  }
  LogError("prefs: " + name + " is not a usable store (" + failure.reason + "); moved it to " +
           aside->string() + " and started an empty store");
  // The name is free now, so this creates a new store. There is just one such retry: a second
  // failure is reported and nothing more is moved.
  OpenFailure fresh;
  if (auto impl = OpenImpl(file, &fresh)) return impl;
  *fault = fresh.fault.value_or(StorageFault{StorageFaultKind::Unavailable, fresh.reason});
  return nullptr;
}

}  // namespace

std::unique_ptr<PrefStore> PrefStore::Open(const fs::path& dataDir, StorageFault* fault) {
  StorageFault ignored;
  // The caller may pass null when it does not want the cause; the code below can then write to why
  // regardless.
  StorageFault& why = fault ? *fault : ignored;
  std::error_code ec;
  // A folder that already exists is not an error here.
  fs::create_directories(dataDir, ec);
  if (ec) {
    why = prefs_detail::StorageFaultOfErrno(
        ec.value(), "cannot create the folder " + dataDir.string() + ": " + ec.message());
    return nullptr;
  }
  std::unique_ptr<Impl> impl = OpenOrReplace(dataDir / kFileName, &why);
  return impl ? std::unique_ptr<PrefStore>(new PrefStore(std::move(impl))) : nullptr;
}

PrefStore::PrefStore(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

// Writes what changed since the last commit. The members are destroyed after this, so the
// statements and the connection are still usable.
PrefStore::~PrefStore() { impl_->Commit(); }

bool PrefStore::HasKey(std::string_view key) const { return impl_->cache.Find(key) != nullptr; }

// A stored float is truncated toward zero, so 2.9 reads as 2, and is clamped to the range of int;
// a NaN or a string gives the fallback.
int PrefStore::GetInt(std::string_view key, int fallback) const {
  const PrefValue* v = impl_->cache.Find(key);
  return v ? prefs_detail::ReadAsInt(*v, fallback) : fallback;
}

// Stored ints convert too. A stored 1e300 is beyond the float range and reads as infinity.
float PrefStore::GetFloat(std::string_view key, float fallback) const {
  const PrefValue* v = impl_->cache.Find(key);
  return v ? prefs_detail::ReadAsFloat(*v, fallback) : fallback;
}

double PrefStore::GetDouble(std::string_view key, double fallback) const {
  const PrefValue* v = impl_->cache.Find(key);
  return v ? prefs_detail::ReadAsDouble(*v, fallback) : fallback;
}

// Numbers are not turned into text: a key holding the int 5 gives the fallback.
std::string PrefStore::GetString(std::string_view key, std::string_view fallback) const {
  const PrefValue* v = impl_->cache.Find(key);
  return v ? prefs_detail::ReadAsString(*v, fallback) : std::string(fallback);
}

void PrefStore::SetInt(std::string_view key, int v) { impl_->cache.SetInt(key, v); }
void PrefStore::SetFloat(std::string_view key, float v) { impl_->cache.SetFloat(key, v); }
// Shares the float kind with SetFloat, because PrefValue has a single floating-point alternative,
// a double.
void PrefStore::SetDouble(std::string_view key, double v) { impl_->cache.SetFloat(key, v); }
void PrefStore::SetString(std::string_view key, std::string_view v) {
  impl_->cache.SetString(key, v);
}
void PrefStore::DeleteKey(std::string_view key) { impl_->cache.Delete(key); }
void PrefStore::DeleteAll() { impl_->cache.DeleteAll(); }

// The commit comes first because a checkpoint copies only committed changes from the log into the
// file. PASSIVE does not wait for other readers or writers.
void PrefStore::Save() {
  impl_->Commit();
  // With synchronous=NORMAL a commit reaches the disk at the next checkpoint; run it now.
  prefs_detail::RunToEnd(impl_->checkpoint.get());
}

void PrefStore::CommitFrame() { impl_->Commit(); }

// The reference follows the store's state: it becomes empty once a commit succeeds, and it must
// not outlive the store.
const std::optional<StorageFault>& PrefStore::commitFault() const { return impl_->commitFault; }

fs::path PrefStore::path() const { return impl_->file; }

}  // namespace pf
