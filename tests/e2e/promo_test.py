"""The promotion panel against a real HTTP server on 127.0.0.1 that serves a folder this test fills."""
import http.server
import os
import signal
import struct
import subprocess
import tempfile
import threading
import time
import zlib

import gamerun

CONFIG = "game/push/push-mirrowap.csv"
LINK = "https://example.com/brick-volley"


def png_bytes(width, height, rgb):
    """A one-colour 8-bit RGB PNG."""
    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))
    rows = b"".join(b"\x00" + bytes(rgb) * width for _ in range(height))
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b""))


class Server:
    """python's own file server over a folder, recording every path asked for."""

    def __init__(self):
        self.root = tempfile.mkdtemp(prefix="bv-promo-site-")
        self.requests = []
        self.slow = set()  # paths answered only after a long pause
        server = self

        class Handler(http.server.SimpleHTTPRequestHandler):
            def __init__(self, *args, **kwargs):
                super().__init__(*args, directory=server.root, **kwargs)

            def do_GET(self):
                server.requests.append(self.path)
                if self.path in server.slow:
                    time.sleep(20)
                super().do_GET()

            def log_message(self, *args):
                pass

        self.httpd = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
        self.httpd.daemon_threads = True
        threading.Thread(target=self.httpd.serve_forever, daemon=True).start()
        self.base = f"http://127.0.0.1:{self.httpd.server_address[1]}"

    def put(self, path, data):
        file = os.path.join(self.root, path)
        os.makedirs(os.path.dirname(file), exist_ok=True)
        with open(file, "wb") as f:
            f.write(data if isinstance(data, bytes) else data.encode())


def opener_env(record):
    """The game's environment with a stand-in for xdg-open first on PATH."""
    bin_dir = tempfile.mkdtemp(prefix="bv-promo-bin-")
    script = os.path.join(bin_dir, "xdg-open")
    with open(script, "w") as f:
        f.write(f'#!/bin/sh\nprintf "%s\\n" "$#" "$@" > "{record}"\n')
    os.chmod(script, 0o755)
    return dict(gamerun.ENV, PATH=bin_dir + os.pathsep + os.environ.get("PATH", ""))


def write_script(steps):
    fd, path = tempfile.mkstemp(prefix="bv-promo-", suffix=".jsonl")
    with os.fdopen(fd, "w") as f:
        f.write("\n".join(steps) + "\n")
    return path


# Waits in game time long enough for downloads from 127.0.0.1 and the panel's second.
SHOW_AND_TAP = write_script(['{"wait": 5}', '{"tap": "PromoPicture"}', '{"frames": 5}',
                             '{"tap": "PromoClose"}', '{"frames": 5}', '{"quit": true}'])
PANEL_ABSENT = write_script(['{"wait": 5}', '{"tap": "PromoClose"}', '{"quit": true}'])


def play(data_dir, base, script, env=gamerun.ENV):
    return subprocess.run(gamerun.args(data_dir, "--lang", "english", "--promo-url", base,
                                       "--script", script),
                          env=env, capture_output=True, text=True, timeout=300)


def game_log(data_dir):
    with open(os.path.join(data_dir, "logs", "game.log"), encoding="utf-8", errors="replace") as f:
        return f.read()


def copies(data_dir):
    folder = os.path.join(data_dir, "promo")
    return sorted(os.listdir(folder)) if os.path.isdir(folder) else []


def read(path, mode="r"):
    with open(path, mode) as f:
        return f.read()


checks = gamerun.Checks()
server = Server()
server.put(CONFIG, f"v1,1,{LINK},https://example.com/android,cn.png,en.png\r\n")
server.put("game/push/img/en.png", png_bytes(60, 40, (79, 195, 247)))
server.put("game/push/img/cn.png", png_bytes(40, 60, (240, 98, 146)))

# First start: the configuration and the picture are kept, the panel shows, a tap opens the link.
data = gamerun.new_data_dir()
record = os.path.join(data, "opened.txt")
run = play(data, server.base, SHOW_AND_TAP, opener_env(record))
checks.equal("first start exit status (both panel buttons tapped)", run.returncode, 0)
checks.equal("first start requests", server.requests, ["/" + CONFIG, "/game/push/img/en.png"])
checks.equal("kept files", copies(data), ["en.png", "mirrowap.csv"])
checks.equal("kept configuration", read(os.path.join(data, "promo", "mirrowap.csv")),
             f"v1,1,{LINK},https://example.com/android,cn.png,en.png")
