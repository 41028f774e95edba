/*
 * Ties one shared services object to the engine. The constructor hands it to the native class, the
 * overlay painter, the pointer claim and the bottom band, and Shutdown withdraws all four. In
 * between, BeginFrame offers the Escape key to the services, and EndFrame passes them a finished
 * tap and the time. Each callback holds its own shared_ptr, so none of them reaches back into the
 * system object.
 */
#include "plugin/zanth_plugin_system.h"

#include <algorithm>
#include <utility>

#include "platform/input.h"
#include "platform/native_bridge.h"
#include "platform/render.h"
#include "platform/safe_area.h"
#include "platform/time.h"

namespace zanth {

constexpr const char* kNativeClassName = "com.quorvel.sdk.ZanthPlugin";

ZanthPluginSystem::ZanthPluginSystem(std::shared_ptr<ZanthServices> services)
    : services_(std::move(services)) {
  // The class keeps the services alive for a caller that still holds it; Close
  // at shutdown makes such late calls harmless.
  pf::RegisterNativeClass(
      kNativeClassName,
      {.call = [s = services_](const std::string& f, const std::string& a,
                               const std::string& b) { s->Call(f, a, b); },
       .callString = [s = services_](const std::string& f, const std::string& a,
                                     const std::string& b) { return s->CallString(f, a, b); }});
  overlayId_ = pf::RenderSystem::AddOverlay(
      [s = services_](pf::Painter& painter) { s->Draw(painter, pf::RealTimeSinceStart()); });
  pf::InputSystem::SetPointerClaim(
      [s = services_](pf::Vec2 press) { return s->Claims(press, pf::ScreenSize()); });
  // Like a phone's ad SDK, the banner tells the game the band it covers.
  pf::SetBottomBandReservation([s = services_](pf::Vec2 screen) { return s->BannerBand(screen); });
}

ZanthPluginSystem::~ZanthPluginSystem() { Shutdown(); }

void ZanthPluginSystem::BeginFrame() {
  pf::InputSystem* input = pf::Engine::Current().system<pf::InputSystem>();
  if (!input) return;
  auto back = std::find(input->keys.begin(), input->keys.end(), pf::Key::Escape);
  // The key is erased only when an overlay took it; otherwise it stays in the list for the game.
  if (back != input->keys.end() && services_->Back(pf::RealTimeSinceStart()))
    input->keys.erase(back);
}

void ZanthPluginSystem::EndFrame() {
  const pf::InputSystem* input = pf::Engine::Current().system<pf::InputSystem>();
  std::optional<pf::Vec2> tapPress;
  if (input && input->pointerClaimed) {
    // A press and its release may be frames apart, so the start is remembered in pressAt_. When
    // both fall in one frame, the two lines run in this order and the tap still counts. The
    // exchange empties pressAt_, so a release without a remembered press gives no tap.
    if (input->wentDown) pressAt_ = input->position;
    if (input->wentUp) tapPress = std::exchange(pressAt_, std::nullopt);
  }
  const pf::Vec2 release = input ? input->position : pf::Vec2{};
  services_->EndFrame(tapPress ? &*tapPress : nullptr, release, pf::ScreenSize(),
                      pf::RealTimeSinceStart());
}

void ZanthPluginSystem::Shutdown() {
  if (shutDown_) return;
  shutDown_ = true;
  // Closing comes before the unregistering, so a callback that runs during the steps below already
  // finds the services closed.
  services_->Close();
  pf::UnregisterNativeClass(kNativeClassName);
  pf::RenderSystem::RemoveOverlay(overlayId_);
  pf::InputSystem::SetPointerClaim(nullptr);
  pf::SetBottomBandReservation(nullptr);
}

}  // namespace zanth
