"""Every phone shape, and wider windows: the start screen, the shop, the
in-game screen mid-volley, the pause pop-up and the continue offer drawn
headless at each size, checked from the state dump's layout: the whole field
and both walls on the picture, the bars' controls and texts inside the safe
area and apart from each other and from the field, the pop-ups inside the
safe area, the backdrop beside the portrait column, and a drag of the same
length in layout units aiming the same way at every size.

BV_SHOTS_DIR=folder keeps the screenshots there (<case>-<screen>.png)."""
import concurrent.futures
import os
import shutil

import gamerun
import layout_checks
import png

checks = gamerun.Checks()

SIZES = [(540, 960), (540, 1170), (540, 1200), (450, 1000), (720, 1280), (1080, 1440),
         (1280, 720), (1920, 1080)]
NOTCHED = [(540, 1170, "132,102,0,0"),  # a notch and a home indicator
           (540, 960, "132,102,0,0")]  # the same on a short screen: the pop-ups shrink
BACKDROP = (0x0B, 0x0D, 0x14)
# The aim drag, in layout units: down and to the left, so the aim rises to the right.
DRAG_UNITS = (-120, -360)
SHOTS = os.environ.get("BV_SHOTS_DIR")

# A game in progress at level 3 whose block in row 1 reaches the death line at
# the end of the first turn: its continue offer comes right after a recall.
CELLS = ["1,500" if (x, y) == (0, 1) else "0,0" for x in range(7) for y in range(8)]
SAVED_GAME = {"mGameState": ("int", 0), "Level": ("int", 3),
              "mapData": ("string", ";".join(CELLS) + ";")}


def steps(width, height, scale):
    cx, cy = width / 2, height / 2
    to = [cx + DRAG_UNITS[0] * scale, cy - DRAG_UNITS[1] * scale]
    return [
        {"wait": 2.5}, "start",
        {"tap": "Shop"}, {"wait": 1.5}, "shop",
        {"tap": "back"}, {"wait": 1.5},
        {"tap": "ButtonStar"}, {"wait": 2.0},
        {"down": [cx, cy]}, {"move": [(cx + to[0]) / 2, (cy + to[1]) / 2]}, {"move": to},
        {"frames": 2}, "aim", {"up": to},
        {"wait": 0.3}, "volley",
        {"tap": "pause"}, {"frames": 2}, "pause",
        {"tap": "continue"}, {"frames": 2},
        {"tap": "btnCollected"}, {"wait": 2.0}, "relife",
    ]


def run_case(width, height, safe_area=None):
    """One launch through every screen; returns (name, {screen: (dump, png)})."""
    name = f"{width}x{height}" + ("-notched" if safe_area else "")
    data = gamerun.new_data_dir()
    gamerun.seed_prefs(data, SAVED_GAME)
    scale = layout_checks.layout_scale(width, height)
    script = []
    shots = []
    for step in steps(width, height, scale):
        if isinstance(step, str):
            shot = os.path.join(data, step + ".png")
            script += [{"screenshot": shot}, step]
            shots.append(step)
        else:
            script.append(step)
    extra = ["--window", f"{width}x{height}", "--services", "ads=none"]
    if safe_area:
        extra += ["--safe-area", safe_area]
    case_checks = gamerun.Checks()
    dumps = gamerun.play(case_checks, data, script, *extra, what=f"{name}: exit status")
    pictures = {s: os.path.join(data, s + ".png") for s in shots}
    if SHOTS and dumps:
        os.makedirs(SHOTS, exist_ok=True)
        for s, path in pictures.items():
            shutil.copy(path, os.path.join(SHOTS, f"{name}-{s}.png"))
    return name, dumps, pictures, case_checks.failures


def check_case(name, dumps, pictures):
    expected = {"start": "v_Start", "shop": "v_Shop", "volley": "v_GameMain",
                "pause": "v_Pause", "relife": "v_Relife"}
    for screen, view in expected.items():
        state = dumps[screen]
        checks.true(f"{name} {screen}: {view} is shown (shown: {state['visible']})",
                    view in state["visible"])
        layout_checks.screens_inside_safe_area(checks, f"{name} {screen}", state["layout"])
    volley = dumps["volley"]
    checks.true(f"{name}: the volley is running (speed button shown)",
                "Image/btnspeed" in volley["layout"]["screens"]["v_GameMain"]["controls"])
    layout_checks.field_on_screen(checks, name, volley["layout"])
    layout_checks.bars_apart(checks, name, volley["layout"])
    checks.equal(f"{name}: the continue offer follows the recall", dumps["relife"]["GameState"],
                 "GameRelife")
    check_backdrop(name, volley["layout"], pictures["volley"])


def check_backdrop(name, layout, picture):
    width, height, rows = png.read_png(picture)
    left, _, column_width, _ = layout["column"]
    if column_width >= width:
        checks.true(f"{name}: a phone shape uses the whole window", left == 0)
        return
    checks.equal(f"{name}: the column is 9:16 at the window's height", column_width,
                 round(height * 9 / 16))
    for x in (2, width - 3):
        pixel = rows[height // 2][x][:3]
        checks.true(f"{name}: the backdrop beside the column at x={x} (got {pixel})",
                    all(abs(a - b) <= 4 for a, b in zip(pixel, BACKDROP)))


cases = [(w, h, None) for w, h in SIZES] + NOTCHED
# The cases are independent launches: run a few at once.
with concurrent.futures.ThreadPoolExecutor(max_workers=3) as pool:
    results = list(pool.map(lambda c: run_case(*c), cases))

aims = {}
for name, dumps, pictures, failures in results:
    checks.failures += failures
    if not dumps:
        continue
    check_case(name, dumps, pictures)
    aims[name] = dumps["aim"]["aim"]
for name, aim in aims.items():
    checks.true(f"{name}: the drag shows an aim", aim["shown"])
reference = aims.get("540x960")
for name, aim in aims.items():
    if reference:
        checks.true(f"{name}: the same drag aims the same way ({aim['angle']:.3f} vs "
                    f"{reference['angle']:.3f} degrees)",
                    abs(aim["angle"] - reference["angle"]) < 0.2)
        checks.true(f"{name}: the same drag gives the same preview length ({aim['length']:.3f} vs "
                    f"{reference['length']:.3f})", abs(aim["length"] - reference["length"]) < 0.02)

checks.finish()
