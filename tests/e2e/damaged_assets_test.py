"""Every scene, screen and prefab file of the game, damaged in each way a hand
edit or a bad copy can damage it: the game stops with exit status 2 and an
error line naming the file, never a crash. A damaged continue or game-over
screen is found by the start-up check even when the saved game sits on it."""
import concurrent.futures
import json
import os
import shutil
import subprocess
import tempfile

import gamerun

FOLDERS = ("Scenes", "Game", "View", "Prefabs")
WORKERS = 4
UNDER_SANITIZER = "ASAN_OPTIONS" in os.environ


def damaged_texts(text):
    """(kind, damaged text) for one JSON file's text."""
    doc = json.loads(text)
    first = doc["objects"][0] if "objects" in doc else doc

    def with_first(key, value):
        first_copy = dict(first)
        first_copy[key] = value
        if "objects" in doc:
            return json.dumps(dict(doc, objects=[first_copy] + doc["objects"][1:]))
        return json.dumps(first_copy)

    yield "cut short", text[: len(text) // 2]
    yield "a name that is no text", with_first("name", 17)
    yield "a number beyond double range", with_first("rotation", "@HUGE@").replace(
        '"@HUGE@"', "1e999")
    yield "a switch that is no boolean", with_first("active", "yes")
    yield "an unknown key", with_first("colour", "#ffffff")


def asset_files():
    files = []
    for folder in FOLDERS:
        for root, _, names in os.walk(os.path.join(gamerun.ASSETS, folder)):
            files += [os.path.relpath(os.path.join(root, n), gamerun.ASSETS)
                      for n in names if n.endswith(".json")]
    return sorted(files)


def run_damaged(copy, relative, text, data_dir):
    path = os.path.join(copy, relative)
    with open(path) as f:
        original = f.read()
    with open(path, "w") as f:
        f.write(text)
    try:
        cmd = [gamerun.EXE, "--headless", "--assets", copy, "--data-dir", data_dir,
               "--fixed-dt", "0.02", "--frames", "20", "--services", "off"]
        return subprocess.run(cmd, env=gamerun.ENV, capture_output=True, text=True, timeout=120)
    finally:
        with open(path, "w") as f:
            f.write(original)


def main():
    checks = gamerun.Checks()
    work = tempfile.mkdtemp(prefix="bv-damaged-")
    copies = []
    for i in range(WORKERS):
        copies.append(os.path.join(work, f"assets{i}"))
        shutil.copytree(gamerun.ASSETS, copies[-1], symlinks=True)

    cases = []
    for n, relative in enumerate(asset_files()):
        with open(os.path.join(gamerun.ASSETS, relative)) as f:
            text = f.read()
        damages = list(damaged_texts(text))
        if UNDER_SANITIZER:
            # Slow launches: one kind of damage per file, taking the kinds in
            # turn, still covers every file and every kind.
            damages = [damages[n % len(damages)]]
        cases += [(relative, kind, damaged) for kind, damaged in damages]
    checks.true("the table covers the screens, scenes and prefabs", len(cases) >= 40)

    def one(i):
        relative, kind, damaged = cases[i]
        # One asset copy per worker thread, each case in its own data folder.
        copy = copies[i % WORKERS]
        data_dir = os.path.join(work, f"data{i}")
        return run_damaged(copy, relative, damaged, data_dir)

    # Cases sharing a copy must not overlap: run them in rounds of WORKERS.
    results = [None] * len(cases)
    with concurrent.futures.ThreadPoolExecutor(WORKERS) as pool:
        for start in range(0, len(cases), WORKERS):
            batch = range(start, min(start + WORKERS, len(cases)))
            for i, done in zip(batch, pool.map(one, batch)):
                results[i] = done
    for (relative, kind, _), done in zip(cases, results):
        what = f"{relative}, {kind}"
        checks.equal(f"{what}: exit status", done.returncode, 2)
        checks.true(f"{what}: an error line names the file ({done.stderr[-300:]!r})",
                    relative in done.stderr)

    # The saved game waits on the continue offer (or its game is over) and the
    # screen it needs is damaged: the start-up check stops the game at once.
    for screen, state in (("v_Relife", 2), ("v_GameOver", 3)):
        data_dir = os.path.join(work, f"saved-{screen}")
        os.makedirs(data_dir)
        gamerun.seed_prefs(data_dir, {"mGameState": ("int", state), "Level": ("int", 12)})
        relative = os.path.join("View", screen + ".json")
        done = run_damaged(copies[0], relative, '{"name": 5}', data_dir)
        checks.equal(f"saved state {state}, {screen} damaged: exit status", done.returncode, 2)
        checks.true(f"saved state {state}: the start-up check says which screen",
                    f"start-up check: cannot show {screen}" in done.stderr)
        checks.equal(f"saved state {state}: the saved game is kept",
                     gamerun.prefs(data_dir).get("Level"), ("int", 12))
    shutil.rmtree(work, ignore_errors=True)
    checks.finish()


main()
