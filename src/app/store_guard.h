#pragma once
// Opens the player's store and keeps the player told while the storage fails.
//
// At launch a storage fault (full disk, read-only file or folder, a lock held by another
// program) moves, writes and hides nothing: one error line says what is wrong, the storage
// notice says it on the screen in the player's language, and the store is tried again every
// second of frame time; the game scene is loaded in the frame the store opens. A game closed
// while it waits (window, SIGTERM, --frames) ends with status 1.
//
// In play, a commit that fails keeps its changes and is retried every frame by the store; the
// notice stays up until one works again.
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

#include "app/storage_notice.h"
#include "platform/engine.h"
#include "platform/prefs.h"

class StoreGuard : public pf::EngineSystem {
 public:
  // store receives the opened store and is installed as the game's; the caller owns it and keeps
  // it past the engine. onOpened runs once, when the store opens (at once or in a later frame).
  StoreGuard(std::filesystem::path dataDir, std::unique_ptr<pf::PrefStore>& store,
             std::function<void()> onOpened);

  // Tries to open the store now, unless it is open already; true when it is open.
  bool TryOpen();
  bool opened() const { return store_ != nullptr; }
  const std::optional<pf::StorageFault>& fault() const { return fault_; }
  const StorageNotice& notice() const { return notice_; }

  void BeginFrame() override;
  void Shutdown() override;

  static constexpr float kRetrySeconds = 1;

 private:
  void Report(const pf::StorageFault& fault);

  std::filesystem::path dataDir_;
  std::unique_ptr<pf::PrefStore>& store_;
  std::function<void()> onOpened_;
  StorageNotice notice_;
  std::optional<pf::StorageFault> fault_;
  float sinceTry_ = 0;
  int tries_ = 0;
};
