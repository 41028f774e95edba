#include "platform/vibration.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace pf {

bool Vibrate([[maybe_unused]] int milliseconds) {
  if (milliseconds <= 0) return false;
#ifdef __EMSCRIPTEN__
  // Absent in most desktop browsers and in workers; a refusal may also throw.
  // The formatter would take the JavaScript for C++ (and split its ===).
  // clang-format off
  return EM_ASM_INT({
    if (typeof navigator === 'undefined' || typeof navigator.vibrate !== 'function') return 0;
    try {
      return navigator.vibrate($0) ? 1 : 0;
    } catch (e) {
      return 0;
    }
  }, milliseconds) != 0;
  // clang-format on
#else
  return false;
#endif
}

}  // namespace pf
