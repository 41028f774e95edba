// The overlays are really drawn over the game's frame.
#include <gtest/gtest.h>

#include "platform/render.h"
#include "unit/plugin/plugin_test_env.h"

namespace plugin_test {
namespace {

// Adds a headless 540 by 960 renderer to the plug-in's engine, so the overlays can be judged by
// their pixels.
class ZanthDrawing : public PluginTest {
 protected:
  ZanthDrawing() {
    render_ = engine().AddSystem(pf::RenderSystem::CreateHeadless(540, 960));
    Install();
  }
  // Captures a frame anew at each call, so a pixel read after a tap shows the state after it. The
  // y axis runs upwards from the bottom.
  pf::Rgba8 PixelAt(pf::Vec2 p) const {
    return render_->CaptureFrame().PixelAt(static_cast<int>(p.x), static_cast<int>(p.y));
  }
  // Opaque black, which is what a pixel holds where no overlay is drawn.
  static constexpr pf::Rgba8 kNothing{0, 0, 0, 255};
  pf::RenderSystem* render_ = nullptr;
};

TEST_F(ZanthDrawing, TheBannerIsAStripAlongTheBottomOnly) {
  Call("adsBanner");
  Step();
  const zanth::OverlayLayout l = Layout();
  EXPECT_NE(PixelAt({l.banner.w / 2, 3}), kNothing);
  // Three pixels above the strip, the frame must be untouched.
  EXPECT_EQ(PixelAt({l.banner.w / 2, l.banner.h + 3}), kNothing);
  Tap(zanth::CenterOf(l.bannerClose));
  EXPECT_EQ(PixelAt({l.banner.w / 2, 3}), kNothing);
}

TEST_F(ZanthDrawing, AnInterstitialCoversTheScreenUntilClosed) {
  Call("adsInterstitialAd");
  Step();
  const zanth::OverlayLayout l = Layout();
  const pf::Vec2 insideCard{l.card.x + 30, l.card.y + 30};
  const pf::Rgba8 card = PixelAt(insideCard);
  EXPECT_GT(card.b, 150);  // the blue picture of the ad
  EXPECT_NE(PixelAt({3, l.screen.h - 3}), kNothing);
  Tap(zanth::CenterOf(l.closeButton));
  EXPECT_EQ(PixelAt(insideCard), kNothing);
}

}  // namespace
}  // namespace plugin_test
