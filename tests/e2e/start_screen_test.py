"""The first launch from an empty data folder shows the start screen, with every word drawn in
English, simplified and traditional Chinese: the font has a glyph for each character the screen
shows, the labels and the coins are drawn where the layout puts them, and the logo's words change
with the language."""
import json
import os
import subprocess
import tempfile

import gamerun
import png

LANGUAGES = ["english", "chinese", "chinesetraditional"]
# The faces the game asks fontconfig for.
FONTS = ["Noto Sans CJK SC:style=Regular", "Noto Sans CJK SC:style=Bold"]
# Window pixels (540 x 960, y from the top) of what the screen draws, from its layout on the
# 1080 x 1920 reference: x0, y0, x1, y1.
REGIONS = {
    "start label": (185, 435, 415, 525),
    "shop label": (34, 889, 180, 919),
    "leaderboard label": (197, 889, 343, 919),
    "achievements label": (360, 889, 506, 919),
    "coins": (338, 28, 452, 82),
    "logo": (45, 165, 495, 365),
}
LABELS = [name for name in REGIONS if name.endswith("label")]


def white(p):
    return min(p[:3]) > 225


def read_table():
    """{language: {key (lower case): text}} from the shipped localisation table."""
    with open(os.path.join(gamerun.ASSETS, "Localization", "localization.csv"),
              encoding="utf-8") as f:
        lines = f.read().strip().replace("\r", " ").split("\n")
    header = [h.strip() for h in lines[2].split(",")]
    table = {language: {} for language in LANGUAGES}
    for line in lines[4:]:
        cells = line.split(",")
        for language in LANGUAGES:
            table[language].setdefault(cells[1].strip().lower(), cells[header.index(language)])
    return table


def screen_keys():
    """The keys of the start screen's localised texts (a "...local" text holds its key)."""
    with open(os.path.join(gamerun.ASSETS, "View", "v_Start.json"), encoding="utf-8") as f:
        root = json.load(f)
    keys, todo = [], [root]
    while todo:
        node = todo.pop()
        todo.extend(node.get("children", []))
        if node.get("name", "").lower().endswith("local"):
            keys += [c["text"] for c in node.get("components", []) if c["type"] == "Text"]
    return keys


def font_charset(pattern):
    """The code points of the font fontconfig gives for pattern."""
    ranges = subprocess.run(["fc-match", "-f", "%{charset}", pattern], capture_output=True,
                            text=True, check=True).stdout.split()
    points = set()
    for r in ranges:
        low, _, high = r.partition("-")
        points.update(range(int(low, 16), int(high or low, 16) + 1))
    return points


def launch(language, out):
    """The first launch in language: a dump and a screenshot once the screen has settled."""
    dump, shot = os.path.join(out, f"{language}.json"), os.path.join(out, f"{language}.png")
    script = os.path.join(out, f"{language}.jsonl")
    with open(script, "w") as f:
        f.write(f'{{"wait": 3}}\n{{"dump": "{dump}"}}\n{{"screenshot": "{shot}"}}\n'
                '{"quit": true}\n')
    run = gamerun.run(gamerun.new_data_dir(), "--lang", language, "--script", script)
    with open(dump, encoding="utf-8") as f:
        return run, json.load(f), png.read_png(shot)[2]


checks = gamerun.Checks()
table = read_table()
keys = screen_keys()
checks.true("the start screen has localised texts", len(keys) >= 4)
charsets = {pattern: font_charset(pattern) for pattern in FONTS}
out = tempfile.mkdtemp(prefix="bv-start-")
shots = {}
for language in LANGUAGES:
    run, state, shot = launch(language, out)
    shots[language] = shot
    checks.equal(f"{language}: exit status", run.returncode, 0)
    checks.equal(f"{language}: the screens shown", state.get("visible"), ["v_Start"])
    checks.equal(f"{language}: the coins of a first launch", state.get("money"), 1000)
    checks.equal(f"{language}: the fade is over", state.get("overlay"), 0)
    checks.true(f"{language}: no missing text or widget in the log",
                "ui cannot find obj:" not in run.stderr and "no font for text" not in run.stderr)
    # What the screen writes: its labels in this language and the coin count.
    shown = [table[language].get(k.strip().lower(), "") for k in keys] + [str(state.get("money"))]
    for key, text in zip(keys, shown):
        checks.true(f"{language}: {key} has a text", text != "")
    for pattern, charset in charsets.items():
        missing = sorted({c for text in shown for c in text if ord(c) not in charset})
        checks.equal(f"{language}: characters {pattern} has no glyph for", missing, [])
    for name in LABELS + ["coins"]:
        checks.true(f"{language}: the {name} is drawn",
                    png.count(shot, REGIONS[name], white) > 40)

# Where the table's words differ between two languages the pixels differ too, the logo's words
# included; where they are the same (排行榜 in both Chinese scripts) so are the pixels.
LABEL_KEYS = {"start label": "start_play", "shop label": "start_shop",
              "leaderboard label": "start_leaderboard", "achievements label": "start_achievements"}
for a, b in [("english", "chinese"), ("chinese", "chinesetraditional")]:
    for name in LABELS + ["logo"]:
        x0, y0, x1, y1 = REGIONS[name]
        changed = sum(1 for y in range(y0, y1) for x in range(x0, x1)
                      if shots[a][y][x] != shots[b][y][x])
        key = LABEL_KEYS.get(name)
        if key and table[a][key] == table[b][key]:
            checks.equal(f"the {name} is drawn alike in {a} and {b}", changed, 0)
        else:
            checks.true(f"the {name} differs between {a} and {b}", changed > 30)
checks.finish()
