#pragma once
// The words of the plug-in's overlays in each language the game speaks. A
// phone's plug-in follows the device; the desktop one follows the language
// the game was started in, so an ad never speaks English in a Chinese game.
#include <string>
#include <string_view>

namespace zanth {

struct OverlayTexts {
  std::string_view adBadge;
  std::string_view interstitial;
  std::string_view video;
  std::string_view rewarded;
  std::string_view endsIn;  // {} stands for the seconds left
  std::string_view rewardIn;
  std::string_view rewardEarned;
  std::string_view leaderboard;
  std::string_view achievements;
  std::string_view noScores;
  std::string_view noAchievements;
  std::string_view close;
  std::string_view banner;
  std::string_view review;
  std::string_view rate;
  std::string_view later;
  std::string_view thanksForLike;
  std::string_view pictureSaved;
};

// The texts of "english", "chinese" or "chinesetraditional" (the game's
// language names); English for any other name.
const OverlayTexts& OverlayTextsFor(std::string_view language);

// pattern with its "{}" replaced by seconds.
std::string WithSeconds(std::string_view pattern, int seconds);

}  // namespace zanth
