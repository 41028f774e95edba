#pragma once
// The texts the game stores and sends, each once. They are the saved games' and
// the analytics' own, misspellings included: a changed text loses what players
// saved under it or splits an event in two. docs/NAMES.md lists them.

// Keys in the preference store.
namespace stored_key {
inline constexpr char kAchievement[] = "achievement";
inline constexpr char kClearCount[] = "clearCount";
inline constexpr char kControlTypeDown[] = "controlTypeDown";
inline constexpr char kGameState[] = "mGameState";
inline constexpr char kGameTimeHistory[] = "gameTimeHistory";
inline constexpr char kGameTimeInGame[] = "gameTimeInGame";
inline constexpr char kGameTimeInGameHistory[] = "gameTimeInGameHistory";
inline constexpr char kGetMoneyVideoCount[] = "getMoneyVedioCount";
inline constexpr char kGuideCount[] = "guidecount";
inline constexpr char kLastGetMoneyVideoAd[] = "lastGetMoneyVedioAd";
inline constexpr char kLastGuideTime[] = "lastGuideTime";
inline constexpr char kLastIncentVideo[] = "lastIncentVedio";
inline constexpr char kLastVideoAdTime[] = "lastVedioAdTime";
inline constexpr char kLevel[] = "Level";
inline constexpr char kLoginCount[] = "loginCount";
inline constexpr char kLoginTime[] = "loninTime";
inline constexpr char kMapData[] = "mapData";
inline constexpr char kMoney[] = "money";
inline constexpr char kMoneyHistory[] = "moneyHistroy";
inline constexpr char kMoneyInGame[] = "moneyInGame";
inline constexpr char kMusic[] = "music";
inline constexpr char kMusicSound[] = "musicSound";
inline constexpr char kOldMapData[] = "MapData";  // where older saves kept the board
inline constexpr char kPackageCount[] = "packageCount";
inline constexpr char kPlayCount[] = "playCount";
inline constexpr char kPlayerBalls[] = "PlayerBalls";
inline constexpr char kPlayerMoney[] = "PlayerMoney";
inline constexpr char kPlayerOwnBalls[] = "playerOwnballs";
inline constexpr char kPlayerUseBall[] = "playerUseBall";
inline constexpr char kRelifeCount[] = "relifeCount";
inline constexpr char kRelifeCountHistory[] = "relifeCountHistory";
inline constexpr char kRelifeVideo[] = "relifeVedio";
inline constexpr char kSelectBall[] = "selectBall";
inline constexpr char kSelectBallMirror[] = "SelectBall";  // for the older layout's readers
inline constexpr char kShareCount[] = "shareCount";
inline constexpr char kSound[] = "sound";
inline constexpr char kStartCountHistory[] = "startCountHistory";
inline constexpr char kStartX[] = "startX";
inline constexpr char kStartY[] = "startY";
inline constexpr char kTopLevel[] = "TopLevel";
inline constexpr char kTotalLevel[] = "TotalLevel";
inline constexpr char kVideoRelifeDate[] = "vedioRelifeDate";
inline constexpr char kVideoTime[] = "vediotime";
}  // namespace stored_key

// Events reported to the native plug-in's analytics (a "...Prefix" is followed
// by a name or a number).
namespace event_text {
inline constexpr char kAchievementUnlockedPrefix[] = "解锁成就：";
inline constexpr char kAchievements[] = "Achievements";
inline constexpr char kBallBoughtPrefix[] = "购买小球：";
inline constexpr char kBannerClosed[] = "Banner关闭";
inline constexpr char kCoinContinue[] = "金币复活";
inline constexpr char kGameCenter[] = "GameCenter";
inline constexpr char kGameOverClickPrefix[] = "结算页面点击：";
inline constexpr char kHomePage[] = "主页facebook";
inline constexpr char kInterstitialShown[] = "ad：插屏弹出";
inline constexpr char kLaunchStatePrefix[] = "启动游戏时游戏状态：";
inline constexpr char kLike[] = "点赞";
inline constexpr char kReviewPrompt[] = "评论引导";
inline constexpr char kRewardedVideoPrefix[] = "奖励视屏：";
inline constexpr char kRewardedVideoShown[] = "ad：奖励视屏";
inline constexpr char kScreenOpenedPrefix[] = "打开界面:";
inline constexpr char kShare[] = "分享";
inline constexpr char kShareSent[] = "成功发送分享次数";
inline constexpr char kStartScreenClickPrefix[] = "主界面点击";
inline constexpr char kTopLevelPrefix[] = "等级";
inline constexpr char kVideoItemShown[] = "视屏道具出现";
inline constexpr char kVideoItemTaken[] = "视屏道具触发";
inline constexpr char kVideoShown[] = "ad：视频弹出";
}  // namespace event_text
