#pragma once
// Whether the desktop asks programs to keep motion down. SDL 2 does not say,
// so the answer comes from the session itself: in the browser the page's
// prefers-reduced-motion media query; on Linux GNOME's "enable-animations"
// (read through gsettings, which GTK and most desktops on top of it follow).
// A desktop that says nothing (no gsettings, another session) answers false.
#include <functional>

namespace pf {

// Asks the desktop once per call; on Linux that starts gsettings (no shell)
// and waits at most half a second for it.
bool DesktopAsksReducedMotion();

// Replaces the question for this process (tests and headless runs must not
// depend on the machine's desktop); an empty function restores it.
void SetReducedMotionProbe(std::function<bool()> probe);

}  // namespace pf
