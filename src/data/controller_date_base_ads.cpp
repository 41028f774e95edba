// Ad pacing of the player record.
#include "core/single.h"
#include "core/static_data.h"
#include "data/controller_date_base.h"
#include "platform/clock.h"
#include "services/controller_sdk.h"

bool ControllerDateBase::ADVedioShow() const {
  // Readiness comes first: however long ago the last video was, no ad is allowed until the SDK has
  // one.
  if (!ControllerSDK::AdVideoAdReady()) return false;
  return GetTimeSeconds() - lastVedioAdTime >= LastVedioAdCD;
}

bool ControllerDateBase::ShowIncentVedio() {
  // The running time must be strictly past the step: with a cooldown of 1200 and a count of 2,
  // 2400 refuses and 2401 passes.
  if (std::int64_t{InGameTime} <= std::int64_t{ShowIncentVedioCount} * ADIncenttimeCD) return false;
  if (!ControllerSDK::AdIncentivizedAdReady()) return false;
  ShowIncentVedioCount += 1;
  SetLastIncentVedio(GetTimeSeconds());
  return true;
}

std::int32_t ControllerDateBase::ADMoneyShow() const {
  const std::int32_t cooldown =
      getMoneyVedioCount < 3 ? LastGetMoneyVedioAdCD : LastGetMoneyVedioAdCDLong;
  const std::int32_t now = GetTimeSeconds();
  // For a cooldown of 300 and a start at second 1000, the call at second 1100 returns 200.
  if (now - lastGetMoneyVedioAd < cooldown) return cooldown + lastGetMoneyVedioAd - now;
  return 0;
}

void ControllerDateBase::ADMoneyCount() {
  SetGetMoneyVedioCount(getMoneyVedioCount > 2 ? 0 : getMoneyVedioCount + 1);
  SetLastGetMoneyVedioAd(GetTimeSeconds());
}

bool ControllerDateBase::RelifeVeido() const {
  // Both parts must hold to refuse: a count left from another day does not block, nor does today's
  // date once relifeVedio is back at 0.
  if (vedioRelifeDate == pf::ShortDate(pf::DateOf(pf::Now())) && relifeVedio > 0) return false;
  return ControllerSDK::AdIncentivizedAdReady();
}

void ControllerDateBase::ShowGuid() {
  if (StaticData::TopLevel < 100 || Guidecount() > 2) return;
  const std::int32_t now = GetTimeSeconds();
  if (now - lastGuideTime < GuideCD && lastGuideTime != 0) return;
  // The count and time are stored before the SDK is looked up, so the attempt is used up even when
  // there is no SDK instance.
  SetGuidecount(guidecount + 1);
  SetLastGuideTime(now);
  if (ControllerSDK* sdk = Single<ControllerSDK>::Instance()) sdk->Guides();
}
