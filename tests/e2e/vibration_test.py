"""The phone's vibrations through the desktop services plug-in, played headless by the
built-in player: a block that breaks and a blast each leave a "Vibrate" line in
events.jsonl, light and strong as Game/Controllers gives them; with the sound switched
off the very same play (fixed frame time and seed) leaves none. Both launches run side
by side."""
import json
import os

import gamerun

PLAY = [{"wait": 1.5}, {"tap": "ButtonStar"}, {"wait": 25}, "end"]
BREAK = (15, 80)
BLAST = (40, 255)

checks = gamerun.Checks()


class Launch:
    def __init__(self, data_dir):
        self.data_dir = data_dir
        script = os.path.join(data_dir, "script.jsonl")
        with open(script, "w") as f:
            for step in PLAY + [{"quit": True}]:
                if isinstance(step, str):
                    step = {"dump": os.path.join(data_dir, step + ".json")}
                f.write(json.dumps(step) + "\n")
        self.process = gamerun.start(data_dir, "--script", script, "--autoplay", "--services",
                                     "ads=none")

    def finish(self):
        """The end state and every line of events.jsonl, or (None, [])."""
        _, stderr = self.process.communicate(timeout=300)
        checks.equal("exit status", self.process.returncode, 0)
        if self.process.returncode != 0:
            print(stderr[-3000:])
            return None, []
        path = os.path.join(self.data_dir, "services", "events.jsonl")
        with open(path, encoding="utf-8") as f:
            lines = [json.loads(line) for line in f if line.strip()]
        return gamerun.read_json(os.path.join(self.data_dir, "end.json")), lines


def vibrations(lines):
    return [(e["milliseconds"], e["strength"]) for e in lines if e["event"] == "Vibrate"]


sound_on = Launch(gamerun.new_data_dir())
quiet_dir = gamerun.new_data_dir()
gamerun.seed_prefs(quiet_dir, {"sound": ("int", 0)})
sound_off = Launch(quiet_dir)

end_on, lines_on = sound_on.finish()
end_off, lines_off = sound_off.finish()
if end_on and end_off:
    checks.true("the built-in player played some turns", end_on["Level"] > 3)
    checks.equal("the same play with the sound off", end_off["board"], end_on["board"])
    felt = vibrations(lines_on)
    checks.true("breaks vibrated lightly", BREAK in felt)
    checks.equal("only the break's and the blast's vibrations", set(felt) - {BREAK, BLAST}, set())
    checks.true("other events were kept with the sound off", len(lines_off) > 0)
    checks.equal("no vibration with the sound off", vibrations(lines_off), [])

checks.finish()
