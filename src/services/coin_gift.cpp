#include "services/coin_gift.h"

#include "achievements/achievement_controller.h"
#include "core/saturating.h"
#include "data/controller_data.h"

void GrantCoinGift(ControllerData& record) {
  record.SetMoney(AddSaturated(record.Money(), record.MoneyADvalue));
  if (AchievementController* tracker = Single<AchievementController>::Instance())
    tracker->ReportAchievementGetGift();
}
