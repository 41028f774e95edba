/*
 * Opens the preference store and keeps trying until it succeeds, with the notice on the screen
 * meanwhile. TryOpen makes one attempt; BeginFrame repeats it at intervals and, once the store is
 * open, passes its commit faults to the notice instead. The store belongs to the caller and is
 * filled in through a reference.
 */
#include "app/store_guard.h"

#include <string>

#include "platform/log.h"
#include "platform/time.h"
#include "ui/system_language.h"

namespace {

constexpr const char* kStoreFileName = "prefs.sqlite3";

const char* Cause(pf::StorageFaultKind kind) {
  switch (kind) {
    case pf::StorageFaultKind::DiskFull:
      return "the disk is full";
    case pf::StorageFaultKind::ReadOnly:
      return "the file or its folder cannot be written";
    case pf::StorageFaultKind::InUse:
      return "another program holds the file's lock";
    case pf::StorageFaultKind::Unavailable:
      break;
  }
  return "the file cannot be read or written";
}

}  // namespace

StoreGuard::StoreGuard(std::filesystem::path dataDir, std::unique_ptr<pf::PrefStore>& store,
                       std::function<void()> onOpened)
    : dataDir_(std::move(dataDir)),
      store_(store),
      onOpened_(std::move(onOpened)),
      notice_(SystemLanguage(), dataDir_ / kStoreFileName) {}

bool StoreGuard::TryOpen() {
  if (store_) return true;
  ++tries_;
  pf::StorageFault fault;
  store_ = pf::PrefStore::Open(dataDir_, &fault);
  if (!store_) {
    Report(fault);
    return false;
  }
  // Must come before onOpened_, so that the callback already finds the prefs installed.
  pf::InstallPrefs(store_.get());
  if (fault_) {
    pf::LogInfo("prefs: " + store_->path().string() + " opened after " + std::to_string(tries_) +
                " tries; the game starts");
  }
  fault_.reset();
  notice_.Show(std::nullopt, false);
  if (onOpened_) onOpened_();
  return true;
}

void StoreGuard::Report(const pf::StorageFault& fault) {
  // Compared before fault_ is overwritten, so a fault that repeats on each retry is logged once,
  // while a different one is logged again.
  if (fault_ != fault) {
    pf::LogError("prefs: cannot use " + (dataDir_ / kStoreFileName).string() + ": " + fault.detail +
                 " (" + Cause(fault.kind) +
                 "); nothing was moved or changed; trying again every second until it works");
  }
  fault_ = fault;
  notice_.Show(fault_, true);
}

void StoreGuard::BeginFrame() {
  if (store_) {
    notice_.Show(store_->commitFault(), false);
    return;
  }
  // Unscaled time keeps the retries going even while the time scale is 0.
  sinceTry_ += pf::UnscaledDeltaTime();
  if (sinceTry_ < kRetrySeconds) return;
  sinceTry_ = 0;
  TryOpen();
}

void StoreGuard::Shutdown() {
  if (!store_ && fault_) {
    pf::LogError("prefs: the game ends before " + (dataDir_ / kStoreFileName).string() +
                 " could be opened; nothing was changed");
  }
  notice_.Show(std::nullopt, false);
}
