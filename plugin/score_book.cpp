#include "plugin/score_book.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>
#include <optional>
#include <system_error>

#include "platform/files.h"
#include "platform/log.h"
#include "plugin/service_records.h"

namespace zanth {
namespace {

using Json = nlohmann::ordered_json;

// Whole numbers stay integers in the file; others are kept as decimals.
std::optional<Json> ParseScore(std::string_view text) {
  const char* end = text.data() + text.size();
  long long whole = 0;
  if (auto [p, ec] = std::from_chars(text.data(), end, whole); ec == std::errc() && p == end)
    return Json(whole);
  double value = 0;
  if (auto [p, ec] = std::from_chars(text.data(), end, value, std::chars_format::fixed);
      ec == std::errc() && p == end && std::isfinite(value))
    return Json(value);
  return std::nullopt;
}

// The kept scores; a file that is not a JSON object is moved aside (so its
// contents are not lost to the next write) and the book starts empty.
Json Load(const std::filesystem::path& file) {
  std::optional<std::string> text = pf::ReadTextFile(file);
  if (!text) return Json::object();
  Json book = Json::parse(*text, nullptr, false);
  if (book.is_object()) return book;
  std::filesystem::path aside = file;
  aside += ".corrupt";
  std::error_code ec;
  std::filesystem::rename(file, aside, ec);
  pf::LogError("ZanthPlugin: " + file.string() + " is not a score book; moved to " +
               aside.string());
  return Json::object();
}

}  // namespace

bool ScoreBook::Record(std::string_view id, std::string_view score) const {
  if (id.empty() || id == "strNull") {
    pf::LogWarning("ZanthPlugin: a score without an identifier is ignored");
    return false;
  }
  std::optional<Json> value = ParseScore(score);
  if (!value) {
    pf::LogWarning("ZanthPlugin: score '" + std::string(score) + "' for " + std::string(id) +
                   " is not a number; ignored");
    return false;
  }
  Json book = Load(file_);
  const std::string key(id);
  if (book.contains(key) && book[key].is_number() &&
      book[key].get<double>() >= value->get<double>())
    return true;
  book[key] = *value;
  return pf::WriteTextFile(file_, JsonText(book, 2) + "\n");
}

std::vector<std::pair<std::string, std::string>> ScoreBook::Rows() const {
  Json book = Load(file_);
  std::vector<std::pair<std::string, std::string>> rows;
  for (const auto& [id, score] : book.items()) rows.emplace_back(id, JsonText(score));
  std::sort(rows.begin(), rows.end());
  return rows;
}

}  // namespace zanth
