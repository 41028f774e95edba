// The record's clock, time text and analytics reports.
#include <cstdio>

#include "data/controller_data_base.h"
#include "data/record_services.h"
#include "data/report_rules.h"
#include "platform/clock.h"

namespace {
// With no current services the event is dropped; nothing is queued for later.
void Report(const std::string& event) {
  if (RecordServices* services = RecordServices::Current()) services->EventReport(event);
}
}  // namespace

std::int32_t ControllerDataBase::GetTimeSeconds() {
  return static_cast<std::int32_t>(pf::LocalEpochSeconds(pf::Now()));
}

std::string ControllerDataBase::SecondToStri(std::int32_t time) {
  // For 93784 seconds, days is 1 and 7384 seconds remain, which gives 02:03:04 and the text
  // "1:02:03:04". Below one day the day part is left out.
  const std::int32_t days = time / 86400;
  const std::int32_t ofDay = time % 86400;
  char clock[32];
  std::snprintf(clock, sizeof clock, "%02d:%02d:%02d", ofDay / 3600, ofDay % 3600 / 60, ofDay % 60);
  return days != 0 ? std::to_string(days) + ":" + clock : std::string(clock);
}

void ControllerDataBase::ReportTime() {
  if (IsPlayTimeMilestone(gameTimeHistory)) Report("游戏总时长：" + SecondToStri(gameTimeHistory));
}

void ControllerDataBase::ReportMoney(std::int32_t value) {
  const std::int32_t bucket = CoinBucket(value);
  if (bucket <= moneyHistory) return;
  Report("玩家金币数量:" + std::to_string(bucket));
  // Raising the history means that coins spent and earned again do not report the same bucket
  // twice. It rises even if no services took the event.
  SetMoneyHistory(bucket);
}
