#pragma once
// The device's vibration motor. A desktop has none; in a browser it is the
// page's Vibration API (navigator.vibrate), which phones' browsers offer and
// most desktop browsers do not. The API knows no strength, only length.
namespace pf {

// Asks for one vibration of `milliseconds` (more than 0). True when the
// device took it; false where there is no motor: a desktop, a browser
// without the API, or one that refuses (some do until the page is touched).
bool Vibrate(int milliseconds);

}  // namespace pf
