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
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>

#include "platform/routine.h"

namespace pf {

class GameObject;
class Collider2D;
struct Collision2D;

// The per-frame steps, as bits: the frame loop calls a component only for
// the steps its type defines.
inline constexpr std::uint8_t kFixedUpdateStep = 1;
inline constexpr std::uint8_t kUpdateStep = 2;
inline constexpr std::uint8_t kLateUpdateStep = 4;
inline constexpr std::uint8_t kAllFrameSteps = 7;

// The contact reports, as bits: the physics system calls a component only
// for the reports its type defines.
inline constexpr std::uint8_t kCollisionEnterReport = 1;
inline constexpr std::uint8_t kCollisionExitReport = 2;
inline constexpr std::uint8_t kTriggerEnterReport = 4;
inline constexpr std::uint8_t kTriggerExitReport = 8;
inline constexpr std::uint8_t kAllContactReports = 15;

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
  // Start has run.
  bool started() const { return started_; }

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

  // The bits of the steps this component's type defines; a type
  // that cannot tell says all of them.
  virtual std::uint8_t DefinedFrameSteps() const { return kAllFrameSteps; }
  // DefinedFrameSteps, as taken when the component was added to its object.
  std::uint8_t frameSteps() const { return frameSteps_; }
  // The contact reports this component's type defines, likewise.
  virtual std::uint8_t DefinedContactReports() const { return kAllContactReports; }
  std::uint8_t contactReports() const { return contactReports_; }

 private:
  friend class GameObject;
  friend class Scene;
  GameObject* object_ = nullptr;
  bool enabled_ = true;
  bool awake_ = false;
  bool started_ = false;
  bool enabledCalled_ = false;  // OnEnable ran without a matching OnDisable yet
  bool destroyed_ = false;
  std::uint8_t frameSteps_ = kAllFrameSteps;
  std::uint8_t contactReports_ = kAllContactReports;
};

namespace component_detail {
// Defines<Name><T>(): T defines Component's Name, that is, &T::Name no
// longer names Component's own function of that signature; a type that
// hides it (private, overloaded) is taken to define it.
#define PF_DEFINES_HANDLER(Name, Signature)                                                     \
  template <class T>                                                                            \
  constexpr bool Defines##Name() {                                                              \
    if constexpr (requires { &T::Name; })                                                       \
      return !std::is_same_v<decltype(&T::Name), std::type_identity_t<Signature> Component::*>; \
    else                                                                                        \
      return true;                                                                              \
  }
PF_DEFINES_HANDLER(FixedUpdate, void())
PF_DEFINES_HANDLER(Update, void())
PF_DEFINES_HANDLER(LateUpdate, void())
PF_DEFINES_HANDLER(OnCollisionEnter2D, void(const Collision2D&))
PF_DEFINES_HANDLER(OnCollisionExit2D, void(const Collision2D&))
PF_DEFINES_HANDLER(OnTriggerEnter2D, void(Collider2D&))
PF_DEFINES_HANDLER(OnTriggerExit2D, void(Collider2D&))
#undef PF_DEFINES_HANDLER

// dynamic_cast<T*>(c), remembered per dynamic type: lookups by type run
// many times a frame, and the cast itself searches the class tree each time.
// Component is a single base of every component, so a type's T part always
// lies at the same distance from its Component part.
template <class T>
T* CastTo(Component* c) {
  constexpr std::ptrdiff_t kNotA = PTRDIFF_MIN;
  struct Known {
    const std::type_info* type = nullptr;
    std::ptrdiff_t offset = 0;
  };
  // One place per type, chosen by the address of its type_info.
  static thread_local std::array<Known, 64> known{};
  const std::type_info* type = &typeid(*c);
  Known& k = known[(reinterpret_cast<std::uintptr_t>(type) >> 4) % known.size()];
  if (k.type != type) {
    T* t = dynamic_cast<T*>(c);
    k = {type, t ? reinterpret_cast<char*>(t) - reinterpret_cast<char*>(c) : kNotA};
  }
  return k.offset == kNotA ? nullptr : reinterpret_cast<T*>(reinterpret_cast<char*>(c) + k.offset);
}

template <class T>
constexpr std::uint8_t FrameStepsOf() {
  std::uint8_t steps = 0;
  if (DefinesFixedUpdate<T>()) steps |= kFixedUpdateStep;
  if (DefinesUpdate<T>()) steps |= kUpdateStep;
  if (DefinesLateUpdate<T>()) steps |= kLateUpdateStep;
  return steps;
}

template <class T>
constexpr std::uint8_t ContactReportsOf() {
  std::uint8_t reports = 0;
  if (DefinesOnCollisionEnter2D<T>()) reports |= kCollisionEnterReport;
  if (DefinesOnCollisionExit2D<T>()) reports |= kCollisionExitReport;
  if (DefinesOnTriggerEnter2D<T>()) reports |= kTriggerEnterReport;
  if (DefinesOnTriggerExit2D<T>()) reports |= kTriggerExitReport;
  return reports;
}
}  // namespace component_detail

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
  // Only T's own steps are known here: a type derived from T without its own
  // ComponentOf may define more.
  std::uint8_t DefinedFrameSteps() const override {
    return typeid(*this) == typeid(T) ? component_detail::FrameStepsOf<T>() : kAllFrameSteps;
  }
  std::uint8_t DefinedContactReports() const override {
    return typeid(*this) == typeid(T) ? component_detail::ContactReportsOf<T>()
                                      : kAllContactReports;
  }
};

}  // namespace pf
