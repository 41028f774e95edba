"""What the install rules put under a prefix, shared by the install and the package tests."""
import argparse
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
import gamerun  # noqa: E402,F401
import png  # noqa: E402,F401


def options():
    parser = argparse.ArgumentParser()
    parser.add_argument("--build", required=True)
    parser.add_argument("--source", required=True)
    parser.add_argument("--version", required=True)
    parser.add_argument("--app-id", required=True)
    parser.add_argument("--icon-sizes", required=True, type=lambda t: [int(s) for s in t.split(",")])
    return parser.parse_args()


def files_under(root):
    found = set()
    for folder, _, names in os.walk(root):
        found.update(os.path.relpath(os.path.join(folder, n), root) for n in names)
    return found


def desktop_entry(opts):
    return f"share/applications/{opts.app_id}.desktop"


def metainfo(opts):
    return f"share/metainfo/{opts.app_id}.metainfo.xml"


def installed_files(opts):
    """Every file below the prefix: the executable, the assets and the desktop files, no more."""
    icons = {f"share/icons/hicolor/{s}x{s}/apps/{opts.app_id}.png" for s in opts.icon_sizes}
    assets = {os.path.join("share/brickvolley", f)
              for f in files_under(os.path.join(opts.source, "assets"))}
    return ({"bin/brickvolley", desktop_entry(opts), metainfo(opts),
             f"share/icons/hicolor/scalable/apps/{opts.app_id}.svg"} | icons | assets)
