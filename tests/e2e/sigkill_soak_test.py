"""The short version of scripts/sigkill-soak.py: a few SIGKILLs at random
moments of autoplay, each followed by a relaunch; the store stays sound, the
coins never go down and the game resumes."""
import os
import subprocess
import sys

import gamerun

SOAK = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts",
                    "sigkill-soak.py")
done = subprocess.run([sys.executable, SOAK, gamerun.EXE, gamerun.ASSETS, "--kills", "6",
                       "--seed", "23", "--longest", "2.5"], env=gamerun.ENV, timeout=500)
sys.exit(done.returncode)
