#pragma once
// The player record: ControllerDataBase plus launch statistics, ball
// ownership, tuning values and the start level. One component in the game
// scene; every part of the game reaches it through Single<ControllerData>::Instance().
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "core/single.h"
#include "data/controller_data_base.h"

class LittleBallInfo;  // one kind of the ball catalogue

class ControllerData : public pf::ComponentOf<ControllerData, ControllerDataBase> {
 public:
  // Set when the record wakes, cleared when it is destroyed.

  bool Debug = false;           // developer switch: ad and share results are simulated
  bool DebugLevel = false;      // developer switch: the start screen offers a start-level field
  std::int32_t loginCount = 1;  // consecutive launch days
  std::string loginTime = "0";  // short date of the last launch; "0" before the first
  bool controlTypeDown = true;  // aiming mode chosen by the player
  std::int32_t clearCount = 0;
  std::int32_t shareCount = 0;
  std::int32_t packageCount = 0;
  float MaxLength = 10.0f;     // longest trajectory preview
  float currentLength = 2.0f;  // this frame's preview length, set by the aiming input
  float MinLength = 2.5f;      // shortest trajectory preview
  std::int32_t speedLevel = 1;
  std::int32_t speedLevelMax = 3;
  std::string playerOwnballs = "0";  // owned ball ids, comma-separated
  std::int32_t cellectCost = 10;     // coins of the collect-balls button
  std::int32_t speed4Cost = 10;      // coins of the top speed step
  std::int32_t selectBall = 0;       // id of the ball kind in use
  std::int32_t MoneyADvalue = 100;   // coins of a rewarded coin video
  std::int32_t playCount = 0;
  std::string playerUseBall;  // balls per ball id of the volley, in use-record text
  std::map<std::int32_t, std::shared_ptr<LittleBallInfo>> dicBall;  // the ball catalogue
  bool updateingame = false;    // a game is in progress: count its time
  float cosTime = 0;            // unscaled seconds towards the next tick
  std::int32_t StartLevel = 1;  // start level and start ball count of a new game
  // Extra balls and coins caught during the current volley, booked at the end of the turn.
  static inline std::int32_t PlayerBallsTemp = 0;
  std::int32_t MoneyTemp = 0;
  static inline std::string ShareImage = "share.jpg";  // among the read-only files

  template <class F>
  static void Fields(F& f) {
    ControllerDataBase::Fields(f);
    f.Field("Debug", &ControllerData::Debug);
    f.Field("DebugLevel", &ControllerData::DebugLevel);
    f.Field("MaxLength", &ControllerData::MaxLength);
    f.Field("MinLength", &ControllerData::MinLength);
    f.Field("speedLevel", &ControllerData::speedLevel);
    f.Field("speedLevelMax", &ControllerData::speedLevelMax);
    f.Field("cellectCost", &ControllerData::cellectCost);
    f.Field("speed4Cost", &ControllerData::speed4Cost);
    f.Field("MoneyADvalue", &ControllerData::MoneyADvalue);
    f.Field("StartLevel", &ControllerData::StartLevel);
  }

  void Awake() override;
  void OnDestroy() override;
  // The once-a-second play-time tick, in real time (pausing does not stop it).
  void Update() override;

  void LoadData() override;
  // The turn state: best and total level, selected ball, level, ball count.
  static void SaveData();
  // The level and the saved board.
  static void SaveMapData();
  // The shared state of a new game at StartLevel, its launch line at the
  // radius of the ball kind the volley is made of.
  void ReSetData(float ballRadius);

  // Use-record text: "key,count;" per entry in key order ({3: 10, 7: 2} -> "3,10;7,2;").
  static std::string UseRecordToString(const std::map<std::int32_t, std::int32_t>& dic);
  // Pieces that are not two whole decimal int32 numbers are skipped; a repeated
  // key keeps its last count.
  static std::map<std::int32_t, std::int32_t> StringToDic(std::string_view s);
  // Ids in playerOwnballs ("0" counts 1).
  std::int32_t PlayerOwnedCount() const;
  // Counts consecutive launch days; once per launch.
  std::int32_t CalcLogin();

  void UpdateTimeInGame() { updateingame = true; }
  void UpdateTimeInGameStop() { updateingame = false; }

  std::int32_t LoginCount() const { return loginCount; }
  void SetLoginCount(std::int32_t value);
  const std::string& LoginTime() const { return loginTime; }
  void SetLoginTime(std::string value);
  std::int32_t ClearCount() const { return clearCount; }
  void SetClearCount(std::int32_t value);
  std::int32_t ShareCount() const { return shareCount; }
  void SetShareCount(std::int32_t value);
  std::int32_t PackageCount() const { return packageCount; }
  void SetPackageCount(std::int32_t value);
  std::int32_t PlayCount() const { return playCount; }
  void SetPlayCount(std::int32_t value);
  const std::string& PlayerUseBall() const { return playerUseBall; }
  void SetPlayerUseBall(std::string value);
  const std::string& PlayerOwnballs() const { return playerOwnballs; }
  void SetPlayerOwnballs(std::string value);
  bool ControlTypeDown() const { return controlTypeDown; }
  void SetControlTypeDown(bool value);
  std::int32_t SelectBall() const { return selectBall; }
  // The one write that goes to permanent storage at once.
  void SetSelectBall(std::int32_t value);

 private:
  void LoadDerived();
  void ApplyDeveloperSwitches();
  void LoadLaunchPoint();
  // Brings the stored make-up of the volley into the form the game writes.
  void CheckUseRecord();
  void Tick();
};
