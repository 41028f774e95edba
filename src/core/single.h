#pragma once
// The one way to reach a controller of the game scene:
//
//   class ControllerSound : public pf::ComponentOf<ControllerSound, Single<ControllerSound>> {...};
//   if (ControllerSound* sound = Single<ControllerSound>::Instance()) sound->PlayClick();
//   Single<ControllerSound>::Get().PlayClick();   // where the scene must have one
//
// Instance() finds the scene's active T and answers nullptr when there is none;
// it never makes one, so a caller that runs while the controller's object is
// hidden or gone does nothing instead of acting on an empty controller. Get()
// is for callers that cannot go on without it: a missing controller is an
// error line and an abort (an assertion in debug builds), never a null
// dereference. Once the cached object has been destroyed (as at shutdown)
// Instance() answers nullptr for good. Whoever builds a scene (the game's scene
// files, a test's fixture) places the controllers it needs; a lookup adds
// nothing. A T that overrides OnDestroy must call Single<T>::OnDestroy. Main
// thread; the per-type lock only serialises the lookup.
#include <cassert>
#include <cstdlib>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "core/log_texts.h"
#include "platform/component.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/scene.h"

namespace single_detail {
// Every Single<T> type that has been asked for, so tests can reset them all.
void RememberReset(void (*reset)());
}  // namespace single_detail

// Test only: ResetSingleForTests of every Single<T> type used so far.
void ResetAllSinglesForTests();

template <class T>
class Single : public pf::Component {
 public:
  static T* Instance();
  static T& Get();
  // For leaving a controller at teardown, when it may be gone already: the
  // cached one or nullptr, with no scene search and no warning.
  static T* Existing() { return applicationIsQuit ? nullptr : _instance; }

  // For a controller whose base is another component, so it cannot derive
  // from Single<T>: it registers itself in Awake and leaves in OnDestroy, and
  // is then found even while its object is hidden.
  static void Register(T* self) {
    single_detail::RememberReset(&ResetSingleForTests);
    _instance = self;
    applicationIsQuit = false;
  }
  static void Unregister(T* self) {
    if (_instance == self) _instance = nullptr;
  }

  // Test only: forgets the cached object and the destroyed flag, so each test
  // starts as a fresh run. Call it when no engine holds the old object.
  static void ResetSingleForTests() {
    _instance = nullptr;
    applicationIsQuit = false;
  }

  void OnDestroy() override {
    if (static_cast<Component*>(_instance) != this) return;
    _instance = nullptr;
    applicationIsQuit = true;
  }

 private:
  static std::string SingleTypeName() { return pf::ComponentTypeName<T>::value; }

  static inline T* _instance = nullptr;
  // Recursive: a T whose Awake asks for its own Instance must not deadlock.
  static inline std::recursive_mutex _lock;
  static inline bool applicationIsQuit = false;
};

template <class T>
T* Single<T>::Instance() {
  static const bool remembered = (single_detail::RememberReset(&ResetSingleForTests), true);
  (void)remembered;
  if (applicationIsQuit) {
    pf::LogWarning(log_text::kSingleAfterQuitPrefix + SingleTypeName() +
                   log_text::kSingleAfterQuitSuffix);
    return nullptr;
  }
  // Found before: no lock (every caller is on the main thread; the lock
  // only keeps two searches from running at once). Block hits alone ask
  // thousands of times a second.
  if (_instance) return _instance;
  std::lock_guard lock(_lock);
  if (!_instance) {
    std::vector<T*> found = pf::ActiveScene().FindObjectsOfType<T>();
    if (!found.empty()) _instance = found.front();
    if (found.size() > 1) {
      pf::LogError(log_text::kSingleMoreThanOne);
    }
  }
  return _instance;
}

template <class T>
T& Single<T>::Get() {
  T* found = Instance();
  if (!found) {
    pf::LogError("[Single] the game scene has no active " + SingleTypeName());
    assert(found && "the game scene lacks a controller");
    std::abort();
  }
  return *found;
}
