// The ball table and the stored owned list: any text reads without a crash,
// ids are unique and rows are numbered in order; the owned list the game
// makes of any stored text always holds the first kind and reads back whole.
#include <set>

#include "balls/ball_ownership.h"
#include "balls/ball_table.h"
#include "fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text = FuzzText(data, size);
  const BallTableRead table = ReadBallTable(text);
  std::set<std::int32_t> ids;
  for (std::size_t i = 0; i < table.rows.size(); ++i) {
    FUZZ_CHECK(table.rows[i].index == static_cast<std::int32_t>(i));
    FUZZ_CHECK(ids.insert(table.rows[i].id).second);
  }
  const std::int32_t first = table.rows.empty() ? 0 : table.rows.front().id;
  const std::string owned = PlayableOwnedList(text, first);
  const OwnedListRead reread = ReadOwnedList(owned);
  FUZZ_CHECK(reread.error.empty());
  FUZZ_CHECK(!reread.ids.empty());
  FUZZ_CHECK(PlayableOwnedList(owned, first) == owned);
  for (std::int32_t id : reread.ids) {
    const std::int32_t selected = PlayableSelection(id, owned, ids, first);
    FUZZ_CHECK(selected == first || (selected == id && ids.contains(id)));
  }
  return 0;
}
