/*
 * Picks the starting language. SystemLanguage returns the stored override if there is one;
 * otherwise it passes the environment to MessagesLocale and maps the locale found with
 * LanguageOfLocale. The environment is read again on each such call, as nothing is cached.
 */
#include "ui/system_language.h"

#include <array>
#include <cstdlib>

namespace {

std::optional<LType>& Override() {
  static std::optional<LType> language;
  return language;
}

std::string Lower(std::string_view s) {
  std::string lower(s);
  for (char& c : lower)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return lower;
}

}  // namespace

std::string MessagesLocale(const EnvironmentLookup& lookup) {
  for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = lookup(variable);
    // A variable set to an empty string counts as unset, so the next one is asked.
    if (value && *value) return value;
  }
  return {};
}

LType LanguageOfLocale(std::string_view locale) {
  // language[_territory][.codeset][@modifier]; some systems write "zh-TW".
  std::string_view language = locale.substr(0, locale.find_first_of("_-.@"));
  // The whole language part is compared: "zh_TW.UTF-8" is cut to "zh".
  return Lower(language) == "zh" ? LType::chinese : LType::english;
}

bool SetLanguageOverride(std::string_view name, std::string* error) {
  static constexpr std::array<LType, 3> kChoosable = {LType::english, LType::chinese,
                                                      LType::chinesetraditional};
  std::string wanted = Lower(name);
  for (LType language : kChoosable) {
    // Only the wanted name is lower-cased; this works because LTypeName's names for these
    // languages are lower-case already.
    if (LTypeName(language) == wanted) {
      Override() = language;
      return true;
    }
  }
  if (error)
    *error = "unknown language \"" + std::string(name) +
             "\"; choose english, chinese or chinesetraditional";
  return false;
}

void ClearLanguageOverride() { Override().reset(); }

std::optional<LType> LanguageOverride() { return Override(); }

LType SystemLanguage() {
  if (Override()) return *Override();
  return LanguageOfLocale(MessagesLocale([](const char* name) { return std::getenv(name); }));
}
