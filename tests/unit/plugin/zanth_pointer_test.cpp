// Taps on the plug-in's overlays are the plug-in's: the game never sees a
// press that closes an ad, while the rest of the screen stays the game's.
#include <gtest/gtest.h>

#include "unit/plugin/plugin_test_env.h"

namespace plugin_test {
namespace {

using zanth::CenterOf;
using zanth::OverlayKind;

class ZanthPointer : public PluginTest {
 protected:
  ZanthPointer() { Install(); }
  void ExpectGameSawNoPointer() const {
    EXPECT_EQ(game().downs, 0);
    EXPECT_EQ(game().ups, 0);
    EXPECT_EQ(game().heldFrames, 0);
  }
};

TEST_F(ZanthPointer, WithNothingShownTheGameGetsEveryTap) {
  Tap(CenterOf(Layout().closeButton));
  EXPECT_EQ(game().downs, 1);
  EXPECT_EQ(game().ups, 1);
}

TEST_F(ZanthPointer, TheTapThatClosesAnAdNeverReachesTheGame) {
  Call("adsInterstitialAd");
  Tap(CenterOf(Layout().closeButton));
  EXPECT_EQ(Showing(), std::nullopt);
  ExpectGameSawNoPointer();
  Tap(CenterOf(Layout().closeButton));  // the next tap is the game's again
  EXPECT_EQ(game().downs, 1);
  EXPECT_EQ(game().ups, 1);
}

TEST_F(ZanthPointer, AnywhereOnAFullScreenAdIsSwallowed) {
  Call("adsIncentivizedAd");
  Tap({5, 5});
  Tap(CenterOf(Layout().card));
  ExpectGameSawNoPointer();
  EXPECT_EQ(Showing(), OverlayKind::Rewarded);
}

TEST_F(ZanthPointer, ACloseNeedsThePressAndTheReleaseOnTheControl) {
  Call("adsInterstitialAd");
  Drag(CenterOf(Layout().closeButton), CenterOf(Layout().card));
  Drag(CenterOf(Layout().card), CenterOf(Layout().closeButton));
  EXPECT_EQ(Showing(), OverlayKind::Interstitial);
  EXPECT_EQ(AnswerTexts(), std::vector<std::string>{});
  ExpectGameSawNoPointer();
}

TEST_F(ZanthPointer, AReleaseAfterAVideoEndedIsStillSwallowed) {
  Call("adsVideoAd");
  input().QueuePointerDown(CenterOf(Layout().card));
  StepSeconds(4);
  EXPECT_EQ(Showing(), std::nullopt);
  input().QueuePointerUp(CenterOf(Layout().card));
  Step(2);
  ExpectGameSawNoPointer();
}

TEST_F(ZanthPointer, ThePressHeldWhenAnAdOpensStaysTheGames) {
  input().QueuePointerDown({100, 500});
  Step();
  Call("adsVideoAd");
  input().QueuePointerUp({100, 500});
  Step(2);
  EXPECT_EQ(game().downs, 1);
  EXPECT_EQ(game().ups, 1);
}

TEST_F(ZanthPointer, TheBannerTakesOnlyPressesOnItself) {
  Call("adsBanner");
  Step();
  Tap(CenterOf(Layout().banner));
  ExpectGameSawNoPointer();
  Tap({CenterOf(Layout().banner).x, Layout().banner.h + 50});
  EXPECT_EQ(game().downs, 1);
  EXPECT_EQ(game().ups, 1);
  Tap(CenterOf(Layout().bannerClose));
  EXPECT_EQ(game().downs, 1);
  EXPECT_FALSE(Overlays().bannerShown());
}

TEST_F(ZanthPointer, ControlsFollowTheScreenSize) {
  input().SetScreenSize({1080, 1920});
  Call("adsInterstitialAd");
  const zanth::OverlayLayout big = zanth::LayoutFor({1080, 1920});
  EXPECT_FALSE(big.closeButton.Contains(CenterOf(zanth::LayoutFor({540, 960}).closeButton)));
  Tap(CenterOf(big.closeButton));
  EXPECT_EQ(AnswerTexts(), std::vector<std::string>{"adsInterstitialAd|1"});
}

// The back key on a full-screen overlay is the overlay's: it closes as its
// close button would, and the game does not see the key that frame.
TEST_F(ZanthPointer, TheBackKeyClosesAnAdBeforeTheGameSeesIt) {
  Call("adsInterstitialAd");
  input().QueueKey(pf::Key::Escape);
  Step();
  EXPECT_EQ(Showing(), std::nullopt);
  EXPECT_FALSE(pf::KeyWentDown(pf::Key::Escape));
  Step();  // the answer reaches the game between frames
  EXPECT_EQ(AnswerTexts(), std::vector<std::string>{"adsInterstitialAd|1"});
  input().QueueKey(pf::Key::Escape);  // nothing shown: the next one is the game's
  Step();
  EXPECT_TRUE(pf::KeyWentDown(pf::Key::Escape));
}

TEST_F(ZanthPointer, TheBackKeyCannotSkipAVideo) {
  Call("adsVideoAd");
  input().QueueKey(pf::Key::Escape);
  Step();
  EXPECT_EQ(Showing(), OverlayKind::Video);
  EXPECT_FALSE(pf::KeyWentDown(pf::Key::Escape));
}

}  // namespace
}  // namespace plugin_test
