// The achievement table and pictures the game ships: twenty achievements in
// id order whose texts name the very threshold that unlocks them, in every
// language, and a picture for each at index id - 1.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "achievements/achievement_table.h"
#include "achievements/achievement_triggers.h"
#include "platform/resources.h"

namespace {

// Holds the shipped data files against the trigger code, so that a threshold changed in one place
// but not in the other fails a test. kUnlocks ties the checks together: it pairs each id with the
// function and the value that unlock it, and the tests compare the table's texts and scores, the
// number of balls on sale and the picture names with it. A changed threshold therefore has to be
// changed in the trigger code, in kUnlocks, in the table and in the picture's name together.
const std::string kTableFile = BV_ASSETS_DIR "/Data/achievements.csv";

std::string ReadFile(const std::string& path) {
  // A file that cannot be opened gives an empty string. The table then loads no rows and reports
  // no error, so it is the count of 20 that fails.
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

struct Unlock {
  std::int32_t id;
  std::int32_t (*idFor)(std::int32_t);
  std::int32_t threshold;
};

// The owned-kinds achievement a collection of exactly this size earns last.
std::int32_t NewestOwnedBallsId(std::int32_t owned) {
  // Comparing with a collection one smaller turns the list into an exact threshold. 12 gives {13,
  // 14} against {13} for 11, so the result is 14; 13 gives the same list as 12, so the result is
  // kNoAchievement.
  const std::vector<std::int32_t> ids = OwnedBallsAchievementIds(owned);
  return ids.empty() || OwnedBallsAchievementIds(owned - 1) == ids ? kNoAchievement : ids.back();
}

// The trigger that unlocks each achievement and the value it unlocks at.
const Unlock kUnlocks[] = {
    {1, LevelAchievementId, 20},  {2, LevelAchievementId, 50},   {3, LevelAchievementId, 80},
    {4, LevelAchievementId, 100}, {5, LevelAchievementId, 150},  {6, LevelAchievementId, 200},
    {7, LevelAchievementId, 500}, {8, LevelAchievementId, 1000}, {9, ClearAchievementId, 1},
    {10, ClearAchievementId, 20}, {11, ClearAchievementId, 100}, {12, LoginAchievementId, 7},
    {13, NewestOwnedBallsId, 10}, {14, NewestOwnedBallsId, 12},  {15, NewestOwnedBallsId, 14},
    {16, ShareAchievementId, 10}, {17, ShareAchievementId, 20},  {18, ShareAchievementId, 100},
    {19, GiftAchievementId, 50},  {20, GiftAchievementId, 200},
};

// The whole numbers written in text ("Reach level 20" -> {20}).
std::vector<std::int32_t> NumbersIn(const std::string& text) {
  std::vector<std::int32_t> numbers;
  for (std::size_t i = 0; i < text.size();) {
    // The cast matters for Chinese text: its UTF-8 bytes can be negative as char, and isdigit is
    // undefined for such values.
    if (!std::isdigit(static_cast<unsigned char>(text[i]))) {
      ++i;
      continue;
    }
    std::size_t end = i;
    while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end]))) ++end;
    // Each run of digits is one number, so 1,000 with a separator would give 1 and 0 and never
    // match 1000.
    numbers.push_back(std::stoi(text.substr(i, end - i)));
    i = end;
  }
  return numbers;
}

TEST(ShippedAchievementTable, HoldsTwentyAchievementsInIdOrderInEveryLanguage) {
  const std::string text = ReadFile(kTableFile);
  for (LType language : {LType::english, LType::chinese, LType::chinesetraditional}) {
    AchievementTableRead read = ReadAchievementTable(text, language);
    EXPECT_EQ(read.error, "") << static_cast<int>(language);
    ASSERT_EQ(read.catalogue.size(), 20u);
    std::int32_t expected = 1;
    std::set<std::string> titles, platformIds;
    for (const AchievementItem& item : read.catalogue) {
      // Counting up from 1 leaves no room for a gap or a swapped row.
      EXPECT_EQ(item._id, expected++);
      EXPECT_GT(item.money, 0) << item._id;
      EXPECT_FALSE(item.Title.empty()) << item._id;
      EXPECT_FALSE(item.TitleCN.empty()) << item._id;
      EXPECT_FALSE(item.iosID.empty()) << item._id;
      titles.insert(item.Title);
      platformIds.insert(item.iosID);
    }
    EXPECT_EQ(titles.size(), 20u) << "titles must differ, language " << static_cast<int>(language);
    EXPECT_EQ(platformIds.size(), 20u);
  }
}

TEST(ShippedAchievementTable, DescribesTheThresholdOfItsTriggerInEveryLanguage) {
  const std::string text = ReadFile(kTableFile);
  for (LType language : {LType::english, LType::chinese, LType::chinesetraditional}) {
    AchievementTableRead read = ReadAchievementTable(text, language);
    for (const Unlock& u : kUnlocks) {
      // Checks kUnlocks itself against the trigger code, so that the text checks below compare
      // with the right threshold.
      EXPECT_EQ(u.idFor(u.threshold), u.id);
      const AchievementItem* item = read.catalogue.Find(u.id);
      ASSERT_NE(item, nullptr) << u.id;
      // The threshold must be the one number in the text: for id 12, a text with a 7 and some
      // other number fails as well.
      const std::vector<std::int32_t> just{u.threshold};
      EXPECT_EQ(NumbersIn(item->lockdis), just) << u.id << ": " << item->lockdis;
      EXPECT_EQ(NumbersIn(item->unlockdis), just) << u.id << ": " << item->unlockdis;
      EXPECT_EQ(item->score, std::to_string(u.threshold)) << u.id;
    }
  }
}

// A collector can own no more kinds than the shop sells.
TEST(ShippedAchievementTable, AsksForNoMoreBallKindsThanTheShopSells) {
  std::string balls = ReadFile(BV_ASSETS_DIR "/Data/balls.csv");
  std::erase(balls, '\r');
  std::int32_t kinds = 0;
  std::istringstream lines(balls);
  std::string line;
  for (int number = 0; std::getline(lines, line); ++number)
    if (number >= 3 && std::count(line.begin(), line.end(), ',') >= 9) ++kinds;
  ASSERT_GT(kinds, 0);
  for (const Unlock& u : kUnlocks)
    if (u.idFor == NewestOwnedBallsId) {
      EXPECT_LE(u.threshold, kinds) << u.id;
    }
}

TEST(ShippedAchievementPictures, GiveIdNThePictureAtIndexNMinusOne) {
  const std::filesystem::path previousRoot = pf::AssetRoot();
  pf::SetAssetRoot(BV_ASSETS_DIR);
  const std::vector<std::string> names = pf::ListResources("Achievement", {".svg"});
  // Restored before the first assertion, which could leave the test early and carry the changed
  // root into later tests.
  pf::SetAssetRoot(previousRoot);
  ASSERT_EQ(names.size(), 20u);
  for (const Unlock& u : kUnlocks) {
    const std::string& name = names[static_cast<std::size_t>(u.id) - 1];
    // Ids below 10 are padded to two digits, as in 09_ and 10_, so that order by name is also
    // order by id.
    const std::string number = (u.id < 10 ? "0" : "") + std::to_string(u.id) + "_";
    EXPECT_EQ(name.rfind("Achievement/" + number, 0), 0u) << name;
    // The underscore is part of the match: without it a name ending in 120 would pass for 20.
    const std::string suffix = "_" + std::to_string(u.threshold);
    EXPECT_EQ(name.substr(name.size() - suffix.size()), suffix) << name;
  }
}

}  // namespace
