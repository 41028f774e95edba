"""Screens checked by rule, in English and Chinese, from the layout the game dumps (window
pixels, as in its screenshots): the mouse wheel scrolls the ball shop and the achievement list
(and dragging still does); the list fills the screen under its header and its last card shows
whole at the end; the credits card covers the settings card it opens over; the paid in-game
buttons show their price inside them, the recall its word from the frame it appears, and x1 sits
in the middle of its button; three-digit numbers on triangle blocks are not squeezed
sideways and fit their cell; the aim preview is whole tiles inside the field, with no bounce
beyond a short preview; the coin on the continue button is a gold coin.

Screenshots of each go to the folder named by BV_SCREENSHOTS (default: the run's data folder)."""
import os

import gamerun
import png

LANGUAGES = ["english", "chinese"]
SETTLE = {"wait": 2.5}
ESC = [{"key": "Escape"}, {"frames": 2}]
WIDTH, HEIGHT = 540, 960
UNITS = WIDTH / 1080  # pixels per layout unit of the default window
NOTCH = 160 * UNITS  # a scroll view moves 160 layout units a notch
SLACK = 1.0  # pixels

checks = gamerun.Checks()


def shots_dir(data_dir):
    folder = os.environ.get("BV_SCREENSHOTS") or data_dir
    os.makedirs(folder, exist_ok=True)
    return folder


def widgets(d, path_end):
    return [w for w in d["layout"]["widgets"] if w["path"].endswith(path_end)]


def widget(d, path_end):
    found = widgets(d, path_end)
    return found[0] if found else None


def inside(inner, outer, slack=SLACK):
    ix, iy, iw, ih = inner
    ox, oy, ow, oh = outer
    return (ix >= ox - slack and iy >= oy - slack and ix + iw <= ox + ow + slack and
            iy + ih <= oy + oh + slack)


def whole(tiles):
    return abs(tiles - round(tiles)) < 1e-3


def menus(lang):
    data = gamerun.new_data_dir()
    shots = shots_dir(data)
    shot = lambda name: {"screenshot": os.path.join(shots, f"{name}_{lang}.png")}
    d = gamerun.play(checks, data, [
        SETTLE, {"tap": "Shop"}, {"frames": 3}, "shop0",
        {"wheel": [270, 500, 2]}, {"frames": 2}, "shop1", shot("shop_wheel"),
        {"drag": {"from": [270, 700], "to": [270, 500], "seconds": 0.3}}, {"wait": 1.5}, "shop2",
        {"wheel": [270, 500, -50]}, {"frames": 2}, "shop3", *ESC,
        {"tap": "achievement"}, {"frames": 3}, "list_top", shot("achievements_top"),
        {"wheel": [270, 500, 60]}, {"frames": 2}, "list_end", shot("achievements_end"), *ESC,
        {"tap": "Set"}, {"tap": "honor"}, {"frames": 2}, "credits", shot("credits"),
    ], "--services", "ads=none", "--lang", lang, what=f"menus exit status ({lang})")
    if not d:
        return
    first = [widget(d[n], "ScrollGrid/grid/item/imgBall")["rect"][1] for n in
             ("shop0", "shop1", "shop2", "shop3")]
    checks.equal(f"two notches scroll the shop up ({lang})", first[0] - first[1], 2 * NOTCH)
    checks.true(f"dragging still scrolls the shop ({lang}): {first}", first[2] < first[1] - 50)
    checks.equal(f"the wheel stops at the top of the shop ({lang})", first[3], first[0])

    top, end = d["list_top"], d["list_end"]
    header = widget(top, "Achievements/List/top")["rect"]
    view = widget(top, "Achievements/List/Body/Scroll")["rect"]
    cards = [w["rect"] for w in widgets(top, "Scroll/grid/item/card")]
    checks.equal(f"the list starts under its header ({lang})", view[1], header[1] + header[3])
    checks.equal(f"the list reaches the bottom of the screen ({lang})", view[1] + view[3], HEIGHT)
    checks.true(f"the first card starts at the top of the list ({lang}): {cards[0]} in {view}",
                0 <= cards[0][1] - view[1] <= 12)
    last = [w["rect"] for w in widgets(end, "Scroll/grid/item/card")][-1]
    checks.true(f"the last card shows whole at the end ({lang}): {last} in {view}",
                inside(last, view) and view[1] + view[3] - (last[1] + last[3]) <= 12)

    credits = d["credits"]
    card = widget(credits, "v_Honor/Panel")["rect"]
    for part in ("v_Set/panel", "v_Set/close"):
        covered = widget(credits, part)
        checks.true(f"the credits card {card} covers {part} ({lang})",
                    covered is not None and inside(covered["rect"], card, 0))


