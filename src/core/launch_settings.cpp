/*
 * Holds the one process-wide copy of the launch settings, created at its first use.
 */
#include "core/launch_settings.h"

#include <utility>

namespace {
LaunchSettings& Stored() {
  static LaunchSettings settings;
  return settings;
}
}  // namespace

const LaunchSettings& CurrentLaunchSettings() { return Stored(); }

void SetLaunchSettings(LaunchSettings settings) { Stored() = std::move(settings); }
