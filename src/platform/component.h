#pragma once
// The base of everything attached to a scene object. A component is owned by
// its object; the engine calls its lifecycle steps in this order:
//   Awake       once, when the object is first active in the hierarchy (a
//               template or screen built hidden runs it when first shown);
//   OnEnable    each time it becomes active and enabled;
//   Start       once, at the beginning of the frame before its first Update;
//   FixedUpdate / Update / LateUpdate while active and enabled;
//   OnDisable   each time it stops being active and enabled;
//   OnDestroy   once, when the object or component is destroyed (only if it
//               was awake).
// Deactivating or destroying the object stops every routine the component
// started. Components are copied (templates) through their copy constructor.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/routine.h"

namespace pf {

class GameObject;
class Collider2D;
struct Collision2D;

class Component {
 public:
  Component() = default;
  // A copy shares nothing with its source but the scene-settable state.
  Component(const Component& other) : enabled_(other.enabled_) {}
  Component& operator=(const Component&) = delete;
  virtual ~Component();

  // The registered type name (as written in scene files).
  virtual const char* TypeName() const = 0;
  virtual std::unique_ptr<Component> Clone() const = 0;

  GameObject& gameObject() const { return *object_; }
  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Enabled and the object active in the hierarchy: the per-frame steps run.
  bool isActiveAndEnabled() const;
  bool destroyed() const { return destroyed_; }

  // Routines run once up to their first wait, then resume between frames.
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(RoutineHandle handle);
  void StopAllRoutines();

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

  // Contact reports, delivered after the physics step to the components of
  // both objects. The world may be changed from inside them.
  virtual void OnCollisionEnter2D(const Collision2D&) {}
  virtual void OnCollisionExit2D(const Collision2D&) {}
  virtual void OnTriggerEnter2D(Collider2D&) {}
  virtual void OnTriggerExit2D(Collider2D&) {}

 private:
  friend class GameObject;
  friend class Scene;
  GameObject* object_ = nullptr;
  bool enabled_ = true;
  bool awake_ = false;
  bool started_ = false;
  bool enabledCalled_ = false;  // OnEnable ran without a matching OnDisable yet
  bool destroyed_ = false;
};

// The name a component type was registered under (set by PF_REGISTER_COMPONENT).
template <class T>
struct ComponentTypeName {
  static inline const char* value = "(unregistered)";
};

// Supplies TypeName and Clone for a concrete component type T deriving from Base.
template <class T, class Base = Component>
class ComponentOf : public Base {
 public:
  using Base::Base;
  const char* TypeName() const override { return ComponentTypeName<T>::value; }
  std::unique_ptr<Component> Clone() const override {
    return std::make_unique<T>(static_cast<const T&>(*this));
  }
};

}  // namespace pf
