"""The in-game screen in real runs: reached from the start button with the play
field left clear, the pause button, the speed steps and the paid recall during
a volley, and a board cleared by a shot paying the ten-coin bonus."""
import os

import gamerun
import png

checks = gamerun.Checks()

BAR = (0x1F, 0x23, 0x33)
BACKGROUND = (0x14, 0x16, 0x1F)


def play(data_dir, steps):
    gamerun.play(checks, data_dir, steps)


def dump(data_dir, name):
    return gamerun.read_json(os.path.join(data_dir, name))


def near(pixel, colour, tolerance=6):
    return all(abs(a - b) <= tolerance for a, b in zip(pixel[:3], colour))


# A drag down from the middle of the field aims up to the right (pull mode).
FIRE = {"drag": {"from": [270, 500], "to": [200, 700], "seconds": 0.2}}
# Straight up from the launch point.
FIRE_UP = {"drag": {"from": [270, 500], "to": [270, 700], "seconds": 0.2}}

# From the start button to the in-game screen, then a pause.
data = gamerun.new_data_dir()
play(data, [
    {"wait": 1.5}, {"tap": "ButtonStar"}, {"wait": 2.0},
    {"dump": os.path.join(data, "ingame.json")},
    {"screenshot": os.path.join(data, "ingame.png")},
    {"tap": "pause"}, {"frames": 2},
    {"dump": os.path.join(data, "paused.json")},
])
ingame = dump(data, "ingame.json")
checks.equal("screen after the start button", ingame["visible"], ["v_GameMain"])
checks.equal("level after the start button", ingame["Level"], 1)
checks.equal("balls after the start button", ingame["PlayerBalls"], 1)
width, height, rows = png.read_png(os.path.join(data, "ingame.png"))
checks.true("the top bar is drawn", near(rows[10][width // 2], BAR))
checks.true("the bottom bar is drawn", near(rows[height - 10][width // 2], BAR))
# The first row of blocks sits just below the top bar: it is drawn, not covered.
top_row = rows[215]
checks.true("the top row of blocks shows below the top bar",
            any(not near(p, BAR) and not near(p, BACKGROUND) for p in top_row))
paused = dump(data, "paused.json")
checks.equal("state after pause", paused["GameState"], "GamePause")
checks.equal("time scale after pause", paused["timeScale"], 0.0)
checks.true("the pause screen is shown", "v_Pause" in paused["visible"])

# A volley: x2 is free, x4 costs 10 coins; the next volley is recalled for 10 coins.
data = gamerun.new_data_dir()
play(data, [
    {"wait": 1.5}, {"tap": "ButtonStar"}, {"wait": 2.0},
    FIRE, {"wait": 0.3},
    {"tap": "btnspeed"}, {"dump": os.path.join(data, "x2.json")},
    {"tap": "btnspeed"}, {"dump": os.path.join(data, "x4.json")},
    {"wait": 8.0}, {"dump": os.path.join(data, "after.json")},
    FIRE, {"wait": 0.3},
    {"tap": "btnCollected"}, {"frames": 1}, {"dump": os.path.join(data, "recalled.json")},
    {"wait": 3.0}, {"dump": os.path.join(data, "next.json")},
])
x2, x4 = dump(data, "x2.json"), dump(data, "x4.json")
checks.equal("time scale at x2", x2["timeScale"], 2.0)
checks.equal("x2 is free", x2["money"], 1000)
checks.equal("time scale at x4", x4["timeScale"], 4.0)
checks.equal("x4 costs 10 coins", x4["money"], 990)
after = dump(data, "after.json")
checks.equal("the volley's end sets the time scale back", after["timeScale"], 1.0)
checks.equal("level after the fast volley", after["Level"], 2)
checks.equal("may fire again", after["CanShot"], True)
recalled = dump(data, "recalled.json")
checks.equal("the recall costs 10 coins", recalled["money"], 980)
checks.equal("coins stored after the recall", gamerun.prefs(data).get("money"), ("int", 980))
checks.equal("level after the recalled volley", dump(data, "next.json")["Level"], 3)

# The last block straight above the launch point: one shot clears the board.
data = gamerun.new_data_dir()
cells = ["1,1" if (x, y) == (3, 4) else "0,0" for x in range(7) for y in range(8)]
gamerun.seed_prefs(data, {"mGameState": ("int", 1), "Level": ("int", 3),
                          "mapData": ("string", ";".join(cells) + ";")})
play(data, [{"wait": 1.5}, FIRE_UP, {"wait": 4.0}, {"dump": os.path.join(data, "cleared.json")}])
cleared = dump(data, "cleared.json")
# The burst's ten coins, and the fifty of the first-clear achievement it reports.
checks.equal("coins after the clear bonus", cleared["money"], 1000 + 10 + 50)
checks.equal("stored coins after the clear bonus", gamerun.prefs(data).get("money"),
             ("int", 1060))
checks.equal("clears counted", gamerun.prefs(data).get("clearCount"), ("int", 1))

checks.finish()
