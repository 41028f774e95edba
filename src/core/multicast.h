#pragma once
// An event with an ordered list of subscribers, each an object and one of its
// member functions:
//
//   hub->OnMoney.Subscribe(this, &ViewShop::RefreshMoney);    // when shown
//   hub->OnMoney.Unsubscribe(this, &ViewShop::RefreshMoney);  // when hidden
//   if (hub->OnMoney.HasSubscribers()) hub->OnMoney.Fire();
//
// Subscribing a pair that is already there does nothing, so a screen shown
// twice in a row is still called once. Firing calls the subscribers in the
// order they subscribed, over a snapshot: one subscribed during the firing
// waits for the next one, and one removed during it (a screen hidden by an
// earlier handler) is not called any more. Main thread only.
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

template <class... Args>
class Multicast {
 public:
  Multicast() = default;
  // A copied component starts without listeners: subscriptions belong to live objects.
  Multicast(const Multicast&) {}
  Multicast& operator=(const Multicast&) = delete;

  template <class C, class... P>
  void Subscribe(C* owner, void (C::*method)(P...)) {
    static_assert(std::is_invocable_v<decltype(method), C*, Args...>,
                  "the handler cannot take this event's arguments");
    Key key = MakeKey(owner, method);
    if (Find(key) != entries_.end()) return;
    entries_.push_back(
        {key, ++lastSerial_, [owner, method](Args... args) { (owner->*method)(args...); }});
  }

  template <class C, class... P>
  void Unsubscribe(C* owner, void (C::*method)(P...)) {
    auto it = Find(MakeKey(owner, method));
    if (it != entries_.end()) entries_.erase(it);
  }

  bool HasSubscribers() const { return !entries_.empty(); }
  std::size_t SubscriberCount() const { return entries_.size(); }

  // Nothing happens when nobody listens.
  void Fire(Args... args) {
    if (entries_.empty()) return;
    const std::vector<Entry> snapshot = entries_;
    for (const Entry& e : snapshot)
      if (StillSubscribed(e.serial)) e.call(args...);
  }

 private:
  struct Key {
    const void* owner;
    std::type_index methodType;
    std::string methodBytes;  // member pointers compare by their representation
    bool operator==(const Key&) const = default;
  };
  struct Entry {
    Key key;
    std::uint64_t serial;
    std::function<void(Args...)> call;
  };

  template <class M>
  static Key MakeKey(const void* owner, M method) {
    std::string bytes(sizeof(M), '\0');
    std::memcpy(bytes.data(), &method, sizeof(M));
    return Key{owner, std::type_index(typeid(M)), std::move(bytes)};
  }
  typename std::vector<Entry>::iterator Find(const Key& key) {
    for (auto it = entries_.begin(); it != entries_.end(); ++it)
      if (it->key == key) return it;
    return entries_.end();
  }
  bool StillSubscribed(std::uint64_t serial) const {
    for (const Entry& e : entries_)
      if (e.serial == serial) return true;
    return false;
  }

  std::vector<Entry> entries_;
  std::uint64_t lastSerial_ = 0;
};
