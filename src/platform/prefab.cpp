/*
 * Turns JSON into detached GameObject trees, and hands finished trees to a scene. BuildObject
 * walks the JSON depth first, calling BuildComponent for each component, while a BuildContext
 * shared by the whole walk tracks the current spot for error messages and collects work that must
 * wait for the full tree. Once the roots are registered with AddRoot, ResolveAll runs that
 * deferred work, so references may point to objects built later. Errors travel as exceptions up to
 * the two FromJson functions, which log them and return nullptr or false.
 */
#include "platform/prefab.h"

#include <nlohmann/json.hpp>
#include <set>

#include "platform/component_registry.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/resources.h"

namespace pf {
namespace {

using nlohmann::json;

// BuildObject refuses a key missing here, so a new object key must be added to this set as well as
// to the code that reads it.
const std::set<std::string, std::less<>> kObjectKeys = {
    "name",       "active",   "layer", "position", "rotation", "scale", "dontDestroyOnLoad",
    "components", "children", "prefab"};

class BuildContext : public FieldContext {
 public:
  BuildContext(std::string file, bool sceneFile) : file_(std::move(file)), sceneFile_(sceneFile) {}

  std::string Where() const override { return file_ + ": " + (where_.empty() ? "(root)" : where_); }
  void SetWhere(std::string where) { where_ = std::move(where); }
  void Defer(std::function<void()> resolve) override { deferred_.push_back(std::move(resolve)); }
  void AddRoot(GameObject* root) { roots_.push_back(root); }

  // In a prefab, paths start below the root, and "" or "." is the root itself. In a scene the
  // first segment picks the root: "GameMain/main/BallBox" selects the root "GameMain", then looks
  // up "main/BallBox" under it. With two roots of the same name, only the first is searched. Needs
  // AddRoot first, since a prefab lookup reads roots_.front().
  GameObject* ResolvePath(const std::string& path) const override {
    if (!sceneFile_ && (path.empty() || path == ".")) return roots_.front();
    std::string_view rest = path;
    GameObject* found = nullptr;
    if (sceneFile_) {
      std::size_t slash = rest.find('/');
      std::string_view first = rest.substr(0, slash);
      for (GameObject* r : roots_)
        if (r->name() == first) {
          found = slash == std::string_view::npos ? r : r->Find(rest.substr(slash + 1));
          break;
        }
    } else {
      found = roots_.front()->Find(rest);
    }
    // During ResolveAll, where_ still names the last spot built, so the message gives the file and
    // the path instead.
    if (!found) throw PrefabError(file_ + ": no object at the path \"" + path + "\"");
    return found;
  }

  // A resolver must not call Defer: growing deferred_ would invalidate this loop.
  void ResolveAll() {
    for (auto& d : deferred_) d();
    deferred_.clear();
  }

