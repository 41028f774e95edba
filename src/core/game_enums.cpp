#include "core/game_enums.h"

#include <array>
#include <string>

std::string_view GameStateName(GameState state) {
  static constexpr std::array<std::string_view, 6> kNames = {"Start",    "InGame",     "GameRelife",
                                                             "GameOver", "SelectBall", "GamePause"};
  auto i = static_cast<std::int32_t>(state);
  if (i >= 0 && i < static_cast<std::int32_t>(kNames.size())) return kNames[i];
  // Out-of-range values come only from a hand-edited store; keep them readable.
  static thread_local std::string number;
  number = std::to_string(i);
  return number;
}
