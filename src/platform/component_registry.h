#pragma once
// Component types by name, with their scene-settable fields, so that scene
// and prefab files (JSON) can create them and template copies can remap
// their references.
//
// A component type opts in with a static Fields function and one line in its
// .cpp file:
//
//   class Spinner : public pf::ComponentOf<Spinner> {
//    public:
//     float speed = 90;
//     pf::GameObject* target = nullptr;
//     template <class F> static void Fields(F& f) {
//       f.Field("speed", &Spinner::speed);
//       f.Field("target", &Spinner::target);   // a path inside the same file
//     }
//   };
//   PF_REGISTER_COMPONENT(Spinner)
//
// A derived type calls its base's Fields first. Field types: bool, integers,
// enums (by number), float, double, std::string, Vec2, Vec3, Color ("#rrggbb",
// "#rrggbbaa" or [r, g, b, a] in 0..1), nlohmann::json (kept as written),
// std::vector of those, GameObject* and pointers to components (by path;
// "" or "." is the file's root object), vectors of such pointers, and
// std::shared_ptr<R> of a resource type R that offers
// `static std::shared_ptr<R> LoadResource(std::string_view name)`.
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/component.h"
#include "platform/game_object.h"
#include "platform/math.h"
#include "platform/scene.h"

namespace pf {

// A scene or prefab file that cannot be built: names the file and the path.
class PrefabError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// What a field loader needs: where it is (for errors) and how references are
// resolved once the whole file is built.
class FieldContext {
 public:
  virtual ~FieldContext() = default;
  virtual std::string Where() const = 0;
  // The object at a path inside the file being loaded; throws PrefabError.
  virtual GameObject* ResolvePath(const std::string& path) const = 0;
  // Runs after every object of the file exists.
  virtual void Defer(std::function<void()> resolve) = 0;
  [[noreturn]] void Fail(const std::string& what) const {
    throw PrefabError(Where() + ": " + what);
  }
};

namespace fields {

// A JSON number as a finite float; anything else (a text, 1e300) fails.
float ParseFloat(const nlohmann::json& j, const FieldContext& ctx);
Color ParseColor(const nlohmann::json& j, const FieldContext& ctx);
Vec2 ParseVec2(const nlohmann::json& j, const FieldContext& ctx);
Vec3 ParseVec3(const nlohmann::json& j, const FieldContext& ctx);

template <class T>
struct IsVector : std::false_type {};
template <class T>
struct IsVector<std::vector<T>> : std::true_type {};
template <class T>
struct IsSharedPtr : std::false_type {};
template <class T>
struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {};

template <class M>
void Load(M& out, const nlohmann::json& j, FieldContext& ctx);

template <class P>
void LoadPointer(P*& out, const nlohmann::json& j, FieldContext& ctx) {
  if (j.is_null()) {
    out = nullptr;
    return;
  }
  if (!j.is_string()) ctx.Fail("a reference must be a path text");
  std::string path = j.get<std::string>();
  P** target = &out;
  FieldContext* c = &ctx;
  std::string where = ctx.Where();
  ctx.Defer([target, path, c, where] {
    GameObject* o = c->ResolvePath(path);
    if constexpr (std::is_same_v<P, GameObject>) {
      *target = o;
    } else {
      *target = o->GetComponent<P>();
      if (!*target) throw PrefabError(where + ": \"" + path + "\" carries no such component");
    }
  });
}

template <class M>
void Load(M& out, const nlohmann::json& j, FieldContext& ctx) {
  try {
    if constexpr (std::is_same_v<M, nlohmann::json>) {
      out = j;
    } else if constexpr (std::is_same_v<M, bool>) {
      if (!j.is_boolean()) ctx.Fail("expected true or false");
      out = j.get<bool>();
    } else if constexpr (std::is_enum_v<M>) {
      if (!j.is_number_integer()) ctx.Fail("expected an integer");
      out = static_cast<M>(j.get<std::underlying_type_t<M>>());
    } else if constexpr (std::is_integral_v<M>) {
      if (!j.is_number_integer()) ctx.Fail("expected an integer");
      out = j.get<M>();
    } else if constexpr (std::is_same_v<M, float>) {
      out = ParseFloat(j, ctx);
    } else if constexpr (std::is_floating_point_v<M>) {
      if (!j.is_number() || !std::isfinite(j.get<M>())) ctx.Fail("expected a finite number");
      out = j.get<M>();
    } else if constexpr (std::is_same_v<M, std::string>) {
      if (!j.is_string()) ctx.Fail("expected a text");
      out = j.get<std::string>();
    } else if constexpr (std::is_same_v<M, Vec2>) {
      out = ParseVec2(j, ctx);
    } else if constexpr (std::is_same_v<M, Vec3>) {
      out = ParseVec3(j, ctx);
    } else if constexpr (std::is_same_v<M, Color>) {
      out = ParseColor(j, ctx);
    } else if constexpr (std::is_pointer_v<M>) {
      LoadPointer(out, j, ctx);
    } else if constexpr (IsSharedPtr<M>::value) {
      if (j.is_null()) {
        out = nullptr;
        return;
      }
      if (!j.is_string()) ctx.Fail("a resource must be named by a text");
      out = M::element_type::LoadResource(j.get<std::string>());
      if (!out) ctx.Fail("no resource \"" + j.get<std::string>() + "\"");
    } else if constexpr (IsVector<M>::value) {
      if (!j.is_array()) ctx.Fail("expected a list");
      out.clear();
      out.resize(j.size());
      for (std::size_t i = 0; i < j.size(); ++i) Load(out[i], j[i], ctx);
    } else {
      static_assert(sizeof(M) == 0, "this field type cannot be set from a scene file");
    }
  } catch (const nlohmann::json::exception& e) {
    ctx.Fail(e.what());
  }
}

template <class M>
void Remap(M& value, const CloneMap& map) {
  if constexpr (std::is_same_v<M, GameObject*>) {
    value = map.Map(value);
  } else if constexpr (std::is_pointer_v<M> &&
                       std::is_base_of_v<Component, std::remove_pointer_t<M>>) {
    value = static_cast<M>(map.Map(static_cast<Component*>(value)));
  } else if constexpr (IsVector<M>::value) {
    for (auto& v : value) Remap(v, map);
  }
}

template <class M>
struct IsReference : std::is_pointer<M> {};
template <class E>
struct IsReference<std::vector<E>> : std::is_pointer<E> {};
template <class M>
constexpr bool kIsReference = IsReference<M>::value;

}  // namespace fields

struct FieldBinding {
  std::string name;
  std::function<void(Component&, const nlohmann::json&, FieldContext&)> load;
  std::function<void(Component&, const CloneMap&)> remap;  // empty unless a reference
};

struct ComponentType {
  std::string name;
  std::function<std::unique_ptr<Component>()> create;
  std::vector<FieldBinding> fields;
  const FieldBinding* FindField(std::string_view field) const;
};

// Collects the fields of component type T.
template <class T>
class FieldList {
 public:
  explicit FieldList(std::vector<FieldBinding>& out) : out_(out) {}

