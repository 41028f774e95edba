/*
 * Cleans a stored list of ball ids and settles which ball is selected. Both functions parse their
 * text through WholeIds, which skips unreadable fields instead of failing, so neither reports an
 * error.
 */
#include "balls/ball_ownership.h"

#include <algorithm>
#include <vector>

#include "core/table_text.h"

namespace {

std::vector<std::int32_t> WholeIds(std::string_view text) {
  std::vector<std::int32_t> ids;
  std::size_t start = 0;
  while (start <= text.size()) {
    // Without the min, a missing comma would give npos, end + 1 would wrap to 0 and the loop would
    // never end. "3,x,3,7" yields 3 and 7.
    std::size_t end = std::min(text.find(',', start), text.size());
    std::optional<std::int32_t> id = ParseTableInt(text.substr(start, end - start));
    if (id && std::find(ids.begin(), ids.end(), *id) == ids.end()) ids.push_back(*id);
    start = end + 1;
  }
  return ids;
}

}  // namespace

std::string PlayableOwnedList(std::string_view stored, std::int32_t first) {
  std::vector<std::int32_t> ids = WholeIds(stored);
  if (std::find(ids.begin(), ids.end(), first) == ids.end()) ids.insert(ids.begin(), first);
  std::string list;
  for (std::int32_t id : ids) list += (list.empty() ? "" : ",") + std::to_string(id);
  return list;
}

std::int32_t PlayableSelection(std::int32_t selected, std::string_view owned,
                               const std::set<std::int32_t>& catalogue, std::int32_t first) {
  const std::vector<std::int32_t> ids = WholeIds(owned);
  const bool ownsIt = std::find(ids.begin(), ids.end(), selected) != ids.end();
  return catalogue.contains(selected) && ownsIt ? selected : first;
}
