"""A nine-digit coin balance stays whole inside every coin pill: on the start screen, in the ball
shop, in the coin store and on the in-game bar the number is drawn smaller instead of being cut at
its box's edges."""
import os

import gamerun
import png

checks = gamerun.Checks()

BALANCE = 123456789
# Window pixels (540 x 960, y from the top) of each balance's text box, from its layout on the
# 1080 x 1920 reference: x0, y0, x1, y1; and whether the text is centred in it (else it starts at
# the left edge, after the coin icon).
BOXES = {
    "start": ((338, 25, 452, 85), True),
    "shop": ((388, 30, 472, 80), True),
    "store": ((230, 392, 360, 442), True),
    "ingame": ((366, 55, 448, 95), False),
}


def ink(p):
    """The balance's white or coin-yellow digits, not the dark pill behind them."""
    return p[0] + p[1] > 250


def inked_columns(rows, box):
    x0, y0, x1, y1 = box
    return [x for x in range(x0, x1) if any(ink(rows[y][x]) for y in range(y0, y1))]


def inked_rows(rows, box):
    x0, y0, x1, y1 = box
    return [y for y in range(y0, y1) if any(ink(rows[y][x]) for x in range(x0, x1))]


data = gamerun.new_data_dir()
gamerun.seed_prefs(data, {"money": ("int", BALANCE)})


def shot(name):
    return {"screenshot": os.path.join(data, name + ".png")}


gamerun.play(checks, data, [
    {"wait": 3}, shot("start"), {"tap": "Shop"}, {"frames": 3}, shot("shop"),
    {"tap": "back"}, {"frames": 2}, {"tap": "purchase"}, {"frames": 3}, shot("store"),
    {"tap": "back"}, {"frames": 2}, {"tap": "ButtonStar"}, {"wait": 2.0}, shot("ingame"),
])

for name, (box, centred) in BOXES.items():
    path = os.path.join(data, name + ".png")
    if not os.path.exists(path):
        checks.true(f"{name}: screenshot taken", False)
        continue
    rows = png.read_png(path)[2]
    columns = inked_columns(rows, box)
    checks.true(f"{name}: the balance is drawn", len(columns) > (box[2] - box[0]) // 2)
    if columns:
        # A number cut by its box has ink in the box's outermost columns.
        checks.true(f"{name}: the balance ends inside its box ({columns[-1]} of {box[2]})",
                    columns[-1] < box[2] - 1)
        if centred:
            checks.true(f"{name}: the balance starts inside its box ({columns[0]} of {box[0]})",
                        columns[0] > box[0])
        # Nor is it broken onto lines that the box cuts.
        lines = inked_rows(rows, box)
        checks.true(f"{name}: the balance is one line inside its box ({lines[0]}..{lines[-1]})",
                    box[1] < lines[0] and lines[-1] < box[3] - 1)

checks.finish()
