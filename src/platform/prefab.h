#pragma once
// Scene and prefab files: JSON under the asset root.
//
// A prefab file is one object:
//   {"name": "v_Start", "active": true, "layer": 5,
//    "position": [x, y, z], "rotation": degrees, "scale": [x, y, z] or s,
//    "dontDestroyOnLoad": false,
//    "components": [{"type": "Image", "color": "#ffffff", ...}, ...],
//    "children": [ ...objects... ]}
// An object may instead say {"prefab": "Cells/cube", ...} to build that prefab
// there; "name", "active", "layer" and the transform keys then override it.
// A scene file is {"objects": [ ...root objects... ]}; references in a scene
// start with a root's name ("GameMain/main/BallBox").
// Unknown keys, component types and fields are errors naming the file and
// the object's path; nothing is ever silently ignored.
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string_view>

#include "platform/game_object.h"
#include "platform/scene.h"

namespace pf {

// Builds a prefab resource as a detached tree (nothing woken up yet).
// nullptr and one error line when it cannot be built.
std::unique_ptr<GameObject> BuildPrefab(std::string_view resourceName);
// The same from JSON already in memory; fileName is used in error lines.
std::unique_ptr<GameObject> BuildPrefabFromJson(const nlohmann::json& json,
                                                std::string_view fileName);
// Builds a prefab into the engine's scene under parent (nullptr: a root).
GameObject* InstantiatePrefab(std::string_view resourceName, GameObject* parent = nullptr);
// Adds the objects of a scene file to the scene; false (and an error line)
// when it cannot be built, in which case nothing is added.
bool LoadSceneFile(std::string_view resourceName, Scene& scene);
bool LoadSceneFromJson(const nlohmann::json& json, std::string_view fileName, Scene& scene);

}  // namespace pf
