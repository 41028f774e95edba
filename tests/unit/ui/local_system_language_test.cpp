/*
 * Checks how the game's language is chosen, from the locale variables up to the override that
 * beats them. The parameterised cases pass a map in place of the process environment, so they
 * change nothing outside themselves. The override tests and LocalProcessEnvironment do touch
 * process-wide state and have to restore it. SystemLanguage is tested last, with both sources
 * together.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <map>
#include <optional>
#include <string>

#include "ui/system_language.h"

namespace {

using Environment = std::map<std::string, std::string>;

// The lambda keeps a reference, so the map must outlive it. Like getenv it gives null for an unset
// name, while a variable set to nothing gives an empty string; the cases need that difference.
EnvironmentLookup LookupIn(const Environment& environment) {
  return [&environment](const char* name) -> const char* {
    auto it = environment.find(name);
    return it == environment.end() ? nullptr : it->second.c_str();
  };
}

struct LocaleCase {
  Environment environment;
  LType language;
};

class LocalSystemLanguage : public ::testing::TestWithParam<LocaleCase> {};

}  // namespace

// Two steps in a row: MessagesLocale picks the locale string from the variables, then
// LanguageOfLocale turns it into a language.
TEST_P(LocalSystemLanguage, ComesFromTheMessagesLocaleOfTheEnvironment) {
  EXPECT_EQ(LanguageOfLocale(MessagesLocale(LookupIn(GetParam().environment))),
            GetParam().language);
}

// LC_ALL beats LC_MESSAGES, which beats LANG: en_US in LC_ALL with zh_CN in LC_MESSAGES gives
// english. Each zh locale here gives chinese, even zh_TW and zh-Hant-TW; chinesetraditional is not
// derived from them.
INSTANTIATE_TEST_SUITE_P(
    Cases, LocalSystemLanguage,
    ::testing::Values(LocaleCase{{{"LANG", "zh_TW.UTF-8"}}, LType::chinese},
                      LocaleCase{{{"LANG", "zh_HK"}}, LType::chinese},
                      LocaleCase{{{"LANG", "zh_SG"}}, LType::chinese},
                      LocaleCase{{{"LANG", "zh"}}, LType::chinese},
                      LocaleCase{{{"LANG", "zh_CN"}}, LType::chinese},
                      LocaleCase{{{"LANG", "zh_CN.GB18030@stroke"}}, LType::chinese},
                      LocaleCase{{{"LANG", "zh-Hant-TW"}}, LType::chinese},
                      LocaleCase{{{"LANG", "en_US.UTF-8"}}, LType::english},
                      LocaleCase{{{"LANG", "C"}}, LType::english},
                      LocaleCase{{{"LANG", "POSIX"}}, LType::english},
                      LocaleCase{{{"LANG", ""}}, LType::english}, LocaleCase{{}, LType::english},
                      // "zhuang" and friends are not Chinese.
                      LocaleCase{{{"LANG", "za_CN"}}, LType::english},
                      LocaleCase{{{"LC_ALL", "en_GB"}, {"LANG", "zh_CN"}}, LType::english},
                      LocaleCase{{{"LC_ALL", "zh_TW"}, {"LANG", "en_US"}}, LType::chinese},
                      LocaleCase{{{"LC_MESSAGES", "zh_CN"}, {"LANG", "en_US"}}, LType::chinese},
                      LocaleCase{{{"LC_ALL", "en_US"}, {"LC_MESSAGES", "zh_CN"}}, LType::english},
                      // An empty variable counts as unset.
                      LocaleCase{{{"LC_ALL", ""}, {"LC_MESSAGES", ""}, {"LANG", "zh_HK.Big5"}},
                                 LType::chinese}));

TEST(LocalLanguageOverride, NamesAnyOfTheThreeLanguagesInAnyCase) {
  // std::pair deduces const char* for each name, so literals of different lengths fit in one list.
  for (auto [name, language] :
       {std::pair{"english", LType::english}, std::pair{"chinese", LType::chinese},
        std::pair{"ChineseTraditional", LType::chinesetraditional}}) {
    std::string error;
    EXPECT_TRUE(SetLanguageOverride(name, &error)) << name;
    EXPECT_EQ(LanguageOverride(), language) << name;
    EXPECT_EQ(error, "");
  }
  // There is no fixture to clean up here, and the override would carry over into later tests.
  ClearLanguageOverride();
}

TEST(LocalLanguageOverride, RefusesAnyOtherNameAndKeepsTheEarlierChoice) {
  ASSERT_TRUE(SetLanguageOverride("chinese", nullptr));
  // "zh_TW" is refused because the override takes language names, not locales.
  for (const char* name : {"french", "Default", "zh_TW", ""}) {
    std::string error;
    EXPECT_FALSE(SetLanguageOverride(name, &error)) << name;
    EXPECT_NE(error.find("english, chinese or chinesetraditional"), std::string::npos) << error;
    // The error pointer is optional on a refusal too.
    EXPECT_FALSE(SetLanguageOverride(name, nullptr));
  }
  EXPECT_EQ(LanguageOverride(), LType::chinese);
  ClearLanguageOverride();
  EXPECT_EQ(LanguageOverride(), std::nullopt);
}

// The process environment itself, put back as it was afterwards.
class LocalProcessEnvironment : public ::testing::Test {
 protected:
  // Copies the values into strings, since a pointer from getenv may not survive a later setenv.
  // Names that were unset get no entry in saved_.
  LocalProcessEnvironment() {
    for (const char* name : kNames)
      if (const char* value = getenv(name)) saved_[name] = value;
  }
  ~LocalProcessEnvironment() override {
    ClearLanguageOverride();
    for (const char* name : kNames) {
      auto it = saved_.find(name);
      // No entry means the variable did not exist, so it is removed again rather than set to an
      // empty value.
      if (it == saved_.end())
        unsetenv(name);
      else
        setenv(name, it->second.c_str(), 1);
    }
  }
  static constexpr const char* kNames[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
  Environment saved_;
};

TEST_F(LocalProcessEnvironment, ChoosesChineseForAChineseLangUnlessOverridden) {
  // Values inherited from the shell running the tests would otherwise win over the LANG set below.
  unsetenv("LC_ALL");
  unsetenv("LC_MESSAGES");
  setenv("LANG", "zh_TW.UTF-8", 1);
  EXPECT_EQ(SystemLanguage(), LType::chinese);

  // LANG still says zh_TW. The changed answer shows that the environment is read again on each
  // call.
  setenv("LC_ALL", "en_US.UTF-8", 1);
  EXPECT_EQ(SystemLanguage(), LType::english);

  // LC_ALL still says en_US, so this result can only come from the override.
  ASSERT_TRUE(SetLanguageOverride("chinesetraditional", nullptr));
  EXPECT_EQ(SystemLanguage(), LType::chinesetraditional);
}
