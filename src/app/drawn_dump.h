#pragma once
// Where things are drawn, merged into the state dump's "layout", for tests
// that check a layout by rule (inside the panel, not cut, no overlap) instead
// of by pixels. Window pixels from the
// top-left corner, as in a screenshot; rectangles are [x, y, w, h].
//   "widgets": every UI widget shown now, in drawing order:
//              {"path", "rect"} (its full rectangle; clipping is not applied),
//              and "text" for a text widget
//   "texts":   every world text with something to show (block numbers, the
//              ball counter): {"path", "text", "rect", "scale": [x, y]}
//   "aim":     the aim preview while shown, else null: its two strips as
//              {"from", "to", "tiles"} in world units, the bounce point, and
//              the field's inner edges {"left", "right", "top"} in world units
#include <nlohmann/json.hpp>

nlohmann::json DrawnDump();