# A game resumed on a board of numbered triangles (three digits) and a square.
BOARD = {(1, 5): (3, 123), (3, 5): (2, 456), (5, 5): (4, 789), (2, 6): (5, 999), (4, 6): (1, 888)}


def seeded_game(data_dir):
    cells = [",".join(map(str, BOARD.get((x, y), (0, 0)))) for x in range(7) for y in range(8)]
    gamerun.seed_prefs(data_dir, {"mGameState": ("int", 1), "Level": ("int", 5),
                                  "mapData": ("string", ";".join(cells) + ";")})


# A dump at every frame of the first 0.2 s of the volley, in which the volley buttons appear.
AFTER_RELEASE = [step for i in range(10) for step in ({"frames": 1}, f"released{i}")]
RECALL_WORD = {"english": "Recall", "chinese": "收回小球"}


def game(lang):
    data = gamerun.new_data_dir()
    seeded_game(data)
    shots = shots_dir(data)
    shot = lambda name: {"screenshot": os.path.join(shots, f"{name}_{lang}.png")}
    d = gamerun.play(checks, data, [
        {"wait": 2.0}, "board", shot("triangle_numbers"),
        {"down": [270, 560]}, {"move": [350, 660]}, {"move": [430, 760]}, {"frames": 3},
        "aim_long", shot("aim_long"),
        {"move": [270, 590]}, {"move": [270, 600]}, {"frames": 3}, "aim_short", shot("aim_short"),
        {"up": [270, 600]}, *AFTER_RELEASE, "volley", {"tap": "btnspeed"}, {"frames": 2}, "x2",
        shot("prices"),
    ], "--services", "ads=none", "--lang", lang, what=f"game exit status ({lang})")
    if not d:
        return
    numbers = [t for t in d["board"]["layout"]["texts"] if t["path"].startswith("GameMain/main")
               and t["text"] in {"123", "456", "789", "999", "888"}]
    checks.equal(f"every seeded number shows ({lang})", len(numbers), len(BOARD))
    cell = WIDTH / 7  # the field's seven columns fill the width of a portrait window
    for t in numbers:
        sx, sy = t["scale"]
        checks.true(f"{t['text']} is scaled evenly ({lang}): {t['scale']}", abs(sx - sy) < 1e-4)
        checks.true(f"{t['text']} fits its cell ({lang}): {t['rect']}",
                    t["rect"][2] <= cell and t["rect"][3] <= cell)

    aim = d["aim_long"]["layout"]["aim"]
    checks.true(f"the aim preview shows ({lang})", aim is not None)
    if aim:
        field = aim["field"]
        for name in ("first", "second"):
            strip = aim[name]
            checks.true(f"the {name} strip is whole tiles ({lang}): {strip['tiles']}",
                        whole(strip["tiles"]))
            for end in ("from", "to"):
                x, y = strip[end]
                checks.true(f"the {name} strip's {end} {strip[end]} lies inside the field {field}",
                            field["left"] - 1e-3 <= x <= field["right"] + 1e-3 and
                            y <= field["top"] + 1e-3)
        checks.true(f"the long preview bounces ({lang})", aim["second"]["tiles"] >= 1)
        bx, by = aim["bounce"]
        fx, fy = aim["second"]["from"]
        checks.true(f"the second strip starts at the bounce ({lang})",
                    abs(bx - fx) < 1e-3 and abs(by - fy) < 1e-3)
    short = d["aim_short"]["layout"]["aim"]
    if short:
        checks.true(f"the short preview is whole tiles ({lang})", whole(short["first"]["tiles"]))
        checks.equal(f"no bounce beyond a short preview ({lang})", short["second"]["tiles"], 0)

    words = [w["text"] for i in range(10)
             if (w := widget(d[f"released{i}"], "btnCollected/recall_local"))]
    checks.true(f"the recall button appears in the volley's first 0.2 s ({lang})", words)
    checks.equal(f"the recall button shows its word from its first frame ({lang})", set(words),
                 {RECALL_WORD[lang]})
    word = widget(d["volley"], "btnspeed/Speed")
    button = widget(d["volley"], "Image/btnspeed")
    if word and button:
        middle = lambda r: r[1] + r[3] / 2
        checks.true(f"x1 sits in the middle of its button without a price ({lang})",
                    abs(middle(word["rect"]) - middle(button["rect"])) <= SLACK)
    recall = widget(d["volley"], "btnCollected/price/cost")
    checks.equal(f"the recall shows its price ({lang})", recall and recall["text"], "10")
    if recall:
        checks.true(f"the recall price sits on its button ({lang})",
                    inside(recall["rect"], widget(d["volley"], "Image/btnCollected")["rect"]))
    checks.true(f"no price while the next speed step is free ({lang})",
                widget(d["volley"], "btnspeed/price/cost") is None)
    speed = widget(d["x2"], "btnspeed/price/cost")
    checks.equal(f"x2 shows the price of x4 ({lang})", speed and speed["text"], "10")
    if speed:
        checks.true(f"the x4 price sits on its button ({lang})",
                    inside(speed["rect"], widget(d["x2"], "Image/btnspeed")["rect"]))


