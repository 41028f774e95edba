/*
 * Carries out the functions the game calls by name, as overlays, JSON lines, score records and
 * answers. Call guards Dispatch against exceptions, and Dispatch picks the branch. A refused ad is
 * answered at once, while an opened one is left to the overlays, which receive Answer as a
 * callback. Shares wait in pendingShares_ until EndFrame, which handles the tap, then the
 * overlays' timers, then the shares. Once closed_ is set, calls, frames and drawing do nothing.
 */
#include "plugin/zanth_services.h"

#include <array>
#include <charconv>
#include <exception>
#include <optional>
#include <string_view>
#include <utility>

#include "platform/log.h"
#include "platform/native_bridge.h"
#include "platform/time.h"
#include "platform/vibration.h"
#include "plugin/overlay_layout.h"
#include "plugin/score_book.h"
#include "plugin/service_records.h"
#include "plugin/shared_pictures.h"

namespace zanth {
namespace {

// Answers are addressed to the game's bridge object.
void Answer(const std::string& message) {
  pf::SendNativeMessage("ControllerSDK", "ControllerSDKCallBack", message);
}

void Log(const std::string& line) { pf::LogInfo("ZanthPlugin: " + line); }

// The books are built anew at each use, so the path follows whatever ServicesDir() gives at that
// moment.
ScoreBook Leaderboard() { return ScoreBook(ServicesDir() / "leaderboard.json"); }
ScoreBook Achievements() { return ScoreBook(ServicesDir() / "achievements.json"); }

void RecordReviewChoice(std::string_view choice) {
  AppendJsonLine(ServicesDir() / "review.jsonl", {{"t", EpochMillis()}, {"answer", choice}});
}

// A vibration longer than this is no tap of the motor but a fault of the caller.
constexpr int kLongestVibrationMs = 5000;
// Android's amplitude scale.
constexpr int kStrongestVibration = 255;
// The event text of a vibration's line in events.jsonl.
constexpr const char* kVibrationEvent = "Vibrate";

// The whole decimal number `text` is, when it lies in [low, high].
std::optional<int> NumberIn(std::string_view text, int low, int high) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Parsing must succeed and also reach the end of the text: "20ms" yields 20 but stops at the m
  // and is refused, as are empty text, a leading blank and a plus sign. A number too big for int
  // comes back as an error, not as a wrapped value.
  if (error != std::errc{} || end != text.data() + text.size() || value < low || value > high)
    return std::nullopt;
  return value;
}

// Functions the plug-in accepts with nothing to show on a desktop.
constexpr std::array<std::string_view, 9> kAcceptedOnly = {
    "init",      "initAD",        "adsVideoAdFetch", "adsIncentivizedAdFetch",
    "adsNative", "adsNativeHide", "ShowPush",        "Leaderboards",
    "Chanel"};

// The whole name must match: "Leaderboards" is accepted here, while "LeaderboardsScore" has a
// branch of its own in Dispatch.
bool IsAcceptedOnly(std::string_view func) {
  for (std::string_view f : kAcceptedOnly)
    if (f == func) return true;
  return false;
}

}  // namespace

// Only Watch passes true to the overlays. Player and Close both pass false, but with Close no
// rewarded overlay is opened, because ShowRewarded answers first.
ZanthServices::ZanthServices(const ServicesSettings& settings)
    : settings_(settings),
      overlays_(settings.reward == ServicesSettings::Reward::Watch,
                {.answer = Answer, .reviewChosen = RecordReviewChoice}) {
  overlays_.SetTexts(OverlayTextsFor(settings.language));
}

void ZanthServices::Call(const std::string& func, const std::string& first,
                         const std::string& second) {
  if (closed_) return;
  // What Dispatch throws, for instance while writing a record, is logged with the function's name
  // and goes no further, so one failed call does not unwind into the native bridge. The second
  // handler takes whatever does not derive from std::exception.
  try {
    Dispatch(func, first, second);
  } catch (const std::exception& e) {
    pf::LogError("ZanthPlugin: " + func + " failed: " + e.what());
  } catch (...) {
    pf::LogError("ZanthPlugin: " + func + " failed");
  }
}

std::string ZanthServices::CallString(const std::string& func, const std::string&,
                                      const std::string&) {
  if (closed_) return {};
  // Both queries are answered from the settings alone, whatever overlay is open at the time.
  if (func == "adsVideoAdReady" || func == "adsIncentivizedAdReady")
    return settings_.adsReady ? "1" : "0";
  pf::LogWarning("ZanthPlugin: " + func + " has no text answer; empty text returned");
  return {};
}

