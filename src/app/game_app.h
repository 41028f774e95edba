#pragma once
// Starts the game: data folder, log, preference store, engine systems, the
// bootstrap scene, then the host's frame loop until the game quits.
#include <filesystem>

#include "app/launch_options.h"

// Returns the process exit status.
int RunGame(const LaunchOptions& options, const std::filesystem::path& executable);
