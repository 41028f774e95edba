#include "platform/prefs_cache.h"

#include <cstring>

namespace pf::prefs_detail {

const PrefValue* PrefCache::Find(std::string_view key) const {
  auto it = entries_.find(key);
  return it == entries_.end() || !it->second.present ? nullptr : &it->second.value;
}

PrefCache::Map::iterator PrefCache::Slot(std::string_view key) {
  auto it = entries_.lower_bound(key);
  if (it != entries_.end() && it->first == key) return it;
  return entries_.emplace_hint(it, std::string(key), Entry{});
}

void PrefCache::Queue(Map::iterator it) {
  if (it->second.queued) return;
  it->second.queued = true;
  queue_.push_back(it);
}

void PrefCache::SetInt(std::string_view key, int v) {
  auto it = Slot(key);
  Entry& e = it->second;
  const int* old = std::get_if<int>(&e.value);
  if (e.present && old && *old == v) return;
  e.value = v;
  e.present = true;
  Queue(it);
}

void PrefCache::SetFloat(std::string_view key, double v) {
  auto it = Slot(key);
  Entry& e = it->second;
  // By bits, so that 0.0 -> -0.0 is written and a stored NaN is not rewritten every frame.
  const double* old = std::get_if<double>(&e.value);
  // By bits (no std::bit_cast in the web build's libc++).
  if (e.present && old && std::memcmp(old, &v, sizeof v) == 0) return;
  e.value = v;
  e.present = true;
  Queue(it);
}

void PrefCache::SetString(std::string_view key, std::string_view v) {
  auto it = Slot(key);
  Entry& e = it->second;
  std::string* old = std::get_if<std::string>(&e.value);
  if (e.present && old && *old == v) return;
  if (old) {
    old->assign(v);  // reuses the buffer: the saved board is rewritten every turn
  } else {
    e.value.emplace<std::string>(v);
  }
  e.present = true;
  Queue(it);
}

void PrefCache::Delete(std::string_view key) {
  // Queued even when unknown here: the file may hold a row that was ignored at load.
  auto it = Slot(key);
  it->second.present = false;
  it->second.value = 0;
  Queue(it);
}

void PrefCache::DeleteAll() {
  entries_.clear();
  queue_.clear();
  clearAll_ = true;
}

void PrefCache::Load(std::string key, PrefValue value) {
  entries_.insert_or_assign(std::move(key), Entry{std::move(value), true, false});
}

void PrefCache::MarkCommitted() {
  for (Map::iterator it : queue_) {
    if (it->second.present) {
      it->second.queued = false;
    } else {
      entries_.erase(it);
    }
  }
  queue_.clear();
  clearAll_ = false;
}

}  // namespace pf::prefs_detail
