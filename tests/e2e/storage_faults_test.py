"""Storage faults at launch: a full disk, a read-only store or folder, a store
locked by another program. The store is never moved or changed; the game says
what is wrong in the log and on the screen, in the player's language, and waits,
trying again every second: it goes on once the cause is gone, and ends with
status 1 when it is closed first."""
import errno
import os
import pwd
import signal
import sqlite3
import subprocess
import tempfile

import gamerun
import png

checks = gamerun.Checks()
STORE = "prefs.sqlite3"
# The storage notice's headline in each language the tests use.
HEADLINE = {"english": "Your progress is safe but cannot be saved",
            "chinese": "你的进度完好，但现在无法保存"}
PANEL = (0x1f, 0x23, 0x33)


def store_bytes(data):
    """The store file's sha256 (its -wal and -shm are SQLite's working files). Read by another
    process: closing a file of ours would drop the locks the test's own connection holds."""
    return subprocess.run(["sha256sum", os.path.join(data, STORE)], capture_output=True,
                          text=True).stdout.split(" ")[0]


def moved_aside(data):
    return [n for n in os.listdir(data) if ".corrupt-" in n]


class Player:
    """Runs the game as a user whose file modes count: root writes read-only files."""

    def __init__(self):
        self.uid = self.gid = None
        if os.geteuid() == 0:
            nobody = pwd.getpwnam("nobody")
            self.uid, self.gid = nobody.pw_uid, nobody.pw_gid
        self.home = tempfile.mkdtemp(prefix="bv-e2e-home-")
        self.own(self.home)

    def own(self, path):
        if self.uid is None:
            return
        for root, dirs, files in os.walk(path):
            for name in [root] + [os.path.join(root, n) for n in dirs + files]:
                os.chown(name, self.uid, self.gid)

    def _drop(self):
        if self.uid is not None:
            os.setgid(self.gid)
            os.setuid(self.uid)

    def env(self):
        return dict(gamerun.ENV, HOME=self.home, XDG_CACHE_HOME=self.home)

    def run(self, data, *extra, timeout=300):
        return subprocess.run(gamerun.args(data, *extra), env=self.env(), capture_output=True,
                              text=True, timeout=timeout, preexec_fn=self._drop)

    def start(self, data, log_path, *extra):
        log = open(log_path, "w")
        return subprocess.Popen(gamerun.args(data, *extra), env=self.env(), stdout=log,
                                stderr=subprocess.STDOUT, text=True, preexec_fn=self._drop)


def wait_for_text(path, text):
    def shown():
        with open(path, errors="replace") as f:
            return text in f.read()
    return gamerun.wait_for(shown)



def seed_game(player, data, money, level):
    """A real store of the game holding coins and a level, closed cleanly."""
    gamerun.seed_prefs(data, {"money": ("int", money), "Level": ("int", level),
                              "TopLevel": ("int", level)})
    player.own(data)
    done = player.run(data, "--frames", "5")
    checks.equal(f"seeding {money} coins: exit status", done.returncode, 0)


def resumes(player, data, money, level, what):
    """One more launch shows the player's own coins and level."""
    dump = os.path.join(data, "resumed.json")
    done = player.run(data, "--frames", "5", "--dump-state", dump)
    checks.equal(f"{what}: exit status of the next launch", done.returncode, 0)
    if done.returncode == 0:
        state = gamerun.read_json(dump)
        checks.equal(f"{what}: coins after the next launch", state["money"], money)
        checks.equal(f"{what}: level after the next launch", state["Level"], level)


def refused_launch(player, data, cause, what, lang="english", screenshot=None):
    """A launch that meets the fault: told, nothing touched, status 1 when its frames end."""
    before = store_bytes(data)
    extra = ["--frames", "60", "--lang", lang]
    if screenshot:
        extra += ["--screenshot", screenshot]
    done = player.run(data, *extra)
    checks.equal(f"{what}: exit status while the store cannot be used", done.returncode, 1)
    checks.true(f"{what}: the log says {cause!r}", cause in done.stderr)
    checks.true(f"{what}: the log says nothing was touched",
                "nothing was moved or changed" in done.stderr)
    checks.true(f"{what}: the screen says it in {lang}",
                "storage notice on the screen: " + HEADLINE[lang] in done.stderr)
    checks.equal(f"{what}: nothing moved aside", moved_aside(data), [])
    checks.equal(f"{what}: the store is unchanged", store_bytes(data), before)
    if done.returncode != 1:
        print(done.stderr[-3000:])


