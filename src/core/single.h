#pragma once
// One object of type T in the scene, found or made on demand:
//
//   class ControllerSound : public pf::ComponentOf<ControllerSound, Single<ControllerSound>> {...};
//   Single<ControllerSound>::Instance()->PlayClick();
//
// Instance() looks among the active objects of the scene first; with none it
// makes "(single) <T>" (kept across scene loads). Once the cached object has
// been destroyed (as at shutdown) it answers nullptr for good, so late callers
// in teardown do not resurrect it. A T that overrides OnDestroy must call
// Single<T>::OnDestroy. Main thread; the per-type lock only serialises the lookup.
#include <functional>
#include <mutex>
#include <string>
#include <vector>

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
  static T* Create();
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
    pf::LogWarning("[Single] Instance '" + SingleTypeName() +
                   "' already destroyed on application quit. Won't create again - returning null.");
    return nullptr;
  }
  std::lock_guard lock(_lock);
  if (!_instance) {
    std::vector<T*> found = pf::ActiveScene().FindObjectsOfType<T>();
    if (!found.empty()) _instance = found.front();
    if (found.size() > 1) {
      pf::LogError(
          "[Single] Something went really wrong  - there should never be more than 1 singleton! "
          "Reopenning the scene might fix it.");
      return _instance;
    }
    if (!_instance) _instance = Create();
  }
  return _instance;
}

// The object is named before T is attached, so a T that renames its object in
// Awake (the native bridge must be reachable by name) keeps its own name.
template <class T>
T* Single<T>::Create() {
  pf::GameObject* object = pf::ActiveScene().CreateObject("(single) " + SingleTypeName());
  object->SetDontDestroyOnLoad(true);
  T* created = object->AddComponent<T>();
  pf::LogInfo("[Single] An instance of " + SingleTypeName() + " is needed in the scene, so '" +
              object->name() + "' was created with DontDestroyOnLoad.");
  return created;
}
