"""A scripted run is a replay: two launches with the same seed, fixed frame
time and start time give byte-identical state dumps and stored values, across
the continue offer reopened at launch, a paid continue, a turn, a
coin-store video and its cooldown. The game's local clock starts at
--start-time and follows the frames, so the stored times are those of the
script, whatever the machine's clock and speed."""
import datetime
import os

import gamerun

START = gamerun.START_TIME  # every run of gamerun starts its clock there
# Seconds from 1970-01-01 00:00 to the start time, both read as local times.
START_EPOCH = int((datetime.datetime.fromisoformat(START) -
                   datetime.datetime(1970, 1, 1)).total_seconds())

# A pull from the middle of the field straight down: an aim straight up.
DRAG = [{"down": [270, 500]}, {"move": [270, 600]}, {"frames": 3}, {"move": [260, 700]},
        {"frames": 3}, {"up": [260, 700]}]

checks = gamerun.Checks()


def death_line_board():
    """Blocks of life 50 in column 3, rows 0 to 2: the board of a turn that
    reached the death line, saved under the open continue offer."""
    return ";".join("1,50" if x == 3 and y <= 2 else "0,0"
                    for x in range(7) for y in range(8)) + ";"


def launch():
    data = gamerun.new_data_dir()
    gamerun.seed_prefs(data, {"mGameState": ("int", 2), "Level": ("int", 10),
                              "PlayerBalls": ("int", 3), "mapData": ("string", death_line_board())})
    steps = [
        {"wait": 2.5}, "offer", *DRAG, {"frames": 10}, "dragged",
        {"tap": "ButtonReLife_jinbi"}, {"frames": 2}, "continued",
        *DRAG, {"wait": 4.0}, "played",
        {"tap": "purchase"}, {"frames": 3}, {"tap": "AdsMoney"}, {"wait": 6.0}, "paid",
        {"wait": 3.0}, "cooldown",
        {"tap": "back"}, {"frames": 3}, {"wait": 5.0}, "end",
    ]
    dumps = gamerun.play(checks, data, steps, "--services", "ads=ready,reward=watch")
    raw = {}
    for name in dumps:
        with open(os.path.join(data, name + ".json"), "rb") as f:
            raw[name] = f.read()
    return dumps, raw, gamerun.prefs(data)


first, first_raw, first_store = launch()
second, second_raw, second_store = launch()

for name in first_raw:
    checks.true(f"the {name} dumps are byte-identical", first_raw[name] == second_raw.get(name))
checks.equal("the stored values of both runs", second_store, first_store)

if first:
    offer, continued = first["offer"], first["continued"]
    checks.equal("the offer reopened at launch", (offer["GameState"], offer["visible"][-1]),
                 ("GameRelife", "v_Relife"))
    checks.equal("no aiming under the offer", (offer["CanShot"], offer["TurnPhase"]),
                 (False, "ContinueOffer"))
    checks.equal("a drag under the offer fires nothing", first["dragged"]["TurnPhase"],
                 "ContinueOffer")
    checks.equal("the continue resumes play", continued["GameState"], "InGame")
    checks.equal("a turn was played after the continue", first["played"]["Level"],
                 continued["Level"] + 1)
    checks.equal("the coin video paid", first["paid"]["money"] - first["played"]["money"], 100)
    # The video was asked for about 6.8 s of frames after launch, on the clock of the script.
    asked = first_store.get("lastGetMoneyVedioAd", ("int", 0))[1]
    checks.true(f"the video's time follows the frames from {START} ({asked - START_EPOCH} s in)",
                5 <= asked - START_EPOCH <= 9)
    checks.equal("the login day is the start time's", first_store.get("loninTime"),
                 ("string", gamerun.START_DATE))

checks.finish()
