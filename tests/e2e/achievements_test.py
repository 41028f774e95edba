"""Achievement 1 in a headless game. The built-in player plays from level 19 (typed into the
developer's start-level field) to level 20, which unlocks the achievement once: the coins rise by
its reward, the banner slides in and out, the analytics event and the platform report reach the
services plug-in, and the store holds the unlock with the run's date. A later game that reaches
level 20 changes nothing, and the achievement list shows that row unlocked with its date. What the
game holds (unlocked ids, banner or list shown) is read from its state dumps; screenshots check only
what is drawn."""
import json
import os
import sqlite3

import gamerun
import png

FRAME = 0.02  # the runs' fixed frame time
EVERY = 2  # frames between two samples
# Window pixels (540 x 960, y from the top): the slot below the in-game top bar out of which the
# banner comes and where its yellow headline rests, and where a row's state caption and date sit
# in its card (left, top, right, bottom from the card's top-left corner).
SLOT_ROWS = (150, 320)
CARD_STATE = (384, 25, 494, 53)
CARD_DATE = (384, 57, 494, 81)

checks = gamerun.Checks()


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


def samples(data_dir, prefix, count, screenshots):
    """A dump, and a screenshot when asked for, every EVERY frames."""
    steps = []
    for i in range(count):
        steps += [{"frames": EVERY}, {"dump": os.path.join(data_dir, f"{prefix}{i:03}.json")}]
        if screenshots:
            steps.append({"screenshot": os.path.join(data_dir, f"{prefix}{i:03}.png")})
    return steps


def read_samples(data_dir, prefix, count):
    return [gamerun.read_json(os.path.join(data_dir, f"{prefix}{i:03}.json")) for i in range(count)]


def slot_rows(path):
    return png.read_png(path, SLOT_ROWS[1])[2]


def yellow(p):  # the headline's #ffd54f
    return p[0] > 200 and p[1] > 170 and p[2] < 140


def headline(path, before):
    """How many headline pixels the slot shows that the frame before the unlock did not (the
    in-game screen below has yellow of its own), and the lowest row holding any."""
    rows = slot_rows(path)
    count, lowest = 0, -1
    for y in range(*SLOT_ROWS):
        n = sum(1 for x, p in enumerate(rows[y]) if yellow(p) and not yellow(before[y][x]))
        count += n
        if n >= 5:
            lowest = y
    return count, lowest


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

# The first game: level 19 to 20 with the banner recorded frame by frame.
SAMPLES = 300
run(data, "first", [{"wait": 3}] + start_at_level_19() + samples(data, "a", SAMPLES, True),
    "--autoplay", "--debug-level", "1")
dumps = read_samples(data, "a", SAMPLES)
step = level_step(dumps)
checks.true("the first game reached level 20", step is not None)
if step is not None:
    checks.equal("coins added by the level step", coins_at_step(dumps, step), reward)
    checks.equal("stored coins", store(data).get("money"), ("int", dumps[-1]["money"]))
    unlocked = [d["achievements"]["unlocked"] for d in dumps]
    checks.true("achievement 1 unlocks at the level step and stays unlocked",
                all(u == [] for u in unlocked[:step]) and all(u == [1] for u in unlocked[step:]))
    # The banner: absent, then shown for its two seconds plus the slides, then gone for good.
    shown = [i for i, d in enumerate(dumps) if d["achievements"]["banner"]]
    checks.true("the banner shows", bool(shown))
    if shown:
        seconds = len(shown) * EVERY * FRAME
        checks.true(f"the banner shows once, from the unlock on ({shown[0]} vs {step})",
                    shown == list(range(shown[0], shown[-1] + 1)) and shown[0] == step)
        checks.true(f"the banner stays two seconds and slides ({seconds:.2f} s)",
                    2.0 <= seconds < 3.0)
        checks.true("the banner is gone afterwards", shown[-1] < SAMPLES - 10)
        # Drawing: the headline rests in the slot, comes down into it from under the bar and
        # leaves it upwards while the rest of the banner still slides out.
        before = slot_rows(os.path.join(data, f"a{step - 1:03}.png"))

        def headline_rows(frames):
            drawn = [headline(os.path.join(data, f"a{i:03}.png"), before) for i in frames]
            return [lowest for count, lowest in drawn if count > 100]

        resting = headline_rows([shown[len(shown) // 2]])
        checks.true("the banner's headline is drawn while it rests", len(resting) == 1)
        if resting:
            rest = resting[0]
            last_frames = shown[-15:]
            entering = headline_rows(shown[:15])
            leaving = headline_rows(last_frames)
            checks.true(f"the banner slides in from above ({entering})",
                        rest in entering and entering[0] < rest and entering == sorted(entering))
            # The headline, on top of the banner, is out of the slot before the banner hides.
            checks.true(f"the banner slides out upwards ({leaving})",
                        rest in leaving and len(leaving) < len(last_frames)
                        and leaving == sorted(leaving, reverse=True))

checks.equal("one unlock event with the Chinese title", unlock_events(data), ["解锁成就：" + title])
saved = store(data).get("achievement", ("", ""))
checks.equal("the saved form holds achievement 1 and the day of the run", saved,
             ("string", ";1#0#" + gamerun.START_DATE))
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
list_open = os.path.join(data, "list_open.json")
list_closed = os.path.join(data, "list_closed.json")
run(data, "later", [{"wait": 3}, {"tap": "achievement"}, {"wait": 0.5}, {"screenshot": list_shot},
                    {"dump": list_open}, {"tap": "backbg"}, {"wait": 1}, {"dump": list_closed}]
    + start_at_level_19() + samples(data, "b", LATER, False), "--autoplay", "--debug-level", "1")
later = read_samples(data, "b", LATER)
step = level_step(later)
checks.true("the later game reached level 20", step is not None)
if step is not None:
    checks.equal("a later level 20 adds no reward", coins_at_step(later, step), 0)
    checks.equal("coins at the start of the later game", later[0]["money"], coins)
    checks.true("no banner in the later game", not any(d["achievements"]["banner"] for d in later))
    checks.true("achievement 1 stays the only one unlocked",
                all(d["achievements"]["unlocked"] == [1] for d in later))
checks.equal("still one unlock event", len(unlock_events(data)), 1)
checks.equal("the saved form is unchanged", store(data).get("achievement"), saved)

# The list, as the later launch showed it: the first row done with its date, the second locked.
checks.true("the list is open when its picture is taken",
            gamerun.read_json(list_open)["achievements"]["list"])
checks.equal("the back button closes the list",
             gamerun.read_json(list_closed)["achievements"]["list"], False)
cards = [w["rect"] for w in gamerun.read_json(list_open)["layout"]["widgets"]
         if w["path"].endswith("Scroll/grid/item/card")][:2]


def in_card(card, box):
    x, y = card[0], card[1]
    return (int(x + box[0]), int(y + box[1]), int(x + box[2]), int(y + box[3]))


rows = png.read_png(list_shot, 400)[2]
checks.true("the first row shows its done caption",
            png.count(rows, in_card(cards[0], CARD_STATE), green) > 100)
checks.true("the first row shows its date", png.count(rows, in_card(cards[0], CARD_DATE), quiet) > 50)
checks.true("the second row has no done caption",
            png.count(rows, in_card(cards[1], CARD_STATE), green) < 10)
checks.true("the second row has no date", png.count(rows, in_card(cards[1], CARD_DATE), quiet) < 10)

checks.finish()
