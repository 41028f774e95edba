#pragma once
// A list of listeners that a widget calls when something happens to it
// (a click, a changed value). Listeners added at run time belong to the
// widget they were added to: a copy of the widget (a template copy) starts
// with none, as each copy wires its own.
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace pf {

template <class... Args>
class Callbacks {
 public:
  using Listener = std::function<void(Args...)>;

  Callbacks() = default;
  Callbacks(const Callbacks&) {}
  Callbacks& operator=(const Callbacks&) = delete;

  // Returns an id for RemoveListener; empty functions are not added.
  std::uint64_t AddListener(Listener listener) {
    if (!listener) return 0;
    listeners_.push_back({++lastId_, std::move(listener)});
    return lastId_;
  }
  void RemoveListener(std::uint64_t id) {
    std::erase_if(listeners_, [id](const Entry& e) { return e.id == id; });
  }
  void RemoveAllListeners() { listeners_.clear(); }
  bool empty() const { return listeners_.empty(); }
  std::size_t size() const { return listeners_.size(); }

  // Calls every listener in the order added. A listener may add or remove
  // listeners (or destroy the widget's object): the call runs over a copy.
  void Invoke(Args... args) const {
    std::vector<Entry> snapshot = listeners_;
    for (const Entry& e : snapshot) e.listener(args...);
  }

 private:
  struct Entry {
    std::uint64_t id;
    Listener listener;
  };
  std::vector<Entry> listeners_;
  std::uint64_t lastId_ = 0;
};

}  // namespace pf