def notice_on_screen(shot, what):
    if not os.path.exists(shot):
        checks.true(f"{what}: a screenshot of the notice", False)
        return
    width, height, rows = png.read_png(shot)
    box = (width // 4, height // 2 - 10, 3 * width // 4, height // 2 + 10)
    checks.true(f"{what}: the notice's card is in the middle of the screen",
                png.count(rows, box, lambda p: p[:3] == PANEL) > 0)


def full_disk():
    """A 160 KiB tmpfs as the data folder, filled to the brim with a ballast file."""
    if os.geteuid() != 0:
        print("SKIPPED the full-disk case: mounting a tmpfs needs root")
        return
    data = gamerun.new_data_dir()
    mounted = subprocess.run(["mount", "-t", "tmpfs", "-o", "size=160k,mode=0755", "tmpfs", data],
                             capture_output=True, text=True)
    if mounted.returncode != 0:
        print("SKIPPED the full-disk case: cannot mount a tmpfs here:", mounted.stderr.strip())
        return
    try:
        player = Player.__new__(Player)  # root: the disk is what is full, not the modes
        player.uid = player.gid = None
        player.home = tempfile.mkdtemp(prefix="bv-e2e-home-")
        seed_game(player, data, 1333, 32)
        ballast = os.path.join(data, "ballast")
        fd = os.open(ballast, os.O_WRONLY | os.O_CREAT)
        try:
            while True:
                os.write(fd, b"\0" * 4096)
        except OSError as e:
            checks.equal("the ballast fills the disk", e.errno, errno.ENOSPC)
        finally:
            os.close(fd)
        shot = os.path.join(player.home, "notice.png")
        refused_launch(player, data, "the disk is full", "full disk", "chinese", shot)
        notice_on_screen(shot, "full disk")

        # Waiting: space freed while the game waits, and it goes on by itself.
        log = os.path.join(player.home, "waiting.log")
        game = player.start(data, log)
        checks.true("full disk: the game waits", wait_for_text(log, "trying again every second"))
        os.remove(ballast)
        checks.true("full disk: the game goes on once there is space",
                    wait_for_text(log, "opened after"))
        game.send_signal(signal.SIGTERM)
        checks.equal("full disk: a clean quit after waiting", game.wait(timeout=60), 0)
        resumes(player, data, 1333, 32, "full disk")
    finally:
        subprocess.run(["umount", data])


def read_only():
    player = Player()
    for what, target, mode in (("read-only store", STORE, 0o444), ("read-only folder", "", 0o555)):
        data = gamerun.new_data_dir()
        os.chmod(data, 0o755)
        seed_game(player, data, 1500, 12)
        path = os.path.join(data, target)
        writable = os.stat(path).st_mode & 0o777
        os.chmod(path, mode)
        try:
            refused_launch(player, data, "cannot be written", what)
        finally:
            os.chmod(path, writable)
        resumes(player, data, 1500, 12, what)


def locked_by_another_program():
    player = Player.__new__(Player)
    player.uid = player.gid = None
    player.home = tempfile.mkdtemp(prefix="bv-e2e-home-")
    data = gamerun.new_data_dir()
    seed_game(player, data, 1234, 7)

    def hold():
        other = sqlite3.connect(os.path.join(data, STORE), isolation_level=None)
        other.execute("PRAGMA locking_mode=EXCLUSIVE")
        other.execute("BEGIN EXCLUSIVE")
        # A write, which keeps readers out too; it changes no value.
        other.execute("UPDATE prefs SET value = value WHERE key = 'money'")
        return other

    other = hold()
    refused_launch(player, data, "another program holds the file's lock", "locked store")

    # Closed while it waits: status 1, nothing written.
    log = os.path.join(player.home, "closed.log")
    game = player.start(data, log)
    checks.true("locked store: the game waits", wait_for_text(log, "trying again every second"))
    game.send_signal(signal.SIGTERM)
    checks.equal("locked store: closed while waiting", game.wait(timeout=60), 1)

    # The other program lets go while the game waits: the game goes on with the player's coins.
    log = os.path.join(player.home, "waiting.log")
    dump = os.path.join(player.home, "after.json")
    game = player.start(data, log, "--dump-state", dump)
    checks.true("locked store: the game waits again", wait_for_text(log, "trying again every second"))
    other.execute("COMMIT")
    other.close()
    checks.true("locked store: the game goes on once let go", wait_for_text(log, "opened after"))
    checks.true("locked store: the launch is stored", gamerun.wait_for(
        lambda: gamerun.prefs(data).get("startCountHistory") == ("int", 2)))
    game.send_signal(signal.SIGTERM)
    checks.equal("locked store: a clean quit after waiting", game.wait(timeout=60), 0)
    if os.path.exists(dump):
        checks.equal("locked store: the player's coins, not a fresh 1000",
                     gamerun.read_json(dump)["money"], 1234)
    else:
        checks.true("locked store: a state dump at exit", False)
    checks.equal("locked store: nothing moved aside", moved_aside(data), [])


full_disk()
read_only()
locked_by_another_program()
checks.finish()
