#pragma once
// The process-wide state of the game in progress: board size, launch force,
// launch point and the counters of the current game and volley. Static only;
// the player record loads what survives a restart and saves most of it, but
// the launch point stores itself the moment it changes.
#include <cstdint>
#include <string>

#include "platform/clock.h"

class StaticData {
 public:
  StaticData() = delete;

  static inline std::int32_t launchForce = 800;  // unit aim vector times this is the launch force
  static inline std::int32_t CubeBoxX = 7;
  static inline std::int32_t CubeBoxY = 8;
  static inline std::int32_t TopLevel = 0;
  static inline std::int32_t TotalLevel = 0;
  static inline float sX = 4.0f;  // launch point; set through SetStartX / SetStartY
  static inline float sY = 1.0f;
  static inline bool CanShot = false;
  static inline bool Collected = false;
  static inline bool CreateRandomCube = false;
  static inline float RandomCubeY = 0;
  static inline pf::LocalDateTime LastTimes = pf::Now();
  static inline std::int32_t PlayerBalls = 1;
  static inline std::int32_t PlayerBallsFire = 0;
  static inline std::int32_t PlayerBallOnGround = 0;
  static inline std::int32_t Level = 0;  // 0: no game in progress
  static inline std::string mapData;

  static float StartX() { return sX; }
  static float StartY() { return sY; }
  // Writes "startX" / "startY" at once (the store must be installed).
  static void SetStartX(float value);
  static void SetStartY(float value);

  // Test only: puts every field back to its initial value.
  static void ResetForTests();
};
