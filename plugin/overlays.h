#pragma once
// What the plug-in shows over the game: one full-screen overlay at a time
// (ads, the leaderboard, the achievements, the review prompt; later requests
// wait their turn), the banner strip along the bottom, and a short notice.
// Times are real seconds (RealTimeSinceStart), since the game is paused
// under the overlays.
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/math.h"
#include "platform/painter.h"
#include "plugin/overlay_texts.h"

namespace zanth {

enum class OverlayKind { Interstitial, Video, Rewarded, Leaderboard, Achievements, Review };

inline constexpr double kVideoSeconds = 3;
inline constexpr double kRewardSeconds = 5;
inline constexpr double kNoticeSeconds = 2;

struct FullScreenOverlay {
  OverlayKind kind;
  std::vector<std::pair<std::string, std::string>> rows;  // leaderboard and achievements
  double shownAt = 0;                                     // when it came up
};

struct OverlayOutcomes {
  std::function<void(const std::string& answer)> answer;      // a wire message "<func>|<result>"
  std::function<void(std::string_view choice)> reviewChosen;  // "rate" or "later"
};

class Overlays {
 public:
  // rewardEndsItself: a rewarded video closes with its reward when its
  // countdown is over, instead of waiting for the player.
  Overlays(bool rewardEndsItself, OverlayOutcomes outcomes)
      : rewardEndsItself_(rewardEndsItself), outcomes_(std::move(outcomes)) {}

  void Open(OverlayKind kind, double now,
            std::vector<std::pair<std::string, std::string>> rows = {});
  // The words drawn from now on (English until set).
  void SetTexts(const OverlayTexts& texts) { texts_ = &texts; }
  const OverlayTexts& texts() const { return *texts_; }
  void ShowBanner() { bannerShown_ = true; }
  void HideBanner() { bannerShown_ = false; }
  void ShowNotice(std::string text, double now);

  bool bannerShown() const { return bannerShown_; }
  // The full-screen overlay up now, if any.
  const FullScreenOverlay* current() const { return queue_.empty() ? nullptr : &queue_.front(); }
  std::size_t waiting() const { return queue_.empty() ? 0 : queue_.size() - 1; }

  // Whether a press there belongs to the overlays rather than the game.
  bool Claims(pf::Vec2 press, pf::Vec2 screenSize) const;
  // A claimed press released: a control takes it when both ends are on it.
  void Tap(pf::Vec2 press, pf::Vec2 release, pf::Vec2 screenSize, double now);
  // The back key: a full-screen overlay takes it, closing as its close
  // button would (the review prompt as "later"; a video that cannot be
  // skipped stays). False when none is up, so the key is the game's.
  bool Back(double now);
  // Ends what has run its time.
  void Advance(double now);
  void Draw(pf::Painter& painter, double now) const;

 private:
  void Finish(const std::string& answer, double now);

  bool rewardEndsItself_;
  OverlayOutcomes outcomes_;
  std::deque<FullScreenOverlay> queue_;
  const OverlayTexts* texts_ = &OverlayTextsFor("english");
  bool bannerShown_ = false;
  std::string notice_;
  double noticeUntil_ = 0;
};

}  // namespace zanth
