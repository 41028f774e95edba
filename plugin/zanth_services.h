#pragma once
// The plug-in's side of the wire: the function names the game sends through
// the native class's two entry points, and the answers "<func>|<result>" it
// sends back to the scene object "ControllerSDK", method
// "ControllerSDKCallBack". Main thread only, like the game's calls.
#include <string>
#include <vector>

#include "platform/math.h"
#include "platform/painter.h"
#include "plugin/overlays.h"
#include "plugin/zanth_plugin.h"

namespace zanth {

class ZanthServices {
 public:
  explicit ZanthServices(const ServicesSettings& settings);

  // The entry without a result. Unknown functions are logged and ignored.
  void Call(const std::string& func, const std::string& first, const std::string& second);
  // The entry with a text result: the two readiness queries answer "1" or
  // "0"; anything else answers empty text.
  std::string CallString(const std::string& func, const std::string& first,
                         const std::string& second);

  // End of a frame: a claimed tap released this frame (press and release
  // positions), timers, and the shares asked for during the frame.
  void EndFrame(const pf::Vec2* tapPress, pf::Vec2 tapRelease, pf::Vec2 screenSize, double now);
  bool Claims(pf::Vec2 press, pf::Vec2 screenSize) const;
  // The height in pixels of the band the banner takes along the bottom edge
  // now (0 while it is hidden), which the game keeps free of its controls.
  float BannerBand(pf::Vec2 screenSize) const;
  // The back key pressed: true when an overlay took it (see Overlays::Back).
  bool Back(double now);
  void Draw(pf::Painter& painter, double now) const;

  // After shutdown every call is ignored (a caller may still hold the class).
  void Close() { closed_ = true; }
  const Overlays& overlays() const { return overlays_; }

 private:
  void Dispatch(const std::string& func, const std::string& first, const std::string& second);
  void ShowAd(OverlayKind kind, const std::string& func);
  void ShowRewarded();
  void ShowBanner();
  void ReportEvent(const std::string& text);
  void Vibrate(const std::string& milliseconds, const std::string& strength);
  void FinishShares(double now);

  ServicesSettings settings_;
  Overlays overlays_;
  std::vector<std::string> pendingShares_;
  bool closed_ = false;
};

}  // namespace zanth
