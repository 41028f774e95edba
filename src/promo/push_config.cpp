/*
 * Takes the promotion server's answer apart by plain text rules: every comma separates, with no
 * quoting, and blanks are trimmed at the two ends of the whole text, not around each column.
 */
#include "promo/push_config.h"

namespace {

constexpr std::size_t kColumns = 6;

bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

}  // namespace

std::string NormalizePushConfig(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c == '\r' || c == '\n') c = ' ';
  std::size_t first = 0;
  while (first < out.size() && IsBlank(out[first])) ++first;
  std::size_t last = out.size();
  while (last > first && IsBlank(out[last - 1])) --last;
  return out.substr(first, last - first);
}

std::vector<std::string> SplitPushConfig(std::string_view config) {
  std::vector<std::string> columns;
  std::size_t start = 0;
  for (;;) {
    const std::size_t comma = config.find(',', start);
    // For the last column comma is npos, and substr cuts the huge length at the end of the text.
    // "7,1," gives "7", "1" and an empty column; empty text gives one empty column, so front() in
    // GetVersion has something to return.
    columns.emplace_back(config.substr(start, comma - start));
    if (comma == std::string_view::npos) return columns;
    start = comma + 1;
  }
}

std::string GetVersion(std::string_view config) { return SplitPushConfig(config).front(); }

bool IsPushOn(const std::vector<std::string>& columns) {
  return columns.size() > 1 && columns[1] == "1";
}

bool ReadPushConfig(const std::vector<std::string>& columns, PushConfig& out) {
  // With too few columns out is left untouched; columns past the sixth are ignored.
  if (columns.size() < kColumns) return false;
  out = PushConfig{columns[0], columns[2], columns[3], columns[4], columns[5]};
  return true;
}
