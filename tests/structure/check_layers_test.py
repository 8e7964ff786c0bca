#!/usr/bin/env python3
"""The layer check refuses each kind of include it exists for, and passes a tree that keeps the
rules: each case builds a small tree in a temporary folder and reads the checker's verdict."""
import os
import subprocess
import sys
import tempfile

CHECKER = os.path.join(os.path.dirname(os.path.abspath(__file__)), "check_layers.py")

# (case, {file: includes}, expected fault text or None)
CASES = [
    ("a tree that keeps the rules",
     {"utils/a.h": [], "repository/b.h": ["utils/a.h"], "features/x/c.h": ["repository/b.h"],
      "features/x/ui/d.h": ["features/x/c.h", "components/e.h"], "components/e.h": ["features/x/c.h"]},
     None),
    ("repository reaching config",
     {"config/g.h": [], "repository/r.cpp": ["config/g.h"]}, "runs up the stack"),
    ("a controller reaching a widget",
     {"components/w.h": [], "features/x/c.cpp": ["components/w.h"]}, "runs from core to ui"),
    ("a controller reaching its own page",
     {"features/x/ui/p.h": [], "features/x/c.cpp": ["features/x/ui/p.h"]}, "runs from core to ui"),
    ("two features in a loop",
     {"features/x/a.h": ["features/y/b.h"], "features/y/b.h": ["features/x/a.h"]}, "folders include each other"),
    ("a folder without a place",
     {"gadgets/g.h": []}, "has no place in the stack"),
]


def verdict(files):
    with tempfile.TemporaryDirectory() as src:
        for path, includes in files.items():
            full = os.path.join(src, path)
            os.makedirs(os.path.dirname(full), exist_ok=True)
            with open(full, "w") as handle:
                handle.write("".join(f'#include "{include}"\n' for include in includes))
        run = subprocess.run([sys.executable, CHECKER, src], capture_output=True, text=True)
        return run.returncode, run.stdout


failures = 0
for case, files, expected in CASES:
    code, output = verdict(files)
    ok = (code == 0) if expected is None else (code == 1 and expected in output)
    if not ok:
        failures += 1
        print(f"FAIL {case}: exit {code}\n{output}")
print(f"{len(CASES) - failures} passed, {failures} failed")
sys.exit(1 if failures else 0)
