#pragma once
// Which screen class belongs to which screen type. Each screen registers
// itself beside its definition, so the view manager knows no screen class:
//
//   PF_REGISTER_COMPONENT(ViewStart)
//   BV_REGISTER_VIEW(ViewType::v_Start, ViewStart)
#include "platform/game_object.h"
#include "ui/view_type.h"

class ViewBase;

struct ViewClass {
  // The screen class's instance on the object, or nullptr.
  ViewBase* (*find)(pf::GameObject& object) = nullptr;
  // Attaches a new instance of the class to the object.
  ViewBase* (*attach)(pf::GameObject& object) = nullptr;
};

void RegisterViewClass(ViewType type, ViewClass viewClass);
// Test only: forgets the class of a type.
void UnregisterViewClass(ViewType type);
// nullptr when no class is registered for the type.
const ViewClass* ViewClassOf(ViewType type);

// Binds the type's class to a new screen object by the type's binding rule;
// nullptr when the rule registers nothing.
ViewBase* BindViewClass(ViewType type, pf::GameObject& object);

template <class T>
struct ViewClassRegistrar {
  explicit ViewClassRegistrar(ViewType type) {
    RegisterViewClass(type, {[](pf::GameObject& o) -> ViewBase* { return o.GetComponent<T>(); },
                             [](pf::GameObject& o) -> ViewBase* { return o.AddComponent<T>(); }});
  }
};

#define BV_REGISTER_VIEW(viewType, Type) \
  static const ViewClassRegistrar<Type> bv_view_registrar_##Type{viewType};
