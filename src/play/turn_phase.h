#pragma once
// The phase of the turn in play, owned by the turn controller. A turn runs
// Aiming -> Volley -> Returning -> BoardStep -> Aiming, and only these moves
// are taken: a request that does not fit the phase (a second end of turn, a
// recall once every ball is down, a shot while balls are out) is refused.
// The rest are resets of the turn, which may come from any phase: a new,
// resumed or relaunched game (Aiming), the death line (ContinueOffer), a
// continue (ContinueOffer -> Aiming), the game over (Over), home (Idle).
#include <cstdint>

enum class TurnPhase : std::int32_t {
  Idle,           // no game on the field: the start screen
  Aiming,         // the player may drag and fire (CanShot)
  Volley,         // balls are out; a recall is possible
  Returning,      // every ball is down or recalled and glides back
  BoardStep,      // the board moved down; the level step follows
  ContinueOffer,  // the board reached the death line; the continue screen is open
  Over,           // the game is over
};

// The phase's name, as the state dump shows it.
const char* TurnPhaseName(TurnPhase phase);

// Whether a turn goes on from one phase to the next.
constexpr bool IsTurnMove(TurnPhase from, TurnPhase to) {
  switch (from) {
    case TurnPhase::Aiming:
      return to == TurnPhase::Volley;
    case TurnPhase::Volley:
      return to == TurnPhase::Returning;
    case TurnPhase::Returning:
      return to == TurnPhase::BoardStep;
    case TurnPhase::BoardStep:
      return to == TurnPhase::Aiming;
    case TurnPhase::Idle:
    case TurnPhase::ContinueOffer:
    case TurnPhase::Over:
      return false;
  }
  return false;
}
