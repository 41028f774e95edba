/*
 * Owns the object tree through its roots and drives the component hooks. A tree comes in through
 * Add or AddRoots; WakeTree then calls Awake and OnEnable and queues components for
 * RunPendingStarts, which calls Start. Destroy only marks and queues, and FlushDestroyed later
 * runs the closing hooks and frees the memory. The queues hold raw pointers, so whatever is freed
 * must be erased from them first. Changes raise static version counters, by which callers can tell
 * that a list they keep is stale.
 */
#include "platform/scene.h"

#include <algorithm>
#include <unordered_set>

#include "platform/component_registry.h"
#include "platform/engine.h"
#include "platform/log.h"

namespace pf {
namespace {

void CollectSubtree(GameObject& o, std::unordered_set<const void*>& out) {
  out.insert(&o);
  for (auto& c : o.components()) out.insert(c.get());
  for (std::size_t i = 0; i < o.childCount(); ++i) CollectSubtree(*o.child(i), out);
}

template <class P>
void EraseIn(std::vector<P*>& v, const std::unordered_set<const void*>& gone) {
  v.erase(std::remove_if(v.begin(), v.end(), [&](P* p) { return gone.count(p) > 0; }), v.end());
}

bool HasMarkedAncestor(const GameObject& o) {
  for (const GameObject* p = o.parent(); p; p = p->parent())
    if (p->destroyed()) return true;
  return false;
}

}  // namespace

// Anything not copied, null included, maps to itself, which is what leaves references to outside
// objects unchanged.
GameObject* CloneMap::Map(GameObject* o) const {
  auto it = objects.find(o);
  return it == objects.end() ? o : it->second;
}

Component* CloneMap::Map(Component* c) const {
  auto it = components.find(c);
  return it == components.end() ? c : it->second;
}

Scene::Scene() = default;

Scene::~Scene() { DestroyAll(); }

// Takes the last root afresh each time, because hooks run by DestroyNow may add or remove roots.
void Scene::DestroyAll() {
  while (!roots_.empty()) DestroyNow(*roots_.back());
}

GameObject* Scene::CreateObject(std::string name, GameObject* parent) {
  return Add(std::make_unique<GameObject>(std::move(name)), parent);
}

GameObject* Scene::Add(std::unique_ptr<GameObject> object, GameObject* parent) {
  if (parent) return parent->AddChild(std::move(object));
  GameObject* raw = object.get();
  raw->scene_ = this;
  roots_.push_back(std::move(object));
  MarkStructureChanged();
  MarkLookupsChanged();
  MarkChanged(RebuildIf(raw->steppers_ > 0));
  if (raw->activeInHierarchy()) WakeTree(*raw);
  return raw;
}

void Scene::AddRoots(std::vector<std::unique_ptr<GameObject>> objects) {
  // Raw pointers kept apart from roots_, which hooks can change while the second loop wakes the
  // objects.
  std::vector<GameObject*> added;
  for (auto& o : objects) {
    o->scene_ = this;
    added.push_back(o.get());
    roots_.push_back(std::move(o));
  }
  MarkStructureChanged();
  MarkHierarchyChanged();
  for (GameObject* o : added)
    if (!o->destroyed() && o->activeInHierarchy()) WakeTree(*o);
}

namespace {
GameObject* FindByName(GameObject& o, std::string_view name) {
  // An inactive object hides its whole subtree from the search.
  if (!o.activeInHierarchy()) return nullptr;
  if (o.name() == name) return &o;
  for (std::size_t i = 0; i < o.childCount(); ++i)
    if (GameObject* f = FindByName(*o.child(i), name)) return f;
  return nullptr;
}
}  // namespace

GameObject* Scene::Find(std::string_view nameOrPath) const {
  std::size_t slash = nameOrPath.find('/');
  if (slash == std::string_view::npos) {
    for (auto& r : roots_)
      if (GameObject* f = FindByName(*r, nameOrPath)) return f;
    return nullptr;
  }
  // "UI/Panel/Ok" looks for a root "UI" and asks it for "Panel/Ok"; if that fails, the next root
  // of the same name is tried.
  std::string_view first = nameOrPath.substr(0, slash);
  for (auto& r : roots_)
    if (r->name() == first && r->activeInHierarchy())
      if (GameObject* f = r->Find(nameOrPath.substr(slash + 1)); f && f->activeInHierarchy())
        return f;
  return nullptr;
}

namespace {
void Walk(GameObject& o, const std::function<void(GameObject&)>& fn, bool includeInactive) {
  if (o.destroyed() || (!includeInactive && !o.activeInHierarchy())) return;
  fn(o);
  for (std::size_t i = 0; i < o.childCount(); ++i) Walk(*o.child(i), fn, includeInactive);
}
}  // namespace

void Scene::ForEachObject(const std::function<void(GameObject&)>& fn, bool includeInactive) const {
  // Indexes and re-reads the size, so roots that fn appends are visited too.
  for (std::size_t i = 0; i < roots_.size(); ++i) Walk(*roots_[i], fn, includeInactive);
}

namespace {
std::unique_ptr<GameObject> CloneTree(const GameObject& src, CloneMap& map) {
  auto copy = std::make_unique<GameObject>(src.name());
  map.objects[&src] = copy.get();
  copy->SetLayer(src.layer());
  copy->SetActive(src.activeSelf());
  copy->SetDontDestroyOnLoad(false);
  copy->SetLocalPosition(src.localPosition());
  copy->SetLocalRotation(src.localRotation());
  copy->SetLocalScale(src.localScale());
  for (auto& c : src.components()) {
    // Components and children marked for destruction stay out of both copy and map, so references
    // to them keep pointing at the originals.
    if (c->destroyed()) continue;
    Component* cc = copy->AddComponent(c->Clone());
    map.components[c.get()] = cc;
  }
  for (std::size_t i = 0; i < src.childCount(); ++i) {
    const GameObject& ch = *src.child(i);
    if (!ch.destroyed()) copy->AddChild(CloneTree(ch, map));
  }
  return copy;
}
}  // namespace

std::unique_ptr<GameObject> Scene::CloneDetached(const GameObject& original, CloneMap* mapOut) {
  CloneMap map;
  auto copy = CloneTree(original, map);
  // Only after the whole tree is copied, as a reference may point to an object copied later.
  for (auto& [from, to] : map.components) ComponentRegistry::Instance().RemapReferences(*to, map);
  if (mapOut) *mapOut = std::move(map);
  return copy;
}

GameObject* Scene::Instantiate(const GameObject& original, GameObject* parent) {
  // References are remapped before Add wakes the copy, so its Awake already sees its own parts.
  return Add(CloneDetached(original), parent);
}

void Scene::Destroy(GameObject* object) {
  if (!object || object->destroyed_) return;
  object->destroyed_ = true;
  toDestroy_.push_back(object);
  // Prune is enough: nothing is freed yet, so listed components only need dropping.
  MarkChanged(object->steppers_ > 0 ? StepsChange::Prune : StepsChange::None);
}

void Scene::Destroy(Component* component) {
  if (!component || component->destroyed_) return;
  component->destroyed_ = true;
  MarkLookupsChanged();
  componentsToDestroy_.push_back(component);
  // Only a started component with frame steps can be in the step lists.
  const bool listed = component->frameSteps_ != 0 && component->started_;
  MarkChanged(listed ? StepsChange::Prune : StepsChange::None);
}

void Scene::FlushDestroyed() {
  // Hooks may destroy more, so rounds repeat; after 64 the rest stays queued for the next call.
  for (int guard = 0; guard < 64 && (!toDestroy_.empty() || !componentsToDestroy_.empty());
       ++guard) {
    auto comps = std::move(componentsToDestroy_);
    componentsToDestroy_.clear();
    for (Component* c : comps) {
      if (c->enabledCalled_) {
        // Cleared before the hook, so OnDisable cannot run twice for one OnEnable.
        c->enabledCalled_ = false;
        c->OnDisable();
      }
      c->StopAllRoutines();
      if (c->awake_) c->OnDestroy();
      auto& list = c->object_->components_;
      std::unordered_set<const void*> gone{c};
      // These lists hold raw pointers and must forget c before it is freed below.
      EraseIn(pendingStart_, gone);
      EraseIn(newSteppers_, gone);
      const bool stepper = c->frameSteps_ != 0 && c->started_;
      if (stepper) c->object_->AdjustSteppers(-1);
      list.erase(std::remove_if(list.begin(), list.end(), [&](auto& p) { return p.get() == c; }),
                 list.end());
      MarkStructureChanged();
      MarkLookupsChanged();
      MarkChanged(RebuildIf(stepper));
    }
    auto objects = std::move(toDestroy_);
    toDestroy_.clear();
    // An object under a marked ancestor is freed with it; keeping its entry would leave a dangling
    // pointer.
    objects.erase(std::remove_if(objects.begin(), objects.end(),
                                 [](GameObject* o) { return HasMarkedAncestor(*o); }),
                  objects.end());
    for (std::size_t i = 0; i < objects.size(); ++i) {
      std::unordered_set<const void*> gone;
      CollectSubtree(*objects[i], gone);
      // Later entries inside this subtree go with it.
      for (std::size_t j = i + 1; j < objects.size();)
        if (gone.count(objects[j]))
          objects.erase(objects.begin() + j);
        else
          ++j;
      DestroyNow(*objects[i]);
    }
  }
}

void Scene::DestroyNow(GameObject& object) {
  object.destroyed_ = true;
  // Disable first, as deactivation would, then the destruction steps.
  std::function<void(GameObject&)> disable = [&](GameObject& o) {
    for (auto& c : o.components_) {
      c->StopAllRoutines();
      if (c->enabledCalled_) {
        c->enabledCalled_ = false;
        c->OnDisable();
      }
    }
    for (std::size_t i = 0; i < o.childCount(); ++i) disable(*o.child(i));
  };
  std::function<void(GameObject&)> destroy = [&](GameObject& o) {
    for (auto& c : o.components_) {
      c->destroyed_ = true;
      if (c->awake_) {
        c->awake_ = false;
        c->OnDestroy();
      }
    }
    for (std::size_t i = 0; i < o.childCount(); ++i) destroy(*o.child(i));
  };
  // Two passes over the subtree, so that its OnDisable calls come before the first OnDestroy.
  disable(object);
  destroy(object);
  // Collected after the hooks, which may have queued more of this subtree.
  std::unordered_set<const void*> gone;
  CollectSubtree(object, gone);
  EraseIn(pendingStart_, gone);
  EraseIn(newSteppers_, gone);
  EraseIn(toDestroy_, gone);
  EraseIn(componentsToDestroy_, gone);
  const bool hadSteppers = object.steppers_ > 0;
  std::unique_ptr<GameObject> owned = object.Detach();
  owned.reset();
  MarkChanged(RebuildIf(hadSteppers));
}

void Scene::ClearForLoad() {
  for (std::size_t i = roots_.size(); i-- > 0;) {
    // Hooks may have removed further roots, so i is checked again before use.
    if (i < roots_.size() && !roots_[i]->dontDestroyOnLoad()) DestroyNow(*roots_[i]);
  }
}

void Scene::WakeTree(GameObject& object) {
  if (!object.activeInHierarchy()) return;
  // Indexed because hooks may add components, which would invalidate iterators.
  for (std::size_t i = 0; i < object.components_.size(); ++i) {
    Component* c = object.components_[i].get();
    if (c->destroyed_) continue;
    if (!c->awake_) {
      c->awake_ = true;
      c->Awake();
      // A hook may deactivate the object; the components left over wait for the next WakeTree.
      if (!object.activeInHierarchy()) return;
    }
    if (c->enabled_) EnableComponent(*c);
    if (!object.activeInHierarchy()) return;
  }
  for (std::size_t i = 0; i < object.childCount(); ++i) WakeTree(*object.child(i));
}

void Scene::SleepTree(GameObject& object) {
  for (std::size_t i = 0; i < object.components_.size(); ++i) {
    Component* c = object.components_[i].get();
    c->StopAllRoutines();
    DisableComponent(*c);
  }
  for (std::size_t i = 0; i < object.childCount(); ++i) {
    GameObject& ch = *object.child(i);
    // A child that is inactive itself is already asleep or was never woken.
    if (ch.activeSelf()) SleepTree(ch);
  }
}

void Scene::EnableComponent(Component& c) {
  if (c.enabledCalled_) return;
  c.enabledCalled_ = true;
  c.OnEnable();
  // Disabling and re-enabling before Start queues c twice; RunPendingStarts skips the second entry
  // by started_.
  if (!c.started_) pendingStart_.push_back(&c);
}

void Scene::DisableComponent(Component& c) {
  if (!c.enabledCalled_) return;
  c.enabledCalled_ = false;
  c.OnDisable();
}

void Scene::RunPendingStarts() {
  // Start can enable more components, which land in the emptied list and get their turn in the
  // next round, with at most 16 rounds per call.
  for (int guard = 0; guard < 16 && !pendingStart_.empty(); ++guard) {
    auto batch = std::move(pendingStart_);
    pendingStart_.clear();
    for (Component* c : batch) {
      // One that is disabled now is dropped here and queued again by its next EnableComponent.
      if (c->started_ || c->destroyed_ || !c->isActiveAndEnabled()) continue;
      c->started_ = true;
      if (c->frameSteps_ != 0) StartedStepper(*c);
      // ActiveComponents now includes c, so the hierarchy version moves even for a component
      // without frame steps.
      MarkChanged(StepsChange::None);
      c->Start();
    }
  }
}

namespace {
void CollectActive(const GameObject& o, std::vector<Component*>& out) {
  // activeSelf is enough, because the walk starts at the roots and does not go below an inactive
  // object.
  if (!o.activeSelf() || o.destroyed()) return;
  for (auto& c : o.components())
    if (c->enabled() && !c->destroyed()) out.push_back(c.get());
  for (std::size_t i = 0; i < o.childCount(); ++i) CollectActive(*o.child(i), out);
}
}  // namespace

std::vector<Component*> Scene::ActiveComponents() const {
  std::vector<Component*> out;
  for (auto& r : roots_) CollectActive(*r, out);
  // Drops those still waiting for RunPendingStarts.
  out.erase(std::remove_if(out.begin(), out.end(), [](Component* c) { return !c->started_; }),
            out.end());
  return out;
}

Scene& ActiveScene() { return Engine::Current().scene(); }

}  // namespace pf
