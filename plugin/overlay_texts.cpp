#include "plugin/overlay_texts.h"

namespace zanth {
namespace {

constexpr OverlayTexts kEnglish{
    .adBadge = "Ad",
    .interstitial = "Interstitial ad",
    .video = "Video ad",
    .rewarded = "Rewarded video",
    .endsIn = "Ends in {} s",
    .rewardIn = "Reward in {} s",
    .rewardEarned = "Reward earned",
    .leaderboard = "Leaderboard",
    .achievements = "Achievements",
    .noScores = "No scores yet",
    .noAchievements = "No achievements yet",
    .close = "Close",
    .banner = "Brick Volley desktop banner",
    .review = "Enjoying Brick Volley?\nPlease rate it.",
    .rate = "Rate",
    .later = "Later",
    .thanksForLike = "Thanks for the like!",
    .pictureSaved = "Picture saved to services/shared",
};

constexpr OverlayTexts kChinese{
    .adBadge = "广告",
    .interstitial = "插屏广告",
    .video = "视频广告",
    .rewarded = "奖励视频",
    .endsIn = "{} 秒后结束",
    .rewardIn = "{} 秒后获得奖励",
    .rewardEarned = "已获得奖励",
    .leaderboard = "排行榜",
    .achievements = "成就",
    .noScores = "还没有分数",
    .noAchievements = "还没有成就",
    .close = "关闭",
    .banner = "砖块弹弹乐 桌面横幅",
    .review = "喜欢砖块弹弹乐吗？\n请给我们评分。",
    .rate = "评分",
    .later = "以后再说",
    .thanksForLike = "谢谢你的点赞！",
    .pictureSaved = "图片已保存到 services/shared",
};

constexpr OverlayTexts kChineseTraditional{
    .adBadge = "廣告",
    .interstitial = "插頁廣告",
    .video = "影片廣告",
    .rewarded = "獎勵影片",
    .endsIn = "{} 秒後結束",
    .rewardIn = "{} 秒後獲得獎勵",
    .rewardEarned = "已獲得獎勵",
    .leaderboard = "排行榜",
    .achievements = "成就",
    .noScores = "還沒有分數",
    .noAchievements = "還沒有成就",
    .close = "關閉",
    .banner = "磚塊彈彈樂 桌面橫幅",
    .review = "喜歡磚塊彈彈樂嗎？\n請給我們評分。",
    .rate = "評分",
    .later = "以後再說",
    .thanksForLike = "謝謝你的按讚！",
    .pictureSaved = "圖片已儲存到 services/shared",
};

}  // namespace

const OverlayTexts& OverlayTextsFor(std::string_view language) {
  if (language == "chinese") return kChinese;
  if (language == "chinesetraditional") return kChineseTraditional;
  return kEnglish;
}

std::string WithSeconds(std::string_view pattern, int seconds) {
  std::string text(pattern);
  if (auto at = text.find("{}"); at != std::string::npos)
    text.replace(at, 2, std::to_string(seconds));
  return text;
}

}  // namespace zanth
