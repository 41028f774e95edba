// The command line's --safe-area: four whole pixel counts or a clear refusal.
#include "app/launch_options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

ParsedLaunch Parse(const std::string& safeArea) {
  // The parser takes the arguments after the program's name, as main passes them.
  return ParseLaunchOptions({"--safe-area", safeArea});
}

TEST(LaunchOptions, TheSafeAreaTakesTopBottomLeftRightInPixels) {
  const ParsedLaunch parsed = Parse("132,102,0,8");
  ASSERT_FALSE(parsed.exitCode) << parsed.message;
  EXPECT_EQ(parsed.options.safeArea, (pf::ScreenInsets{132, 102, 0, 8}));
  EXPECT_EQ(ParseLaunchOptions({}).options.safeArea, pf::ScreenInsets{});
}

TEST(LaunchOptions, ASafeAreaThatIsNotFourPixelCountsIsRefused) {
  for (const char* bad : {"132,102,0", "132,102,0,0,5", "a,b,c,d", "-1,0,0,0", "1.5,0,0,0",
                          "132,,0,0", "99999,0,0,0"}) {
    const ParsedLaunch parsed = Parse(bad);
    EXPECT_EQ(parsed.exitCode, 1) << bad;
    EXPECT_NE(parsed.message.find("--safe-area"), std::string::npos) << bad;
  }
}

}  // namespace
