// What the page (and the browser test driving it) may ask the running game:
// its state dump and where a named widget is, in the page's CSS pixels from
// the top-left corner, as a touch on the page is given.
#include <emscripten.h>

#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

#include "platform/automation.h"
#include "platform/log.h"

namespace {

// Kept until the next call, so the page can read it.
std::string& Answer() {
  static std::string answer;
  return answer;
}

double DevicePixelRatio() { return emscripten_get_device_pixel_ratio(); }

double CanvasPixelHeight() {
  return EM_ASM_DOUBLE({ return Module.canvas.height; });
}

}  // namespace

extern "C" {

// The state dump as JSON text; "{}" with an error line when there is none.
EMSCRIPTEN_KEEPALIVE const char* bv_web_state() {
  try {
    Answer() = pf::DumpState().dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  } catch (const std::runtime_error& e) {
    pf::LogError(std::string("no state dump: ") + e.what());
    Answer() = "{}";
  }
  return Answer().c_str();
}

// {"x", "y", "w", "h", "missedBecause"} of the top-most visible widget of that
// name, or "null"; "missedBecause" is empty once a press would reach it.
EMSCRIPTEN_KEEPALIVE const char* bv_web_widget(const char* name) {
  auto widget = pf::FindVisibleWidget(name);
  if (!widget) {
    Answer() = "null";
    return Answer().c_str();
  }
  // Widgets are placed in canvas pixels with y upward.
  const pf::ScreenRect& rect = widget->rect;
  const double ratio = DevicePixelRatio();
  const double top = CanvasPixelHeight() - rect.y - rect.h;
  Answer() = nlohmann::json{{"x", rect.x / ratio},
                            {"y", top / ratio},
                            {"w", rect.w / ratio},
                            {"h", rect.h / ratio},
                            {"missedBecause", widget->missedBecause}}
                 .dump();
  return Answer().c_str();
}
}