  template <class M, class C>
  FieldList& Field(const char* name, M C::*member) {
    static_assert(std::is_base_of_v<C, T>);
    M T::*m = member;
    FieldBinding b;
    b.name = name;
    b.load = [m](Component& c, const nlohmann::json& j, FieldContext& ctx) {
      fields::Load(static_cast<T&>(c).*m, j, ctx);
    };
    if constexpr (fields::kIsReference<M>)
      b.remap = [m](Component& c, const CloneMap& map) {
        fields::Remap(static_cast<T&>(c).*m, map);
      };
    out_.push_back(std::move(b));
    return *this;
  }

 private:
  std::vector<FieldBinding>& out_;
};

class ComponentRegistry {
 public:
  static ComponentRegistry& Instance();

  template <class T>
  void Register(const char* name) {
    ComponentTypeName<T>::value = name;
    ComponentType type;
    type.name = name;
    type.create = [] { return std::make_unique<T>(); };
    if constexpr (requires(FieldList<T> & f) { T::Fields(f); }) {
      FieldList<T> list(type.fields);
      T::Fields(list);
    }
    Add(std::move(type));
  }

  const ComponentType* Find(std::string_view name) const;
  // Points every registered reference of c that names an original into the copy.
  void RemapReferences(Component& c, const CloneMap& map) const;
  std::vector<std::string> TypeNames() const;

 private:
  void Add(ComponentType type);
  std::map<std::string, ComponentType, std::less<>> types_;
};

template <class T>
struct ComponentRegistrar {
  explicit ComponentRegistrar(const char* name) { ComponentRegistry::Instance().Register<T>(name); }
};

}  // namespace pf

#define PF_REGISTER_COMPONENT(Type) \
  static const ::pf::ComponentRegistrar<Type> pf_registrar_##Type{#Type};
