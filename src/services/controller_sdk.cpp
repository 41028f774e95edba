/*
 * Carries calls to the native plug-in and routes its text answers back into the game. Outgoing
 * calls turn a Func into its wire name, pad the arguments to two and catch whatever the plug-in
 * throws. Incoming text goes from ReceiveMessage through ControllerSDKCallBack, SplitAnswer and
 * ParseFunc to Dispatch, which picks the handler. The ad and share methods also feed simulated
 * answers into ControllerSDKCallBack, so real and simulated results take the same path.
 */
#include "services/controller_sdk.h"

#include <array>
#include <exception>
#include <string_view>
#include <utility>

#include "core/log_texts.h"
#include "platform/component_registry.h"
#include "platform/log.h"

PF_REGISTER_COMPONENT(ControllerSDK)

namespace {

using Func = ControllerSDK::Func;

// One row per enumerator, searched linearly in both directions because the enum's numbers have
// gaps (9, 21 and 22). Keep the array size equal to the row count: a spare row would pair value 0
// with an empty name, and ParseFunc would then accept empty text.
constexpr std::array<std::pair<Func, std::string_view>, 25> kFuncNames = {{
    {Func::adsBanner, "adsBanner"},
    {Func::adsBannerHide, "adsBannerHide"},
    {Func::adsInterstitialAd, "adsInterstitialAd"},
    {Func::adsVideoAdFetch, "adsVideoAdFetch"},
    {Func::adsVideoAdReady, "adsVideoAdReady"},
    {Func::adsVideoAd, "adsVideoAd"},
    {Func::adsIncentivizedAdFetch, "adsIncentivizedAdFetch"},
    {Func::adsIncentivizedAdReady, "adsIncentivizedAdReady"},
    {Func::adsIncentivizedAd, "adsIncentivizedAd"},
    {Func::adsNative, "adsNative"},
    {Func::adsNativeHide, "adsNativeHide"},
    {Func::GameCenter, "GameCenter"},
    {Func::Leaderboards, "Leaderboards"},
    {Func::LeaderboardsScore, "LeaderboardsScore"},
    {Func::Achievements, "Achievements"},
    {Func::AchievementsScore, "AchievementsScore"},
    {Func::ShowPush, "ShowPush"},
    {Func::EventStatic, "EventStatic"},
    {Func::Share, "Share"},
    {Func::Good, "Good"},
    {Func::Guide, "Guide"},
    {Func::init, "init"},
    {Func::Chanel, "Chanel"},
    {Func::initAD, "initAD"},
    {Func::Vibrate, "Vibrate"},
}};

constexpr const char* kNoArgument = "strNull";

// Three or more arguments are all dropped here, not cut down to two, although the log line still
// lists them.
std::pair<std::string, std::string> WireArguments(const std::vector<std::string>& args) {
  if (args.size() == 2) return {args[0], args[1]};
  if (args.size() == 1) return {args[0], kNoArgument};
  return {kNoArgument, kNoArgument};
}

std::string CallLogLine(std::string_view name, const std::vector<std::string>& args) {
  std::string line = std::string(name) + ":";
  for (const std::string& a : args) line += a + ",";
  return line;
}

// Checked at compile time, so renaming the plug-in class without changing the log text stops the
// build.
static_assert(
    std::string_view(log_text::kPluginClassMissing).ends_with(ControllerSDK::SDK_JAVA_CLASS),
    "the missing-class line names the plug-in's class");

std::string CallFailedText(std::string_view why) {
  return std::string(log_text::kPluginCallFailedPrefix) + std::string(why);
}

}  // namespace

std::string_view ControllerSDK::FuncName(Func func) {
  for (const auto& [f, name] : kFuncNames)
    if (f == func) return name;
  return {};
}

std::optional<ControllerSDK::Func> ControllerSDK::ParseFunc(std::string_view name) {
  for (const auto& [f, n] : kFuncNames)
    if (n == name) return f;
  return std::nullopt;
}

void ControllerSDK::ControllerSDKCall(Func func, const std::vector<std::string>& args) {
  const std::string name(FuncName(func));
  pf::LogInfo(CallLogLine(name, args));
  auto plugin = pf::FindNativeClass(SDK_JAVA_CLASS);
  if (!plugin) {
    pf::LogWarning(log_text::kPluginClassMissing);
    return;
  }
  const auto [first, second] = WireArguments(args);
  // Nothing thrown by the plug-in gets past this point, so callers carry on as if the call had
  // been made.
  try {
    plugin->call(name, first, second);
  } catch (const std::exception& e) {
    pf::LogError(CallFailedText(e.what()));
  } catch (...) {
    pf::LogError(CallFailedText(" (unknown error)"));
  }
}

// Callers can't tell a failure from an empty answer; the ready checks compare with "1", so both
// count as not ready.
std::string ControllerSDK::ControllerSDKCallString(Func func,
                                                   const std::vector<std::string>& args) {
  auto plugin = pf::FindNativeClass(SDK_JAVA_CLASS);
  if (!plugin) {
    pf::LogError(CallFailedText(log_text::kPluginClassMissing));
    return {};
  }
  const auto [first, second] = WireArguments(args);
  try {
    return plugin->callString(std::string(FuncName(func)), first, second);
  } catch (const std::exception& e) {
    pf::LogError(CallFailedText(e.what()));
  } catch (...) {
    pf::LogError(CallFailedText(" (unknown error)"));
  }
  return {};
}

// "adsVideoAd|1" has its bar at 10 and gives "adsVideoAd" and "1". "Share|1|2" first gives "1|2",
// which still holds a bar, so the result is cleared and the share counts as failed.
ControllerSDK::Answer ControllerSDK::SplitAnswer(std::string_view s) {
  const auto bar = s.find('|');
  if (bar == std::string_view::npos) return {std::string(s), {}};
  Answer answer{std::string(s.substr(0, bar)), std::string(s.substr(bar + 1))};
  if (answer.result.find('|') != std::string::npos) answer.result.clear();
  return answer;
}

void ControllerSDK::ControllerSDKCallBack(const std::string& s) {
  if (s.empty()) return;
  pf::LogInfo("ControllerSDKCallBack:" + s);
  const Answer answer = SplitAnswer(s);
  const std::optional<Func> func = ParseFunc(answer.name);
  // An unknown name stops here, so Dispatch only gets functions from the table.
  if (!func) {
    pf::LogError("ControllerSDKCallBack: \"" + answer.name + "\" is no plug-in function; dropped");
    return;
  }
  Dispatch(*func, answer.result);
}

void ControllerSDK::Dispatch(Func func, const std::string& result) {
  switch (func) {
    case Func::adsBannerHide:
      AdBannerHideCallBack();
      break;
    case Func::adsInterstitialAd:
      AdInterstitialAdCallBack(result);
      break;
    case Func::adsVideoAd:
      AdVideoAdCallBack(result);
      break;
    case Func::adsIncentivizedAd:
      AdIncentivizedAdCallBack(result);
      break;
    case Func::Share:
      // Anything but exactly "1", an empty result included, is a failed share.
      ShareCallBack(result == "1");
      break;
    default:
      break;  // the plug-in sends no other answer the game uses
  }
}

// False tells the sender that the method name is not handled here; a dropped or malformed answer
// still returns true.
bool ControllerSDK::ReceiveMessage(std::string_view method, const std::string& text) {
  if (method != "ControllerSDKCallBack") return false;
  ControllerSDKCallBack(text);
  return true;
}
