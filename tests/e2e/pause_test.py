"""The pause pop-up over a game and the settings pop-up of the start screen, played headless:
pausing freezes the game and "continue" resumes it; a game quit while paused comes back paused,
and one quit paused over the continue offer comes back to the offer; "home" leaves for the start
screen and the start button resumes the same turn; "restart", once confirmed, begins a new game;
the sound and music switches change what plays and are stored."""
import os

import gamerun

MUSIC = "Sounds/music_loop"
CLICK = "Sounds/button"
# The start screen's halves have slid in by then.
SETTLE = {"wait": 2.5}
# Into play from the start screen, past the fade.
START = [{"tap": "ButtonStar"}, {"wait": 2.0}]
# A pull from the middle of the field straight down: the volley goes up.
FIRE = {"drag": {"from": [270, 520], "to": [262, 700], "seconds": 0.2}}

checks = gamerun.Checks()


def play(data_dir, steps, *extra):
    """One launch through steps; returns {dump name: state}."""
    # No ads: an interstitial over the pause pop-up would take the taps.
    return gamerun.play(checks, data_dir, steps, "--services", "ads=none", *extra)


def turn(d):
    return {k: d[k] for k in ("Level", "PlayerBalls", "StartX", "board")}


def stored(data_dir, key):
    return gamerun.prefs(data_dir).get(key, (None, None))[1]


# Pausing while aiming and during a volley: time stands still until "continue".
data = gamerun.new_data_dir()
d = play(data, [SETTLE, *START, "aiming", {"tap": "pause"}, "paused", {"wait": 1.0},
                "paused_later", {"tap": "continue"}, "continued",
                FIRE, {"wait": 0.15}, {"tap": "pause"}, "volley_paused", {"wait": 1.0},
                "volley_later", {"tap": "continue"}, {"wait": 0.3}, "volley_resumed",
                {"tap": "pause"}])
if d:
    checks.equal("aiming state", d["aiming"]["GameState"], "InGame")
    checks.equal("pause pop-up over the game", d["paused"]["visible"], ["v_GameMain", "v_Pause"])
    checks.equal("paused state", d["paused"]["GameState"], "GamePause")
    checks.equal("time scale while paused", d["paused"]["timeScale"], 0.0)
    checks.equal("nothing moves while paused", turn(d["paused_later"]), turn(d["aiming"]))
    checks.equal("state after continue", d["continued"]["GameState"], "InGame")
    checks.equal("screens after continue", d["continued"]["visible"], ["v_GameMain"])
    checks.equal("time scale after continue", d["continued"]["timeScale"], 1.0)
    checks.true("the volley was in flight when paused", not d["volley_paused"]["CanShot"])
    checks.equal("balls frozen while paused", d["volley_later"]["balls"],
                 d["volley_paused"]["balls"])
    checks.true("balls move again after continue",
                d["volley_resumed"]["balls"] != d["volley_paused"]["balls"])

# Quit while paused: the next launch comes back paused, and "continue" resumes. (Start-up leaves
# the time scale alone there: the pop-up waits for the in-game screen's transition.)
checks.equal("stored state when quit paused", stored(data, "mGameState"), 5)
d = play(data, [SETTLE, "relaunched", {"tap": "continue"}, "relaunch_continued"])
if d:
    checks.equal("pop-up after a launch in pause", d["relaunched"]["visible"][-1], "v_Pause")
    checks.equal("state after a launch in pause", d["relaunched"]["GameState"], "GamePause")
    checks.equal("state after continue", d["relaunch_continued"]["GameState"], "InGame")
    checks.equal("time scale after continue", d["relaunch_continued"]["timeScale"], 1.0)
    checks.true("may fire after continue", d["relaunch_continued"]["CanShot"])

# "home" mid-game: the start screen, no music, and the start button resumes the same turn. A
# game quit in play comes back in play at the next launch, without the start screen.
data = gamerun.new_data_dir()
play(data, [SETTLE, *START, {"wait": 25.0}], "--autoplay")
d = play(data, [SETTLE, "before", {"tap": "pause"}, {"tap": "home"}, "home_pressed",
                {"wait": 1.5}, "home", *START, "resumed"])
