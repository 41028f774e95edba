// The stall breaker: while a ball keeps bouncing between the edge pieces
// without touching a block, the random bouncer appears at its height.
#include "board/board_controller.h"
#include "core/static_data.h"
#include "platform/clock.h"
#include "platform/random.h"

namespace {

constexpr float kCheckSeconds = 3;

std::int64_t Milliseconds(const pf::LocalDateTime& t) {
  pf::LocalDateTime whole = t;
  whole.millisecond = 0;
  return pf::LocalEpochSeconds(whole) * 1000 + t.millisecond;
}

// The seconds field of the elapsed time (-59 to 59), not its total seconds.
std::int64_t SecondsPartOfElapsed(const pf::LocalDateTime& since, const pf::LocalDateTime& now) {
  return (Milliseconds(now) - Milliseconds(since)) / 1000 % 60;
}

}  // namespace

void BoardController::StartRandomCube() {
  StartRoutine(CreateRandomCube());
  b_StartRandomCube = true;
}

void BoardController::StopRandomCube() {
  if (!b_StartRandomCube) return;
  StopAllRoutines();
  b_StartRandomCube = false;
}

pf::Routine BoardController::CreateRandomCube() {
  while (true) {
    if (StaticData::CreateRandomCube &&
        SecondsPartOfElapsed(StaticData::LastTimes, pf::Now()) > kCheckSeconds) {
      const std::int32_t h = pf::RandomRange(1, StaticData::CubeBoxX);
      StaticData::LastTimes = pf::Now();
      if (RandomCube) {
        RandomCube->SetPosition({static_cast<float>(h), StaticData::RandomCubeY, 0});
        RandomCube->SetActive(true);
      }
    }
    co_await pf::WaitSeconds{kCheckSeconds};
  }
}
