"""A real window (under Xvfb) resized through several shapes during a game:
at each one the whole field stays on the window, the bars' controls stay
inside the safe area and apart, and the same drag in layout units aims the
same way. Skipped, with a message, where Xvfb cannot run."""
import glob
import os
import shutil
import subprocess
import sys

import gamerun
import layout_checks

SHAPES = [(540, 960), (1280, 720), (540, 1170), (1080, 1440), (450, 1000)]
DRAG_UNITS = (-120, -360)
UNDER_SANITIZER = "ASAN_OPTIONS" in os.environ
# Mesa's software GL driver, which the window's renderer loads on Xvfb.
GL_DRIVERS = "/usr/lib/*/dri/swrast_dri.so"


def keep_gl_driver_loaded(env):
    """The GL driver is unloaded when the renderer goes, and what its globals
    held would then count as leaked, in a module LeakSanitizer can no longer
    name. Loaded from the start, it stays to the end: its memory stays
    reachable, and the leak check still sees everything of the game's."""
    drivers = glob.glob(GL_DRIVERS)
    if drivers:
        env["LD_PRELOAD"] = " ".join(filter(None, [env.get("LD_PRELOAD"), drivers[0]]))


def skip(why):
    print("skipped:", why)
    sys.exit(0)


def start_xvfb():
    """A private X server; returns (process, display)."""
    if not shutil.which("Xvfb"):
        skip("Xvfb is not installed (scripts/ensure-deps.sh --test installs it)")
    read, write = os.pipe()
    server = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0", "2000x1600x24",
                               "-nolisten", "tcp"], pass_fds=(write,),
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write)
    with os.fdopen(read) as f:
        number = f.readline().strip()
    if not number:
        server.kill()
        skip("Xvfb did not start")
    return server, ":" + number


def steps(data):
    script = [{"wait": 1.5}, {"tap": "ButtonStar"}, {"wait": 2.0}]
    for i, (w, h) in enumerate(SHAPES):
        scale = layout_checks.layout_scale(w, h)
        press = [w / 2, h / 2]
        to = [press[0] + DRAG_UNITS[0] * scale, press[1] - DRAG_UNITS[1] * scale]
        script += [{"resize": [w, h]}, {"frames": 10},
                   {"down": press}, {"move": to}, {"frames": 2},
                   {"dump": os.path.join(data, f"shape{i}.json")},
                   # Back to the press point: the release shows no aim and fires nothing.
                   {"move": press}, {"frames": 2}, {"up": press}, {"frames": 2}]
    return script + [{"quit": True}]


def main():
    checks = gamerun.Checks()
    server, display = start_xvfb()
    try:
        data = gamerun.new_data_dir()
        script = os.path.join(data, "script.jsonl")
        with open(script, "w") as f:
            for step in steps(data):
                f.write(gamerun.json.dumps(step) + "\n")
        env = dict(os.environ, SDL_VIDEODRIVER="x11", SDL_AUDIODRIVER="dummy", DISPLAY=display)
        if UNDER_SANITIZER:
            keep_gl_driver_loaded(env)
        done = subprocess.run([gamerun.EXE, "--assets", gamerun.ASSETS, "--data-dir", data,
                               "--fixed-dt", "0.02", "--seed", "7", "--window", "540x960",
                               "--services", "ads=none", "--script", script],
                              env=env, capture_output=True, text=True, timeout=300)
        if done.returncode == 1 and "cannot open a window" in done.stderr + read_log(data):
            skip("no window could be opened on Xvfb")
        checks.equal("exit status", done.returncode, 0)
        if done.returncode != 0:
            print(done.stderr[-3000:])
            checks.finish()
        angles = []
        for i, (w, h) in enumerate(SHAPES):
            state = gamerun.read_json(os.path.join(data, f"shape{i}.json"))
            layout, name = state["layout"], f"window {w}x{h}"
            checks.equal(f"{name}: the window took the size", layout["screen"], [w, h])
            layout_checks.field_on_screen(checks, name, layout)
            layout_checks.screens_inside_safe_area(checks, name, layout)
            layout_checks.bars_apart(checks, name, layout, layout_checks.BOTTOM_BAR_AIMING)
            checks.true(f"{name}: the drag shows an aim", state["aim"]["shown"])
            angles.append((name, state["aim"]["angle"], state["aim"]["length"]))
        for name, angle, length in angles[1:]:
            checks.true(f"{name}: the same drag aims the same way ({angle:.3f} vs "
                        f"{angles[0][1]:.3f})", abs(angle - angles[0][1]) < 0.2)
            checks.true(f"{name}: and as far ({length:.3f} vs {angles[0][2]:.3f})",
                        abs(length - angles[0][2]) < 0.02)
    finally:
        server.terminate()
        server.wait(timeout=10)
    checks.finish()


def read_log(data):
    try:
        with open(os.path.join(data, "logs", "game.log")) as f:
            return f.read()
    except OSError:
        return ""


main()
