#pragma once
// What the player sees while the save file cannot be used: a card over everything, in the
// player's language, saying what is wrong, what to do, and which file it is. It is drawn as a
// render overlay, so it needs no scene (the game waits for its store before loading one) and
// takes no input (the game under it, if any, plays on).
#include <filesystem>
#include <optional>
#include <string>

#include "platform/prefs.h"
#include "ui/local_language.h"
#include "ui/local_table.h"

class StorageNotice {
 public:
  // Reads the localisation table; the asset root must be set.
  StorageNotice(LType language, std::filesystem::path file);
  ~StorageNotice();
  StorageNotice(const StorageNotice&) = delete;
  StorageNotice& operator=(const StorageNotice&) = delete;

  // Shows the notice for fault, over an opaque background when nothing else is on the screen
  // yet; logs the text shown when it changes. nullopt takes it away.
  void Show(const std::optional<pf::StorageFault>& fault, bool opaque);

  // The notice's words for a fault, headline first, in the notice's language.
  std::string Words(pf::StorageFaultKind kind) const;
  // The fault shown now, if any.
  const std::optional<pf::StorageFaultKind>& shown() const { return shown_; }

 private:
  LocalDictionary texts_;
  LType language_;
  std::filesystem::path file_;
  std::optional<pf::StorageFaultKind> shown_;
  bool opaque_ = false;
  int overlay_ = -1;
};
