#pragma once
// Reading the achievement table. Carriage returns become spaces and the text
// is split into lines at line feeds; lines 0 and 1 are headings; from line 2
// each line is one achievement, up to the first empty line. Columns, split at
// every comma (no quoting):
//
//   0 id, 1 -, 2 platform id, 3 platform score, 4 unlocked text (English),
//   5 coin reward, 6 title (simplified Chinese, also the analytics name),
//   7 locked text (simplified), 8 unlocked text (simplified),
//   9 title (traditional), 10 locked text (traditional),
//   11 unlocked text (traditional), 12 title (English), 13 locked text (English)
//
// Texts come in the language given; any language other than the two Chinese
// ones reads the English columns. Reading stops at the first bad row (too few
// columns for the language, an id or reward that is not a number, an id seen
// before); the rows before it stay and `error` says what was wrong.
#include <string>
#include <string_view>

#include "achievements/achievement_catalogue.h"
#include "ui/local_language.h"

struct AchievementTableRead {
  AchievementCatalogue catalogue;  // every item locked
  std::string error;
};

AchievementTableRead ReadAchievementTable(std::string_view text, LType language);
