/*
 * Finds and reads files below one asset root, "assets" in the working directory until SetAssetRoot
 * replaces it. Names come without an extension: ResolveResource checks the name and then tries the
 * caller's extensions in order. LoadJsonResource keeps each parsed document in a cache, while
 * LoadTextResource reads its file anew on every call. ListResources returns names in the form that
 * the loaders accept.
 */
#include "platform/resources.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "platform/log.h"

namespace pf {
namespace {

std::filesystem::path& Root() {
  static std::filesystem::path root = "assets";
  return root;
}

// std::less<> lets find take a string_view without building a string. A map also keeps its values
// in place as others are added, which the pointers from LoadJsonResource rely on.
std::map<std::string, nlohmann::json, std::less<>>& JsonCache() {
  static std::map<std::string, nlohmann::json, std::less<>> cache;
  return cache;
}

// Resource names come from data files; they must stay inside the root.
bool IsSafeResourceName(std::string_view name) {
  // A backslash separates folders on Windows, and a NUL would end the path early in system calls.
  if (name.empty() || name.front() == '/' || name.find('\\') != std::string_view::npos ||
      name.find('\0') != std::string_view::npos)
    return false;
  std::size_t start = 0;
  while (start <= name.size()) {
    std::size_t end = name.find('/', start);
    std::string_view part =
        name.substr(start, end == std::string_view::npos ? name.size() - start : end - start);
    // Only whole parts count: "a/../b" is refused, "a..b" is not.
    if (part == ".." || part == ".") return false;
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return true;
}

std::optional<std::string> ReadAll(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

}  // namespace

void SetAssetRoot(const std::filesystem::path& root) {
  Root() = root;
  // Destroys the documents that LoadJsonResource has handed out, so pointers to them must not be
  // used after a change of root.
  JsonCache().clear();
}

const std::filesystem::path& AssetRoot() { return Root(); }

std::optional<std::filesystem::path> FindAssetRootNear(const std::filesystem::path& executable) {
  std::error_code ec;
  // On an error the path comes back empty, the loop does not run and the result is nullopt.
  std::filesystem::path dir = std::filesystem::weakly_canonical(executable, ec).parent_path();
  // For /opt/app/bin/run this looks in /opt/app/bin, /opt/app and /opt, nearest first.
  for (int up = 0; up < 3 && !dir.empty(); ++up, dir = dir.parent_path()) {
    if (std::filesystem::is_directory(dir / "assets", ec)) return dir / "assets";
  }
  return std::nullopt;
}

std::optional<std::filesystem::path> ResolveResource(std::string_view name,
                                                     const std::vector<std::string>& extensions) {
  if (!IsSafeResourceName(name)) {
    LogError("refused the resource name \"" + std::string(name) + "\"");
    return std::nullopt;
  }
  std::error_code ec;
  for (auto& ext : extensions) {
    // The extension is appended as text, so a dot within the name survives: "v1.2" becomes
    // "v1.2.json".
    std::filesystem::path p = Root() / (std::string(name) + ext);
    if (std::filesystem::is_regular_file(p, ec)) return p;
  }
  return std::nullopt;
}

std::optional<std::string> LoadTextResource(std::string_view name) {
  // The order decides when several files share a name: "a.txt" wins over "a.json".
  auto p = ResolveResource(name, {".txt", ".csv", ".tsv", ".json", ".jsonl"});
  if (!p) return std::nullopt;
  return ReadAll(*p);
}

const nlohmann::json* LoadJsonResource(std::string_view name) {
  // Only successes are cached; a missing or broken file is looked for and logged again on the next
  // call.
  if (auto it = JsonCache().find(name); it != JsonCache().end()) return &it->second;
  auto p = ResolveResource(name, {".json"});
  if (!p) {
    LogError("no JSON resource \"" + std::string(name) + "\" under " + Root().string());
    return nullptr;
  }
  auto text = ReadAll(*p);
  if (!text) {
    LogError("cannot read " + p->string());
    return nullptr;
  }
  std::optional<nlohmann::json> json = ParseJsonText(*text, p->string());
  if (!json) return nullptr;
  return &JsonCache().emplace(std::string(name), std::move(*json)).first->second;
}

std::optional<nlohmann::json> ParseJsonText(std::string_view text, std::string_view label) {
  try {
    return nlohmann::json::parse(text);
  } catch (const nlohmann::json::exception& e) {
    // Not only syntax: a number beyond the double range (1e999) is out_of_range.
    LogError(std::string(label) + ": " + e.what());
    return std::nullopt;
  }
}

bool NaturalLess(std::string_view a, std::string_view b) {
  std::size_t i = 0, j = 0;
  auto digit = [](char c) { return c >= '0' && c <= '9'; };
  while (i < a.size() && j < b.size()) {
    if (digit(a[i]) && digit(b[j])) {
      std::size_t ie = i, je = j;
      while (ie < a.size() && digit(a[ie])) ++ie;
      while (je < b.size() && digit(b[je])) ++je;
      std::string_view na = a.substr(i, ie - i), nb = b.substr(j, je - j);
      while (na.size() > 1 && na.front() == '0') na.remove_prefix(1);
      while (nb.size() > 1 && nb.front() == '0') nb.remove_prefix(1);
      // Without leading zeros the longer run of digits is the larger number, and runs of equal
      // length compare as text. Nothing is converted, so no number can overflow: "a9" comes before
      // "a10" because "9" is shorter.
      if (na.size() != nb.size()) return na.size() < nb.size();
      if (na != nb) return na < nb;
      i = ie;
      j = je;
    } else {
      // Compared as unsigned, so that UTF-8 bytes sort after ASCII even where char is signed.
      if (a[i] != b[j]) return static_cast<unsigned char>(a[i]) < static_cast<unsigned char>(b[j]);
      ++i;
      ++j;
    }
  }
  // A name that is the start of the other comes first. "a01" and "a1" both end here with nothing
  // left, so neither is less.
  return a.size() - i < b.size() - j;
}

std::vector<std::string> ListResources(std::string_view folder,
                                       const std::vector<std::string>& extensions) {
  std::vector<std::string> names;
  if (!folder.empty() && !IsSafeResourceName(folder)) return names;
  std::filesystem::path dir = folder.empty() ? Root() : Root() / std::string(folder);
  std::error_code ec;
  std::set<std::string> seen;
  // A folder that cannot be opened yields an empty list through ec instead of an exception.
  // Subfolders are not entered.
  for (auto& entry : std::filesystem::directory_iterator(dir, ec)) {
    if (!entry.is_regular_file(ec)) continue;
    std::string ext = entry.path().extension().string();
    if (std::find(extensions.begin(), extensions.end(), ext) == extensions.end()) continue;
    std::string stem = entry.path().stem().string();
    std::string name = folder.empty() ? stem : std::string(folder) + "/" + stem;
    // "a.png" and "a.json" have the same name without extension, which is listed once.
    if (seen.insert(name).second) names.push_back(name);
  }
  std::sort(names.begin(), names.end(), [](auto& x, auto& y) { return NaturalLess(x, y); });
  return names;
}

}  // namespace pf
