// Ad pacing of the player record.
#include "data/controller_date_base.h"
#include "services/controller_sdk.h"

// The stored time is a single-precision float; the comparison is made on it.
bool ControllerDateBase::ADVedioShow() const {
  if (!ControllerSDK::AdVideoAdReady()) return false;
  return static_cast<float>(GetTimeSeconds()) - lastVedioAdTime >=
         static_cast<float>(LastVedioAdCD);
}
