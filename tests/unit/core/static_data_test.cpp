/*
 * Checks the values the shared game state starts with, and that setting the launch point changes
 * both the state and the preference store within the same call.
 */
#include "core/static_data.h"

#include <gtest/gtest.h>

#include "unit/core/game_test_env.h"

using SharedGameState = game_test::GameTest;

TEST_F(SharedGameState, StartsWithTheBoardSizeLaunchForceAndLaunchPointOfANewRun) {
  EXPECT_EQ(StaticData::CubeBoxX, 7);
  EXPECT_EQ(StaticData::CubeBoxY, 8);
  EXPECT_EQ(StaticData::launchForce, 800);
  EXPECT_FLOAT_EQ(StaticData::StartX(), 4.0f);
  EXPECT_FLOAT_EQ(StaticData::StartY(), 1.0f);
  EXPECT_EQ(StaticData::PlayerBalls, 1);
  EXPECT_EQ(StaticData::Level, 0);
}

TEST_F(SharedGameState, SettingTheLaunchPointStoresItAtOnce) {
  StaticData::SetStartX(2.5f);
  StaticData::SetStartY(0.75f);
  // Read back before any frame has committed the store.
  EXPECT_FLOAT_EQ(prefs().GetFloat("startX", -1), 2.5f);
  // The fallback of -1 differs from the value set, so a missing key would fail here.
  EXPECT_FLOAT_EQ(prefs().GetFloat("startY", -1), 0.75f);
  EXPECT_FLOAT_EQ(StaticData::StartX(), 2.5f);
  EXPECT_FLOAT_EQ(StaticData::StartY(), 0.75f);
}
