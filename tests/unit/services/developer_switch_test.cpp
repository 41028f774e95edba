/*
 * Checks how the launch settings' debug and debugLevel reach the record's two switches. LoadWith
 * stores the settings globally and then runs LoadData, after which the tests read Debug and
 * DebugLevel back. An absent option leaves its switch as it was, while a present one overrides it
 * in either direction.
 */
#include <gtest/gtest.h>

#include <optional>

#include "core/launch_settings.h"
#include "data/controller_data.h"
#include "unit/data/record_test_env.h"

namespace {

class DeveloperSwitches : public game_test::RecordTest {
 protected:
  // The launch settings outlive a test, so they are emptied here or the next test would load these
  // values.
  ~DeveloperSwitches() override { SetLaunchSettings({}); }

  void LoadWith(std::optional<bool> debug, std::optional<int> debugLevel) {
    LaunchSettings launch;
    launch.debug = debug;
    launch.debugLevel = debugLevel;
    SetLaunchSettings(launch);
    record->LoadData();
  }
};

TEST_F(DeveloperSwitches, KeepTheScenesValuesWhenTheCommandLineNamesNeither) {
  LoadWith(std::nullopt, std::nullopt);
  EXPECT_FALSE(record->Debug);
  EXPECT_FALSE(record->DebugLevel);

  record->Debug = true;  // as a scene may set it
  record->DebugLevel = true;
  LoadWith(std::nullopt, std::nullopt);
  EXPECT_TRUE(record->Debug);
  EXPECT_TRUE(record->DebugLevel);
}

TEST_F(DeveloperSwitches, FollowTheCommandLineWhenItNamesThem) {
  struct Case {
    std::optional<bool> debug;
    std::optional<int> level;
    bool wantDebug;
    bool wantLevel;
  };
  const Case cases[] = {
      {true, std::nullopt, true, false},
      {std::nullopt, 1, false, true},
      {std::nullopt, 3, false, true},
      {true, 0, true, false},
  };
  for (const Case& c : cases) {
    // An absent option keeps the old value, so without this reset Debug from the first row would
    // still be true in the second, which wants false.
    record->Debug = false;
    record->DebugLevel = false;
    LoadWith(c.debug, c.level);
    EXPECT_EQ(record->Debug, c.wantDebug);
    EXPECT_EQ(record->DebugLevel, c.wantLevel);
  }
  record->DebugLevel = true;
  LoadWith(std::nullopt, 0);
  EXPECT_FALSE(record->DebugLevel) << "--debug-level 0 turns a scene's switch off";
}

}  // namespace
