"""The ball shop and the coin store from the start screen: buying a kind and
playing with it, a balance equal to the price, and the coin video with its
cooldown."""
import os

import gamerun
import png

checks = gamerun.Checks()

# The headless window is 540 x 960 pixels: half a layout unit per pixel.
SCALE = 0.5
# Ocean, the kind in row 3 of the ball table: id 3, price 500, size 11.
OCEAN = 3
OCEAN_RADIUS = 11 / 10 * 0.125


def grid_buy_button(row_index):
    """Window pixels of the buy button of the kind at this table row in the
    shop's grid: cards of 320 x 440 in rows 15 apart, three per row in a
    content 990 wide, under a 240-unit top bar; the button's centre is 80
    units above a card's bottom."""
    row, column = divmod(row_index, 3)
    x = (1080 - 990) / 2 + column * 320 + 160
    y = 240 + row * (440 + 15) + 440 - 80
    return [x * SCALE, y * SCALE]


def press(point):
    return [{"down": point}, {"up": point}]


def play(data_dir, what, steps, *extra):
    gamerun.play(checks, data_dir, steps, *extra, what=f"{what}: exit status")


def dump(data_dir, name):
    return gamerun.read_json(os.path.join(data_dir, name))


def at(data_dir, name):
    return os.path.join(data_dir, name)


# With 1000 coins, buy Ocean (500) from the start screen: 500 coins are
# left, Ocean is owned and selected, and both are stored.
data = gamerun.new_data_dir()
gamerun.seed_prefs(data, {"money": ("int", 1000)})
play(data, "buying", [
    {"wait": 1.5}, {"tap": "Shop"}, {"frames": 3}, {"dump": at(data, "shop.json")},
    *press(grid_buy_button(OCEAN)), {"frames": 2}, {"dump": at(data, "bought.json")},
    {"tap": "back"}, {"frames": 2}, {"dump": at(data, "closed.json")},
])
checks.equal("the shop over the start screen", dump(data, "shop.json")["visible"],
             ["v_Start", "v_Shop"])
bought = dump(data, "bought.json")
checks.equal("coins after buying", bought["money"], 500)
checks.equal("no coin store after buying", bought["visible"], ["v_Start", "v_Shop"])
store = gamerun.prefs(data)
checks.equal("stored coins", store.get("money"), ("int", 500))
checks.equal("stored owned kinds", store.get("playerOwnballs"), ("string", f"0,{OCEAN}"))
checks.equal("stored selection", store.get("selectBall"), ("int", OCEAN))
checks.equal("back to the start screen", dump(data, "closed.json")["visible"], ["v_Start"])

# The next game fires Ocean: the launch line follows its radius and the
# volley is made of it.
play(data, "playing", [
    {"wait": 1.5}, {"tap": "ButtonStar"}, {"wait": 2.0}, {"dump": at(data, "game.json")},
    {"wait": 3.0}, {"dump": at(data, "fired.json")},
], "--autoplay")
game = dump(data, "game.json")
checks.equal("in game", game["GameState"], "InGame")
checks.true(f"launch line at Ocean's radius + 0.51, not {game['StartY']}",
            abs(game["StartY"] - (OCEAN_RADIUS + 0.51)) < 1e-4)
store = gamerun.prefs(data)
make_up = store.get("playerUseBall", ("string", ""))[1]
kinds = {entry.split(",")[0] for entry in make_up.split(";") if entry}
checks.equal(f"the kinds of the volley ({make_up})", kinds, {str(OCEAN)})
checks.true("the volley was fired", dump(data, "fired.json")["Level"] >= 2)

# A balance equal to the price opens the coin store instead of buying.
short = gamerun.new_data_dir()
gamerun.seed_prefs(short, {"money": ("int", 500)})
play(short, "short of coins", [
    {"wait": 1.5}, {"tap": "Shop"}, {"frames": 3},
    *press(grid_buy_button(OCEAN)), {"frames": 2}, {"dump": at(short, "store.json")},
])
opened = dump(short, "store.json")
checks.equal("the coin store over the shop", opened["visible"], ["v_Start", "v_Shop", "v_Purchase"])
checks.equal("coins kept", opened["money"], 500)
store = gamerun.prefs(short)
checks.equal("nothing bought", store.get("playerOwnballs"), ("string", "0"))
checks.equal("selection kept", store.get("selectBall"), ("int", 0))

