"""Builds the Debian package from the build folder and checks what it would put on a system.

The package must hold exactly the install rules' files under /usr, name the libraries the
binary links (read by dpkg-shlibdeps) and the font, and carry no maintainer scripts, so that
removing it leaves nothing behind.
"""
import os
import shutil
import subprocess
import tempfile

import layout
from layout import gamerun

opts = layout.options()
checks = gamerun.Checks()
out = tempfile.mkdtemp(prefix="bv-package-")


def field(deb, name):
    return subprocess.run(["dpkg-deb", "--field", deb, name], capture_output=True,
                          text=True).stdout.strip()


def check_package(deb):
    checks.equal("package name", field(deb, "Package"), "brickvolley")
    checks.equal("package version", field(deb, "Version"), opts.version)
    depends = [d.split()[0] for d in field(deb, "Depends").split(", ") if d]
    for needed in ("libc6", "libsdl2-2.0-0", "libsdl2-ttf-2.0-0", "libbox2d2", "libsqlite3-0",
                   "fonts-noto-cjk"):
        checks.true(f"{needed} among the dependencies {depends}", needed in depends)
    listing = subprocess.run(["dpkg-deb", "--fsys-tarfile", deb], capture_output=True).stdout
    files = subprocess.run(["tar", "--list", "--exclude=*/"], input=listing,
                           capture_output=True).stdout.decode().split()
    packed = {os.path.relpath(f, "./usr") for f in files if not f.endswith("/")}
    expected = layout.installed_files(opts)
    checks.equal("packed but not installed by the rules", sorted(packed - expected), [])
    checks.equal("installed by the rules but not packed", sorted(expected - packed), [])
    control = subprocess.run(["dpkg-deb", "--ctrl-tarfile", deb], capture_output=True).stdout
    members = subprocess.run(["tar", "--list"], input=control, capture_output=True).stdout.decode()
    checks.equal("control members (no maintainer scripts)",
                 sorted(m.removeprefix("./") for m in members.split() if m not in ("./", ".")),
                 ["control", "md5sums"])


try:
    done = subprocess.run(["cpack", "-G", "DEB", "--config",
                           os.path.join(opts.build, "CPackConfig.cmake"), "-B", out],
                          capture_output=True, text=True)
    checks.equal("cpack exit status", done.returncode, 0)
    if done.returncode != 0:
        print(done.stdout + done.stderr)
    debs = [f for f in os.listdir(out) if f.startswith("brickvolley_") and f.endswith(".deb")]
    checks.equal("packages written", len(debs), 1)
    if debs:
        check_package(os.path.join(out, debs[0]))
finally:
    shutil.rmtree(out, ignore_errors=True)
checks.finish()
