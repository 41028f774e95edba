// The colour of a block by its life: ColorLevel life points per palette step,
// mixed linearly between neighbouring palette colours.
#include "board/board_controller.h"

namespace {

pf::Color Mix(pf::Color from, pf::Color to, float t) {
  return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
          from.a + (to.a - from.a) * t};
}

}  // namespace

// Past the end of the palette the steps wrap over indices 0 to m - 1.
std::int32_t BoardController::GetColorLevel(std::int32_t level) const {
  const std::int32_t m = static_cast<std::int32_t>(CubeColor.size()) - 1;
  if (level < 0 || m < 1) return 0;
  return level <= m ? level : level % m;
}

pf::Color BoardController::ColorForLife(std::int32_t life) const {
  if (CubeColor.empty()) return {};
  const std::int32_t span = ColorLevel > 0 ? ColorLevel : 1;
  const std::int32_t step = life / span;
  const pf::Color from = CubeColor[GetColorLevel(step)];
  const pf::Color to = CubeColor[GetColorLevel(step + 1)];
  const float t = static_cast<float>(life % span) / static_cast<float>(span);
  return Mix(from, to, t);
}
