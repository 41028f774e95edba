#pragma once
// The game's state as JSON, for --dump-state and the scripts' dump step.
#include <nlohmann/json.hpp>

nlohmann::json GameStateDump();
// Makes the automation facility's dumps carry GameStateDump.
void InstallGameStateDump();
