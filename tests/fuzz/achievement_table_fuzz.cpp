// The achievement table in each language, and the stored achievement
// progress: any text reads without a crash.
#include "achievements/achievement_saved_form.h"
#include "achievements/achievement_table.h"
#include "fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text = FuzzText(data, size);
  for (LType language : {LType::english, LType::chinese, LType::chinesetraditional})
    ReadAchievementTable(text, language);
  ReadSavedAchievements(text);
  return 0;
}