void ZanthServices::Dispatch(const std::string& func, const std::string& first,
                             const std::string& second) {
  const double now = pf::RealTimeSinceStart();
  if (func == "EventStatic") {
    ReportEvent(first);
  } else if (func == "adsBanner") {
    ShowBanner();
  } else if (func == "adsBannerHide") {
    overlays_.HideBanner();
  } else if (func == "adsInterstitialAd") {
    ShowAd(OverlayKind::Interstitial, func);
  } else if (func == "adsVideoAd") {
    ShowAd(OverlayKind::Video, func);
  } else if (func == "adsIncentivizedAd") {
    ShowRewarded();
  } else if (func == "Share") {
    pendingShares_.push_back(first);  // at the frame's end, once the picture is surely copied
  } else if (func == "LeaderboardsScore") {
    Leaderboard().Record(first, second);
  } else if (func == "AchievementsScore") {
    Achievements().Record(first, second);
  } else if (func == "GameCenter") {
    overlays_.Open(OverlayKind::Leaderboard, now, Leaderboard().Rows());
  } else if (func == "Achievements") {
    overlays_.Open(OverlayKind::Achievements, now, Achievements().Rows());
  } else if (func == "Guide") {
    overlays_.Open(OverlayKind::Review, now);
  } else if (func == "Good") {
    // The like is written before the thanks: if the append throws, Call logs it and no notice
    // appears.
    AppendJsonLine(ServicesDir() / "likes.jsonl", {{"t", EpochMillis()}});
    overlays_.ShowNotice(std::string(overlays_.texts().thanksForLike), now);
  } else if (func == "Vibrate") {
    Vibrate(first, second);
  } else if (func == "adsVideoAdReady" || func == "adsIncentivizedAdReady") {
    pf::LogWarning("ZanthPlugin: " + func + " is a query; its answer needs the text entry");
  } else if (IsAcceptedOnly(func)) {
    Log(func + " accepted");
  } else {
    pf::LogWarning("ZanthPlugin: unknown function '" + func + "' ignored");
  }
}

void ZanthServices::ShowAd(OverlayKind kind, const std::string& func) {
  // The refusal is sent during the call itself, for example "adsVideoAd|0", because no overlay
  // will open that could answer later.
  if (!settings_.adsReady) {
    Log("no ad to show for " + func);
    Answer(func + "|0");
    return;
  }
  overlays_.Open(kind, pf::RealTimeSinceStart());
}

void ZanthServices::ShowRewarded() {
  // Tested before readiness, so Close answers "|0" whatever adsReady says. In the other modes
  // ShowAd decides, and its refusal is the same text.
  if (settings_.reward == ServicesSettings::Reward::Close) {
    Log("rewarded video closed at once");
    Answer("adsIncentivizedAd|0");
    return;
  }
  ShowAd(OverlayKind::Rewarded, "adsIncentivizedAd");
}

void ZanthServices::ShowBanner() {
  // Unlike a refused ad, a refused banner sends no answer; it is only logged.
  if (!settings_.adsReady) {
    Log("no banner to show");
    return;
  }
  overlays_.ShowBanner();
}

void ZanthServices::ReportEvent(const std::string& text) {
  AppendJsonLine(ServicesDir() / "events.jsonl", {{"t", EpochMillis()}, {"event", text}});
}

// Kept as an event; the browser's page also vibrates, a desktop has no motor.
void ZanthServices::Vibrate(const std::string& milliseconds, const std::string& strength) {
  // Both texts are read before either is judged, so one warning covers both. With "30" and "0" the
  // length passes but the strength is below 1, and the call leaves neither a record nor a
  // vibration.
  const std::optional<int> length = NumberIn(milliseconds, 1, kLongestVibrationMs);
  const std::optional<int> amplitude = NumberIn(strength, 1, kStrongestVibration);
  if (!length || !amplitude) {
    pf::LogWarning("ZanthPlugin: Vibrate(" + milliseconds + ", " + strength +
                   ") ignored: wants 1.." + std::to_string(kLongestVibrationMs) +
                   " milliseconds and a strength of 1.." + std::to_string(kStrongestVibration));
    return;
  }
  AppendJsonLine(ServicesDir() / "events.jsonl", {{"t", EpochMillis()},
                                                  {"event", kVibrationEvent},
                                                  {"milliseconds", *length},
                                                  {"strength", *amplitude}});
  // Only the length goes to the platform; the strength is kept in the record alone.
  pf::Vibrate(*length);
}

void ZanthServices::EndFrame(const pf::Vec2* tapPress, pf::Vec2 tapRelease, pf::Vec2 screenSize,
                             double now) {
  if (closed_) return;
  try {
    // The tap comes before Advance, so it is judged against the overlays as they stood before this
    // frame's timers ran. If either step throws, FinishShares is not reached and the shares stay
    // pending for the next frame.
    if (tapPress) overlays_.Tap(*tapPress, tapRelease, screenSize, now);
    overlays_.Advance(now);
    FinishShares(now);
  } catch (const std::exception& e) {
    pf::LogError(std::string("ZanthPlugin: ") + e.what());
  }
}

void ZanthServices::FinishShares(double now) {
  // The list is taken out and left empty before the loop starts. A Share that arrives while an
  // answer is being sent therefore joins the next frame's list and does not grow the vector being
  // walked.
  for (const std::string& picture : std::exchange(pendingShares_, {})) {
    const auto copy = CopySharedPicture(picture, ServicesDir() / "shared");
    if (copy) {
      Log("shared " + copy->string());
      overlays_.ShowNotice(std::string(overlays_.texts().pictureSaved), now);
    }
    // A failed copy shows no notice but is still answered, with "Share|0".
    Answer(copy ? "Share|1" : "Share|0");
  }
}

// Closed services take no back key, so Escape then stays with the game.
bool ZanthServices::Back(double now) { return !closed_ && overlays_.Back(now); }

bool ZanthServices::Claims(pf::Vec2 press, pf::Vec2 screenSize) const {
  return !closed_ && overlays_.Claims(press, screenSize);
}

float ZanthServices::BannerBand(pf::Vec2 screenSize) const {
  // The height is worked out from the screen size passed in, so the band follows a change of size.
  return !closed_ && overlays_.bannerShown() ? LayoutFor(screenSize).banner.h : 0;
}

void ZanthServices::Draw(pf::Painter& painter, double now) const {
  if (!closed_) overlays_.Draw(painter, now);
}

}  // namespace zanth
