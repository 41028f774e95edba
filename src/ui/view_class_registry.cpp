/*
 * Keeps one map from screen type to find and attach functions; BindViewClass looks a type up there
 * and applies its binding rule to an object.
 */
#include "ui/view_class_registry.h"

#include <map>

namespace {
std::map<ViewType, ViewClass>& Classes() {
  // Created on first use, since registrars in other source files may run before this file's
  // statics are set up.
  static std::map<ViewType, ViewClass> classes;
  return classes;
}
}  // namespace

void RegisterViewClass(ViewType type, ViewClass viewClass) { Classes()[type] = viewClass; }

void UnregisterViewClass(ViewType type) { Classes().erase(type); }

const ViewClass* ViewClassOf(ViewType type) {
  auto it = Classes().find(type);
  return it == Classes().end() ? nullptr : &it->second;
}

ViewBase* BindViewClass(ViewType type, pf::GameObject& object) {
  const ViewClass* viewClass = ViewClassOf(type);
  if (!viewClass) return nullptr;
  ViewBase* own = viewClass->find(object);
  switch (BindingOf(type)) {
    case ViewBinding::UseOrAttach:
      return own ? own : viewClass->attach(object);
    case ViewBinding::AttachOnly:
      // An instance already on the object counts as nothing to bind.
      return own ? nullptr : viewClass->attach(object);
    case ViewBinding::UseOnly:
      return own;
    case ViewBinding::None:
      break;
  }
  return nullptr;
}
