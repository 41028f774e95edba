/*
 * Keeps the achievements' unlock state in step with the stored text and turns game events into
 * unlocks. LoadData builds the catalogue, lays the saved records over it and then checks the owned
 * balls. The triggers turn a count or value into an id and end in ReportAchievement, which acts
 * only on a locked item. A save rewrites the whole text from dicAchievemet and keptRecords_, so
 * the saved form must be applied before the first save, or earlier unlocks would be lost.
 */
#include "achievements/achievement_controller.h"

#include "achievements/achievement_saved_form.h"
#include "achievements/achievement_table.h"
#include "achievements/achievement_triggers.h"
#include "achievements/view_achievement.h"
#include "achievements/view_un_lock_achievement.h"
#include "core/controller_message.h"
#include "core/log_texts.h"
#include "core/saturating.h"
#include "core/system_texts.h"
#include "data/controller_data.h"
#include "data/player_data_prefs.h"
#include "platform/clock.h"
#include "platform/component_registry.h"
#include "platform/log.h"
#include "services/controller_sdk.h"
#include "ui/local_controller.h"

template <class F>
void AchievementController::Fields(F& f) {
  // These strings are the field names used in the scene, so their spelling has to stay as it is
  // there.
  f.Field("achiemvmetn", &AchievementController::achievementList);
  f.Field("unlock", &AchievementController::unlock);
  f.Field("achievemetAsset", &AchievementController::achievemetAsset);
}

PF_REGISTER_COMPONENT(AchievementController)

// Shares are counted from creation on, as the tracker is reached while hidden too.
void AchievementController::Awake() {
  Single<AchievementController>::Register(this);
  if (ControllerMessage* hub = ControllerMessage::Instance())
    hub->OnShareSent.Subscribe(this, &AchievementController::ReportAchievementShare);
}

void AchievementController::Start() {
  if (ControllerMessage* hub = ControllerMessage::Instance()) {
    hub->OnCoinGift.Subscribe(this, &AchievementController::ReportAchievementGetGift);
    hub->OnBallBought.Subscribe(this, &AchievementController::ReportAchievementGetBall);
  }
}

void AchievementController::OnDestroy() {
  // The share subscription made in Awake is dropped along with the two from Start, so the hub
  // keeps no call to a destroyed tracker.
  if (ControllerMessage* hub = ControllerMessage::Existing()) {
    hub->OnCoinGift.Unsubscribe(this, &AchievementController::ReportAchievementGetGift);
    hub->OnBallBought.Unsubscribe(this, &AchievementController::ReportAchievementGetBall);
    hub->OnShareSent.Unsubscribe(this, &AchievementController::ReportAchievementShare);
  }
  Single<AchievementController>::Unregister(this);
}

void AchievementController::LoadData() {
  LoadBaseData();
  // When nothing is stored yet the text is empty, and every item keeps the state the table gave
  // it. SetAchievement also writes the value just read back to the store.
  SetAchievement(PlayerDataPrefs::GetString(kKey, ""));
  ApplySavedForm();
  // A collection that already stands at a threshold (lowered since it was
  // passed) is paid now rather than at a purchase that may never come.
  ReportAchievementGetBall();
}

void AchievementController::LoadBaseData() {
  // Without a table the catalogue stays empty. ApplySavedForm then finds no item for any stored
  // record and moves them all to keptRecords_, so a later save still writes them.
  dicAchievemet.clear();
  // A table set in the scene wins; the default is loaded only when there is none.
  if (!achievemetAsset) achievemetAsset = TextAsset::LoadResource(kDefaultTable);
  if (!achievemetAsset) {
    pf::LogError("no achievement table \"" + std::string(kDefaultTable) + "\"");
    return;
  }
  const LType language =
      Single<LocalController>::Instance() ? Single<LocalController>::Get().lType : LType::english;
  AchievementTableRead read = ReadAchievementTable(achievemetAsset->text(), language);
  // An error is logged but does not end the load: the catalogue that came with it is taken as it
  // is.
  if (!read.error.empty()) pf::LogError(log_text::kTableLoadFailedPrefix + read.error);
  dicAchievemet = std::move(read.catalogue);
}

void AchievementController::ApplySavedForm() {
  // Emptied first, because a second load would otherwise add the same kept records again and the
  // next save would write them twice.
  keptRecords_.clear();
  SavedAchievements saved = ReadSavedAchievements(achievement);
  for (SavedAchievement& record : saved.records) {
    AchievementItem* item = dicAchievemet.Find(record.id);
    if (!item) {
      pf::LogWarning("the saved achievement " + std::to_string(record.id) +
                     " is not in the table; its record is kept as it was");
      keptRecords_.push_back(std::move(record.text));
      continue;
    }
    // Should an id occur twice in the saved form, the later record wins.
    item->locked = record.locked;
    item->doneTime = std::move(record.doneTime);
  }
  for (std::string& part : saved.unreadable) {
    pf::LogWarning("unreadable saved achievement \"" + part + "\" is kept as it was");
    keptRecords_.push_back(std::move(part));
  }
}

