"""Installs the game into a temporary prefix and plays the installed copy from another folder.

Checks that the install rules put in exactly the executable, the assets and the desktop files;
that the installed game finds its assets without --assets and still obeys --assets; that it
prints the build's version; and that the desktop entry and the metainfo validate and agree with
the game's own name table.
"""
import configparser
import csv
import os
import shutil
import subprocess
import tempfile
import xml.etree.ElementTree as ET

import layout
from layout import gamerun, png

opts = layout.options()
ENV = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy")
LANGUAGES = {"": "english", "zh_CN": "chinese", "zh_TW": "chinesetraditional"}

checks = gamerun.Checks()
prefix = tempfile.mkdtemp(prefix="bv-install-")
elsewhere = tempfile.mkdtemp(prefix="bv-elsewhere-")
exe = os.path.join(prefix, "bin", "brickvolley")
desktop_file = os.path.join(prefix, layout.desktop_entry(opts))
metainfo_file = os.path.join(prefix, layout.metainfo(opts))


def run_installed(*args):
    return subprocess.run([exe, *args], cwd=elsewhere, env=ENV, capture_output=True, text=True,
                          timeout=120)


def check_install():
    done = subprocess.run(["cmake", "--install", opts.build, "--prefix", prefix],
                          capture_output=True, text=True)
    checks.equal("cmake --install exit status", done.returncode, 0)
    installed, expected = layout.files_under(prefix), layout.installed_files(opts)
    checks.equal("installed but not expected", sorted(installed - expected), [])
    checks.equal("expected but not installed", sorted(expected - installed), [])
    for size in opts.icon_sizes:
        path = os.path.join(prefix, f"share/icons/hicolor/{size}x{size}/apps/{opts.app_id}.png")
        if os.path.exists(path):
            width, height, _ = png.read_png(path, max_rows=0)
            checks.equal(f"size of the {size} icon", (width, height), (size, size))


def check_version():
    done = run_installed("--version")
    checks.equal("--version exit status", done.returncode, 0)
    checks.equal("--version output", done.stdout.strip(), "brickvolley " + opts.version)


def check_play():
    data = os.path.join(elsewhere, "data")
    done = run_installed("--headless", "--data-dir", data, "--frames", "120", "--fixed-dt", "0.02",
                         "--seed", "7", "--lang", "english", "--screenshot", "shot.png")
    checks.equal("installed game exit status", done.returncode, 0)
    # A picture, sound or table that the game could not find is logged as an error.
    log = open(os.path.join(data, "logs", "game.log"), encoding="utf-8").read()
    checks.equal("errors logged by the installed game",
                 [line for line in log.splitlines() if "[error]" in line], [])
    shot = os.path.join(elsewhere, "shot.png")
    checks.true("the screenshot lands in the caller's folder", os.path.exists(shot))
    if os.path.exists(shot):
        width, height, rows = png.read_png(shot)
        checks.equal("screenshot size", (width, height), (540, 960))
        colours = {pixel for row in rows[::8] for pixel in row[::8]}
        checks.true(f"the start screen is drawn ({len(colours)} colours)", len(colours) > 20)


def check_assets_override():
    missing = os.path.join(elsewhere, "no-assets")
    data = os.path.join(elsewhere, "data-override")
    done = run_installed("--headless", "--data-dir", data, "--frames", "5", "--assets", missing)
    checks.equal("exit status with a missing --assets folder", done.returncode, 1)
    checks.true("--assets wins over the installed assets",
                "cannot find the game's assets" in done.stderr)


def game_titles():
    path = os.path.join(opts.source, "assets", "Localization", "localization.csv")
    with open(path, encoding="utf-8") as f:
        rows = list(csv.reader(f))
    header = next(r for r in rows if r[:2] == ["where", "key"])
    title = next(r for r in rows if len(r) > 1 and r[1] == "game_title")
    return dict(zip(header[2:], title[2:]))


def check_desktop_entry():
    done = subprocess.run(["desktop-file-validate", desktop_file], capture_output=True, text=True)
    checks.equal("desktop-file-validate", (done.returncode, done.stdout + done.stderr), (0, ""))
    entry = configparser.ConfigParser(interpolation=None)
    entry.optionxform = str
    entry.read(desktop_file, encoding="utf-8")
    group = entry["Desktop Entry"]
    titles = game_titles()
    for locale, language in LANGUAGES.items():
        key = f"Name[{locale}]" if locale else "Name"
        checks.equal(f"desktop {key}", group.get(key), titles[language])
        comment = f"Comment[{locale}]" if locale else "Comment"
        checks.true(f"desktop {comment} is set", bool(group.get(comment)))
    checks.equal("desktop categories", group.get("Categories"), "Game;ArcadeGame;")
    checks.equal("desktop icon", group.get("Icon"), opts.app_id)
    checks.equal("desktop command", group.get("Exec"), "brickvolley")


def check_metainfo():
    done = subprocess.run(["appstreamcli", "validate", "--no-net", "--pedantic", metainfo_file],
                          capture_output=True, text=True)
    checks.equal("appstreamcli validate exit status", done.returncode, 0)
    if done.returncode != 0:
        print(done.stdout + done.stderr)
    root = ET.parse(metainfo_file).getroot()
    checks.equal("metainfo id", root.findtext("id"), opts.app_id)
    checks.equal("metainfo launchable", root.findtext("launchable"), opts.app_id + ".desktop")
    checks.equal("metainfo icon", root.findtext("icon"), opts.app_id)
    releases = root.findall("releases/release")
    checks.equal("newest release is this version",
                 releases[0].get("version") if releases else None, opts.version)
    checks.true("metainfo has screenshots", len(root.findall("screenshots/screenshot")) > 0)
    checks.true("metainfo has an OARS rating",
                (root.find("content_rating") is not None
                 and root.find("content_rating").get("type", "").startswith("oars-")))


try:
    check_install()
    if os.path.exists(exe):
        check_version()
        check_play()
        check_assets_override()
    check_desktop_entry()
    check_metainfo()
finally:
    shutil.rmtree(prefix, ignore_errors=True)
    shutil.rmtree(elsewhere, ignore_errors=True)
checks.finish()
