// The phase of the turn: the moves a turn takes and the one reset.
#include "core/static_data.h"
#include "play/controller_game_main.h"

bool ControllerGameMain::MoveTo(TurnPhase next) {
  if (!IsTurnMove(phase_, next)) return false;
  SetPhase(next);
  return true;
}

void ControllerGameMain::ResetTurn(TurnPhase next) {
  StopAllRoutines();
  ClearTurnFlags();
  SetPhase(next);
}

// The only place the phase changes. Entering Aiming starts a turn afresh,
// whichever way it came (a level step, a continue, a new or resumed game).
void ControllerGameMain::SetPhase(TurnPhase next) {
  phase_ = next;
  StaticData::CanShot = next == TurnPhase::Aiming;
  if (next == TurnPhase::Aiming) ClearTurnFlags();
}

void ControllerGameMain::ClearTurnFlags() {
  lstBallMove.clear();
  lstBallDownMove.clear();
  StartMoveDown = false;
  showBall = false;
  hasBallAdd = false;
  showVideoAD = false;
  StaticData::Collected = false;
}
