#pragma once
// The player record's base part: coins, switches, play-time statistics, ad
// timers and continue pricing. The one instance is the ControllerData
// component; reach it through Single<ControllerData>::Instance().
//
// A stored value is a field with a getter of the same name in Pascal case and
// a setter Set<Name> that assigns the field and writes its key at once
// (`money`: Money() / SetMoney()). Fields without a key live for one run.
#include <cstdint>
#include <string>

#include "core/game_enums.h"
#include "platform/component.h"

class ControllerDataBase : public pf::ComponentOf<ControllerDataBase> {
 public:
  GameState mGameState = GameState::Start;         // "mGameState"
  VideoType VideoTypeRelife = VideoType::Default;  // purpose of the pending rewarded video
  std::int32_t InGameTime = 0;                     // whole seconds since the application started
  std::int32_t ShowIncentVideoCount = 1;           // step counter of the in-game coin offer
  std::int32_t moneyHistory = 0;                   // highest coin bucket reported
  std::int32_t gameTimeHistory = 0;                // total play seconds ever
  std::int32_t gameTimeInGame = 0;                 // seconds of the current game
  std::int32_t gameTimeInGameHistory = 0;          // longest single game
  std::int32_t relifeCountHistory = 0;
  std::int32_t startCountHistory = 0;
  std::int32_t vediotime = 600;  // read at load; no decision uses it
  std::int32_t ADIncenttimeCD = 1200;
  std::int32_t LastVideoAdCD = 900;
  std::int32_t getMoneyVideoCount = 0;
  std::int32_t LastGetMoneyVideoAdCD = 300;
  std::int32_t LastGetMoneyVideoAdCDLong = 36000;
  std::int32_t lastGetMoneyVideoAd = 0;  // epoch seconds
  std::int32_t lastGuideTime = 0;        // epoch seconds; 0 = never
  std::int32_t GuideCD = 604800;
  // Epoch seconds under float keys, held and stored whole: a single float
  // resolves only 128-second steps of today's epoch seconds.
  double lastVideoAdTime = 0;
  double lastIncentVideo = 0;
  std::string videoRelifeDate;  // short date of the last continue by video
  std::int32_t guideCount = 0;
  std::int32_t LevelGameOver = 0;
  std::int32_t relifeCost = 100;
  std::int32_t relifeCostAdd = 400;
  std::int32_t relifeCostMax = 800;
  std::int32_t relifeCount = 0;
  std::int32_t relifeVideo = 0;
  std::int32_t money = 1000;
  std::int32_t moneyInGame = 0;
  bool music = true;
  bool sound = true;
  bool reduceMotion = false;  // no shake, trail or pulsing; flashes only change colour
  bool musicSound = true;     // master audio switch; nothing in the game changes it

  template <class F>
  static void Fields(F& f) {
    f.Field("VedioTypeRelife", &ControllerDataBase::VideoTypeRelife);
    f.Field("InGameTime", &ControllerDataBase::InGameTime);
    f.Field("ShowIncentVedioCount", &ControllerDataBase::ShowIncentVideoCount);
    f.Field("LevelGameOver", &ControllerDataBase::LevelGameOver);
  }

  // Loads the whole record from the store, writing every missing key with
  // its default; once at start-up, before any screen.
  virtual void LoadData();
  // Moves the keys of the older storage layout over; run by LoadData.
  void loadOldData();

  std::int32_t Money() const { return money; }
  void SetMoney(std::int32_t value);  // reports a new coin bucket
  std::int32_t MoneyHistory() const { return moneyHistory; }
  void SetMoneyHistory(std::int32_t value);
  std::int32_t MoneyInGame() const { return moneyInGame; }
  void SetMoneyInGame(std::int32_t value);
  std::int32_t GameTimeHistory() const { return gameTimeHistory; }
  void SetGameTimeHistory(std::int32_t value);  // reports play-time milestones
  std::int32_t GameTimeInGame() const { return gameTimeInGame; }
  void SetGameTimeInGame(std::int32_t value);  // raises the longest-game record
  std::int32_t GameTimeInGameHistory() const { return gameTimeInGameHistory; }
  void SetGameTimeInGameHistory(std::int32_t value);
  std::int32_t RelifeCountHistory() const { return relifeCountHistory; }
  void SetRelifeCountHistory(std::int32_t value);
  std::int32_t StartCountHistory() const { return startCountHistory; }
  void SetStartCountHistory(std::int32_t value);
  std::int32_t GetMoneyVideoCount() const { return getMoneyVideoCount; }
  void SetGetMoneyVideoCount(std::int32_t value);
  std::int32_t LastGetMoneyVideoAd() const { return lastGetMoneyVideoAd; }
  void SetLastGetMoneyVideoAd(std::int32_t value);
  std::int32_t LastGuideTime() const { return lastGuideTime; }
  void SetLastGuideTime(std::int32_t value);
  std::int32_t RelifeVideo() const { return relifeVideo; }
  void SetRelifeVideo(std::int32_t value);
  const std::string& VideoRelifeDate() const { return videoRelifeDate; }
  void SetVideoRelifeDate(std::string value);
  GameState MGameState() const { return mGameState; }
  void SetMGameState(GameState value);
  bool Music() const { return music; }
  void SetMusic(bool value);
  bool Sound() const { return sound; }
  void SetSound(bool value);
  // The settings' "reduce motion" switch; on a first run it follows the
  // desktop's own setting (platform/desktop_motion.h).
  bool ReduceMotion() const { return reduceMotion; }
  void SetReduceMotion(bool value);
  void LoadReduceMotion();
  double LastVideoAdTime() const { return lastVideoAdTime; }
  void SetLastVideoAdTime(double value);
  double LastIncentVideo() const { return lastIncentVideo; }
  void SetLastIncentVideo(double value);
  // These two re-read their key, so a value written elsewhere is seen.
  std::int32_t RelifeCount();
  void SetRelifeCount(std::int32_t value);
  std::int32_t GuideCount();
  void SetGuideCount(std::int32_t value);
  bool MusicSound() const { return musicSound; }

  // Price of the next continue paid with coins: doubling from relifeCost up
  // to relifeCostMax, then relifeCostAdd per continue taken.
  std::int32_t RelifeCost();
  // Native ads wait until the player has played more than five minutes.
  bool AdsShow() const { return gameTimeHistory > 300; }

  // Local time now as whole seconds since 1970-01-01 00:00 (every cooldown).
  static std::int32_t GetTimeSeconds();
  // A video ad may run now: one is ready and LastVideoAdCD seconds have passed
  // since the last video-offer item was placed.
  bool ADVideoShow() const;
  // The in-game coin offer may be shown now: the running time has passed the
  // next step of ADIncenttimeCD and a rewarded video is ready. Counts the step.
  bool ShowIncentVideo();
  // Seconds until the coin-store video is offered again; 0 when it is.
  std::int32_t ADMoneyShow() const;
  // A coin-store video was started: every third one brings the long cooldown.
  void ADMoneyCount();
  // A continue by video may be offered: none taken in this game today, and a
  // rewarded video is ready.
  bool RelifeVideoReady() const;
  // The review prompt, at most three times, a week apart, from best level 100.
  void ShowReviewPrompt();
  // Seconds as clock text: [days:]hh:mm:ss ("00:00:59", "1:01:01:01").
  static std::string SecondToStri(std::int32_t time);
  // Analytics: a play-time milestone of gameTimeHistory.
  void ReportTime();
  // Analytics: the coin bucket of money, once per bucket, in rising order.
  void ReportMoney(std::int32_t value);

 private:
  void LoadBase();
};
