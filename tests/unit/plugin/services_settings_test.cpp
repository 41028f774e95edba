/*
 * Checks how the text of the services option becomes a ServicesSettings value. The parser returns
 * the settings and reports through an optional error string. One table holds texts it must accept,
 * the other texts it must refuse as a whole.
 */
#include <gtest/gtest.h>

#include <string>

#include "plugin/zanth_plugin.h"

namespace {

using Reward = ServicesSettings::Reward;

struct GoodCase {
  const char* text;
  ServicesSettings expected;
};

class ServicesSettingsAccept : public ::testing::TestWithParam<GoodCase> {};

TEST_P(ServicesSettingsAccept, ReadsTheSettingsAndClearsTheError) {
  // Starts with an old message, so the test fails if success leaves the string untouched.
  std::string error = "left over";
  EXPECT_EQ(ParseServicesSettings(GetParam().text, &error), GetParam().expected);
  EXPECT_EQ(error, "");
}

// Parts not named keep their defaults, so "ads=ready" equals an empty ServicesSettings. Order and
// blanks do not matter.
INSTANTIATE_TEST_SUITE_P(
    Table, ServicesSettingsAccept,
    ::testing::Values(
        GoodCase{"off", {.enabled = false}}, GoodCase{"ads=ready", {}},
        GoodCase{"ads=none", {.adsReady = false}},
        GoodCase{"reward=watch", {.reward = Reward::Watch}},
        GoodCase{"reward=close", {.reward = Reward::Close}},
        GoodCase{"reward=player", {.reward = Reward::Player}},
        GoodCase{"ads=ready,reward=watch", {.reward = Reward::Watch}},
        GoodCase{"reward=close,ads=none", {.adsReady = false, .reward = Reward::Close}},
        GoodCase{" ads = none , reward = watch ", {.adsReady = false, .reward = Reward::Watch}}));

class ServicesSettingsRefuse : public ::testing::TestWithParam<const char*> {};

// The message has to name the option and quote the refused text.
TEST_P(ServicesSettingsRefuse, SaysWhyAndKeepsTheDefaults) {
  std::string error;
  EXPECT_EQ(ParseServicesSettings(GetParam(), &error), ServicesSettings{});
  EXPECT_NE(error.find("--services"), std::string::npos) << error;
  EXPECT_NE(error.find(GetParam()), std::string::npos) << error;
}

// Matching is case-sensitive, "off" stands alone, and empty parts or repeated keys are refused.
INSTANTIATE_TEST_SUITE_P(Table, ServicesSettingsRefuse,
                         ::testing::Values("", "on", "OFF", "off,ads=ready", "ads=maybe",
                                           "ads=Ready", "reward=skip", "reward=", "volume=3", "ads",
                                           "ads=ready,", ",ads=ready", "ads=ready,,reward=watch",
                                           "ads=ready,ads=none", "ads=none,reward=watch,ads=none"));

// The good first part, "ads=none", must not survive the bad second one. A null error pointer is
// allowed.
TEST(ServicesSettings, ParseWithoutAnErrorTextStillRefusesBadInput) {
  EXPECT_EQ(ParseServicesSettings("ads=none,bogus", nullptr), ServicesSettings{});
  EXPECT_EQ(ParseServicesSettings("ads=none", nullptr), ServicesSettings{.adsReady = false});
}

}  // namespace
