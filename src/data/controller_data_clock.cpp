// The play-time tick and the count of consecutive launch days.
#include "core/controller_message.h"
#include "core/saturating.h"
#include "data/controller_data.h"
#include "platform/clock.h"
#include "platform/log.h"
#include "platform/time.h"

namespace {
template <class... Args>
void Raise(Multicast<Args...> ControllerMessage::*event) {
  ControllerMessage* hub = Single<ControllerMessage>::Instance();
  if (hub && (hub->*event).HasSubscribers()) (hub->*event).Fire();
}
}  // namespace

void ControllerData::Update() {
  cosTime += pf::UnscaledDeltaTime();
  if (cosTime < 1.0f) return;
  Tick();
}

void ControllerData::Tick() {
  InGameTime += 1;
  SetGameTimeHistory(AddSaturated(gameTimeHistory, 1));
  Raise(&ControllerMessage::OnTimeHistory);
  // What is over a second is dropped: a tick is never shorter than a second.
  cosTime = 0;
  if (!updateingame) return;
  SetGameTimeInGame(AddSaturated(gameTimeInGame, 1));
  Raise(&ControllerMessage::OnTimeInGame);
}

std::int32_t ControllerData::CalcLogin() {
  const pf::LocalDate today = pf::DateOf(pf::Now());
  if (loginTime == "0") {
    SetLoginCount(1);
  } else if (auto stored = pf::ParseShortDate(loginTime); !stored) {
    pf::LogWarning("stored loninTime \"" + loginTime +
                   "\" is not a date; counting a new run of days");
    SetLoginCount(1);
  } else if (*stored == pf::AddDays(today, -1)) {
    SetLoginCount(AddSaturated(loginCount, 1));
  } else if (*stored != today) {
    // Before yesterday, or after today when the clock was set back.
    SetLoginCount(1);
  }
  // A second launch on the same day keeps the count: it counts days, not launches.
  SetLoginTime(pf::ShortDate(today));
  pf::LogInfo("loginCount: " + std::to_string(loginCount));
  return loginCount;
}
