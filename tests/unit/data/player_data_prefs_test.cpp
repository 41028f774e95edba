/*
 * Pins the typed reads over the preference store, where a read can also write: a missing key is
 * stored with the default it was asked with. A key that exists is left alone, even when its kind
 * does not match and the caller gets the default instead.
 */
#include "data/player_data_prefs.h"

#include <gtest/gtest.h>

#include "unit/core/game_test_env.h"

using PreferenceReads = game_test::GameTest;

TEST_F(PreferenceReads, AMissingKeyIsWrittenWithItsDefault) {
  EXPECT_EQ(PlayerDataPrefs::GetInt("i", 7), 7);
  EXPECT_FLOAT_EQ(PlayerDataPrefs::GetFloat("f", 1.5f), 1.5f);
  EXPECT_EQ(PlayerDataPrefs::GetString("s", "abc"), "abc");
  EXPECT_TRUE(PlayerDataPrefs::GetBool("b", true));
  EXPECT_EQ(prefs().GetInt("i", -1), 7);
  EXPECT_FLOAT_EQ(prefs().GetFloat("f", -1), 1.5f);
  EXPECT_EQ(prefs().GetString("s", "none"), "abc");
  EXPECT_EQ(prefs().GetInt("b", -1), 1);
}

TEST_F(PreferenceReads, AStoredValueWinsOverTheDefault) {
  prefs().SetInt("i", 3);
  prefs().SetString("s", "");
  EXPECT_EQ(PlayerDataPrefs::GetInt("i", 7), 3);
  EXPECT_EQ(PlayerDataPrefs::GetString("s", "abc"), "");
}

TEST_F(PreferenceReads, ABooleanIsTrueOnlyForExactlyOne) {
  struct Case {
    int stored;
    bool expected;
  };
  for (Case c : {Case{1, true}, Case{0, false}, Case{2, false}, Case{-1, false}}) {
    prefs().SetInt("b", c.stored);
    // The default passed is the opposite of the expected answer, so a read that fell back to it
    // would fail.
    EXPECT_EQ(PlayerDataPrefs::GetBool("b", !c.expected), c.expected) << c.stored;
  }
  PlayerDataPrefs::SetBool("b", false);
  EXPECT_EQ(prefs().GetInt("b", -1), 0);
}

TEST_F(PreferenceReads, AKeyOfAnotherKindGivesTheDefaultAndIsLeftAsItWas) {
  prefs().SetString("money", "lots");
  prefs().SetInt("date", 5);
  prefs().SetString("flag", "yes");
  prefs().SetFloat("count", 3.7f);

  EXPECT_EQ(PlayerDataPrefs::GetInt("money", 1000), 1000);
  EXPECT_EQ(PlayerDataPrefs::GetString("date", "0"), "0");
  EXPECT_TRUE(PlayerDataPrefs::GetBool("flag", true));
  EXPECT_EQ(PlayerDataPrefs::GetInt("count", 0), 3);  // a float is truncated
  // The integer read above returned 1000 but must not have written it over the text.
  EXPECT_EQ(prefs().GetString("money", "gone"), "lots");
}
