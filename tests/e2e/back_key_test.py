"""The back key (Escape on the desktop, the phone's back button), the restart question and the
first game's aiming hint, played headless: Escape closes the front-most pop-up as its own close
or back button does, opens the pause pop-up in play and continues from it, declines the
continue offer (the game is over) and does nothing on the start screen; an ad of the services
plug-in takes the key itself; a restart from the pause pop-up asks first; the first turn of the
first game shows how to aim, the guide hand beside the ball counter, not over it."""
import gamerun

SETTLE = {"wait": 2.5}
ESC = [{"key": "Escape"}, {"frames": 2}]
# A pull from the middle of the field straight down: the volley goes up.
FIRE = {"drag": {"from": [270, 520], "to": [262, 700], "seconds": 0.2}}

checks = gamerun.Checks()


def play(data_dir, steps, *extra):
    # No ads: an interstitial over the pause pop-up would take the taps.
    return gamerun.play(checks, data_dir, steps, "--services", "ads=none", *extra)


def top(d):
    return d["visible"][-1] if d["visible"] else None


def widget(d, path_end):
    """The first widget shown whose path ends so, or None."""
    for w in d["layout"]["widgets"]:
        if w["path"].endswith(path_end):
            return w


def world_text(d, path_end):
    for t in d["layout"]["texts"]:
        if t["path"].endswith(path_end):
            return t


def overlap(a, b):
    ax, ay, aw, ah = a
    bx, by, bw, bh = b
    return ax < bx + bw and bx < ax + aw and ay < by + bh and by < ay + ah


# Every pop-up of the start screen, then a game: Escape on each.
data = gamerun.new_data_dir()
d = play(data, [
    SETTLE, *ESC, "start_esc",
    {"tap": "Set"}, {"frames": 2}, "set", *ESC, "set_esc",
    {"tap": "Set"}, {"tap": "help"}, {"frames": 2}, "help", *ESC, "help_esc", *ESC, "help_set_esc",
    {"tap": "Set"}, {"tap": "honor"}, {"frames": 2}, "honor", *ESC, "honor_esc", *ESC,
    {"tap": "Shop"}, {"frames": 3}, "shop", {"tap": "about"}, {"frames": 2}, "detail",
    *ESC, "detail_esc", *ESC, "shop_esc",
    {"tap": "purchase"}, {"frames": 2}, "store", *ESC, "store_esc",
    {"tap": "achievement"}, {"frames": 3}, "list", *ESC, "list_esc",
    {"tap": "ButtonStar"}, {"wait": 2.5}, "first_turn", *ESC, "paused", *ESC, "continued",
    FIRE, {"wait": 6}, "second_turn",
    *ESC, {"tap": "restart"}, {"frames": 2}, "question", *ESC, "declined", *ESC, "resumed",
    *ESC, {"tap": "restart"}, {"frames": 2}, {"tap": "yes"}, {"frames": 3}, "restarted",
])
if d:
    checks.equal("Escape on the start screen changes nothing", d["start_esc"]["visible"],
                 ["v_Start"])
    checks.equal("state on the start screen", d["start_esc"]["GameState"], "Start")
    for shown, closed, name in [("set", "set_esc", "v_Set"), ("store", "store_esc", "v_Purchase"),
                                ("shop", "shop_esc", "v_Shop"), ("help", "help_set_esc", "v_Set")]:
        checks.equal(f"{name} in front", top(d[shown]), name if shown != "help" else "v_Help")
        checks.equal(f"Escape closes {name}", d[closed]["visible"], ["v_Start"])
    checks.equal("Escape closes help, settings stay", top(d["help_esc"]), "v_Set")
    checks.equal("credits in front", top(d["honor"]), "v_Honor")
    checks.equal("Escape closes credits, settings stay", top(d["honor_esc"]), "v_Set")
    checks.true("the detail view opens", widget(d["detail"], "v_Shop/MainSingle") is not None)
    checks.true("Escape closes the detail view first",
                widget(d["detail_esc"], "v_Shop/MainSingle") is None)
    checks.equal("the shop stays after the detail view", top(d["detail_esc"]), "v_Shop")
    checks.true("the achievement list opens", d["list"]["achievements"]["list"])
    checks.true("Escape closes the achievement list", not d["list_esc"]["achievements"]["list"])

    checks.equal("Escape in play pauses", top(d["paused"]), "v_Pause")
    checks.equal("paused state", d["paused"]["GameState"], "GamePause")
    checks.equal("Escape on the pause pop-up continues", d["continued"]["visible"],
                 ["v_GameMain"])
    checks.equal("state after continuing", d["continued"]["GameState"], "InGame")

    level = d["second_turn"]["Level"]
    checks.true("a turn was played before the restart", level > 1)
    checks.equal("restart asks first", d["question"]["visible"][-2:], ["v_Pause", "v_Messagebox"])
    question = widget(d["question"], "v_Messagebox/Panel/content")
    checks.equal("the question", question and question["text"],
                 "Start a new game? This game will be lost.")
    checks.equal("Escape declines: the pause pop-up stays", top(d["declined"]), "v_Pause")
    checks.equal("declined: the game goes on", d["declined"]["Level"], level)
    checks.equal("declined: still paused", d["declined"]["GameState"], "GamePause")
    checks.equal("then Escape continues", d["resumed"]["GameState"], "InGame")
    checks.equal("yes starts a new game", (d["restarted"]["Level"], d["restarted"]["GameState"]),
                 (1, "InGame"))
    checks.equal("screens after the restart", d["restarted"]["visible"], ["v_GameMain"])

    first = d["first_turn"]
    guide = widget(first, "v_GameMain/guide/text")
    checks.equal("the first turn shows how to aim", guide and guide["text"],
                 "Drag to aim\nRelease to fire")
    hand = widget(first, "v_GameMain/guide/hand")
    counter = world_text(first, "ArrowMark/ballcount")
    checks.true("the guide hand shows", hand is not None)
    checks.true("the ball counter shows", counter is not None)
    if hand and counter:
        checks.true(f"the hand {hand['rect']} leaves the ball counter {counter['rect']} clear",
                    not overlap(hand["rect"], counter["rect"]))

