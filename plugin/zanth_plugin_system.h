#pragma once
// Runs the plug-in inside the engine: its overlays are drawn over the game,
// presses on them are claimed from the game, the back key closes a
// full-screen overlay before the game can see it, the banner's band is
// reserved at the bottom of the safe area while it shows, and at the end of
// each frame taps, timers and shares are handled on real time.
#include <memory>
#include <optional>

#include "platform/engine.h"
#include "platform/math.h"
#include "plugin/zanth_services.h"

namespace zanth {

class ZanthPluginSystem : public pf::EngineSystem {
 public:
  explicit ZanthPluginSystem(std::shared_ptr<ZanthServices> services);
  ~ZanthPluginSystem() override;
  ZanthPluginSystem(const ZanthPluginSystem&) = delete;
  ZanthPluginSystem& operator=(const ZanthPluginSystem&) = delete;

  // After the input system's: a back key the overlays take leaves the frame.
  void BeginFrame() override;
  void EndFrame() override;
  // Unregisters the native class and takes the overlay and the claim away.
  void Shutdown() override;

  const ZanthServices& services() const { return *services_; }

 private:
  std::shared_ptr<ZanthServices> services_;
  int overlayId_ = 0;
  std::optional<pf::Vec2> pressAt_;  // where the claimed press now held began
  bool shutDown_ = false;
};

}  // namespace zanth