 private:
  std::string file_;
  std::string where_;
  bool sceneFile_;
  std::vector<GameObject*> roots_;
  std::vector<std::function<void()>> deferred_;
};

// Touches only what the JSON mentions, so an object that came from a prefab keeps its own values
// for absent keys.
void ApplyTransform(GameObject& o, const json& j, BuildContext& ctx) {
  if (j.contains("name")) {
    if (!j["name"].is_string()) ctx.Fail("\"name\" must be a text");
    o.SetName(j["name"].get<std::string>());
  }
  if (j.contains("active")) {
    if (!j["active"].is_boolean()) ctx.Fail("\"active\" must be true or false");
    o.SetActive(j["active"].get<bool>());
  }
  if (j.contains("layer")) {
    if (!j["layer"].is_number_integer() || j["layer"].get<int>() < 0 || j["layer"].get<int>() > 31)
      ctx.Fail("\"layer\" must be an integer from 0 to 31");
    o.SetLayer(j["layer"].get<int>());
  }
  if (j.contains("position")) o.SetLocalPosition(fields::ParseVec3(j["position"], ctx));
  if (j.contains("rotation")) {
    if (!j["rotation"].is_number()) ctx.Fail("\"rotation\" must be a number of degrees");
    o.SetLocalRotation(fields::ParseFloat(j["rotation"], ctx));
  }
  if (j.contains("scale")) {
    const json& s = j["scale"];
    if (s.is_number()) {
      const float scale = fields::ParseFloat(s, ctx);
      o.SetLocalScale({scale, scale, scale});
    } else {
      Vec3 v = fields::ParseVec3(s, ctx);
      // A two-number scale leaves depth unscaled: [2, 3] becomes (2, 3, 1), while the plain number
      // 2 becomes (2, 2, 2).
      if (s.size() == 2) v.z = 1;
      o.SetLocalScale(v);
    }
  }
  if (j.contains("dontDestroyOnLoad")) {
    if (!j["dontDestroyOnLoad"].is_boolean())
      ctx.Fail("\"dontDestroyOnLoad\" must be true or false");
    o.SetDontDestroyOnLoad(j["dontDestroyOnLoad"].get<bool>());
  }
}

std::unique_ptr<Component> BuildComponent(const json& j, BuildContext& ctx,
                                          const std::string& where) {
  // The previous component left the location on its last field, so it is reset before the first
  // check.
  ctx.SetWhere(where);
  if (!j.is_object() || !j.contains("type") || !j["type"].is_string())
    ctx.Fail("a component needs a \"type\" text");
  std::string typeName = j["type"].get<std::string>();
  const ComponentType* type = ComponentRegistry::Instance().Find(typeName);
  if (!type) ctx.Fail("unknown component type \"" + typeName + "\"");
  auto component = type->create();
  // nlohmann::json keeps object keys sorted, so fields load in alphabetical order, not in the
  // order written in the file.
  for (auto& [key, value] : j.items()) {
    if (key == "type") continue;
    ctx.SetWhere(where + " " + typeName + "." + key);
    if (key == "enabled") {
      if (!value.is_boolean()) ctx.Fail("\"enabled\" must be true or false");
      component->SetEnabled(value.get<bool>());
      continue;
    }
    const FieldBinding* field = type->FindField(key);
    if (!field) ctx.Fail("unknown field \"" + key + "\" of " + typeName);
    field->load(*component, value, ctx);
  }
  return component;
}

std::unique_ptr<GameObject> BuildObject(const json& j, BuildContext& ctx,
                                        const std::string& parentPath) {
  if (!j.is_object()) ctx.Fail("an object must be a JSON object");
  if (j.contains("name") && !j["name"].is_string()) ctx.Fail("\"name\" must be a text");
  // Without a "name", error paths say "GameObject", even when the object comes from a prefab and
  // keeps the name set there.
  std::string name = j.value("name", std::string("GameObject"));
  std::string where = parentPath.empty() ? name : parentPath + "/" + name;
  ctx.SetWhere(where);
  for (auto& [key, value] : j.items())
    if (!kObjectKeys.count(key)) ctx.Fail("unknown key \"" + key + "\"");

  std::unique_ptr<GameObject> object;
  if (j.contains("prefab")) {
    if (!j["prefab"].is_string()) ctx.Fail("\"prefab\" must name a prefab");
    // The nested prefab gets its own context, and its references are resolved within its own tree
    // before this returns. The overrides, components and children below are then applied on top of
    // it.
    object = BuildPrefab(j["prefab"].get<std::string>());
    // The inner build reports failure as nullptr, not by throwing; failing here makes the
    // enclosing file fail too.
    if (!object)
      ctx.Fail("the prefab \"" + j["prefab"].get<std::string>() + "\" could not be built");
  } else {
    object = std::make_unique<GameObject>(name);
  }
  ApplyTransform(*object, j, ctx);
  if (j.contains("components")) {
    if (!j["components"].is_array()) ctx.Fail("\"components\" must be a list");
    for (auto& c : j["components"]) object->AddComponent(BuildComponent(c, ctx, where));
  }
  if (j.contains("children")) {
    // Building components moved the location to their fields; point it back at this object.
    ctx.SetWhere(where);
    if (!j["children"].is_array()) ctx.Fail("\"children\" must be a list");
    for (auto& c : j["children"]) object->AddChild(BuildObject(c, ctx, where));
  }
  return object;
}

std::string FileLabel(std::string_view name) { return std::string(name) + ".json"; }

}  // namespace

std::unique_ptr<GameObject> BuildPrefabFromJson(const json& j, std::string_view fileName) {
  BuildContext ctx{std::string(fileName), false};
  try {
    auto root = BuildObject(j, ctx, "");
    // Must precede ResolveAll, whose path lookups start from this root.
    ctx.AddRoot(root.get());
    ctx.ResolveAll();
    return root;
  } catch (const PrefabError& e) {
    LogError(e.what());
    return nullptr;
  } catch (const nlohmann::json::exception& e) {
    // A JSON value of a kind no check above expected; the file is refused all the same.
    LogError(ctx.Where() + ": " + e.what());
    return nullptr;
  }
}

std::unique_ptr<GameObject> BuildPrefab(std::string_view resourceName) {
  const json* j = LoadJsonResource(resourceName);
  if (!j) return nullptr;
  return BuildPrefabFromJson(*j, FileLabel(resourceName));
}

// The active scene takes ownership of the tree; the returned pointer is only borrowed.
GameObject* InstantiatePrefab(std::string_view resourceName, GameObject* parent) {
  auto tree = BuildPrefab(resourceName);
  if (!tree) return nullptr;
  return ActiveScene().Add(std::move(tree), parent);
}

bool LoadSceneFromJson(const json& j, std::string_view fileName, Scene& scene) {
  BuildContext ctx{std::string(fileName), true};
  try {
    if (!j.is_object() || !j.contains("objects") || !j["objects"].is_array())
      ctx.Fail("a scene file is {\"objects\": [...]}");
    for (auto& [key, value] : j.items())
      if (key != "objects") ctx.Fail("unknown key \"" + key + "\"");
    // Roots stay in this local list until every reference has resolved, so a failure destroys them
    // and leaves the scene untouched.
    std::vector<std::unique_ptr<GameObject>> roots;
    for (auto& o : j["objects"]) {
      roots.push_back(BuildObject(o, ctx, ""));
      // The pointer stays valid as the list grows, because only the unique_ptr moves, not the
      // object.
      ctx.AddRoot(roots.back().get());
    }
    ctx.ResolveAll();
    scene.AddRoots(std::move(roots));
    return true;
  } catch (const PrefabError& e) {
    LogError(e.what());
    return false;
  } catch (const nlohmann::json::exception& e) {
    LogError(ctx.Where() + ": " + e.what());
    return false;
  }
}

bool LoadSceneFile(std::string_view resourceName, Scene& scene) {
  const json* j = LoadJsonResource(resourceName);
  if (!j) return false;
  return LoadSceneFromJson(*j, FileLabel(resourceName), scene);
}

}  // namespace pf