if d:
    checks.true("some turns were played first", d["before"]["Level"] > 1)
    checks.equal("time runs after home", d["home_pressed"]["timeScale"], 1.0)
    checks.true("music stops at home", MUSIC not in d["home_pressed"]["playingSounds"])
    checks.equal("screens after home", d["home"]["visible"], ["v_Start"])
    checks.equal("state after home", d["home"]["GameState"], "Start")
    checks.equal("screens after start", d["resumed"]["visible"], ["v_GameMain"])
    checks.equal("state after start", d["resumed"]["GameState"], "InGame")
    checks.equal("start resumes the same turn", turn(d["resumed"]), turn(d["before"]))
    checks.true("music again in the resumed game", MUSIC in d["resumed"]["playingSounds"])
    level = d["before"]["Level"]

    # "restart" in that game, confirmed: a new game at level 1 with one ball, running.
    d = play(data, [SETTLE, "before", {"tap": "pause"}, {"tap": "restart"}, {"tap": "yes"},
                    {"frames": 2}, "restarted"])
    if d:
        checks.equal("the game kept from before", d["before"]["Level"], level)
        r = d["restarted"]
        checks.equal("level after restart", r["Level"], 1)
        checks.equal("balls after restart", r["PlayerBalls"], 1)
        checks.equal("state after restart", r["GameState"], "InGame")
        checks.equal("screens after restart", r["visible"], ["v_GameMain"])
        checks.equal("time scale after restart", r["timeScale"], 1.0)
        checks.true("may fire after restart", r["CanShot"])
        checks.true("music plays after restart", MUSIC in r["playingSounds"])
    checks.equal("stored level after restart", stored(data, "Level"), 1)

# The switches: off from the settings pop-up (the very press that turns sound off is silent),
# kept by the next launch, and on again from the pause pop-up, where the music starts over.
data = gamerun.new_data_dir()
d = play(data, [SETTLE, {"tap": "Set"}, {"tap": "music"}, "music_off", {"tap": "sound"},
                "sound_off", {"tap": "close"}])
if d:
    checks.true("no click from the press that turned sound off",
                CLICK not in d["sound_off"]["playingSounds"])
    checks.equal("settings pop-up on the start screen", d["music_off"]["visible"],
                 ["v_Start", "v_Set"])
checks.equal("music switch stored off", stored(data, "music"), 0)
checks.equal("sound switch stored off", stored(data, "sound"), 0)
d = play(data, [SETTLE, {"tap": "ButtonStar"}, "start_pressed", {"wait": 2.0}, "silent_game",
                {"tap": "pause"}, {"tap": "music"}, "music_on", {"tap": "sound"}, "sound_on",
                {"tap": "continue"}])
if d:
    checks.equal("a stored off keeps every sound off", d["start_pressed"]["playingSounds"], [])
    checks.true("no music in a game with music off", MUSIC not in d["silent_game"]["playingSounds"])
    checks.true("music on from the pause pop-up starts it", MUSIC in d["music_on"]["playingSounds"])
    checks.true("the press that turned sound on clicks", CLICK in d["sound_on"]["playingSounds"])
checks.equal("music switch stored on", stored(data, "music"), 1)
checks.equal("sound switch stored on", stored(data, "sound"), 1)

# Quit while the continue offer's video plays: the game is stored paused over the offer, and the
# next launch opens the offer again, never a plain pause whose "continue" would let the player
# fire past the death line; a drag under it fires nothing and its countdown still ends the game.
data = gamerun.new_data_dir()
# A block one row above the death line, too tough for the one ball: the turn's board step brings
# it onto the line.
cells = ["1,999" if (x, y) == (0, 1) else "0,0" for x in range(7) for y in range(8)]
gamerun.seed_prefs(data, {"mGameState": ("int", 1), "Level": ("int", 9), "PlayerBalls": ("int", 1),
                          "mapData": ("string", ";".join(cells) + ";")})
d = gamerun.play(checks, data, [{"wait": 1.5}, FIRE, {"wait": 2.0}, "offer",
                                {"tap": "ButtonReLife_shipin"}, {"wait": 0.5}, "video"],
                 "--services", "ads=ready,reward=player")
if d:
    checks.equal("the offer at the death line", d["offer"]["visible"][-1], "v_Relife")
    checks.equal("paused while the video plays", d["video"]["GameState"], "GamePause")
checks.equal("stored state when quit during the video", stored(data, "mGameState"), 5)
d = play(data, [{"wait": 2.0}, "relaunched", FIRE, {"wait": 1.0}, "dragged", {"wait": 6.0},
                "counted_out"])
if d:
    r = d["relaunched"]
    checks.equal("screens after a launch paused over the offer", r["visible"],
                 ["v_GameMain", "v_Relife"])
    checks.equal("state after a launch paused over the offer", r["GameState"], "GameRelife")
    checks.equal("turn after a launch paused over the offer", r["TurnPhase"], "ContinueOffer")
    checks.true("no aiming under the reopened offer", not r["CanShot"])
    checks.equal("a drag under the offer fires nothing", d["dragged"]["TurnPhase"],
                 "ContinueOffer")
    checks.equal("the countdown ends the game", d["counted_out"]["GameState"], "GameOver")

checks.finish()
