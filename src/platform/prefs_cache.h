#pragma once
// The in-memory copy of the store that answers every read, and the record of which keys
// changed since the last commit.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/prefs_value.h"

namespace pf::prefs_detail {

class PrefCache {
 public:
  struct Entry {
    PrefValue value;
    bool present = false;  // false: deleted, and the deletion is not committed yet
    bool queued = false;
  };
  using Map = std::map<std::string, Entry, std::less<>>;

  const PrefValue* Find(std::string_view key) const;
  // A set that does not change the value queues nothing.
  void SetInt(std::string_view key, int v);
  void SetFloat(std::string_view key, double v);
  void SetString(std::string_view key, std::string_view v);
  void Delete(std::string_view key);
  void DeleteAll();
  // A value read from the file: already stored, so nothing to commit.
  void Load(std::string key, PrefValue value);

  bool HasPending() const { return clearAll_ || !queue_.empty(); }
  bool clearAll() const { return clearAll_; }
  // Entries changed since the last MarkCommitted, in the order they first changed.
  const std::vector<Map::iterator>& queue() const { return queue_; }
  void MarkCommitted();

 private:
  Map::iterator Slot(std::string_view key);
  void Queue(Map::iterator it);

  Map entries_;
  std::vector<Map::iterator> queue_;  // map iterators stay valid while their entry lives
  bool clearAll_ = false;
};

}  // namespace pf::prefs_detail
