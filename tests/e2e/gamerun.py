"""Runs the real executable headless for end-to-end tests."""
import json
import os
import sqlite3
import subprocess
import sys
import tempfile
import time

EXE = sys.argv[1] if len(sys.argv) > 1 else "build/test/src/brickvolley"
ASSETS = sys.argv[2] if len(sys.argv) > 2 else "assets"
# GIO's memory backend: the desktop's "reduce motion" answer is its default (animations on),
# not this machine's.
ENV = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy", GSETTINGS_BACKEND="memory")
# Every run's local clock starts here and follows its frames, so that dates,
# cooldowns and stored times are the script's, never the machine's.
START_TIME = "2026-12-25T10:00:00"
START_DATE = "12/25/2026"  # its short date, as the game stores dates


def new_data_dir():
    return tempfile.mkdtemp(prefix="bv-e2e-")


def args(data_dir, *extra):
    return [EXE, "--headless", "--assets", ASSETS, "--data-dir", data_dir, "--fixed-dt", "0.02",
            "--seed", "7", "--start-time", START_TIME, *extra]


def run(data_dir, *extra, timeout=300):
    """Runs the game to its end; returns the completed process."""
    return subprocess.run(args(data_dir, *extra), env=ENV, capture_output=True, text=True,
                          timeout=timeout)


def start(data_dir, *extra):
    return subprocess.Popen(args(data_dir, *extra), env=ENV, stdout=subprocess.PIPE,
                            stderr=subprocess.PIPE, text=True)


def play(checks, data_dir, steps, *extra, what="exit status"):
    """Runs one launch on data_dir through the script steps, then quits.

    A step given as a plain name dumps the state there. Returns {name: state}
    ({} when the run failed, which checks records with the game's last log).
    """
    script = os.path.join(data_dir, "script.jsonl")
    names = []
    with open(script, "w") as f:
        for step in list(steps) + [{"quit": True}]:
            if isinstance(step, str):
                names.append(step)
                step = {"dump": os.path.join(data_dir, step + ".json")}
            f.write(json.dumps(step) + "\n")
    done = run(data_dir, "--script", script, *extra)
    checks.equal(what, done.returncode, 0)
    if done.returncode != 0:
        print(done.stderr[-3000:])
        return {}
    return {name: read_json(os.path.join(data_dir, name + ".json")) for name in names}


def wait_for(condition, seconds=120):
    """Polls condition until it holds, for a live process that works in real time
    (a store retried every second, a signal answered); the bound is generous so
    that a loaded machine only makes it slower, never failing."""
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        if condition():
            return True
        time.sleep(0.05)
    return False


def read_json(path):
    with open(path) as f:
        return json.load(f)


def prefs(data_dir):
    """Every stored key as {key: (kind, value)}."""
    con = sqlite3.connect(os.path.join(data_dir, "prefs.sqlite3"))
    try:
        return {k: (kind, v) for k, kind, v in con.execute("SELECT key, kind, value FROM prefs")}
    finally:
        con.close()


def seed_prefs(data_dir, rows):
    """Writes a store in the game's layout holding rows {key: (kind, value)}."""
    con = sqlite3.connect(os.path.join(data_dir, "prefs.sqlite3"))
    con.execute("CREATE TABLE prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL "
                "CHECK (kind IN ('int','float','string')), value)")
    con.executemany("INSERT INTO prefs VALUES (?, ?, ?)",
                    [(k, kind, v) for k, (kind, v) in rows.items()])
    con.commit()
    con.close()


class Checks:
    """Collects failures so one run reports all of them."""

    def __init__(self):
        self.failures = []

    def equal(self, what, actual, expected):
        if actual != expected:
            self.failures.append(f"{what}: expected {expected!r}, got {actual!r}")

    def true(self, what, condition):
        if not condition:
            self.failures.append(what)

    def finish(self):
        for f in self.failures:
            print("FAIL:", f)
        print(f"{len(self.failures)} failed" if self.failures else "all checks passed")
        sys.exit(1 if self.failures else 0)
