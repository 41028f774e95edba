// Sharing, leaderboards, platform achievements, the review prompt and the
// like action through the bridge.
#include "core/system_texts.h"
#include "data/controller_data.h"
#include "platform/files.h"
#include "platform/log.h"
#include "platform/resources.h"
#include "services/controller_sdk.h"

std::string ControllerSDK::AppContentPath() { return (pf::AssetRoot() / "").string(); }

void ControllerSDK::Shares(const std::string& image) {
  EventReport(event_text::kShare);
  std::string picture = image;
  if (picture.empty()) {
    const std::string source = AppContentPath() + ControllerData::ShareImage;
    picture = pf::DataDir().string() + "//" + ControllerData::ShareImage;
    // The picture is sent at once; the plug-in reports how the share went.
    if (!pf::FileExists(picture)) StartRoutine(CopyFile(source, picture));
  }
  ControllerSDKCall(Func::Share, {picture});
  if (DebugOn()) ControllerSDKCallBack("Share|1");
}

// Read-only files of a desktop are plain files; the copy is done before the
// first wait, so the picture is there when the share goes out.
pf::Routine ControllerSDK::CopyFile(std::string source, std::string distance) {
  if (pf::FileExists(source))
    pf::CopyFile(source, distance);
  else
    pf::LogWarning("share picture " + source + " is missing");
  co_await pf::EndOfFrame{};
}

void ControllerSDK::GameCenters() {
  EventReport(event_text::kGameCenter);
  ControllerSDKCall(Func::GameCenter);
}

void ControllerSDK::ReportScore(const std::string& id, const std::string& score) {
  ControllerSDKCall(Func::LeaderboardsScore, {id, score});
}

void ControllerSDK::Achievement() {
  EventReport(event_text::kAchievements);
  ControllerSDKCall(Func::Achievements);
}

void ControllerSDK::AchievementsScore(const std::string& id, const std::string& score) {
  ControllerSDKCall(Func::AchievementsScore, {id, score});
}

void ControllerSDK::ShowPush() { ControllerSDKCall(Func::ShowPush); }

void ControllerSDK::Goods() {
  EventReport(event_text::kLike);
  ControllerSDKCall(Func::Good);
}

void ControllerSDK::Guides() {
  EventReport(event_text::kReviewPrompt);
  ControllerSDKCall(Func::Guide);
}

// The home page is opened by the caller; only the visit is counted here.
void ControllerSDK::MainP() { EventReport(event_text::kHomePage); }
