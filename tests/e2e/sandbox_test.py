"""The engine's sandbox scene, headless: what a script sees and taps is drawn where the layout puts it."""
import os
import tempfile

import gamerun
import png

checks = gamerun.Checks()
out = tempfile.mkdtemp(prefix="bv-sandbox-")
before, after = os.path.join(out, "before.png"), os.path.join(out, "after.png")
script = os.path.join(out, "script.jsonl")
with open(script, "w") as f:
    f.write(f'{{"frames": 10}}\n{{"screenshot": "{before}"}}\n'
            '{"tap": "ButtonTap"}\n{"tap": "ButtonTap"}\n{"frames": 5}\n'
            f'{{"screenshot": "{after}"}}\n{{"quit": true}}\n')
run = gamerun.run(gamerun.new_data_dir(), "--scene", "Sandbox/Showcase", "--script", script)
checks.equal("sandbox exit status", run.returncode, 0)

width, height, first = png.read_png(before)
_, _, last = png.read_png(after)
checks.equal("screenshot size", (width, height), (540, 960))
white = lambda p: min(p[:3]) > 200
orange = lambda p: p[0] > 200 and 140 < p[1] < 200 and p[2] < 120
# The canvas title (top band) and the world text in the middle: English and Chinese glyphs.
checks.true("the title is drawn at the top", png.count(first, (60, 10, 480, 90), white) > 300)
checks.true("the world text is drawn", png.count(first, (100, 250, 440, 320), white) > 300)
checks.true("the Chinese half of the title is drawn",
            png.count(first, (260, 10, 480, 90), white) > 150)
# The button: anchored to the bottom centre, 520 x 150 units on a 1080-wide reference.
checks.true("the button is drawn where its anchors put it",
            png.count(first, (150, 850, 390, 910), orange) > 5000)
checks.true("nothing orange outside the button", png.count(first, (0, 0, 540, 700), orange) < 50)
# Two taps changed the label: the button's pixels differ.
changed = sum(1 for y in range(850, 915) for x in range(150, 390) if first[y][x] != last[y][x])
checks.true("the scripted taps changed the button's label", changed > 20)
checks.true("a scroll view is drawn", png.count(first, (20, 730, 520, 830), lambda p: p[2] > 200 and p[0] < 120) > 500)
checks.finish()
