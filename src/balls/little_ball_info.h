#pragma once
// One kind of ball in the catalogue (ControllerData::dicBall), read from a row
// of the ball table. The catalogue lives for the whole run; only lockType
// changes later (the shop).
#include <cstdint>
#include <memory>
#include <string>

#include "core/game_enums.h"

namespace pf {
class Sprite;
}
class LittleBall;

class LittleBallInfo {
 public:
  std::int32_t id = 0;
  std::int32_t index = 0;      // row among the table's data rows, from 0
  std::string info;            // localisation key of the description
  LittleBall* ball = nullptr;  // the hidden template ball of this kind
  std::string size;            // a whole number as written in the table ("10")
  std::int32_t StarLevel = 0;
  std::string name;            // localisation key of the name
  std::int32_t saleLevel = 0;  // <= 0: no sale badge
  std::int32_t cost = 0;
  LockType lockType = LockType::Locked;
  std::int32_t skill = 0;  // read from the table; nothing uses it
  std::string spName;      // resource name of the picture

  // The picture, loaded on first use; nullptr while it cannot be loaded.
  std::shared_ptr<pf::Sprite> mSprite();

 private:
  std::shared_ptr<pf::Sprite> sp;
};
