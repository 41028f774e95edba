#include "plugin/score_book.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#ifdef __EMSCRIPTEN__
#include <locale>
#include <sstream>
#endif
#include <nlohmann/json.hpp>
#include <optional>
#include <system_error>

#include "platform/files.h"
#include "platform/log.h"
#include "plugin/service_records.h"

namespace zanth {
namespace {

using Json = nlohmann::ordered_json;

// A decimal without exponent, as std::from_chars reads it in fixed format.
std::optional<double> FixedDecimal(std::string_view text) {
#ifdef __EMSCRIPTEN__
  // The web build's libc++ (Emscripten 3.1.6) has no floating-point from_chars.
  std::string_view digits = text.substr(!text.empty() && text[0] == '-' ? 1 : 0);
  const auto dots = std::count(digits.begin(), digits.end(), '.');
  const bool decimal = dots <= 1 && digits.size() > static_cast<std::size_t>(dots) &&
                       std::all_of(digits.begin(), digits.end(),
                                   [](char c) { return c == '.' || (c >= '0' && c <= '9'); });
  if (!decimal) return std::nullopt;
  std::istringstream in{std::string(text)};
  in.imbue(std::locale::classic());
  double value = 0;
  if (!(in >> value) || in.peek() != std::char_traits<char>::eof()) return std::nullopt;
  return value;
#else
  const char* end = text.data() + text.size();
  double value = 0;
  auto [p, ec] = std::from_chars(text.data(), end, value, std::chars_format::fixed);
  if (ec != std::errc() || p != end) return std::nullopt;
  return value;
#endif
}

// Whole numbers stay integers in the file; others are kept as decimals.
std::optional<Json> ParseScore(std::string_view text) {
  const char* end = text.data() + text.size();
  long long whole = 0;
  if (auto [p, ec] = std::from_chars(text.data(), end, whole); ec == std::errc() && p == end)
    return Json(whole);
  if (auto value = FixedDecimal(text); value && std::isfinite(*value)) return Json(*value);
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
