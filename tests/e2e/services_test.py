"""The end of a game with the desktop services plug-in, played headless from an
empty data folder by the built-in player: the continue offer at the death line,
its countdown into the game-over screen, a continue paid with coins, a continue
earned by a rewarded video (offered once per game), and a run without any
plug-in. The runs are deterministic (fixed frame time, seed), so a first run
finds when the offer comes and the others act at that moment."""
import json
import os

import gamerun

SERVICES = ["--services", "ads=ready,reward=watch", "--autoplay"]
TICK = "Sounds/countdown_tick"
START = [{"wait": 1.5}, {"tap": "ButtonStar"}]
START_SECONDS = 1.5
STEP = 0.5  # seconds between the dumps that look for the offer

checks = gamerun.Checks()


class Launch:
    """One launch through steps, started at once; a text step is a dump of that name."""

    def __init__(self, data_dir, steps, *extra, expect_status=0):
        self.data_dir, self.expect_status, self.names = data_dir, expect_status, []
        script = os.path.join(data_dir, "script.jsonl")
        with open(script, "w") as f:
            for step in steps + [{"quit": True}]:
                if isinstance(step, str):
                    self.names.append(step)
                    step = {"dump": os.path.join(data_dir, step + ".json")}
                f.write(json.dumps(step) + "\n")
        self.process = gamerun.start(data_dir, "--script", script, *extra)

    def finish(self):
        """Waits for the end; returns ({name: state}, stderr)."""
        _, stderr = self.process.communicate(timeout=300)
        checks.equal("exit status", self.process.returncode, self.expect_status)
        if self.process.returncode != self.expect_status:
            print(stderr[-3000:])
        dumps = {}
        for name in self.names:
            path = os.path.join(self.data_dir, name + ".json")
            if os.path.exists(path):
                with open(path) as f:
                    dumps[name] = json.load(f)
        return dumps, stderr


def play(data_dir, steps, *extra, expect_status=0):
    return Launch(data_dir, steps, *extra, expect_status=expect_status).finish()


def watch(prefix, seconds, every=STEP):
    """Dumps every `every` seconds for `seconds`."""
    steps = []
    for i in range(int(seconds / every)):
        steps += [{"wait": every}, f"{prefix}{i:04}"]
    return steps


def series(dumps, prefix):
    return [dumps[k] for k in sorted(dumps) if k.startswith(prefix)]


def first(states, condition, after=0):
    """Index of the first state from `after` on that meets condition, or None."""
    for i in range(after, len(states)):
        if condition(states[i]):
            return i
    return None


def offered(d):
    return d["GameState"] == "GameRelife" and "v_Relife" in d["visible"]


def events(data_dir):
    path = os.path.join(data_dir, "services", "events.jsonl")
    with open(path, encoding="utf-8") as f:
        return [json.loads(line) for line in f if line.strip()]


def lowest_rows_empty(d):
    board = d["board"]  # column by column from the bottom row up
    return all(board[x * 8 + y][0] == 0 for x in range(7) for y in range(4))


def stored(data_dir, key):
    return gamerun.prefs(data_dir).get(key, (None, None))[1]


# Where the offer comes: the built-in player plays from an empty data folder
# until a block reaches the bottom row.
data = gamerun.new_data_dir()
dumps, _ = play(data, START + watch("p", 90), *SERVICES)
found = series(dumps, "p")
at = first(found, offered)
checks.true("the built-in player reaches the death line", at is not None)
if at is None:
    checks.finish()
offer_time = START_SECONDS + (at + 1) * STEP  # the offer came within the STEP before this
level = found[at]["Level"]
money_before = found[at - 1]["money"] if at > 0 else 1000

# The four plays from that moment are independent: they run side by side.
after_offer = [{"wait": offer_time - START_SECONDS + 0.5}]
no_tap = Launch(gamerun.new_data_dir(),
                START + [{"wait": offer_time - START_SECONDS - STEP}] +
                watch("c", 8, every=0.04) +
                ["over", {"wait": 3.5}, {"tap": "again"}, {"wait": 0.1}, "again"], *SERVICES)
coins = Launch(gamerun.new_data_dir(),
               START + after_offer + ["offer", {"tap": "ButtonReLife_jinbi"}, {"wait": 1.5},
                                      "continued", {"wait": 15}, "later"], *SERVICES)
video_steps = START + after_offer + [{"tap": "ButtonReLife_shipin"}, "watching", {"wait": 6},
                                     "continued"]
video = Launch(gamerun.new_data_dir(), video_steps + watch("n", 90), *SERVICES)
no_plugin = Launch(gamerun.new_data_dir(),
                   START + after_offer + ["offer", {"wait": 6}, "over", {"tap": "btnAds"},
                                          {"wait": 0.5}, "after_video"],
                   "--services", "off", "--autoplay")

# No tap: six countdown sounds, then the game-over screen, one coin per level.
dumps, _ = no_tap.finish()
data = no_tap.data_dir
countdown = series(dumps, "c")
ticks = sum(1 for a, b in zip(countdown, countdown[1:])
            if TICK in b["playingSounds"] and TICK not in a["playingSounds"])