void AchievementController::SaveData() {
  std::vector<std::string> records;
  // Locked items are left out: an item without a record simply stays locked at the next load.
  for (const AchievementItem& item : dicAchievemet)
    if (!item.locked) records.push_back(item.SavedRecord());
  records.insert(records.end(), keptRecords_.begin(), keptRecords_.end());
  SetAchievement(JoinSavedRecords(records));
}

void AchievementController::SetAchievement(std::string value) {
  // The field and the store change together here, so Achievement() matches the text last handed to
  // the store.
  achievement = std::move(value);
  PlayerDataPrefs::SetString(kKey, achievement);
}

void AchievementController::ReportAchievement(std::int32_t id) {
  // A negative id leaves silently, while an id from 0 up that the table lacks is logged as an
  // error.
  if (id < 0) return;
  AchievementItem* item = dicAchievemet.Find(id);
  if (!item) {
    pf::LogError("no achievement " + std::to_string(id) + " in the table");
    return;
  }
  if (!item->locked) return;
  // The state changes and is saved before anything is paid. SaveData skips locked items, so the
  // flag must fall first; and if a listener to the money event reports the same id again, it finds
  // the item unlocked and no second reward follows.
  item->locked = false;
  item->doneTime = pf::ShortDate(pf::DateOf(pf::Now()));
  SaveData();
  PayReward(*item);
  ShowBanner(*item);
  ReportToPlatform(*item);
}

void AchievementController::PayReward(const AchievementItem& item) {
  if (ControllerData* record = Single<ControllerData>::Instance())
    record->SetMoney(AddSaturated(record->Money(), item.money));
  // Fired after the new sum is set, so listeners that read the player's money see the reward
  // included.
  if (ControllerMessage* hub = ControllerMessage::Instance()) hub->OnMoney.Fire();
}

void AchievementController::ShowBanner(const AchievementItem& item) {
  if (!unlock) return;
  // The picture is borrowed from the list; without a list the banner is shown with a null picture.
  unlock->Show(item, achievementList ? achievementList->PictureOf(item._id) : nullptr);
}

void AchievementController::ReportToPlatform(const AchievementItem& item) {
  ControllerSDK* sdk = ControllerSDK::Instance();
  if (!sdk) return;
  // The service is addressed by iosID, not by the table's _id.
  sdk->AchievementsScore(item.iosID, item.score);
  sdk->EventReport(event_text::kAchievementUnlockedPrefix + item.TitleCN);
}

void AchievementController::ShowAchievement() {
  if (achievementList) achievementList->Show();
}

void AchievementController::ReportAchievementLevel(std::int32_t dist) {
  ReportAchievement(LevelAchievementId(dist));
}

void AchievementController::ReportAchievementClear() {
  // The clear count is used as it stands, and so is the login count below; the share and gift
  // triggers raise theirs first.
  if (ControllerData* record = Single<ControllerData>::Instance())
    ReportAchievement(ClearAchievementId(record->ClearCount()));
}

void AchievementController::ReportAchievementLogin() {
  if (ControllerData* record = Single<ControllerData>::Instance())
    ReportAchievement(LoginAchievementId(record->LoginCount()));
}

void AchievementController::ReportAchievementGetBall() {
  // One count can give several ids. Those already unlocked drop out in ReportAchievement, so
  // calling this again, as LoadData does at start-up, pays nothing twice.
  if (ControllerData* record = Single<ControllerData>::Instance())
    for (std::int32_t id : OwnedBallsAchievementIds(record->PlayerOwnedCount()))
      ReportAchievement(id);
}

void AchievementController::ReportAchievementShare() {
  ControllerData* record = Single<ControllerData>::Instance();
  if (!record) return;
  // Raised before the lookup, so the share being reported counts itself: with 4 stored, the id is
  // chosen for 5.
  record->SetShareCount(AddSaturated(record->ShareCount(), 1));
  ReportAchievement(ShareAchievementId(record->ShareCount()));
}

void AchievementController::ReportAchievementGetGift() {
  ControllerData* record = Single<ControllerData>::Instance();
  // Without a player record the gift is neither counted nor reported.
  if (!record) return;
  record->SetPackageCount(AddSaturated(record->PackageCount(), 1));
  ReportAchievement(GiftAchievementId(record->PackageCount()));
}

void AchievementController::ReportAchievementTime(std::int32_t time) {
  ReportAchievement(TimeAchievementId(time));
}
