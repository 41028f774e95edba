#!/usr/bin/python3
"""Cuts the glyphs the game's texts use out of Noto Sans CJK SC.

The whole collection is tens of megabytes; the browser build carries only the
characters found in the given text files (the assets' tables and screens, the
code's literals) plus printable ASCII, which typed input and numbers need.
"""
import argparse
import pathlib
import sys

from fontTools import subset
from fontTools.ttLib import TTCollection

SIMPLIFIED_CHINESE_FACE = "Noto Sans CJK SC"
# Spaces and marks that texts build at run time (clock texts, prices, percentages).
ALWAYS = "".join(chr(c) for c in range(0x20, 0x7F)) + "\u00a0\u00b7\u2026\u00d7\u3000"


def face_number(collection_path: str) -> int:
    collection = TTCollection(collection_path, lazy=True)
    for number, font in enumerate(collection.fonts):
        if font["name"].getDebugName(4) == SIMPLIFIED_CHINESE_FACE:
            return number
    sys.exit(f"{collection_path} has no face named {SIMPLIFIED_CHINESE_FACE}")


def characters(files: list[str]) -> str:
    wanted = set(ALWAYS)
    for name in files:
        text = pathlib.Path(name).read_text(encoding="utf-8", errors="ignore")
        wanted.update(ch for ch in text if ch.isprintable() and not ch.isspace())
    return "".join(sorted(wanted))


def main() -> None:
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--font", required=True, help="NotoSansCJK-Regular.ttc")
    parser.add_argument("--out", required=True, help="the subset font to write (.otf)")
    parser.add_argument("texts", nargs="+", help="files whose characters are kept")
    args = parser.parse_args()

    options = subset.Options()
    options.font_number = face_number(args.font)
    options.layout_features = ["*"]
    options.hinting = False
    options.name_IDs = ["*"]
    font = subset.load_font(args.font, options)
    subsetter = subset.Subsetter(options)
    subsetter.populate(text=characters(args.texts))
    subsetter.subset(font)
    pathlib.Path(args.out).parent.mkdir(parents=True, exist_ok=True)
    subset.save_font(font, args.out, options)


if __name__ == "__main__":
    main()