checks.true("the picture is kept as JPEG",
            read(os.path.join(data, "promo", "en.png"), "rb")[:2] == b"\xff\xd8")
gamerun.wait_for(lambda: os.path.exists(record))
checks.equal("the tap opened the link as one argument",
             read(record) if os.path.exists(record) else None, f"1\n{LINK}\n")
checks.true("load cfg is logged", "load cfg" in game_log(data))

# The same version again: only the configuration is asked for; the kept picture is read.
server.requests.clear()
run = play(data, server.base, SHOW_AND_TAP, opener_env(record))
checks.equal("second start exit status", run.returncode, 0)
checks.equal("second start requests", server.requests, ["/" + CONFIG])
checks.true("the kept picture is read through its file address",
            "file://" + os.path.join(os.path.realpath(data), "promo", "en.png") in game_log(data)
            or "file://" + os.path.join(data, "promo", "en.png") in game_log(data))
checks.true("load imgs end is logged", "load imgs end" in game_log(data))

# A new version: the picture is fetched again.
server.requests.clear()
server.put(CONFIG, f"v2,1,{LINK},https://example.com/android,cn.png,en.png")
run = play(data, server.base, SHOW_AND_TAP, opener_env(record))
checks.equal("new version exit status", run.returncode, 0)
checks.equal("new version requests", server.requests, ["/" + CONFIG, "/game/push/img/en.png"])
checks.true("new version stored", read(os.path.join(data, "promo", "mirrowap.csv")).startswith("v2,"))

# Column 1 other than "1": nothing written, no panel (the script's tap on it fails).
off = gamerun.new_data_dir()
server.put(CONFIG, f"v3,0,{LINK},x,cn.png,en.png")
server.requests.clear()
run = play(off, server.base, PANEL_ABSENT)
checks.equal("switched off: the panel is not there to tap", run.returncode, 3)
checks.equal("switched off: nothing written", copies(off), [])
checks.equal("switched off: no picture asked for", server.requests, ["/" + CONFIG])

# A picture name that climbs out of the folder is never asked for; the panel still shows.
climb = gamerun.new_data_dir()
server.put(CONFIG, f"v4,1,{LINK},x,cn.png,../../prefs.sqlite3")
server.requests.clear()
run = play(climb, server.base, SHOW_AND_TAP, opener_env(os.path.join(climb, "opened.txt")))
checks.equal("unsafe name: the panel shows", run.returncode, 0)
checks.equal("unsafe name: only the configuration asked for", server.requests, ["/" + CONFIG])
checks.equal("unsafe name: only the configuration kept", copies(climb), ["mirrowap.csv"])
checks.true("unsafe name is logged", "is not a plain file name" in game_log(climb))
checks.true("the player's store is intact", "money" in gamerun.prefs(climb))

# A server that is down: logged, nothing written, no panel.
down_base = server.base.rsplit(":", 1)[0] + ":1"
down = gamerun.new_data_dir()
run = play(down, down_base, PANEL_ABSENT)
checks.equal("server down: no panel", run.returncode, 3)
checks.equal("server down: nothing written", copies(down), [])
checks.true("server down is logged", "cannot load the promotion configuration" in game_log(down))

# A server that never answers in time: the request times out (in real seconds), is logged,
# and nothing changes.
slow = gamerun.new_data_dir()
server.slow.add("/" + CONFIG)
game = subprocess.Popen(gamerun.args(slow, "--lang", "english", "--promo-url", server.base),
                        env=gamerun.ENV, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def request_failed():
    try:
        return "cannot load the promotion configuration" in game_log(slow)
    except OSError:
        return False


timed_out = gamerun.wait_for(request_failed)
game.send_signal(signal.SIGTERM)
try:
    game.wait(timeout=30)
except subprocess.TimeoutExpired:
    game.kill()
checks.true("a server too slow is logged as a failed request", timed_out)
checks.true("the timeout is named", "imeout" in game_log(slow))
checks.equal("server too slow: nothing written", copies(slow), [])

server.httpd.shutdown()
checks.finish()