# The coin video adds 100 coins; then the offer is covered and shows the
# time left of the 5-minute cooldown, which counts down.
video = gamerun.new_data_dir()
gamerun.seed_prefs(video, {"money": ("int", 1000)})
status_box = None
play(video, "coin video", [
    {"wait": 3.0}, {"tap": "purchase"}, {"frames": 3}, {"screenshot": at(video, "offer.png")},
    {"tap": "AdsMoney"}, {"wait": 6.0}, {"frames": 2}, {"dump": at(video, "paid.json")},
    {"wait": 1.0}, {"screenshot": at(video, "cooldown1.png")},
    {"wait": 2.0}, {"screenshot": at(video, "cooldown2.png")}, {"dump": at(video, "later.json")},
    # Only a shown cover can be tapped: the offer is covered now.
    {"tap": "cover"},
], "--services", "ads=ready,reward=watch")
paid = dump(video, "paid.json")
checks.equal("coins after the video", paid["money"], 1100)
checks.equal("the store stays open", paid["visible"], ["v_Start", "v_Purchase"])
checks.equal("stored coins after the video", gamerun.prefs(video).get("money"), ("int", 1100))
checks.equal("cooldown counter", gamerun.prefs(video).get("getMoneyVedioCount"), ("int", 1))


def status(path):
    """The pixels of the offer's status text on its button (white on the
    store's colours), as a set of bright points."""
    _, _, rows = png.read_png(path)
    # The status sits on the video button: 560 x 100 units around (570, 1180).
    x0, y0 = int((570 - 280) * SCALE), int((1180 - 50) * SCALE)
    x1, y1 = int((570 + 280) * SCALE), int((1180 + 50) * SCALE)
    return {(x, y) for y in range(y0, y1) for x in range(x0, x1)
            if min(rows[y][x][:3]) > 200}


offer, first, second = (status(at(video, n)) for n in ("offer.png", "cooldown1.png", "cooldown2.png"))
checks.true("a label on the offer before the video", len(offer) > 50)
checks.true("the time left shows after the video", len(first) > 50 and first != offer)
checks.true("the time left counts down", len(second) > 50 and second != first)

# In a game: the in-game coin button pauses the game under the coin store,
# and closing the store resumes it. From the pause pop-up: the shop, over it
# the coin store; closing both leaves the game paused under the pause pop-up.
# The desktop services are off, so that no advert covers the pause pop-up.
ingame = gamerun.new_data_dir()
play(ingame, "from a game", [
    {"wait": 1.5}, {"tap": "ButtonStar"}, {"wait": 2.0},
    {"tap": "purchase"}, {"frames": 3}, {"dump": at(ingame, "store.json")},
    {"tap": "back"}, {"frames": 3}, {"dump": at(ingame, "resumed.json")},
    {"tap": "pause"}, {"frames": 3}, {"tap": "shop"}, {"frames": 3},
    {"tap": "purchase"}, {"frames": 3}, {"dump": at(ingame, "stacked.json")},
    {"tap": "back"}, {"frames": 3}, {"tap": "back"}, {"frames": 3},
    {"dump": at(ingame, "paused.json")},
], "--services", "off")


def screens(name):
    d = dump(ingame, name)
    return d["visible"], d["GameState"], d["timeScale"]


checks.equal("coin store in a game", screens("store.json"),
             (["v_GameMain", "v_Purchase"], "GamePause", 0.0))
checks.equal("closing the store resumes", screens("resumed.json"), (["v_GameMain"], "InGame", 1.0))
checks.equal("store over the shop over the pause pop-up", screens("stacked.json"),
             (["v_GameMain", "v_Pause", "v_Shop", "v_Purchase"], "GamePause", 0.0))
checks.equal("closing both keeps the pause", screens("paused.json"),
             (["v_GameMain", "v_Pause"], "GamePause", 0.0))
checks.finish()
