"""A store holding values no game writes, launched for real: each value is
corrected at start-up with one warning line and stored corrected, a billion
balls make up no more than the largest volley (the run stays under 4 GiB),
and the game goes on playing turns with coins and levels at their bounds."""
import os
import resource
import subprocess

import gamerun

MAX_COINS, MAX_LEVEL, MAX_BALLS = 999_999_999, 999_999, 9_999
# The sanitizer build reserves far more address space than it uses.
UNDER_SANITIZER = "ASAN_OPTIONS" in os.environ


def four_gib():
    limit = 4 << 30
    resource.setrlimit(resource.RLIMIT_AS, (limit, limit))


def launch(data_dir, frames):
    cmd = gamerun.args(data_dir, "--autoplay", "--services", "off", "--frames", str(frames))
    return subprocess.run(cmd, env=gamerun.ENV, capture_output=True, text=True, timeout=600,
                          preexec_fn=None if UNDER_SANITIZER else four_gib)


def log_of(data_dir):
    with open(os.path.join(data_dir, "logs", "game.log"), errors="replace") as f:
        return f.read()


checks = gamerun.Checks()

# Values that would leave the game stuck or make it allocate without bound.
data_dir = gamerun.new_data_dir()
gamerun.seed_prefs(data_dir, {
    "mGameState": ("int", 1), "Level": ("int", 7),
    "money": ("int", 10**12),  # beyond int32: the store reads the int32 maximum
    "PlayerBalls": ("int", 1_000_000_000),
    "playerUseBall": ("string", "0,2147483647;"),
    "startX": ("float", 55.0),
    "selectBall": ("int", 99),
    "playerOwnballs": ("string", "0,abc"),
})
run = launch(data_dir, 300)
checks.equal("huge values: exit status", run.returncode, 0)
if run.returncode != 0:
    print(run.stderr[-3000:])
store = gamerun.prefs(data_dir)
checks.equal("money", store.get("money"), ("int", MAX_COINS))
checks.equal("PlayerBalls", store.get("PlayerBalls"), ("int", MAX_BALLS))
checks.equal("playerUseBall: the volley made up to the corrected count",
             store.get("playerUseBall"), ("string", f"0,{MAX_BALLS};"))
checks.equal("selectBall", store.get("selectBall"), ("int", 0))
checks.equal("playerOwnballs", store.get("playerOwnballs"), ("string", "0"))
start_x = store.get("startX", ("", -1))[1]
checks.true(f"startX {start_x} on the line", 0.625 <= start_x <= 7.375)
log = log_of(data_dir)
for key in ("money", "PlayerBalls", "playerUseBall", "startX", "selectBall", "playerOwnballs"):
    checks.equal(f"one warning for {key}", log.count(f'stored "{key}" was'), 1)

# Coins and levels at the top of their range: turns go on, nothing wraps.
data_dir = gamerun.new_data_dir()
gamerun.seed_prefs(data_dir, {
    "mGameState": ("int", 1), "Level": ("int", 2**31 - 1), "TotalLevel": ("int", 2**31 - 1),
    "money": ("int", 2**31 - 1), "PlayerBalls": ("int", 0),
})
run = launch(data_dir, 700)
checks.equal("top of the range: exit status", run.returncode, 0)
store = gamerun.prefs(data_dir)
checks.equal("Level stays at its bound", store.get("Level"), ("int", MAX_LEVEL))
checks.equal("TotalLevel stays at the int32 maximum", store.get("TotalLevel"), ("int", 2**31 - 1))
checks.equal("money stays at its bound", store.get("money"), ("int", MAX_COINS))
balls = store.get("PlayerBalls", ("", 0))[1]
checks.true(f"PlayerBalls {balls}: at least one, and turns were played", 1 <= balls <= MAX_BALLS)
checks.true("a turn was played (the board was saved)", store.get("mapData", ("", ""))[1] != "")
checks.finish()
