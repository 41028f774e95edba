"""Achievement 1 in a headless game. The built-in player plays from level 19 (typed into the
developer's start-level field) to level 20, which unlocks the achievement once: the coins rise by
its reward, the banner slides in and out, the analytics event and the platform report reach the
services plug-in, and the store holds the unlock with today's date. A later game that reaches
level 20 changes nothing, and the achievement list shows that row unlocked with its date."""
import datetime
import json
import os
import sqlite3
import struct
import zlib

import gamerun

FRAME = 0.02  # the runs' fixed frame time
EVERY = 2  # frames between two samples
# Window pixels (540 x 960, y from the top): where the banner's yellow headline rests, and the
# state caption and date of the list's first two rows.
HEADLINE_ROWS = 72
ROW_STATE = [(399, 211, 509, 239), (399, 331, 509, 359)]
ROW_DATE = [(399, 243, 509, 267), (399, 363, 509, 387)]

checks = gamerun.Checks()


def today():
    now = datetime.date.today()
    return f"{now.month}/{now.day}/{now.year}"


def first_achievement():
    """Reward and Chinese title of achievement 1 in the shipped table."""
    with open(os.path.join(gamerun.ASSETS, "Data", "achievements.csv"), encoding="utf-8") as f:
        for line in f.read().split("\n")[2:]:
            cells = line.split(",")
            if cells[0] == "1":
                return int(cells[5]), cells[6]
    raise AssertionError("the table has no achievement 1")


def run(data_dir, name, steps, *extra):
    path = os.path.join(data_dir, name + ".jsonl")
    with open(path, "w") as f:
        for step in steps + [{"quit": True}]:
            f.write(json.dumps(step) + "\n")
    done = gamerun.run(data_dir, "--script", path, *extra)
    checks.equal(f"{name}: exit status", done.returncode, 0)
    if done.returncode != 0:
        print(done.stderr[-3000:])


def start_at_level_19():
    return [{"tap": "InputField"}, {"key": "Backspace"}, {"text": "19"}, {"tap": "ButtonStar"}]


def samples(data_dir, prefix, count):
    """A dump and a screenshot every EVERY frames."""
    steps = []
    for i in range(count):
        steps += [{"frames": EVERY}, {"dump": os.path.join(data_dir, f"{prefix}{i:03}.json")},
                  {"screenshot": os.path.join(data_dir, f"{prefix}{i:03}.png")}]
    return steps


def top_rows(path, count):
    """The first rows of an 8-bit RGB(A) PNG as rows[y][x] = (r, g, b); only what is needed is
    decoded, since a test reads hundreds of frames."""
    with open(path, "rb") as f:
        data = f.read()
    pos, idat, width, channels = 8, b"", 0, 4
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, _, _, color = struct.unpack(">IIBB", body[:10])
            channels = 4 if color == 6 else 3
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    stride = width * channels
    raw = zlib.decompressobj().decompress(idat, (stride + 1) * count)
    rows, prev = [], bytearray(stride)
    for y in range(count):
        filt = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - channels] if i >= channels else 0
            b = prev[i]
            c = prev[i - channels] if i >= channels else 0
            if filt == 1:
                line[i] = (line[i] + a) & 255
            elif filt == 2:
                line[i] = (line[i] + b) & 255
            elif filt == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif filt == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else (b if pb <= pc else c))) & 255
        rows.append([tuple(line[x * channels:x * channels + 3]) for x in range(width)])
        prev = line
    return rows


def yellow(p):  # the headline's #ffd54f
    return p[0] > 200 and p[1] > 170 and p[2] < 140


def headline(path, before):
    """How many headline pixels the top of the frame shows that the frame before the unlock did
    not (the in-game screen below has yellow of its own), and the lowest row holding any."""
    rows = top_rows(path, HEADLINE_ROWS)
    count, lowest = 0, -1
    for y, row in enumerate(rows):
        n = sum(1 for x, p in enumerate(row) if yellow(p) and not yellow(before[y][x]))
        count += n
        if n >= 5:
            lowest = y
    return count, lowest


def count_in(rows, box, test):
    x0, y0, x1, y1 = box
    return sum(1 for y in range(y0, y1) for x in range(x0, x1) if test(rows[y][x]))


def green(p):  # the "Completed" caption's #81c784
    return p[1] > 170 and p[0] < 160 and p[2] < 160 and p[1] - p[0] > 40


def quiet(p):  # the date's #9aa3c0
    return 130 < p[2] < 215 and p[2] - p[0] > 20 and p[1] > 130


def store(data_dir):
    return gamerun.prefs(data_dir)


def unlock_events(data_dir):
    path = os.path.join(data_dir, "services", "events.jsonl")
    if not os.path.exists(path):
        return []
    with open(path, encoding="utf-8") as f:
        events = [json.loads(line)["event"] for line in f if line.strip()]
    return [e for e in events if e.startswith("解锁成就")]


