#pragma once
// The enumerations every part of the game shares. Values are stored in the
// preference store and in saved boards: never renumber them.
#include <cstdint>
#include <string_view>

enum class GameState : std::int32_t {
  Start = 0,
  InGame = 1,
  GameRelife = 2,
  GameOver = 3,
  SelectBall = 4,  // declared; nothing sets it
  GamePause = 5,
};

enum class BlockType : std::int32_t {
  Default = 0,
  block = 1,
  blockLeft = 2,
  blockUp = 3,
  blockRight = 4,
  blockDown = 5,
  littleBallAdd = 6,
  Money = 7,
  DX = 8,
  DY = 9,
  Random = 10,
  eage = 11,
  bottom = 12,
  bottomUp = 13,
  AD = 14,
  eage2 = 15,
  bottoma = 16,
  bottomUpd = 17,
  ADd = 18,
};

enum class BallType : std::int32_t { Default = 0, Golden = 1, AddBall = 2 };

enum class LockType : std::int32_t { Default = 0, Locked = 1, Own = 2, Used = 3 };

// The purpose of the rewarded video now pending (held by the player record).
enum class VideoType : std::int32_t {
  Default = 0,  // nothing pending
  Relife = 1,
  Money = 2,   // declared; nothing sets it
  Unlock = 3,  // declared; nothing sets it
  SkipLevel = 4,
  MoneyShop = 5,
  GetMoneyGameOver = 6,
  GetMoneyInGame = 7,
};

// The enumerator's name, as analytics events and state dumps spell it
// ("InGame"); a value outside the enumeration gives its number.
std::string_view GameStateName(GameState state);
