#pragma once
// The achievement tracker: the catalogue read from the achievement table,
// which achievements the player has unlocked and when, and the triggers that
// unlock them. An unlock pays the reward, shows the banner, reports to the
// platform's achievement service and sends an analytics event.
//
//   Single<AchievementController>::Get().ReportAchievementLevel(StaticData::Level);
//
// One component in the game scene. Scene fields: "achiemvmetn" (the list,
// whose pictures the banner borrows), "unlock" (the banner) and
// "achievemetAsset" (the table; the shipped one when unset).
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "achievements/achievement_catalogue.h"
#include "core/single.h"
#include "core/system_texts.h"
#include "core/text_asset.h"
#include "platform/component.h"

class ViewAchievement;
class ViewUnLockAchievement;

class AchievementController : public pf::ComponentOf<AchievementController> {
 public:
  static constexpr std::string_view kDefaultTable = "Data/achievements";
  static constexpr std::string_view kKey = stored_key::kAchievement;

  // Set when the tracker wakes, cleared when it is destroyed.

  ViewAchievement* achievementList = nullptr;
  ViewUnLockAchievement* unlock = nullptr;
  AchievementCatalogue dicAchievemet;
  std::shared_ptr<TextAsset> achievemetAsset;
  std::string achievement;  // the saved form, as stored under "achievement"

  template <class F>
  static void Fields(F& f);

  void Awake() override;
  // Hears the coin gifts granted and the balls bought below it, through the event hub.
  void Start() override;
  void OnDestroy() override;

  // Once at start-up, after the player record: the catalogue, then what the
  // store says has been unlocked.
  void LoadData();
  // The catalogue from the table in the current language, every item locked.
  void LoadBaseData();
  // Unlocks a locked achievement: date, save, reward, banner, platform
  // report, analytics. Below 0, unknown or already unlocked: nothing.
  void ReportAchievement(std::int32_t id);
  // The unlocked achievements in catalogue order, then the records of ids
  // the table no longer has, as they were.
  void SaveData();

  const std::string& Achievement() const { return achievement; }
  void SetAchievement(std::string value);

  // Opens the achievement list (the start screen's achievement button).
  void ShowAchievement();

  void ReportAchievementLevel(std::int32_t dist);
  void ReportAchievementClear();
  void ReportAchievementLogin();
  void ReportAchievementGetBall();
  void ReportAchievementShare();
  void ReportAchievementGetGift();
  void ReportAchievementTime(std::int32_t time);

 private:
  void ApplySavedForm();
  void PayReward(const AchievementItem& item);
  void ShowBanner(const AchievementItem& item);
  void ReportToPlatform(const AchievementItem& item);

  // Stored records this run cannot place in the catalogue; written back as
  // they were, so a table that drops an id does not lose the player's date.
  std::vector<std::string> keptRecords_;
};
