#!/usr/bin/env python3
"""Fails when a game source includes a header of its own layer's peers or of a
higher layer. The layers are the table under "## Layers" in
docs/ARCHITECTURE.md (the one place they are written down).

    scripts/check-layers.py [repository root]
"""
import pathlib
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s+"([a-z_]+/[^"]+)"', re.M)
ROW = re.compile(r"^\|\s*(\d+)\s*\|([^|]*)\|", re.M)


def layers(architecture):
    text = architecture.read_text(encoding="utf-8")
    section = text.split("## Layers", 1)
    if len(section) < 2:
        sys.exit(f"{architecture}: no \"## Layers\" section")
    table = section[1].split("\n## ", 1)[0]
    rank = {}
    for number, folders in ROW.findall(table):
        for folder in re.findall(r"`([a-z_]+)/?`", folders):
            rank[folder] = int(number)
    if not rank:
        sys.exit(f"{architecture}: the layer table lists no folders")
    return rank


def upward_includes(src, rank):
    found = set()
    for path in sorted(src.rglob("*")):
        if path.suffix not in (".h", ".cpp") or not path.is_file():
            continue
        relative = path.relative_to(src)
        folder = relative.parts[0] if len(relative.parts) > 1 else "app"
        if folder not in rank:
            found.add((str(relative), f"(folder {folder}/ is in no layer)"))
            continue
        text = path.read_text(encoding="utf-8", errors="replace")
        for header in INCLUDE.findall(text):
            target = header.split("/", 1)[0]
            if target != folder and target in rank and rank[target] >= rank[folder]:
                found.add((str(relative), header))
    return found


def main():
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else ".").resolve()
    rank = layers(root / "docs" / "ARCHITECTURE.md")
    found = upward_includes(root / "src", rank)
    for source, header in sorted(found):
        if header.startswith("("):
            print(f"src/{source}: {header[1:-1]}")
        else:
            print(f"src/{source}: includes {header}, which is not below its layer")
    print(f"{len(found)} upward includes")
    return 1 if found else 0

if __name__ == "__main__":
    sys.exit(main())
