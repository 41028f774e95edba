/*
 * Hands over to the game scene as soon as it starts.
 */
#include "core/loadgame.h"

#include "platform/component_registry.h"
#include "platform/engine.h"

void Loadgame::Start() { pf::LoadScene(kGameScene); }

PF_REGISTER_COMPONENT(Loadgame)
