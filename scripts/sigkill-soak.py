#!/usr/bin/env python3
"""SIGKILL soak: kills the game at random moments while it plays itself, and
relaunches it after each kill. After every kill the store must pass SQLite's
integrity check and the coins must not have gone down; every tenth relaunch
(and the last) must come up with the stored game: the same coins and level.

    scripts/sigkill-soak.py build/test/src/brickvolley assets --kills 100

A fresh data folder is used unless --data-dir is given; it is kept for a look
afterwards. Exit status 0 when every check held. ./test runs a short version
(tests/e2e/sigkill_soak_test.py).
"""
import argparse
import json
import os
import random
import sqlite3
import subprocess
import sys
import tempfile
import time

ENV = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy")
STATE_NAMES = {0: "Start", 1: "InGame", 2: "GameRelife", 3: "GameOver", 5: "GamePause"}
# mGameState values that show the start screen: play needs the start button.
START_SCREEN_STATES = (0, 3)
RELIFE = 2
PAUSED = 5
# A launch into the continue offer lives this much longer, so that its countdown
# (5 s) runs out and play goes on: autoplay presses no controls.
RELIFE_GRACE_SECONDS = 6.0


def stored(data_dir):
    """(integrity verdict, {key: value}) of the store; ("missing", {}) before the first one."""
    path = os.path.join(data_dir, "prefs.sqlite3")
    if not os.path.exists(path):
        return "missing", {}
    con = sqlite3.connect(path)
    try:
        verdict = con.execute("PRAGMA integrity_check").fetchone()[0]
        try:
            rows = dict(con.execute("SELECT key, value FROM prefs"))
        except sqlite3.OperationalError:  # killed before the table was made
            rows = {}
        return verdict, rows
    finally:
        con.close()


def game_args(opts, data_dir, *extra):
    return [opts.exe, "--headless", "--assets", opts.assets, "--data-dir", data_dir,
            "--autoplay", *extra]


def start_script(data_dir, rows):
    """A script that goes back into play when the game comes up on the start screen (the start
    button) or paused (the pause pop-up's continue button): autoplay presses no controls."""
    state = rows.get("mGameState", 0)
    if state in START_SCREEN_STATES:
        button = "ButtonStar"
    elif state == PAUSED:
        button = "continue"
    else:
        return []
    script = os.path.join(data_dir, "resume.jsonl")
    with open(script, "w") as f:
        f.write('{"wait": 1.6}\n{"tap": "%s"}\n' % button)
    return ["--script", script]


def check_resume(opts, data_dir, rows, failures, label):
    """A short launch comes up with the stored coins, level and state."""
    dump = os.path.join(data_dir, "resume.json")
    done = subprocess.run(game_args(opts, data_dir, "--frames", "20", "--fixed-dt", "0.02",
                                    "--dump-state", dump), env=ENV, capture_output=True,
                          text=True, timeout=120)
    if done.returncode != 0:
        failures.append(f"{label}: relaunch exit status {done.returncode}: {done.stderr[-500:]}")
        return
    with open(dump) as f:
        state = json.load(f)
    for key in ("money", "Level"):
        if key in rows and state[key] != rows[key]:
            failures.append(f"{label}: relaunch shows {key} {state[key]}, stored {rows[key]}")
    want = STATE_NAMES.get(rows.get("mGameState", 0))
    # A saved continue offer that ran out during the 20 frames may become a game over.
    if want not in (state["GameState"], "GameRelife"):
        failures.append(f"{label}: relaunch in state {state['GameState']}, stored {want}")


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("exe")
    parser.add_argument("assets")
    parser.add_argument("--kills", type=int, default=100)
    parser.add_argument("--seed", type=int, default=None, help="of the kill moments")
    parser.add_argument("--longest", type=float, default=3.0,
                        help="longest run before a kill, in seconds")
    parser.add_argument("--data-dir")
    opts = parser.parse_args()
    seed = opts.seed if opts.seed is not None else random.randrange(1 << 30)
    rng = random.Random(seed)
    data_dir = opts.data_dir or tempfile.mkdtemp(prefix="bv-soak-")
    print(f"soak: {opts.kills} kills, seed {seed}, data folder {data_dir}", flush=True)

    failures = []
    coins = None
    for kill in range(1, opts.kills + 1):
        _, rows = stored(data_dir)
        game = subprocess.Popen(game_args(opts, data_dir, *start_script(data_dir, rows)),
                                env=ENV, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        grace = RELIFE_GRACE_SECONDS if rows.get("mGameState") == RELIFE else 0.0
        time.sleep(grace + rng.uniform(0.0, opts.longest))
        game.kill()
        game.wait()
        verdict, rows = stored(data_dir)
        label = f"kill {kill}"
        if verdict not in ("ok", "missing"):
            failures.append(f"{label}: integrity check: {verdict}")
        money = rows.get("money")
        if money is not None:
            if coins is not None and money < coins:
                failures.append(f"{label}: coins went down from {coins} to {money}")
            coins = money
        if kill % 10 == 0 or kill == opts.kills:
            check_resume(opts, data_dir, rows, failures, label)
        print(f"{label}: integrity {verdict}, coins {money}, level {rows.get('Level')}, "
              f"state {STATE_NAMES.get(rows.get('mGameState'))}", flush=True)

    for failure in failures:
        print("FAIL:", failure)
    print(f"soak: {opts.kills} kills, {len(failures)} failures (seed {seed})")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
