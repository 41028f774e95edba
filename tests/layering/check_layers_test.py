#!/usr/bin/env python3
"""The include check on small made-up trees: what it must refuse and what it
must let through.

    check_layers_test.py <scripts/check-layers.py>
"""
import pathlib
import subprocess
import sys
import tempfile

CHECKER = pathlib.Path(sys.argv[1]).resolve()

TABLE = """# Architecture

## Layers

| Layer | Folders | What they are |
|---|---|---|
| 0 | `platform` | engine |
| 1 | `core` | shared |
| 2 | `board`, `balls` | peers |
| 3 | `play` | top |

## Next section

| 9 | `ignored` | a table outside the section |
"""

# name, files under src/ (path -> text), expected exit, text the output must hold
CASES = [
    ("downward and same-folder includes pass",
     {"play/turn.cpp": '#include "play/turn.h"\n#include "board/grid.h"\n#include "core/a.h"\n',
      "board/grid.cpp": '#include "platform/x.h"\n#include <vector>\n'},
     0, "0 upward includes"),
    ("an include of a higher layer fails",
     {"core/state.cpp": '#include "play/turn.h"\n'},
     1, "src/core/state.cpp: includes play/turn.h"),
    ("an include of a peer in the same layer fails",
     {"board/grid.cpp": '  #  include "balls/ball.h"\n'},
     1, "src/board/grid.cpp: includes balls/ball.h"),
    ("a folder outside the table fails",
     {"ignored/thing.cpp": '#include "core/a.h"\n'},
     1, "folder ignored/ is in no layer"),
]


def run(files):
    with tempfile.TemporaryDirectory(prefix="bv_layers_") as root:
        root = pathlib.Path(root)
        (root / "docs").mkdir()
        (root / "docs" / "ARCHITECTURE.md").write_text(TABLE, encoding="utf-8")
        for name, text in files.items():
            path = root / "src" / name
            path.parent.mkdir(parents=True, exist_ok=True)
            path.write_text(text, encoding="utf-8")
        done = subprocess.run([sys.executable, str(CHECKER), str(root)], capture_output=True,
                              text=True, check=False)
        return done.returncode, done.stdout + done.stderr


failures = 0
for name, files, expected, text in CASES:
    code, output = run(files)
    if code != expected or text not in output:
        failures += 1
        print(f"FAIL {name}: exit {code} (wanted {expected})\n{output}")
    else:
        print(f"ok   {name}")
sys.exit(1 if failures else 0)
