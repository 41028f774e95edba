#pragma once
// Where things are on the window, for the state dump: the portrait column,
// the safe area, the banner's band, the play field (every cell's centre,
// the walls) as the camera shows it, the controls and texts of the visible
// screens, and the aim. Rectangles are [left, top, width, height] in window
// pixels from the top-left corner, as in a screenshot and as scripts take
// points; points are [x, y] the same way.
#include <nlohmann/json.hpp>

nlohmann::json LayoutDump();
// The aim being shown: whether it is, its angle in degrees above the
// rightward horizontal, and the preview length.
nlohmann::json AimDump();
