#pragma once
// The localisation table: a text resource with one key per line and one
// column per language.
//
//   line 0      a title (must exist, not read)
//   line 1      free text (not read)
//   line 2      the header: two columns, then one language name per column
//               ("english", "chinese", "chinesetraditional"; spaces around
//               a name are allowed, a blank header cell skips its column)
//   line 3      free text (not read)
//   line 4...   entries: column 0 a non-blank note, column 1 the key, then
//               the text of each language under its header
//
// The whole text is trimmed, carriage returns become spaces, lines split at
// line feeds and columns at commas (no quoting: a text cannot hold a comma).
// Lines that are blank, whose column 0 is blank or whose key is empty are
// skipped. Keys are kept lower-cased and trimmed, texts as written.
#include <map>
#include <string>
#include <string_view>

#include "ui/local_language.h"

using LocalTexts = std::map<std::string, std::string, std::less<>>;
using LocalDictionary = std::map<LType, LocalTexts>;

// The form a key is stored and looked up in: lower-cased, then trimmed.
std::string NormaliseLocalKey(std::string_view key);

// One key-to-text map per language column, read from left to right. A key
// seen again in a column keeps its first text and logs "has same key:" with
// the key as written. The first fault (a header cell that names no language,
// a language given twice, an entry without a key column or too short for the
// column being read) ends the reading with the error line
// "load data failed   err key<column>__<line>_<what>"; the languages read
// before it stay, the failing one and those after it are absent.
LocalDictionary ReadLocalTable(std::string_view text);
