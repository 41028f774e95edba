// Ad pacing of the player record.
#include "core/static_data.h"
#include "data/controller_data_base.h"
#include "data/record_services.h"
#include "platform/clock.h"

namespace {

// Without a current RecordServices the answer is no, so no ad is offered before the services
// exist.
bool VideoAdReady() {
  RecordServices* services = RecordServices::Current();
  return services && services->VideoAdReady();
}

bool RewardedVideoReady() {
  RecordServices* services = RecordServices::Current();
  return services && services->RewardedVideoReady();
}

}  // namespace

bool ControllerDataBase::ADVideoShow() const {
  if (!VideoAdReady()) return false;
  return GetTimeSeconds() - lastVideoAdTime >= LastVideoAdCD;
}

bool ControllerDataBase::ShowIncentVideo() {
  // The first step opens above 1200 seconds and the second above 2400: 1200 itself still refuses
  // and 1201 passes. The product is taken in 64 bits so that a high count cannot overflow it.
  if (std::int64_t{InGameTime} <= std::int64_t{ShowIncentVideoCount} * ADIncenttimeCD) return false;
  // Tested before the step is counted, so an offer that is due stays due until a video is ready.
  if (!RewardedVideoReady()) return false;
  ShowIncentVideoCount += 1;
  SetLastIncentVideo(GetTimeSeconds());
  return true;
}

std::int32_t ControllerDataBase::ADMoneyShow() const {
  const std::int32_t cooldown =
      getMoneyVideoCount < 3 ? LastGetMoneyVideoAdCD : LastGetMoneyVideoAdCDLong;
  const std::int32_t now = GetTimeSeconds();
  if (now - lastGetMoneyVideoAd < cooldown) return cooldown + lastGetMoneyVideoAd - now;
  return 0;
}

void ControllerDataBase::ADMoneyCount() {
  // From 0 the counter goes 1, 2, 3 and then back to 0. ADMoneyShow applies the long cooldown
  // while it stands at 3.
  SetGetMoneyVideoCount(getMoneyVideoCount > 2 ? 0 : getMoneyVideoCount + 1);
  SetLastGetMoneyVideoAd(GetTimeSeconds());
}

bool ControllerDataBase::RelifeVideoReady() const {
  if (videoRelifeDate == pf::ShortDate(pf::DateOf(pf::Now())) && relifeVideo > 0) return false;
  return RewardedVideoReady();
}

void ControllerDataBase::ShowReviewPrompt() {
  if (StaticData::TopLevel < 100 || GuideCount() > 2) return;
  const std::int32_t now = GetTimeSeconds();
  if (now - lastGuideTime < GuideCD && lastGuideTime != 0) return;
  // GuideCount() above has just refreshed guideCount from its key, so the sum starts from the
  // stored number.
  SetGuideCount(guideCount + 1);
  SetLastGuideTime(now);
  if (RecordServices* services = RecordServices::Current()) services->ShowReviewPrompt();
}
