// The phases of a game: a new game, the continue offer at the death line,
// the continue, the game over, pausing, leaving for the start screen, and
// the clearing of a turn's transient data.
#include <algorithm>

#include "balls/volley_controller.h"
#include "board/board_controller.h"
#include "core/controller_message.h"
#include "core/saturating.h"
#include "core/static_data.h"
#include "data/controller_data.h"
#include "platform/time.h"
#include "play/controller_ad.h"
#include "play/controller_game_main.h"
#include "services/controller_sdk.h"
#include "sound/controller_sound.h"
#include "ui/controller_view.h"

namespace {

void ClearField() {
  Single<BoardController>::Get().ReSet();
  Single<VolleyController>::Get().ReSet();
}

// The state that goes with the phase of the turn: the continue offer keeps
// its own, so that a pause over it resumes to it.
GameState PlayState(TurnPhase phase) {
  return phase == TurnPhase::ContinueOffer ? GameState::GameRelife : GameState::InGame;
}

void KeepBestLevel() { StaticData::TopLevel = std::max(StaticData::TopLevel, StaticData::Level); }

}  // namespace

// Also the way into a skipped-ahead game: ControllerAD raises StartLevel around this call, and the
// ball counter below shows that value instead of 1.
void ControllerGameMain::ReGame() {
  newBest = false;
  ControllerAD* offers = Single<ControllerAD>::Instance();
  offers->showMoveSkip = true;
  ControllerData& record = *Single<ControllerData>::Instance();
  record.SetGameTimeInGame(0);
  record.SetRelifeVideo(0);
  record.SetRelifeCount(0);
  record.SetMoneyInGame(0);
  record.UpdateTimeInGame();
  PlayEffect(&ControllerSound::PlayBg);
  if (main) main->SetActive(true);
  record.SetMGameState(GameState::InGame);
  MouseDownPoint = {0, 0};
  record.ReSetData(Single<VolleyController>::Get().SelectBallRadius());
  const pf::Vec3 start{StaticData::StartX(), StaticData::StartY(), 0};
  if (ArrowMark) ArrowMark->SetPosition(start);
  StartPoint = start;
  // The field is emptied before StepBoard, since clearing it afterwards would wipe the new game's
  // first board step.
  ClearField();
  Single<BoardController>::Get().StepBoard();
  ReSetInGameDatas(TurnPhase::Aiming);
  ControllerMessage& hub = *ControllerMessage::Instance();
  hub.OnSpeed.Fire(false);
  SetBalls(record.StartLevel);
  Single<VolleyController>::Get().LoadBalls();
  SetArrowStart();
  // The offer pauses the game, and mPauseGame ignores a pause unless the state is InGame or
  // GameRelife, so this has to follow the switch to InGame above.
  offers->ShowMoveSkip();
  hub.OnData.Fire();
}

void ControllerGameMain::GaveUpGame() {
  ReGame();
  // ReGame sets a game state of its own, so Start is written after it.
  Single<ControllerData>::Get().SetMGameState(GameState::Start);
}

// Reached from EndTurn when the board step fails and from LoadGame when an offer was open. The
// ContinueOffer phase set here is what RelifeSucceeded and GameOver require, so whichever runs
// first closes the offer for both.
void ControllerGameMain::ShowRelifeView() {
  ResetTurn(TurnPhase::ContinueOffer);
  Single<ControllerData>::Get().SetMGameState(GameState::GameRelife);
  ControllerView::Get().ShowPop(ViewType::v_Relife, true);
}

void ControllerGameMain::RelifeSucceeded() {
  if (phase_ != TurnPhase::ContinueOffer) return;  // one continue per offer
  // A plain ResetTurn, not ReSetInGameDatas: the coins and balls caught by the last volley must
  // survive until BookTurn pays them out below.
  ResetTurn(TurnPhase::Aiming);
  ControllerView::Get().ShowUI(ViewType::v_GameMain, true, false);
  ControllerData& record = *Single<ControllerData>::Instance();
  record.SetMGameState(GameState::InGame);
  BoardController* board = Single<BoardController>::Instance();
  // Row 0 is cleared by BookTurn, which then saves the board, so these rows have to be gone before
  // it runs.
  for (int row : {1, 2, 3}) board->ClearRow(row);
  BookTurn();
  record.SetRelifeCountHistory(AddSaturated(record.RelifeCountHistory(), 1));
}

void ControllerGameMain::GameOver() {
  if (phase_ != TurnPhase::ContinueOffer) return;  // a game ends once
  // Drops the last volley's uncollected coins and balls; a lost turn is never booked.
  ReSetInGameDatas(TurnPhase::Over);
  ControllerData& record = *Single<ControllerData>::Instance();
  record.UpdateTimeInGameStop();
  PlayEffect(&ControllerSound::StopBg);
  record.LevelGameOver = StaticData::Level;
  // The level reached is paid out as coins: losing at level 37 adds 37 to both this game's total
  // and the player's money.
  record.SetMoneyInGame(AddSaturated(record.MoneyInGame(), record.LevelGameOver));
  record.SetMoney(AddSaturated(record.Money(), record.LevelGameOver));
  // Compared before KeepBestLevel, which raises TopLevel to at least Level and would make this
  // test false every time.
  if (StaticData::Level > StaticData::TopLevel) newBest = true;
  KeepBestLevel();
  record.ReSetData(Single<VolleyController>::Get().SelectBallRadius());
  ControllerData::SaveData();
  record.SetMGameState(GameState::GameOver);
  ClearField();
  ControllerView& views = *ControllerView::Instance();
  views.ShowPop(ViewType::v_Relife, false);
  views.ShowPop(ViewType::v_GameOver, true);
  if (record.ADVideoShow()) ControllerSDK::Get().AdVideoAd();
}

void ControllerGameMain::mPauseGame(bool pause) {
  ControllerData& record = *Single<ControllerData>::Instance();
  GameState state = record.MGameState();
  if (pause) {
    // A second pause stops here because the state is already GamePause; otherwise the saved time
    // scale would be overwritten with 0 and the game could not get moving again.
    if (state != GameState::InGame && state != GameState::GameRelife) return;
    record.SetMGameState(GameState::GamePause);
    timeScaleTemp = pf::TimeScale();
    pf::SetTimeScale(0);
  } else {
    if (state != GameState::GamePause && state != GameState::GameRelife) return;
    // The phase does not change during a pause, so it tells which state to go back to. The time
    // scale returns to its value before the pause, for example 2 if the game was running at double
    // speed.
    record.SetMGameState(PlayState(phase_));
    pf::SetTimeScale(timeScaleTemp);
  }
}

void ControllerGameMain::MainGameView() {
  // Raised before SaveData so that the save carries the new best level.
  KeepBestLevel();
  ReSetInGameDatas(TurnPhase::Idle);
  ControllerData::SaveData();
  Single<ControllerData>::Get().SetMGameState(GameState::Start);
  ClearField();
}

// MoneyTemp and PlayerBallsTemp hold what the volley caught until BookTurn adds it to the totals;
// zeroing them here forfeits it. Callers that still owe the player that catch use ResetTurn
// directly.
void ControllerGameMain::ReSetInGameDatas(TurnPhase next) {
  Single<ControllerData>::Get().MoneyTemp = 0;
  ControllerData::PlayerBallsTemp = 0;
  timeIdle = 0;
  ResetTurn(next);
}
