"""Checks on the state dump's "layout": rectangles are [left, top, width,
height] in window pixels from the top-left corner, points [x, y]."""

# The in-game bars' controls and texts, by path under v_GameMain.
TOP_BAR = ["Image/pause", "Image/Top_local", "Image/Top_local/score", "Image/Level",
           "Image/Level/caption_local", "Image/money/money", "Image/money/purchase"]
BOTTOM_BAR = ["Image/btnspeed", "Image/btnCollected", "time", "time/caption_local"]
# The bottom bar between volleys: the speed and recall buttons show only during one.
BOTTOM_BAR_AIMING = ["time", "time/caption_local"]
# Pixels a rectangle may stick out by, for rounding of the layout.
SLACK = 0.51


def layout_scale(width, height):
    """Window pixels per layout unit: the column is 1080 units wide, at most 9:16."""
    return min(width, round(height * 9 / 16)) / 1080


def inside(inner, outer, slack=SLACK):
    x, y, w, h = inner
    ox, oy, ow, oh = outer
    return (x >= ox - slack and y >= oy - slack and x + w <= ox + ow + slack
            and y + h <= oy + oh + slack)


def overlap(a, b, slack=SLACK):
    return (a[0] + slack < b[0] + b[2] and b[0] + slack < a[0] + a[2]
            and a[1] + slack < b[1] + b[3] and b[1] + slack < a[1] + a[3])


def field_rect(layout):
    """The drawn frame of the field: from the left wall to the right wall,
    from the top edge down to the ground line."""
    walls = layout["walls"]
    left, right, top, ground = walls["eageLeft"], walls["eageRight"], walls["eageTop"], \
        walls["bottom"]
    x0, x1 = left[0], right[0] + right[2]
    y0, y1 = top[1], ground[1] + ground[3]
    return [x0, y0, x1 - x0, y1 - y0]


def field_on_screen(checks, name, layout):
    width, height = layout["screen"]
    picture = [0, 0, width, height]
    cells = layout["cells"]
    checks.equal(f"{name}: cells in the dump", len(cells), 56)
    for x, y in cells:
        if not (0 <= x < width and 0 <= y < height):
            checks.true(f"{name}: cell centre {x:.1f},{y:.1f} is outside the picture", False)
            break
    for wall in ("eageLeft", "eageRight"):
        rect = layout["walls"].get(wall)
        checks.true(f"{name}: the wall {wall} {rect} is inside the picture",
                    rect is not None and inside(rect, picture))
        checks.true(f"{name}: the wall {wall} is inside the portrait column",
                    rect is not None and inside(rect, layout["column"]))
    checks.true(f"{name}: the field {field_rect(layout)} lies in its free area "
                f"{layout['fieldArea']}", inside(field_rect(layout), layout["fieldArea"], 1.0))


def screens_inside_safe_area(checks, name, layout):
    safe = layout["safeArea"]
    for screen, shown in layout["screens"].items():
        for path, rect in shown["controls"].items():
            if rect[2] <= 0 or rect[3] <= 0:
                continue
            checks.true(f"{name}: {screen}/{path} {rect} is inside the safe area {safe}",
                        inside(rect, safe))


def bars_apart(checks, name, layout, bottom_bar=BOTTOM_BAR):
    """The bars' controls are all there, apart from each other and off the field."""
    controls = layout["screens"]["v_GameMain"]["controls"]
    field = field_rect(layout)
    for bar in (TOP_BAR, bottom_bar):
        present = [p for p in bar if p in controls]
        checks.equal(f"{name}: bar controls in the dump", present, bar)
        for i, a in enumerate(present):
            checks.true(f"{name}: {a} is off the field",
                        not overlap(controls[a], field))
            for b in present[i + 1:]:
                checks.true(f"{name}: {a} {controls[a]} and {b} {controls[b]} do not overlap",
                            not overlap(controls[a], controls[b]))
