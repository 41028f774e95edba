/*
 * Builds the services from the settings and hands them to one engine system, which does all the
 * registering; with services off no such system exists, so the native class is not registered
 * here.
 */
#include "plugin/zanth_plugin.h"

#include <memory>

#include "platform/engine.h"
#include "platform/log.h"
#include "plugin/zanth_plugin_system.h"
#include "plugin/zanth_services.h"

void InstallZanthPlugin(pf::Engine& engine, const ServicesSettings& settings) {
  if (!settings.enabled) {
    pf::LogInfo("ZanthPlugin: services off; the game runs without the plug-in");
    return;
  }
  engine.AddSystem(
      std::make_unique<zanth::ZanthPluginSystem>(std::make_shared<zanth::ZanthServices>(settings)));
  pf::LogInfo("ZanthPlugin: desktop services installed");
}
