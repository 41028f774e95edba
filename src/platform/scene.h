#pragma once
// The scene: the roots of the object tree, lookups, template copies and
// deferred destruction. Objects destroyed during a frame disappear at its end.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/game_object.h"

namespace pf {

// Original -> copy, for every object and component of a copied subtree.
struct CloneMap {
  std::unordered_map<const GameObject*, GameObject*> objects;
  std::unordered_map<const Component*, Component*> components;
  GameObject* Map(GameObject* o) const;
  Component* Map(Component* c) const;
};

class Scene {
 public:
  Scene();
  ~Scene();  // destroys every object (OnDisable/OnDestroy run)
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  GameObject* CreateObject(std::string name, GameObject* parent = nullptr);
  // Takes a detached tree in as a root (or under parent); it wakes up when active.
  GameObject* Add(std::unique_ptr<GameObject> object, GameObject* parent = nullptr);
  // Adds several roots, then wakes them in order, so that every one of them
  // can be found from the creation step of any other (a whole scene file).
  void AddRoots(std::vector<std::unique_ptr<GameObject>> objects);

  std::size_t rootCount() const { return roots_.size(); }
  GameObject* root(std::size_t i) const { return roots_[i].get(); }

  // The first active object with this name (depth first over the roots), or
  // with a "/" in it, the object at that path from a root.
  GameObject* Find(std::string_view nameOrPath) const;
  void ForEachObject(const std::function<void(GameObject&)>& fn, bool includeInactive) const;
  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> out;
    ForEachObject(
        [&](GameObject& o) {
          for (auto* t : o.GetComponents<T>()) out.push_back(t);
        },
        includeInactive);
    return out;
  }
  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const {
    auto all = FindObjectsOfType<T>(includeInactive);
    return all.empty() ? nullptr : all.front();
  }

  // Deep copy of original's subtree under parent (nullptr: a root). Every
  // registered reference that points into the copied subtree is remapped to
  // the copy; references to things outside stay.
  GameObject* Instantiate(const GameObject& original, GameObject* parent = nullptr);
  // The same copy, detached (not in any scene, nothing woken up).
  static std::unique_ptr<GameObject> CloneDetached(const GameObject& original,
                                                   CloneMap* map = nullptr);

  void Destroy(GameObject* object);
  void Destroy(Component* component);
  // End of frame: runs the destruction of everything marked.
  void FlushDestroyed();
  // Destroys every root that does not survive scene loads, at once.
  void ClearForLoad();
  // Destroys every object at once, those kept across loads too (OnDisable/OnDestroy run).
  void DestroyAll();

  // Lifecycle plumbing used by GameObject and the frame loop.
  void WakeTree(GameObject& object);
  void SleepTree(GameObject& object);
  void EnableComponent(Component& c);
  void DisableComponent(Component& c);
  // Runs Start for every component that became active and enabled since.
  void RunPendingStarts();
  // Every active-and-enabled, started component in hierarchy order.
  std::vector<Component*> ActiveComponents() const;
  // Those of ActiveComponents whose types define each per-frame step
  // (scene_steps.cpp).
  struct StepComponents {
    std::vector<Component*> fixedUpdate, update, lateUpdate;
  };
  void CollectStepComponents(StepComponents& out);
  // Components with frame steps that started since lists were last
  // collected or added to, put into them at their places in the hierarchy.
  bool hasNewSteppers() const { return !newSteppers_.empty(); }
  void AddNewSteppers(StepComponents& lists);
  // Grows with every change that can alter ActiveComponents (activity,
  // enabling, starting, reparenting, sibling order, adding, destroying).
  static std::uint64_t hierarchyVersion() { return hierarchyVersion_; }
  static void MarkHierarchyChanged() { MarkChanged(StepsChange::Rebuild); }
  // Grows whenever a component is added, marked for destruction or removed,
  // or an object is put under another: what GetComponent and the walks up
  // the parents find can change only then.
  static std::uint64_t lookupVersion() { return lookupVersion_; }
  // Grow only with the changes that touch a started component whose type
  // defines a per-frame step, or a subtree holding one: stepsVersion when
  // CollectStepComponents may now list more or in another order, or a listed
  // component may be freed; stepsPruneVersion when listed ones may only have
  // stopped (hidden, disabled, marked for destruction). The frame loop walks
  // the tree again only for the first, and drops stopped ones for the second.
  static std::uint64_t stepsVersion() { return stepsVersion_; }
  static std::uint64_t stepsPruneVersion() { return stepsPruneVersion_; }

 private:
  friend class GameObject;
  friend class Component;
  enum class StepsChange { None, Prune, Rebuild };
  static void MarkChanged(StepsChange steps) {
    ++hierarchyVersion_;
    if (steps == StepsChange::Rebuild) ++stepsVersion_;
    if (steps == StepsChange::Prune) ++stepsPruneVersion_;
  }
  // Rebuild when `when` holds, else nothing.
  static StepsChange RebuildIf(bool when) {
    return when ? StepsChange::Rebuild : StepsChange::None;
  }
  // Objects and components were added, removed or reordered somewhere, so
  // that hierarchy order has to be taken again.
  static void MarkStructureChanged() { ++structureVersion_; }
  static void MarkLookupsChanged() { ++lookupVersion_; }
  static void CollectSteps(const GameObject& o, StepComponents& out);
  // Depth-first order of a component: its object's number, then its place
  // among the object's components.
  using StepPlace = std::pair<std::uint32_t, std::size_t>;
  static StepPlace PlaceOf(const Component& c);
  static void InsertAtPlace(std::vector<Component*>& list, Component* c, StepPlace place);
  static void NumberTree(GameObject& o, std::uint32_t& next);
  void NumberObjects();
  void StartedStepper(Component& c);
  void DestroyNow(GameObject& object);
  std::vector<std::unique_ptr<GameObject>> roots_;
  std::vector<GameObject*> toDestroy_;
  std::vector<Component*> componentsToDestroy_;
  std::vector<Component*> pendingStart_;
  std::vector<Component*> newSteppers_;
  std::uint64_t numberedVersion_ = 0;  // structureVersion_ when objects were last numbered
  static inline std::uint64_t hierarchyVersion_ = 0;
  static inline std::uint64_t lookupVersion_ = 0;
  static inline std::uint64_t stepsVersion_ = 0;
  static inline std::uint64_t stepsPruneVersion_ = 0;
  static inline std::uint64_t structureVersion_ = 1;
};

// The engine's scene (see engine.h); aborts when no engine exists.
Scene& ActiveScene();

}  // namespace pf
