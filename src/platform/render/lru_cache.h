#pragma once
// A map that keeps at most `capacity` entries, dropping the one used least
// recently. Values are dropped by destruction, so a value type that owns a
// texture frees it there. Keys are hashed (CacheKeyHash), as the drawing
// looks a texture up for nearly every call it makes.
#include <array>
#include <cstddef>
#include <functional>
#include <list>
#include <string>
#include <tuple>
#include <type_traits>
#include <unordered_map>
#include <utility>

namespace pf {

namespace lru_detail {

inline void Mix(std::size_t& seed, std::size_t h) {
  seed ^= h + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2);
}

// Declared first, so that each finds the others whatever nests in what.
template <class T>
void HashInto(std::size_t& seed, const T& value);
template <class T, std::size_t N>
void HashInto(std::size_t& seed, const std::array<T, N>& values);
template <class A, class B>
void HashInto(std::size_t& seed, const std::pair<A, B>& p);
template <class... T>
void HashInto(std::size_t& seed, const std::tuple<T...>& t);

template <class T, std::size_t N>
void HashInto(std::size_t& seed, const std::array<T, N>& values) {
  for (const T& v : values) HashInto(seed, v);
}

template <class A, class B>
void HashInto(std::size_t& seed, const std::pair<A, B>& p) {
  HashInto(seed, p.first);
  HashInto(seed, p.second);
}

template <class... T>
void HashInto(std::size_t& seed, const std::tuple<T...>& t) {
  std::apply([&](const auto&... part) { (HashInto(seed, part), ...); }, t);
}

// Numbers, enums, strings as std::hash takes them; a type of several fields
// through its Tie(), the tuple of their references.
template <class T>
void HashInto(std::size_t& seed, const T& value) {
  if constexpr (requires { value.Tie(); })
    HashInto(seed, value.Tie());
  else
    Mix(seed, std::hash<T>{}(value));
}

}  // namespace lru_detail

struct CacheKeyHash {
  template <class Key>
  std::size_t operator()(const Key& key) const {
    std::size_t seed = 0;
    lru_detail::HashInto(seed, key);
    return seed;
  }
};

template <class Key, class Value>
class LruCache {
 public:
  explicit LruCache(std::size_t capacity) : capacity_(capacity) {}

  // The entry, now the most recently used; nullptr when absent.
  Value* Find(const Key& key) {
    auto it = index_.find(key);
    if (it == index_.end()) return nullptr;
    order_.splice(order_.begin(), order_, it->second);
    return &it->second->second;
  }

  Value& Insert(Key key, Value value) {
    if (auto it = index_.find(key); it != index_.end()) {
      order_.erase(it->second);
      index_.erase(it);
    }
    order_.emplace_front(std::move(key), std::move(value));
    index_.emplace(order_.front().first, order_.begin());
    while (order_.size() > capacity_) {
      index_.erase(order_.back().first);
      order_.pop_back();
    }
    return order_.front().second;
  }

  void Clear() {
    index_.clear();
    order_.clear();
  }
  std::size_t size() const { return order_.size(); }

 private:
  using Entry = std::pair<Key, Value>;
  std::size_t capacity_;
  std::list<Entry> order_;  // most recently used first
  std::unordered_map<Key, typename std::list<Entry>::iterator, CacheKeyHash> index_;
};

}  // namespace pf
