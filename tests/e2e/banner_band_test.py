"""The desktop banner has its own band: once it shows (25 s into the run),
the in-game screen lays out above it, the field shrinks to fit, and a tap on
each bottom-bar button does what it says: the speed goes to x2 and the recall
brings the volley back."""
import gamerun
import layout_checks

checks = gamerun.Checks()
WIDTH, HEIGHT = 540, 960
CENTRE = [WIDTH / 2, HEIGHT / 2]
FIRE = {"drag": {"from": CENTRE, "to": [CENTRE[0] - 60, CENTRE[1] + 180], "seconds": 0.2}}

data = gamerun.new_data_dir()
states = gamerun.play(checks, data, [
    {"wait": 1.5}, "before",
    {"tap": "ButtonStar"}, {"wait": 26.0}, "banner",
    FIRE, {"wait": 0.3}, "volley",
    {"tap": "btnspeed"}, {"frames": 1}, "x2",
    {"tap": "btnCollected"}, {"frames": 1}, "recalled",
    {"wait": 3.0}, "next",
], "--window", f"{WIDTH}x{HEIGHT}")

if states:
    checks.equal("no banner at first", states["before"]["layout"]["banner"], 0)
    band = states["banner"]["layout"]["banner"]
    checks.true(f"the banner shows after 25 s (band {band})", band > 0)
    layout = states["volley"]["layout"]
    safe = layout["safeArea"]
    checks.true(f"the safe area {safe} ends above the banner's band",
                abs(safe[1] + safe[3] - (HEIGHT - band)) < 0.6)
    checks.true("the field shrinks to fit above the bottom bar",
                layout["fieldArea"][1] + layout["fieldArea"][3] < HEIGHT - band)
    layout_checks.field_on_screen(checks, "banner", layout)
    layout_checks.bars_apart(checks, "banner", layout)
    controls = layout["screens"]["v_GameMain"]["controls"]
    for path in layout_checks.BOTTOM_BAR:
        rect = controls.get(path)
        checks.true(f"{path} {rect} is above the banner",
                    rect is not None and rect[1] + rect[3] <= HEIGHT - band + 0.5)
    x2 = states["x2"]
    checks.equal("the speed button goes to x2 above the banner", x2["timeScale"], 2.0)
    recalled = states["recalled"]
    checks.equal("the recall costs its 10 coins", recalled["money"], x2["money"] - 10)
    checks.true("the recall button is gone once used",
                "Image/btnCollected" not in recalled["layout"]["screens"]["v_GameMain"]["controls"])
    checks.equal("the recalled volley ends the turn", states["next"]["Level"], x2["Level"] + 1)
    checks.equal("may fire again after the recall", states["next"]["CanShot"], True)

checks.finish()
