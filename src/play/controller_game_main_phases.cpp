// The phases of a game that the turn itself leads into: a new game, the
// continue offer at the death line, and the clearing of a turn's transient
// data. The screens, music and offers of these phases join them here.
#include "balls/little_ball_loads.h"
#include "board/little_block_loads.h"
#include "core/controller_message.h"
#include "core/static_data.h"
#include "data/controller_data.h"
#include "play/controller_game_main.h"
#include "sound/controller_sound.h"

void ControllerGameMain::ReGame() {
  ControllerData& record = *ControllerData::Instance;
  record.SetGameTimeInGame(0);
  record.SetRelifeVedio(0);
  record.SetRelifeCount(0);
  record.SetMoneyInGame(0);
  record.UpdateTimeInGame();
  if (ControllerSound* sound = Single<ControllerSound>::Instance()) sound->PlayBg();
  if (main) main->SetActive(true);
  record.SetMGameState(GameState::InGame);
  MouseDownPoint = {0, 0};
  record.ReSetData();
  const pf::Vec3 start{StaticData::StartX(), StaticData::StartY(), 0};
  if (ArrowMark) ArrowMark->SetPosition(start);
  StartPoint = start;
  LittleBlockLoads* board = Single<LittleBlockLoads>::Instance();
  board->ReSet();
  LittleBallLoads::Instance->ReSet();
  board->LevelUp();
  ReSetInGameDatas();
  ControllerMessage& hub = *ControllerMessage::Instance();
  hub.OnSpeed.Fire(false);
  SetBalls(record.StartLevel);
  LittleBallLoads::Instance->LoadBalls();
  SetArrowStart();
  hub.OnData.Fire();
}

void ControllerGameMain::ShowRelifeView() {
  ControllerData::Instance->SetMGameState(GameState::GameRelife);
}

void ControllerGameMain::ReSetInGameDatas() {
  StopAllRoutines();
  ControllerData::Instance->MoneyTemp = 0;
  ControllerData::PlayerBallsTemp = 0;
  lstBallMove.clear();
  lstBallDownMove.clear();
  StartMoveDown = false;
  timeIdel = 0;
}
