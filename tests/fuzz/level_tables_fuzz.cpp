// The level table and the level-life table: any text reads without a crash,
// and no level band stands twice in what was read.
#include <set>

#include "board/level_tables.h"
#include "fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text = FuzzText(data, size);
  const LevelTableRead levels = ReadLevelTable(text);
  std::set<std::int32_t> bands;
  for (const LevelBand& band : levels.bands) FUZZ_CHECK(bands.insert(band.level).second);
  std::set<BlockType> kinds;
  for (const CellVisualName& visual : levels.visuals) FUZZ_CHECK(kinds.insert(visual.type).second);
  const LevelLifeRead lives = ReadLevelLifeTable(text);
  std::set<std::int32_t> lifeBands;
  for (const LevelLife& band : lives.bands) FUZZ_CHECK(lifeBands.insert(band.level).second);
  return 0;
}