if countdown and TICK in countdown[0]["playingSounds"]:
    ticks += 1
checks.equal("countdown sounds", ticks, 6)
shown = first(countdown, offered)
ended = first(countdown, lambda d: "v_GameOver" in d["visible"])
checks.true("the continue offer shows", shown is not None)
checks.true("the game-over screen follows", ended is not None)
if shown is not None and ended is not None:
    seconds = (ended - shown) * 0.04
    checks.true(f"about five seconds of countdown ({seconds:.2f} s)", 4.8 <= seconds <= 5.3)
over = dumps.get("over", {})
checks.equal("state after the countdown", over.get("GameState"), "GameOver")
checks.equal("the game-over screen over the game", over.get("visible"),
             ["v_GameMain", "v_GameOver"])
checks.equal("one coin per level reached", over.get("money"), money_before + level)
checks.equal("the best level", over.get("TopLevel"), level)
again = dumps.get("again", {})
checks.equal("again starts a new game", (again.get("GameState"), again.get("Level")),
             ("InGame", 1))
texts = [e["event"] for e in events(data)]
for text in ["启动游戏时游戏状态：Start", "打开界面:v_Start", "打开界面:v_GameMain",
             "打开界面:v_Relife", "打开界面:v_GameOver", "ad：视频弹出",
             "结算页面点击：again"]:
    checks.true(f"event {text}", text in texts)
checks.true("events in the order they happened",
            texts.index("打开界面:v_Relife") < texts.index("打开界面:v_GameOver"))
checks.true("events are stamped in epoch milliseconds",
            all(isinstance(e["t"], int) and e["t"] > 1_500_000_000_000 for e in events(data)))

# A tap on the coin button: the continue costs 100 and the game goes on with
# the four lowest rows empty.
dumps, _ = coins.finish()
data = coins.data_dir
offer, continued, later = (dumps.get(k, {}) for k in ("offer", "continued", "later"))
checks.equal("offer shown before the coin tap", offer.get("GameState"), "GameRelife")
if offer and continued:
    # The coins caught in the volley that reached the death line are booked by the continue.
    checks.equal("the continue costs 100", continued["money"],
                 offer["money"] - 100 + offer["MoneyTemp"])
    checks.equal("state after a coin continue", continued["GameState"], "InGame")
    checks.equal("screens after a coin continue", continued["visible"], ["v_GameMain"])
    checks.true("the four lowest rows are empty", lowest_rows_empty(continued))
    checks.equal("coin continues of the game", stored(data, "relifeCount"), 1)
if later and continued:
    checks.true("the game goes on", later["Level"] > continued["Level"] or
                later["GameState"] != "InGame")
checks.true("event 金币复活", "金币复活" in [e["event"] for e in events(data)])

# A tap on the video button: the rewarded video plays to its end, the game
# goes on, and at the next offer of that game the video button is gone.
dumps, _ = video.finish()
data = video.data_dir
watching, continued = dumps.get("watching", {}), dumps.get("continued", {})
checks.equal("the game waits under the video", (watching.get("GameState"),
                                                watching.get("timeScale")), ("GamePause", 0.0))
checks.equal("state after the video", continued.get("GameState"), "InGame")
checks.equal("screens after the video", continued.get("visible"), ["v_GameMain"])
if continued:
    checks.true("the four lowest rows are empty after the video", lowest_rows_empty(continued))
checks.equal("video continues of the game", stored(data, "relifeVedio"), 1)
texts = [e["event"] for e in events(data)]
for text in ["ad：奖励视屏", "奖励视屏：Relife_1"]:
    checks.true(f"event {text}", text in texts)
following = series(dumps, "n")
again_at = first(following, offered)
checks.true("the game reaches the death line again", again_at is not None)
if again_at is not None:
    second_offer = 6 + (again_at + 1) * STEP
    steps = video_steps + [{"wait": second_offer - 6 + 0.5}, "second_offer",
                           {"tap": "ButtonReLife_shipin"}]
    dumps, stderr = play(gamerun.new_data_dir(), steps, *SERVICES, expect_status=3)
    checks.equal("second offer of the game", dumps.get("second_offer", {}).get("GameState"),
                 "GameRelife")
    checks.true("no video button at the second offer of the game",
                "ButtonReLife_shipin" in stderr)

# No plug-in at all: the offer has no video button, the countdown ends the game,
# and the calls are logged as failed.
dumps, _ = no_plugin.finish()
data = no_plugin.data_dir
checks.equal("the offer without a plug-in", dumps.get("offer", {}).get("GameState"), "GameRelife")
checks.equal("the game over without a plug-in", dumps.get("over", {}).get("visible"),
             ["v_GameMain", "v_GameOver"])
checks.equal("a rewarded video without a plug-in grants nothing",
             dumps.get("after_video", {}).get("money"), dumps.get("over", {}).get("money"))
log_path = os.path.join(data, "logs", "game.log")
with open(log_path, encoding="utf-8") as f:
    log = f.read()
checks.true("the missing plug-in is logged",
            "not find java classcom.quorvel.sdk.ZanthPlugin" in log)
checks.true("no plug-in files", not os.path.exists(os.path.join(data, "services")))

checks.finish()
