// The physics settings file and the layer matrix it fills.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/engine.h"
#include "platform/log.h"
#include "platform/physics.h"
#include "platform/resources.h"

using namespace pf;

// Checks how physics settings are read from JSON, which defaults fill in for absent keys, and
// which input is refused with a logged error. The parser returns an optional, so bad input gives
// no settings at all instead of partly filled ones. The layer matrix is also set directly from
// code, where a pair counts the same in either order. The last test loads the game's own file,
// both directly and through a default physics system, after pointing the asset root at the game's
// assets.
TEST(PhysicsSettingsFile, ReadsGravityIgnoredLayerPairsAndTheTriggerSetting) {
  auto s = ParsePhysicsSettings(nlohmann::json::parse(R"({"gravity": [1, -3],
      "ignoreLayerPairs": [[8, 8], [2, 31]], "queriesHitTriggers": false,
      "continuousCollision": false, "maxStepTravel": 0.09, "ballLayerSize": 256})"),
                                "physics.json");
  ASSERT_TRUE(s.has_value());
  EXPECT_EQ(s->gravity, (Vec2{1, -3}));
  EXPECT_FALSE(s->queriesHitTriggers);
  EXPECT_TRUE(s->GetIgnoreLayerCollision(8, 8));
  EXPECT_TRUE(s->GetIgnoreLayerCollision(31, 2)) << "pairs go both ways";
  EXPECT_FALSE(s->GetIgnoreLayerCollision(8, 9));
  EXPECT_FALSE(s->continuousCollision);
  EXPECT_FLOAT_EQ(s->maxStepTravel, 0.09f);
  EXPECT_EQ(s->ballLayerSize, 256);

  auto empty = ParsePhysicsSettings(nlohmann::json::object(), "physics.json");
  ASSERT_TRUE(empty.has_value());
  // An empty object is valid input, so each key is optional and its default applies.
  EXPECT_EQ(empty->gravity, (Vec2{0, -9.81f}));
  EXPECT_TRUE(empty->queriesHitTriggers);
  EXPECT_TRUE(empty->continuousCollision) << "Box2D's own by default";
  EXPECT_EQ(empty->maxStepTravel, 0) << "no sub-steps by default";
  EXPECT_EQ(empty->ballLayerSize, 0) << "one Box2D world by default";
}

TEST(PhysicsSettingsFile, RefusesWhatItCannotReadNamingTheFile) {
  struct Case {
    const char* json;
    const char* error;
  };
  // Each entry pairs an input with a fragment of the message it must cause. The bad values sit
  // just past a limit where there is one: layer 32 is the first beyond 0..31, and 10000000000
  // doesn't fit in 32 bits.
  for (const Case& c : {Case{R"([1, 2])", "expected an object"},
                        Case{R"({"gravity": [0]})", "\"gravity\" must be [x, y]"},
                        Case{R"({"gravity": "down"})", "\"gravity\" must be [x, y]"},
                        Case{R"({"queriesHitTriggers": 1})", "true or false"},
                        Case{R"({"continuousCollision": "no"})", "true or false"},
                        Case{R"({"maxStepTravel": -0.1})", "0 or more"},
                        Case{R"({"maxStepTravel": "fine"})", "0 or more"},
                        Case{R"({"ballLayerSize": -1})", "whole number of bodies"},
                        Case{R"({"ballLayerSize": 2.5})", "whole number of bodies"},
                        Case{R"({"ballLayerSize": 10000000000})", "whole number of bodies"},
                        Case{R"({"ignoreLayerPairs": [[8, 32]]})", "two layers 0..31"},
                        Case{R"({"ignoreLayerPairs": [[8]]})", "two layers 0..31"},
                        Case{R"({"ignoreLayerPairs": [[-1, 2]]})", "two layers 0..31"},
                        Case{R"({"gravty": [0, 1]})", "unknown key \"gravty\""}}) {
    // Created anew for each case, so a message from an earlier case can't satisfy the checks of a
    // later one.
    LogCapture log;
    EXPECT_FALSE(ParsePhysicsSettings(nlohmann::json::parse(c.json), "p.json").has_value())
        << c.json;
    EXPECT_TRUE(log.Contains(LogLevel::Error, "p.json: ")) << c.json;
    EXPECT_TRUE(log.Contains(LogLevel::Error, c.error)) << c.json;
  }
}

TEST(PhysicsSettingsFile, LayersOutsideTheMatrixAreRefusedFromCode) {
  PhysicsSettings s;
  LogCapture log;
  s.IgnoreLayerCollision(3, 40);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "layers are 0..31"));
  // The refused pair must read as not ignored, and asking about it must not reach outside the
  // matrix.
  EXPECT_FALSE(s.GetIgnoreLayerCollision(3, 40));
  s.IgnoreLayerCollision(3, 4);
  // Clears the pair with its layers swapped, so it only passes if both orders refer to the same
  // setting.
  s.IgnoreLayerCollision(4, 3, false);
  EXPECT_FALSE(s.GetIgnoreLayerCollision(3, 4));
}

TEST(PhysicsSettingsFile, TheGamesFileKeepsBallsApartAndExtraBallsOnTheGroundOnly) {
  std::filesystem::path previous = AssetRoot();
  SetAssetRoot(BV_ASSETS_DIR);
  auto s = LoadPhysicsSettings();
  {
    Engine engine;
    // Built without settings, so the system reads the file itself; the asset root must already be
    // set by now.
    auto* physics = engine.AddSystem(std::make_unique<PhysicsSystem>());
    EXPECT_TRUE(physics->GetIgnoreLayerCollision(8, 8)) << "the default system reads the file";
  }
  // The root is put back before the ASSERT below, because a failing ASSERT returns from the test
  // at once and would leave the changed root to later tests.
  SetAssetRoot(previous);
  ASSERT_TRUE(s.has_value());
  EXPECT_TRUE(s->GetIgnoreLayerCollision(8, 8));
  // Layer 13 must ignore every layer except 12, itself included, so the expected value is false
  // for layer 12 alone.
  for (int layer = 0; layer < kLayerCount; ++layer)
    EXPECT_EQ(s->GetIgnoreLayerCollision(13, layer), layer != 12) << layer;
  EXPECT_FALSE(s->GetIgnoreLayerCollision(8, 9));
  EXPECT_FALSE(s->GetIgnoreLayerCollision(8, 10));
  EXPECT_FALSE(s->GetIgnoreLayerCollision(8, 12));
}