def level_step(dumps):
    """Index of the first dump after the level step that reached level 20 (the step lets the
    player aim again), or None."""
    for i in range(1, len(dumps)):
        if dumps[i]["Level"] == 20 and dumps[i]["CanShot"] and not dumps[i - 1]["CanShot"]:
            return i
    return None


def coins_at_step(dumps, i):
    """Coins the level step added beyond the coins caught in the turn."""
    before = dumps[i - 1]
    return dumps[i]["money"] - before["money"] - before["MoneyTemp"]


reward, title = first_achievement()
data = gamerun.new_data_dir()
day_before = today()

# The first game: level 19 to 20 with the banner recorded frame by frame.
SAMPLES = 300
run(data, "first", [{"wait": 3}] + start_at_level_19() + samples(data, "a", SAMPLES),
    "--autoplay", "--debug-level", "1")
dumps = [json.load(open(os.path.join(data, f"a{i:03}.json"))) for i in range(SAMPLES)]
step = level_step(dumps)
checks.true("the first game reached level 20", step is not None)
if step is not None:
    checks.equal("coins added by the level step", coins_at_step(dumps, step), reward)
    checks.equal("stored coins", store(data).get("money"), ("int", dumps[-1]["money"]))
    # The banner: absent, then shown for its two seconds plus the slides, then gone for good.
    before = top_rows(os.path.join(data, f"a{step - 1:03}.png"), HEADLINE_ROWS)
    # Three and a half seconds from just before the step cover the whole banner.
    window = range(step - 10, min(SAMPLES, step + 90))
    frames = {i: headline(os.path.join(data, f"a{i:03}.png"), before) for i in window}
    shown = [i for i in window if frames[i][0] > 100]
    checks.true("the banner shows", bool(shown))
    if shown:
        seconds = (shown[-1] - shown[0] + 1) * EVERY * FRAME
        checks.true(f"the banner shows once, from the unlock on ({shown[0]} vs {step})",
                    shown == list(range(shown[0], shown[-1] + 1)) and shown[0] >= step - 1)
        checks.true(f"the banner stays about two seconds ({seconds:.2f} s)", 2.0 <= seconds < 2.8)
        lows = [frames[i][1] for i in shown]
        rest = max(set(lows), key=lows.count)
        checks.true("the banner slides in from above",
                    frames[shown[0]][1] < rest and frames[shown[0] + 3][1] == rest)
        checks.true("the banner slides out upwards",
                    frames[shown[-1]][1] < rest and frames[shown[-1] - 3][1] == rest)
        checks.true("the banner is gone afterwards", shown[-1] < window[-1] - 10)

checks.equal("one unlock event with the Chinese title", unlock_events(data), ["解锁成就：" + title])
saved = store(data).get("achievement", ("", ""))
checks.true(f"the saved form holds achievement 1 and today's date ({saved})",
            saved[0] == "string" and saved[1] in (";1#0#" + day_before, ";1#0#" + today()))
with open(os.path.join(data, "services", "achievements.json")) as f:
    checks.equal("the platform report", json.load(f), {"bv_ach_level_20": 20})

# The first game ends; a later game opens the list from the start screen, then reaches level 20.
con = sqlite3.connect(os.path.join(data, "prefs.sqlite3"))
con.execute("UPDATE prefs SET value = 0 WHERE key IN ('mGameState', 'Level')")
con.commit()
con.close()
coins = store(data)["money"][1]
LATER = 150
list_shot = os.path.join(data, "list.png")
run(data, "later", [{"wait": 3}, {"tap": "achievement"}, {"wait": 0.5},
                    {"screenshot": list_shot}, {"tap": "backbg"}, {"wait": 1}]
    + start_at_level_19() + samples(data, "b", LATER), "--autoplay", "--debug-level", "1")
later = [json.load(open(os.path.join(data, f"b{i:03}.json"))) for i in range(LATER)]
step = level_step(later)
checks.true("the later game reached level 20", step is not None)
if step is not None:
    checks.equal("a later level 20 adds no reward", coins_at_step(later, step), 0)
    checks.equal("coins at the start of the later game", later[0]["money"], coins)
    before = top_rows(os.path.join(data, f"b{step - 1:03}.png"), HEADLINE_ROWS)
    window = range(step, min(LATER, step + 90))
    frames = [headline(os.path.join(data, f"b{i:03}.png"), before)[0] for i in window]
    checks.true("no banner in the later game", max(frames) <= 100)
checks.equal("still one unlock event", len(unlock_events(data)), 1)
checks.equal("the saved form is unchanged", store(data).get("achievement"), saved)

# The list, as the later launch showed it: the first row done with its date, the second locked.
rows = top_rows(list_shot, 400)
checks.true("the first row shows its done caption", count_in(rows, ROW_STATE[0], green) > 100)
checks.true("the first row shows its date", count_in(rows, ROW_DATE[0], quiet) > 50)
checks.true("the second row has no done caption", count_in(rows, ROW_STATE[1], green) < 10)
checks.true("the second row has no date", count_in(rows, ROW_DATE[1], quiet) < 10)

checks.finish()
