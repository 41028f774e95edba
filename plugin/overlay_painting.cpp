// How the plug-in's overlays look. Plain shapes and the engine's text; the
// texts are the plug-in's own, not the game's, in the game's language.
#include <algorithm>
#include <cmath>
#include <string>

#include "platform/text.h"
#include "plugin/overlay_layout.h"
#include "plugin/overlay_texts.h"
#include "plugin/overlays.h"

namespace zanth {
namespace {

constexpr pf::Color kBackdrop{0.04f, 0.05f, 0.08f, 0.94f};
constexpr pf::Color kCard{0.16f, 0.42f, 0.78f, 1};
constexpr pf::Color kPanel{0.13f, 0.14f, 0.19f, 1};
constexpr pf::Color kButton{0.93f, 0.94f, 0.96f, 1};
constexpr pf::Color kButtonText{0.1f, 0.1f, 0.12f, 1};
// Also fills the progress bar and colours the scores of a list, so a change here reaches all
// three.
constexpr pf::Color kBadge{0.98f, 0.76f, 0.18f, 1};
constexpr pf::Color kBanner{0.2f, 0.55f, 0.35f, 1};
constexpr pf::Color kTrack{1, 1, 1, 0.2f};
constexpr pf::Color kWhite{1, 1, 1, 1};

// The size is in reference-screen units and is scaled here, so callers pass it unscaled. The
// middle alignment lets them place a text by its rectangle alone.
pf::TextStyle Style(float size, const OverlayLayout& l, pf::Color color = kWhite,
                    pf::HAlign align = pf::HAlign::Center) {
  pf::TextStyle style;
  style.fontSize = size * l.scale;
  style.color = color;
  style.align = align;
  style.valign = pf::VAlign::Middle;
  return style;
}

void Button(pf::Painter& p, const OverlayLayout& l, const pf::ScreenRect& r,
            std::string_view label) {
  p.FillRoundedRect(r, 12 * l.scale, kButton);
  p.DrawText(label, Style(24, l, kButtonText), r);
}

// x and y are the lower left corner, since y grows upward.
void Badge(pf::Painter& p, const OverlayLayout& l, const OverlayTexts& t, float x, float y) {
  const pf::ScreenRect r{x, y, 56 * l.scale, 32 * l.scale};
  p.FillRoundedRect(r, 6 * l.scale, kBadge);
  p.DrawText(t.adBadge, Style(20, l, kButtonText), r);
}

// Whole seconds still to run, as a countdown shows them.
int SecondsLeft(double total, double elapsed) {
  // Rounds up, so 2.5 s left shows 3. The small allowance stops a rounding residue such as
  // 2.0000000001 from showing 3, and it equals the one in RanFor, so the count reaches 0 when the
  // overlay counts as run. Past the end it stays 0.
  return std::max(0, static_cast<int>(std::ceil(total - elapsed - 1e-6)));
}

void Progress(pf::Painter& p, const OverlayLayout& l, double fraction) {
  const pf::ScreenRect track = l.progressBar;
  p.FillRect(track, kTrack);
  pf::ScreenRect done = track;
  // A rewarded video can stay up after its countdown, which takes the fraction above 1; the clamp
  // keeps the bar within its track.
  done.w = track.w * static_cast<float>(std::clamp(fraction, 0.0, 1.0));
  p.FillRect(done, kBadge);
}

void AdCard(pf::Painter& p, const OverlayLayout& l, const OverlayTexts& t, std::string_view title) {
  p.FillRoundedRect(l.card, 18 * l.scale, kCard);
  // 48 is the badge's height of 32 and a margin of 16 below the card's top edge.
  Badge(p, l, t, l.card.x + 16 * l.scale, l.card.y + l.card.h - 48 * l.scale);
  p.DrawText(title, Style(40, l), l.card);
}

pf::ScreenRect TextRowAbove(const pf::ScreenRect& r, const OverlayLayout& l) {
  return {r.x, r.y + r.h + 12 * l.scale, r.w, 48 * l.scale};
}

// Lays the list out from the top down: top is the upper edge of what comes next and decreases,
// since y grows upward. The empty text takes the place of the first row.
void List(pf::Painter& p, const OverlayLayout& l, std::string_view title,
          const FullScreenOverlay& overlay, std::string_view empty) {
  const pf::ScreenRect panel = l.listPanel;
  p.FillRoundedRect(panel, 18 * l.scale, kPanel);
  const float rowHeight = 44 * l.scale;
  float top = panel.y + panel.h - 16 * l.scale;
  p.DrawText(title, Style(34, l), {panel.x, top - 56 * l.scale, panel.w, 56 * l.scale});
  // The title's height of 56 and a gap of 24 before the first row.
  top -= 80 * l.scale;
  if (overlay.rows.empty())
    p.DrawText(empty, Style(24, l), {panel.x, top - rowHeight, panel.w, rowHeight});
  for (const auto& [id, score] : overlay.rows) {
    // A row is drawn only when its lower edge is still inside the panel. On the 540 x 960 screen
    // the panel is 729.6 high, 633.6 remain under the title, and 14 rows of 44 fit; later rows are
    // left out.
    if (top - rowHeight < panel.y) break;  // as many as fit
    const pf::ScreenRect row{panel.x + 24 * l.scale, top - rowHeight, panel.w - 48 * l.scale,
                             rowHeight};
    p.DrawText(id, Style(24, l, kWhite, pf::HAlign::Left), row);
    p.DrawText(score, Style(24, l, kBadge, pf::HAlign::Right), row);
    top -= rowHeight;
  }
}

void Review(pf::Painter& p, const OverlayLayout& l, const OverlayTexts& t) {
  const pf::ScreenRect panel = l.reviewPanel;
  p.FillRoundedRect(panel, 18 * l.scale, kPanel);
  // The prompt is centred in what the panel has left above the buttons: 260 - 24 - 64 = 172 high
  // at scale 1.
  const pf::ScreenRect text{panel.x, l.reviewRate.y + l.reviewRate.h, panel.w,
                            panel.y + panel.h - l.reviewRate.y - l.reviewRate.h};
  p.DrawText(t.review, Style(28, l), text);
  Button(p, l, l.reviewRate, t.rate);
  Button(p, l, l.reviewLater, t.later);
}

// Paints from back to front: the backdrop over the whole screen, the overlay's content, then the
// close button where there is one. It only reads the overlay; ending one whose time is up is left
// to Overlays::Advance.
void FullScreen(pf::Painter& p, const OverlayLayout& l, const OverlayTexts& t,
                const FullScreenOverlay& overlay, double now) {
  // Counts from when the overlay came to the front, as Overlays::Finish resets shownAt for one
  // that had to wait.
  const double elapsed = now - overlay.shownAt;
  const bool dimOnly = overlay.kind == OverlayKind::Review;
  p.FillRect(l.screen, dimOnly ? pf::Color{0, 0, 0, 0.6f} : kBackdrop);
  switch (overlay.kind) {
    case OverlayKind::Interstitial:
      AdCard(p, l, t, t.interstitial);
      break;
    case OverlayKind::Video:
      AdCard(p, l, t, t.video);
      Progress(p, l, elapsed / kVideoSeconds);
      p.DrawText(WithSeconds(t.endsIn, SecondsLeft(kVideoSeconds, elapsed)), Style(26, l),
                 TextRowAbove(l.card, l));
      break;
    case OverlayKind::Rewarded: {
      AdCard(p, l, t, t.rewarded);
      Progress(p, l, elapsed / kRewardSeconds);
      // While this is above 0 the text counts down; at 0 it says the reward is earned, and the
      // overlay may remain until the player closes it.
      const int left = SecondsLeft(kRewardSeconds, elapsed);
      p.DrawText(left > 0 ? WithSeconds(t.rewardIn, left) : std::string(t.rewardEarned),
                 Style(26, l), TextRowAbove(l.card, l));
      break;
    }
    case OverlayKind::Leaderboard:
      List(p, l, t.leaderboard, overlay, t.noScores);
      break;
    case OverlayKind::Achievements:
      List(p, l, t.achievements, overlay, t.noAchievements);
      break;
    case OverlayKind::Review:
      Review(p, l, t);
      return;  // answered by its own buttons
  }
  // Must agree with Closable in overlays.cpp, which decides whether a tap on this button counts; a
  // video has neither the button nor the tap.
  if (overlay.kind != OverlayKind::Video) Button(p, l, l.closeButton, t.close);
}

void Banner(pf::Painter& p, const OverlayLayout& l, const OverlayTexts& t) {
  p.FillRect(l.banner, kBanner);
  Badge(p, l, t, 14 * l.scale, l.banner.y + (l.banner.h - 32 * l.scale) / 2);
  // The text starts at 84, which is the badge's left margin of 14, its width of 56 and a gap of
  // 14. Taking 96 from the close button's x ends the text 12 short of that button.
  const pf::ScreenRect text{84 * l.scale, l.banner.y, l.bannerClose.x - 96 * l.scale, l.banner.h};
  p.DrawText(t.banner, Style(24, l, kWhite, pf::HAlign::Left), text);
  Button(p, l, l.bannerClose, "X");
}

void Notice(pf::Painter& p, const OverlayLayout& l, const std::string& text) {
  // The corner radius below is half of this height of 56, which makes the ends round.
  const pf::ScreenRect r{l.screen.w * 0.1f, l.screen.h * 0.82f, l.screen.w * 0.8f, 56 * l.scale};
  p.FillRoundedRect(r, 28 * l.scale, {0, 0, 0, 0.75f});
  p.DrawText(text, Style(22, l), r);
}

}  // namespace

// The order sets what covers what: a full-screen overlay is painted over the banner, and the
// notice over both. The layout is worked out anew from the painter's size, so drawing matches the
// taps as long as Tap is given the same size.
void Overlays::Draw(pf::Painter& painter, double now) const {
  const OverlayLayout layout = LayoutFor(painter.screenSize());
  if (bannerShown_) Banner(painter, layout, *texts_);
  if (const FullScreenOverlay* overlay = current())
    FullScreen(painter, layout, *texts_, *overlay, now);
  if (!notice_.empty()) Notice(painter, layout, notice_);
}

}  // namespace zanth
