#pragma once
// A scene object: a name, a place in the parent/child tree, a 2-D transform
// (position, rotation about z in degrees, scale), an active flag, a layer and
// components. The parent owns its children; the scene owns the roots.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/component.h"
#include "platform/math.h"

namespace pf {

class Scene;

class GameObject {
 public:
  explicit GameObject(std::string name = "GameObject");
  ~GameObject();
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  int layer() const { return layer_; }
  void SetLayer(int layer);  // 0..31

  // --- hierarchy ---
  GameObject* parent() const { return parent_; }
  std::size_t childCount() const { return children_.size(); }
  GameObject* child(std::size_t i) const { return children_[i].get(); }
  // Appends a detached object as the last child; the tree wakes up when it is
  // now active in the hierarchy of the scene.
  GameObject* AddChild(std::unique_ptr<GameObject> child);
  // Moves this object under another parent (nullptr: a root of the scene).
  void SetParent(GameObject* parent, bool worldPositionStays = true);
  int siblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling();
  void SetAsFirstSibling();
  // A descendant by "/"-separated names, inactive ones included.
  GameObject* Find(std::string_view path) const;
  bool IsDescendantOf(const GameObject& ancestor) const;
  // The path of names from the root down to this object, "/"-separated.
  std::string Path() const;

  // --- activity ---
  bool activeSelf() const { return active_; }
  // Active itself, every ancestor active, in a scene and not destroyed.
  bool activeInHierarchy() const;
  void SetActive(bool active);
  bool destroyed() const { return destroyed_; }
  bool dontDestroyOnLoad() const { return dontDestroyOnLoad_; }
  void SetDontDestroyOnLoad(bool keep) { dontDestroyOnLoad_ = keep; }
  Scene* scene() const;

  // --- transform ---
  Vec3 localPosition() const { return localPosition_; }
  void SetLocalPosition(Vec3 p) {
    if (!(p == localPosition_)) Touch();
    localPosition_ = p;
  }
  float localRotation() const { return localRotation_; }
  void SetLocalRotation(float degrees) {
    if (degrees != localRotation_) Touch();
    localRotation_ = degrees;
  }
  Vec3 localScale() const { return localScale_; }
  void SetLocalScale(Vec3 s) {
    if (!(s == localScale_)) Touch();
    localScale_ = s;
  }
  Vec3 position() const;
  void SetPosition(Vec3 world);
  float rotation() const;
  void SetRotation(float worldDegrees);
  Vec3 lossyScale() const;
  Vec2 up() const;
  Vec2 right() const;
  Vec3 TransformPoint(Vec3 local) const;
  Vec3 InverseTransformPoint(Vec3 world) const;
  // Grows whenever any object's transform, parent or layer changes, so that
  // a facility that mirrors objects can tell when none of them moved.
  static std::uint64_t transformVersion() { return transformVersion_; }
  // transformVersion() as of the last change of this object's own
  // transform, parent or layer.
  std::uint64_t transformStamp() const { return transformStamp_; }
  // Some object from this one up to its root changed after `version`.
  bool PlaceChangedSince(std::uint64_t version) const;
  // Grows whenever any object is moved under another parent.
  static std::uint64_t parentVersion() { return parentVersion_; }

  // --- components ---
  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    return static_cast<T*>(AddComponent(std::make_unique<T>(std::forward<Args>(args)...)));
  }
  Component* AddComponent(std::unique_ptr<Component> component);
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  // The contact reports any component ever added here answers (the bits of
  // Component::contactReports): objects that answer none are passed by.
  std::uint8_t contactReports() const { return contactReports_; }

  template <class T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (auto* t = component_detail::CastTo<T>(c.get()); t && !c->destroyed()) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (auto* t = component_detail::CastTo<T>(c.get()); t && !c->destroyed()) out.push_back(t);
    return out;
  }
  // Depth first, this object first; inactive objects only when asked.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (auto& ch : children_)
      if (T* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren(out, includeInactive);
    return out;
  }
  template <class T>
  T* GetComponentInParent() const {
    for (const GameObject* o = this; o; o = o->parent_)
      if (T* t = o->GetComponent<T>()) return t;
    return nullptr;
  }

 private:
  friend class Scene;
  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return;
    for (auto* t : GetComponents<T>()) out.push_back(t);
    for (auto& ch : children_) ch->CollectInChildren(out, includeInactive);
  }
  std::unique_ptr<GameObject> Detach();
  bool ParentChainActive() const;
  // Adds delta to the stepper count of this object and of every ancestor.
  void AdjustSteppers(std::int64_t delta);
  void Touch() { transformStamp_ = ++transformVersion_; }

  // What the per-frame walks read of every object comes first, together.
  bool active_ = true;
  bool destroyed_ = false;
  bool dontDestroyOnLoad_ = false;
  int layer_ = 0;
  std::uint8_t contactReports_ = 0;
  // Started components in this subtree whose types define a per-frame step,
  // so that the frame loop can skip the subtrees that have none.
  std::int64_t steppers_ = 0;
  std::uint64_t transformStamp_ = 0;
  std::uint32_t order_ = 0;  // place in the scene's depth-first order, as last numbered
  GameObject* parent_ = nullptr;
  Scene* scene_ = nullptr;  // set on roots only; children ask their root
  std::vector<std::unique_ptr<GameObject>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  Vec3 localPosition_;
  float localRotation_ = 0;
  Vec3 localScale_{1, 1, 1};
  std::string name_;
  static inline std::uint64_t transformVersion_ = 0;
  static inline std::uint64_t parentVersion_ = 0;
};

}  // namespace pf
