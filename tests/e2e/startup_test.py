"""Start-up on an empty, an older and a broken data folder; one game per folder."""
import os
import signal
import subprocess

import gamerun

# Every key of the player record's load order with its default.
DEFAULTS = {
    "lastGuideTime": ("int", 0), "gameTimeInGame": ("int", 0),
    "lastVedioAdTime": ("float", 0.0), "lastIncentVedio": ("float", 0.0),
    "getMoneyVedioCount": ("int", 0), "lastGetMoneyVedioAd": ("int", 0),
    "relifeCountHistory": ("int", 0), "gameTimeInGameHistory": ("int", 0),
    "moneyInGame": ("int", 0), "money": ("int", 1000), "music": ("int", 1), "sound": ("int", 1),
    "musicSound": ("int", 1), "ReduceMotion": ("int", 0), "mGameState": ("int", 0), "vediotime": ("int", 600),
    "relifeVedio": ("int", 0), "vedioRelifeDate": ("string", ""), "moneyHistroy": ("int", 0),
    "PlayerMoney": ("int", 0), "MapData": ("string", ""), "TopLevel": ("int", 0),
    "TotalLevel": ("int", 0), "selectBall": ("int", 0), "playCount": ("int", 0),
    "clearCount": ("int", 0), "shareCount": ("int", 0), "packageCount": ("int", 0),
    # The volley of one ball of kind 0, recorded when start-up makes it up.
    "playerUseBall": ("string", "0,1;"), "Level": ("int", 0), "PlayerBalls": ("int", 1),
    "mapData": ("string", ""), "startX": ("float", 4.0), "startY": ("float", 1.0),
    "controlTypeDown": ("int", 1), "playerOwnballs": ("string", "0"),
}

checks = gamerun.Checks()

# An empty data folder: every key with its default, one launch counted.
data = gamerun.new_data_dir()
first = gamerun.run(data, "--frames", "120")
checks.equal("first run exit status", first.returncode, 0)
store = gamerun.prefs(data)
for key, value in DEFAULTS.items():
    checks.equal(f"default of {key}", store.get(key), value)
checks.equal("launches after one run", store.get("startCountHistory"), ("int", 1))
# 120 frames of 0.02 s are 2.4 s of play time: two whole-second ticks.
checks.equal("play time after one run", store.get("gameTimeHistory"), ("int", 2))
checks.equal("login days after one run", store.get("loginCount"), ("int", 1))
checks.true("loninTime holds today's date", store.get("loninTime", ("", ""))[1].count("/") == 2)
second = gamerun.run(data, "--frames", "30")
checks.equal("second run exit status", second.returncode, 0)
checks.equal("launches after two runs", gamerun.prefs(data).get("startCountHistory"), ("int", 2))
checks.equal("same-day launch keeps the login days", gamerun.prefs(data).get("loginCount"),
             ("int", 1))

# The older layout: coins and board under their former keys.
old = gamerun.new_data_dir()
gamerun.seed_prefs(old, {"PlayerMoney": ("int", 250), "MapData": ("string", "1,3;0,0;")})
run = gamerun.run(old, "--frames", "10")
checks.equal("older layout exit status", run.returncode, 0)
store = gamerun.prefs(old)
checks.equal("migrated balance", store.get("money"), ("int", 1250))
checks.equal("old coins emptied", store.get("PlayerMoney"), ("int", 0))
checks.equal("old board emptied", store.get("MapData"), ("string", ""))
checks.equal("board under the new key", store.get("mapData"), ("string", "1,3;0,0;"))

# A store full of garbage is kept aside and the game starts with defaults.
broken = gamerun.new_data_dir()
with open(os.path.join(broken, "prefs.sqlite3"), "wb") as f:
    f.write(b"\x00garbage, not a database" * 100)
run = gamerun.run(broken, "--frames", "10")
checks.equal("garbage store exit status", run.returncode, 0)
aside = [n for n in os.listdir(broken) if n.startswith("prefs.sqlite3.corrupt-")]
checks.equal("garbage kept aside", len(aside), 1)
if aside:
    with open(os.path.join(broken, aside[0]), "rb") as f:
        checks.true("the kept file is untouched", f.read() == b"\x00garbage, not a database" * 100)
checks.true("the error names the kept file", aside and aside[0] in run.stderr)
checks.equal("fresh balance", gamerun.prefs(broken).get("money"), ("int", 1000))

# Killed right after a frame that wrote keys: they are in the store.
killed = gamerun.new_data_dir()
game = gamerun.start(killed)


def start_counted():
    try:
        return gamerun.prefs(killed).get("startCountHistory") == ("int", 1)
    except Exception:  # the file may not exist yet
        return False


checks.true("the running game stored its start", gamerun.wait_for(start_counted))
# A second game on the same folder stops at once with a clear message.
rival = gamerun.run(killed, "--frames", "5", timeout=60)
checks.equal("second game on one folder", rival.returncode, 1)
checks.true("the message says another game runs", "already running" in rival.stderr)
game.send_signal(signal.SIGKILL)
game.wait()
store = gamerun.prefs(killed)
checks.equal("keys survive SIGKILL", store.get("startCountHistory"), ("int", 1))
checks.equal("balance survives SIGKILL", store.get("money"), ("int", 1000))

# On the real clock headless frames are paced as a screen's are: 120 frames
# are at least two seconds of play, so their last one shows the start screen
# settled (back to back they were a tenth of a second, the screen still
# sliding in). A slower machine only adds time.
paced = gamerun.new_data_dir()
run = subprocess.run([gamerun.EXE, "--headless", "--assets", gamerun.ASSETS, "--data-dir", paced,
                      "--frames", "120"], env=gamerun.ENV, capture_output=True, text=True,
                     timeout=120)
checks.equal("real-clock run exit status", run.returncode, 0)
checks.true("120 paced frames are two seconds of play",
            gamerun.prefs(paced).get("gameTimeHistory", ("int", 0))[1] >= 2)

checks.finish()
