// The overlays speak the game's language.
#include "plugin/overlay_texts.h"

#include <gtest/gtest.h>

#include "unit/plugin/plugin_test_env.h"

namespace plugin_test {
namespace {

// A language the table does not know gets the English texts, so an overlay is never left without
// words.
TEST(OverlayTexts, FollowTheGamesLanguageAndFallBackToEnglish) {
  EXPECT_EQ(zanth::OverlayTextsFor("english").close, "Close");
  EXPECT_EQ(zanth::OverlayTextsFor("chinese").close, "关闭");
  EXPECT_EQ(zanth::OverlayTextsFor("chinesetraditional").close, "關閉");
  EXPECT_EQ(zanth::OverlayTextsFor("klingon").close, "Close");
}

// Each language decides where the number stands: last but for the unit in English, first in
// Chinese.
TEST(OverlayTexts, PutTheSecondsIntoTheirPlace) {
  EXPECT_EQ(zanth::WithSeconds(zanth::OverlayTextsFor("english").endsIn, 3), "Ends in 3 s");
  EXPECT_EQ(zanth::WithSeconds(zanth::OverlayTextsFor("chinese").rewardIn, 5), "5 秒后获得奖励");
}

using OverlayLanguage = PluginTest;

// Goes through the installed plug-in, to show that the setting reaches the overlays.
TEST_F(OverlayLanguage, IsTheOneThePlugInWasInstalledWith) {
  Install({.language = "chinesetraditional"});
  EXPECT_EQ(Overlays().texts().rewarded, "獎勵影片");
}

}  // namespace
}  // namespace plugin_test
