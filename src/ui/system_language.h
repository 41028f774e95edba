#pragma once
// The language the game starts in: the one the player asked for on the
// command line, else the one of the system's locale.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "ui/local_language.h"

// Reads one environment variable; nullptr when it is not set.
using EnvironmentLookup = std::function<const char*(const char*)>;

// The locale that names the language of messages, as POSIX orders the
// variables: the first of LC_ALL, LC_MESSAGES and LANG that is set and not
// empty; "" when none is.
std::string MessagesLocale(const EnvironmentLookup& lookup);

// chinese for any Chinese locale ("zh", "zh_CN", "zh_TW.UTF-8", "zh-HK", ...;
// traditional Chinese is never chosen on its own), english for every other
// one, "C" and "" included.
LType LanguageOfLocale(std::string_view locale);

// Makes every later SystemLanguage() answer the named language: "english",
// "chinese" or "chinesetraditional", in any letter case. On any other name it
// returns false, sets *error (when given) and changes nothing.
bool SetLanguageOverride(std::string_view name, std::string* error);
void ClearLanguageOverride();
std::optional<LType> LanguageOverride();

// The override when one is set, else the language of the process
// environment's messages locale.
LType SystemLanguage();
