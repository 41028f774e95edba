#pragma once
// Named resources under the asset root. A resource name is a "/"-separated
// path below the root without its extension ("View/v_Start", "Data/level");
// names never leave the root (no "..", no absolute paths).
#include <filesystem>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pf {

void SetAssetRoot(const std::filesystem::path& root);
const std::filesystem::path& AssetRoot();
// The assets/ folder beside the executable, or next to it one level up.
std::optional<std::filesystem::path> FindAssetRootNear(const std::filesystem::path& executable);

// The file of a resource with the first of the given extensions that exists.
std::optional<std::filesystem::path> ResolveResource(std::string_view name,
                                                     const std::vector<std::string>& extensions);
// Text resources: .txt, .csv, .tsv, .json, .jsonl in that order of preference.
std::optional<std::string> LoadTextResource(std::string_view name);
// A parsed JSON resource (.json), cached per name; nullptr and an error line on failure.
const nlohmann::json* LoadJsonResource(std::string_view name);
// JSON text as a resource file holds it; nothing and one error line starting
// with label when it is not JSON (also a number beyond the double range).
std::optional<nlohmann::json> ParseJsonText(std::string_view text, std::string_view label);

// The resource names in a folder (not recursive) whose files have one of the
// extensions, in natural order: names compare piece by piece, runs of digits
// as numbers ("2" before "10"), other text by byte value. A name present with
// several extensions is listed once.
std::vector<std::string> ListResources(std::string_view folder,
                                       const std::vector<std::string>& extensions);

// True when a <b natural-order-before b.
bool NaturalLess(std::string_view a, std::string_view b);

}  // namespace pf