# The first game in Chinese shows the same hint in Chinese.
d = play(gamerun.new_data_dir(), [SETTLE, {"tap": "ButtonStar"}, {"wait": 2.5}, "first_turn"],
         "--lang", "chinese")
if d:
    guide = widget(d["first_turn"], "v_GameMain/guide/text")
    checks.equal("the aiming hint in Chinese", guide and guide["text"], "拖动瞄准\n松手发射")

# The continue offer: Escape declines it (game over), then leaves the game-over screen for home.
data = gamerun.new_data_dir()
gamerun.seed_prefs(data, {"mGameState": ("int", 2)})
d = play(data, [SETTLE, "offer", *ESC, "over", *ESC, {"wait": 1.5}, "home"])
if d:
    checks.equal("the continue offer in front", top(d["offer"]), "v_Relife")
    checks.equal("Escape declines the offer: game over", d["over"]["GameState"], "GameOver")
    checks.equal("the game-over screen follows", top(d["over"]), "v_GameOver")
    checks.true("the offer is gone", "v_Relife" not in d["over"]["visible"])
    checks.equal("Escape on game over goes home, as its home button does", d["home"]["visible"],
                 ["v_Start"])

# An ad over the pause pop-up takes the first Escape itself (it closes, as its close button
# would); the second one is the pause pop-up's.
data = gamerun.new_data_dir()
gamerun.seed_prefs(data, {"mGameState": ("int", 1)})
d = gamerun.play(checks, data, [{"wait": 2.0}, {"tap": "pause"}, {"frames": 3}, *ESC, "ad_closed",
                                *ESC, "continued"], "--services", "ads=ready")
if d:
    checks.equal("Escape closes the ad, not the pause under it", top(d["ad_closed"]), "v_Pause")
    checks.equal("still paused after the ad", d["ad_closed"]["GameState"], "GamePause")
    checks.equal("the next Escape continues", d["continued"]["GameState"], "InGame")

checks.finish()
