// Scene and prefab files: any text is read the way a resource file is, then
// either built or refused with an error line naming the file; never a crash.
// The trees are built detached, as the view manager builds a screen, so no
// component wakes up.
#include <nlohmann/json.hpp>

#include "fuzz_check.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/prefab.h"
#include "platform/resources.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static pf::Engine* engine = [] {
    pf::SetAssetRoot(BV_ASSETS_DIR);
    return new pf::Engine();
  }();
  (void)engine;
  pf::LogCapture quiet;
  std::optional<nlohmann::json> json = pf::ParseJsonText(FuzzText(data, size), "fuzz.json");
  if (!json) return 0;
  const bool built = pf::BuildPrefabFromJson(*json, "fuzz.json") != nullptr;
  if (!built) FUZZ_CHECK(quiet.Contains(pf::LogLevel::Error, "fuzz.json"));
  if (json->is_object() && json->contains("objects") && (*json)["objects"].is_array())
    for (const nlohmann::json& object : (*json)["objects"])
      pf::BuildPrefabFromJson(object, "fuzz.json");
  return 0;
}
