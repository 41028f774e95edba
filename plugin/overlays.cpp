/*
 * Runs the overlays as a queue whose front is the one on screen. Open adds at the back; Tap, Back
 * and Advance end the front through Finish, which starts the next one's time and then reports the
 * answer. The banner and the notice are kept apart from the queue. The times passed as now must
 * come from one clock, since they are compared with each other.
 */
#include "plugin/overlays.h"

#include "plugin/overlay_layout.h"

namespace zanth {
namespace {

// Frame times add up in floating point; a video of 3 s must not wait a frame more.
bool RanFor(const FullScreenOverlay& overlay, double now, double seconds) {
  return now - overlay.shownAt >= seconds - 1e-6;
}

bool TapOn(const pf::ScreenRect& control, pf::Vec2 press, pf::Vec2 release) {
  return control.Contains(press) && control.Contains(release);
}

// The answer a closed overlay sends, if it sends one.
std::string ClosingAnswer(const FullScreenOverlay& overlay, double now) {
  switch (overlay.kind) {
    case OverlayKind::Interstitial:
      return "adsInterstitialAd|1";
    case OverlayKind::Rewarded:
      // Closed after 4 s this reports 0, after 5 s it reports 1.
      return RanFor(overlay, now, kRewardSeconds) ? "adsIncentivizedAd|1" : "adsIncentivizedAd|0";
    default:
      return {};
  }
}

bool Closable(OverlayKind kind) {
  return kind != OverlayKind::Video && kind != OverlayKind::Review;
}

}  // namespace

void Overlays::Open(OverlayKind kind, double now,
                    std::vector<std::pair<std::string, std::string>> rows) {
  // The time given here counts only when the queue was empty; for an overlay that waits, Finish
  // sets it again.
  queue_.push_back({kind, std::move(rows), now});
}

void Overlays::ShowNotice(std::string text, double now) {
  notice_ = std::move(text);
  noticeUntil_ = now + kNoticeSeconds;
}

bool Overlays::Claims(pf::Vec2 press, pf::Vec2 screenSize) const {
  // A full-screen overlay takes presses anywhere, so none reaches the game or the banner beneath
  // it.
  if (current()) return true;
  return bannerShown_ && LayoutFor(screenSize).banner.Contains(press);
}

void Overlays::Tap(pf::Vec2 press, pf::Vec2 release, pf::Vec2 screenSize, double now) {
  const OverlayLayout layout = LayoutFor(screenSize);
  if (const FullScreenOverlay* overlay = current()) {
    if (overlay->kind == OverlayKind::Review) {
      for (auto [control, choice] :
           {std::pair{layout.reviewRate, "rate"}, std::pair{layout.reviewLater, "later"}}) {
        if (!TapOn(control, press, release)) continue;
        // Finish removes the overlay that the pointer refers to, so overlay must not be used after
        // it. The choice is reported last, when the queue has already moved on.
        Finish({}, now);
        outcomes_.reviewChosen(choice);
        return;
      }
    } else if (Closable(overlay->kind) && TapOn(layout.closeButton, press, release)) {
      // The answer is worked out before Finish runs, while the overlay still exists.
      Finish(ClosingAnswer(*overlay, now), now);
    }
    return;  // the rest of a full-screen overlay is the ad itself
  }
  if (bannerShown_ && TapOn(layout.bannerClose, press, release)) {
    bannerShown_ = false;
    outcomes_.answer("adsBannerHide|1");
  }
}

bool Overlays::Back(double now) {
  const FullScreenOverlay* overlay = current();
  if (!overlay) return false;
  if (overlay->kind == OverlayKind::Review) {
    Finish({}, now);
    outcomes_.reviewChosen("later");
  } else if (Closable(overlay->kind)) {
    Finish(ClosingAnswer(*overlay, now), now);
  }
  // Also true for a video, which stays up but still keeps the key from the game.
  return true;
}

void Overlays::Advance(double now) {
  // The overlay that Finish brings up starts at now, so it gets its full time even when this call
  // comes long after the previous one ended.
  while (const FullScreenOverlay* overlay = current()) {
    if (overlay->kind == OverlayKind::Video && RanFor(*overlay, now, kVideoSeconds))
      Finish("adsVideoAd|1", now);
    else if (overlay->kind == OverlayKind::Rewarded && rewardEndsItself_ &&
             RanFor(*overlay, now, kRewardSeconds))
      Finish("adsIncentivizedAd|1", now);
    else
      break;
  }
  if (now >= noticeUntil_) notice_.clear();
}

void Overlays::Finish(const std::string& answer, double now) {
  queue_.pop_front();
  // The next one starts its own time now, not when it was asked for.
  if (!queue_.empty()) queue_.front().shownAt = now;
  // Comes after the queue has changed, so whoever receives the answer finds the next overlay
  // already current. An empty answer means there is nothing to report.
  if (!answer.empty()) outcomes_.answer(answer);
}

}  // namespace zanth
