/*
 * Keeps the launch point in step with the preference store by writing each axis to memory and then
 * under its own key. The reset restores the fields in memory only and leaves stored values alone.
 */
#include "core/static_data.h"

#include "core/system_texts.h"
#include "platform/prefs.h"

void StaticData::SetStartX(float value) {
  sX = value;
  pf::Prefs().SetFloat(stored_key::kStartX, value);
}

void StaticData::SetStartY(float value) {
  sY = value;
  pf::Prefs().SetFloat(stored_key::kStartY, value);
}

// These values repeat the initialisers in the class, so a changed default has to be changed in
// both places.
void StaticData::ResetForTests() {
  launchForce = 800;
  CubeBoxX = 7;
  CubeBoxY = 8;
  TopLevel = 0;
  TotalLevel = 0;
  sX = 4.0f;
  sY = 1.0f;
  CanShot = false;
  Collected = false;
  CreateRandomCube = false;
  RandomCubeY = 0;
  LastTimes = pf::Now();
  PlayerBalls = 1;
  PlayerBallsFire = 0;
  PlayerBallOnGround = 0;
  Level = 0;
  mapData.clear();
}
