/*
 * Maps each turn phase to a fixed text; a value outside the enum, such as one cast from an
 * integer, gives "?".
 */
#include "play/turn_phase.h"

const char* TurnPhaseName(TurnPhase phase) {
  switch (phase) {
    case TurnPhase::Idle:
      return "Idle";
    case TurnPhase::Aiming:
      return "Aiming";
    case TurnPhase::Volley:
      return "Volley";
    case TurnPhase::Returning:
      return "Returning";
    case TurnPhase::BoardStep:
      return "BoardStep";
    case TurnPhase::ContinueOffer:
      return "ContinueOffer";
    case TurnPhase::Over:
      return "Over";
  }
  return "?";
}
