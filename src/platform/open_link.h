#pragma once
// Opening a web address with the desktop's own opener (xdg-open), which
// hands it to the player's browser.
#include <filesystem>
#include <string_view>

namespace pf {

// An absolute http:// or https:// address (scheme in any letter case) with
// something after the "//" and no spaces or control characters.
bool IsWebAddress(std::string_view url);

// Starts the opener with the address as its only argument (no shell sees
// it) and does not wait for it. Anything but a web address is refused; a
// refusal or an opener that cannot be started logs a warning and gives false.
bool OpenLink(std::string_view url);

// The program started by OpenLink: a name looked up on PATH or a path;
// "xdg-open" until set. Tests point it at a recorder.
void SetLinkOpener(std::filesystem::path program);

}  // namespace pf
