/*
 * Caches a kind's picture; a null result is tried again next call.
 */
#include "balls/little_ball_info.h"

#include "platform/render.h"

std::shared_ptr<pf::Sprite> LittleBallInfo::mSprite() {
  if (!sp) sp = pf::Sprite::LoadResource(spName);
  return sp;
}
