"""SIGTERM and SIGINT quit the game as closing the window does; a scripted tap
on a button still under the start-up fade waits for it instead of being lost."""
import os
import signal

import gamerun

checks = gamerun.Checks()



def launched(data_dir):
    try:
        return gamerun.prefs(data_dir).get("startCountHistory") == ("int", 1)
    except Exception:  # the store may not exist yet
        return False


# The game plays on by itself until the signal; the exit is the clean one:
# status 0, the state dump and screenshot written at exit, the store closed
# (its write-ahead log folded in and removed) after a last commit.
for sig in (signal.SIGTERM, signal.SIGINT):
    name = signal.Signals(sig).name
    data = gamerun.new_data_dir()
    dump = os.path.join(data, "exit.json")
    game = gamerun.start(data, "--autoplay", "--dump-state", dump,
                         "--screenshot", os.path.join(data, "exit.png"))
    checks.true(f"{name}: the game started", gamerun.wait_for(lambda: launched(data)))
    game.send_signal(sig)
    try:
        _, err = game.communicate(timeout=60)
    except Exception:
        game.kill()
        _, err = game.communicate()
    checks.equal(f"{name}: exit status", game.returncode, 0)
    checks.true(f"{name}: the log says why the game quit", f"quitting on {name}" in err)
    checks.true(f"{name}: the state dump of a clean exit", os.path.exists(dump))
    checks.true(f"{name}: the screenshot of a clean exit",
                os.path.exists(os.path.join(data, "exit.png")))
    checks.true(f"{name}: the store was closed",
                not os.path.exists(os.path.join(data, "prefs.sqlite3-wal")))
    checks.equal(f"{name}: the launch is stored", gamerun.prefs(data).get("startCountHistory"),
                 ("int", 1))

# 1.2 s after launch the start button is still under the fade of the first
# screen change: the tap waits until the button takes input, then starts play.
data = gamerun.new_data_dir()
states = gamerun.play(checks, data, [{"wait": 1.2}, {"tap": "ButtonStar"}, {"wait": 2.0}, "after"],
                      what="early tap exit status")
if states:
    checks.equal("the early tap started the game", states["after"]["GameState"], "InGame")
    checks.equal("the in-game screen shows", states["after"]["visible"], ["v_GameMain"])

checks.finish()
