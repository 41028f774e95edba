"""The flow of a game from an empty data folder: the start screen, into play,
and back into play after the game was quit in game or during a volley."""
import os

import gamerun

checks = gamerun.Checks()


def play(data_dir, steps, *extra):
    gamerun.play(checks, data_dir, steps, *extra)


def dump(data_dir, name):
    return gamerun.read_json(os.path.join(data_dir, name))


def turn_state(d):
    return {k: d[k] for k in ("GameState", "Level", "PlayerBalls", "StartX", "StartY", "board")}


# First launch: the start screen over an empty board; the start button leads,
# after the transition, to the in-game screen at level 1 with one ball.
data = gamerun.new_data_dir()
play(data, [{"wait": 1.5}, {"dump": os.path.join(data, "start.json")},
            {"tap": "ButtonStar"}, {"wait": 2.0}, {"dump": os.path.join(data, "ingame.json")}])
start = dump(data, "start.json")
checks.equal("first screen", start["visible"], ["v_Start"])
checks.equal("first state", start["GameState"], "Start")
checks.equal("no game yet", start["Level"], 0)
ingame = dump(data, "ingame.json")
checks.equal("screen after the start button", ingame["visible"], ["v_GameMain"])
checks.equal("state after the start button", ingame["GameState"], "InGame")
checks.equal("first level", ingame["Level"], 1)
checks.equal("first ball count", ingame["PlayerBalls"], 1)
checks.true("the first row is on the board", any(kind != 0 for kind, _ in ingame["board"]))
checks.equal("fade cleared", ingame["overlay"], 0.0)

# Quit while in game: the next launch is in game with the same turn.
play(data, [{"wait": 1.5}, {"dump": os.path.join(data, "resumed.json")}])
resumed = dump(data, "resumed.json")
checks.equal("screen after a quit in game", resumed["visible"], ["v_GameMain"])
checks.equal("turn after a quit in game", turn_state(resumed), turn_state(ingame))
checks.true("may fire at once", resumed["CanShot"])

# Quit during a volley: the next launch starts that turn again. The built-in
# player fires; dumps every 0.05 s show when a volley is in flight.
steps = [{"wait": 1.5}]
for i in range(108):
    steps += [{"wait": 0.05}, {"dump": os.path.join(data, f"v{i:03}.json")}]
play(data, steps, "--autoplay")
dumps = [dump(data, f"v{i:03}.json") for i in range(108)]
last = dumps[-1]
if last["CanShot"]:
    checks.true("the run ended during a volley (seed/timing changed?)", False)
else:
    aiming = [d for d in dumps if d["CanShot"] and d["Level"] == last["Level"]]
    checks.true("a dump of that turn's aim", bool(aiming))
    play(data, [{"wait": 1.5}, {"dump": os.path.join(data, "after_volley.json")}])
    after = dump(data, "after_volley.json")
    if aiming:
        before = turn_state(aiming[-1])
        now = turn_state(after)
        # The launch point is stored the moment the first ball lands, so it
        # may already be the new one; everything else is the turn's start.
        for k in ("GameState", "Level", "PlayerBalls", "board"):
            checks.equal(f"{k} after a quit during a volley", now[k], before[k])
    checks.true("no ball in flight after the restart", after["CanShot"])

checks.finish()
