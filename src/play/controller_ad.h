#pragma once
// The offers between turns that a rewarded video pays for: skipping ahead to
// level 50 (once per game, for players whose best level has reached 50) and
// a coin gift paced by the running time. Each asks with the message box,
// pauses the game while it waits, and follows the rewarded-video protocol:
// listen to OnAdsIncentCallBack, set the record's VideoTypeRelife, ask the
// bridge. One per scene: Single<ControllerAD>::Instance().
#include <cstdint>

#include "core/game_enums.h"
#include "core/single.h"

class ControllerAD : public pf::ComponentOf<ControllerAD, Single<ControllerAD>> {
 public:
  static constexpr std::int32_t kSkipToLevel = 50;

  // The skip-level prompt may still be shown in this game; a new game sets it again.
  bool showMoveSkip = true;

  // True when the prompt was shown.
  bool ShowMoveSkip();
  void ShowMoveMessageCallBack(bool show);
  bool ShowMoveGetMoney();
  void ShowMoveGetMoneyCallBack(bool show);
  // The rewarded video's result for SkipLevel and GetMoneyInGame.
  void OnVideoADCall(bool obj);

 private:
  void Answered(bool show, VideoType purpose);
  void AskForVideo(VideoType purpose);
  void Ask(const char* key, void (ControllerAD::*answer)(bool));
};