def continue_offer(lang):
    data = gamerun.new_data_dir()
    gamerun.seed_prefs(data, {"mGameState": ("int", 2)})
    picture = os.path.join(shots_dir(data), f"continue_{lang}.png")
    d = gamerun.play(checks, data, [SETTLE, "offer", {"screenshot": picture}],
                     "--services", "ads=none", "--lang", lang, what=f"offer exit status ({lang})")
    if not d:
        return
    coin = widget(d["offer"], "ButtonReLife_jinbi/icon/coin")
    button = widget(d["offer"], "Image/btns/ButtonReLife_jinbi")
    checks.true(f"the coin sits on the coin button ({lang})",
                coin is not None and inside(coin["rect"], button["rect"]))
    if coin:
        x, y, w, h = coin["rect"]
        _, _, rows = png.read_png(picture)
        r, g, b, _ = rows[int(y + h / 2)][int(x + w * 0.3)]
        checks.true(f"the coin is gold, not tinted dark ({lang}): {(r, g, b)}",
                    r > 200 and g > 150 and b < 120)


def plugin_overlay(lang):
    """The plug-in's interstitial over the pause pop-up, in the game's language (a picture
    only: the plug-in draws outside the game's layout; its texts are unit-tested)."""
    data = gamerun.new_data_dir()
    seeded_game(data)
    picture = os.path.join(shots_dir(data), f"plugin_ad_{lang}.png")
    gamerun.play(checks, data, [{"wait": 2.0}, {"tap": "pause"}, {"frames": 3},
                                {"screenshot": picture}],
                 "--services", "ads=ready", "--lang", lang, what=f"ad exit status ({lang})")


for language in LANGUAGES:
    menus(language)
    game(language)
    continue_offer(language)
    plugin_overlay(language)

checks.finish()
