#!/usr/bin/python3
"""Assembles the browser build into a folder of static files.

index.html and page.js (the page), brickvolley.js/.wasm/.data (the game with
its assets and font subset), icons drawn from assets/icon.svg, the web app
manifest and the service worker, whose cache is named after this build.
"""
import argparse
import hashlib
import json
import pathlib
import shutil
import subprocess

GAME_FILES = ["brickvolley.js", "brickvolley.wasm", "brickvolley.data"]
PAGE_FILES = ["index.html", "page.js"]
ICON_SIZES = [192, 512]
# docs/STYLE.md: the background and panel colours.
BACKGROUND = "#14161f"
THEME = "#14161f"


def manifest() -> dict:
    icons = [{"src": f"icon-{size}.png", "sizes": f"{size}x{size}", "type": "image/png",
              "purpose": "any"} for size in ICON_SIZES]
    icons.append({"src": "icon.svg", "sizes": "any", "type": "image/svg+xml", "purpose": "any"})
    return {
        "name": "Brick Volley",
        "short_name": "Brick Volley",
        "description": "Drag to aim, release to fire a volley of balls.",
        "start_url": "./",
        "scope": "./",
        "display": "fullscreen",
        "orientation": "portrait",
        "background_color": BACKGROUND,
        "theme_color": THEME,
        "icons": icons,
    }


def draw_icons(svg: pathlib.Path, out: pathlib.Path) -> list[str]:
    names = []
    for size in ICON_SIZES:
        name = f"icon-{size}.png"
        subprocess.run(["rsvg-convert", "-w", str(size), "-h", str(size), "-o",
                        str(out / name), str(svg)], check=True)
        names.append(name)
    shutil.copyfile(svg, out / "icon.svg")
    return names + ["icon.svg"]


def build_id(out: pathlib.Path, files: list[str]) -> str:
    digest = hashlib.sha256()
    for name in sorted(files):
        digest.update(name.encode())
        digest.update((out / name).read_bytes())
    return digest.hexdigest()[:16]


def main() -> None:
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--root", required=True, type=pathlib.Path)
    parser.add_argument("--build", required=True, type=pathlib.Path)
    parser.add_argument("--out", required=True, type=pathlib.Path)
    args = parser.parse_args()

    out = args.out
    if out.exists():
        shutil.rmtree(out)
    out.mkdir(parents=True)
    for name in GAME_FILES:
        shutil.copyfile(args.build / "src" / name, out / name)
    for name in PAGE_FILES:
        shutil.copyfile(args.root / "web" / name, out / name)
    files = GAME_FILES + PAGE_FILES + draw_icons(args.root / "assets" / "icon.svg", out)
    (out / "manifest.webmanifest").write_text(json.dumps(manifest(), indent=2) + "\n")
    files.append("manifest.webmanifest")

    cached = ["./"] + sorted(files)
    worker = (args.root / "web" / "sw.js").read_text()
    worker = worker.replace("@BUILD_ID@", build_id(out, files))
    worker = worker.replace("@FILES@", json.dumps(cached))
    (out / "sw.js").write_text(worker)


if __name__ == "__main__":
    main()
