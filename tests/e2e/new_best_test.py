"""The game-over screen after a new best level, drawn headless: the new best in large yellow
numerals, popping in, in place of the ordinary best; after a game below the best, the ordinary
best only. With "reduce motion" on, the new best stands still from the first frame."""
import os

import gamerun
import png

ESC = [{"key": "Escape"}, {"frames": 2}]
YELLOW = (0xff, 0xd5, 0x4f)

checks = gamerun.Checks()


def widget(d, path_end):
    for w in d["layout"]["widgets"]:
        if w["path"].endswith(path_end):
            return w


def yellow_pixels(shot, rect):
    rows = png.read_png(shot)[2]
    x, y, w, h = (int(v) for v in rect)
    near = lambda p: all(abs(a - b) <= 40 for a, b in zip(p[:3], YELLOW))
    return png.count(rows, (x, y, x + w, y + h), near)


def game_over(level, top, *extra, reduce_motion=0):
    """A game at `level` with the best at `top`, on its continue offer; Escape declines it."""
    data = gamerun.new_data_dir()
    gamerun.seed_prefs(data, {"mGameState": ("int", 2), "Level": ("int", level),
                              "TopLevel": ("int", top), "ReduceMotion": ("int", reduce_motion)})
    shot = os.path.join(data, "over.png")
    early = os.path.join(data, "early.png")
    d = gamerun.play(checks, data, [{"wait": 2.5}, *ESC, {"frames": 1}, {"screenshot": early},
                                    {"wait": 1.0}, "over", {"screenshot": shot}],
                     "--services", "ads=none", *extra)
    return d.get("over"), shot, early


over, shot, early = game_over(12, 5)
if over:
    checks.equal("the game-over screen in front", over["visible"][-1], "v_GameOver")
    numerals = widget(over, "v_GameOver/Image/newbest/level")
    checks.true("the new best is shown", numerals is not None)
    checks.true("the ordinary best is not", widget(over, "v_GameOver/Image/best") is None)
    if numerals:
        checks.equal("the new best's numerals", numerals["text"], "12")
        checks.true("the new best's numerals are drawn",
                    yellow_pixels(shot, numerals["rect"]) > 200)
        # Popping in: a frame after the screen appeared it is still small and faint.
        checks.true("the new best pops in",
                    yellow_pixels(early, numerals["rect"]) < yellow_pixels(shot, numerals["rect"]))

over, shot, early = game_over(12, 5, reduce_motion=1)
if over:
    numerals = widget(over, "v_GameOver/Image/newbest/level")
    checks.true("the new best is shown with motion reduced", numerals is not None)
    if numerals:
        checks.equal("no pop-in with motion reduced", yellow_pixels(early, numerals["rect"]),
                     yellow_pixels(shot, numerals["rect"]))

over, shot, early = game_over(12, 40)
if over:
    checks.true("below the best: no new best", widget(over, "v_GameOver/Image/newbest") is None)
    best = widget(over, "v_GameOver/Image/best")
    checks.equal("below the best: the ordinary best", best and best["text"], "40")

checks.finish()
