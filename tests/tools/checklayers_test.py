#!/usr/bin/env python3
"""The layer check on small trees: each case is a set of files with their includes and whether the
check must pass."""
import importlib.util
import sys
import tempfile
from pathlib import Path

spec = importlib.util.spec_from_file_location("checklayers", sys.argv[1])
checklayers = importlib.util.module_from_spec(spec)
spec.loader.exec_module(checklayers)

CASES = [
    ("an area includes one to its right", {"cashdesk/a.cpp": "restaurant/b.h", "restaurant/b.h": None}, True),
    ("an area includes one to its left", {"restaurant/b.cpp": "cashdesk/a.h", "cashdesk/a.h": None}, False),
    ("areas on one level", {"printing/p.cpp": "fiscal/f.h", "fiscal/f.h": None}, False),
    ("the tape plug-in includes the shell contract",
     {"tapeplugin/plugin/a.cpp": "labeldesigner/shellapi/s.h", "labeldesigner/shellapi/s.h": None}, True),
    ("the tape plug-in includes the designer",
     {"tapeplugin/plugin/a.cpp": "labeldesigner/main/m.h", "labeldesigner/main/m.h": None}, False),
    ("core includes an area", {"core/base/c.cpp": "restaurant/b.h", "restaurant/b.h": None}, False),
    ("platform includes core", {"platform/p.cpp": "core/base/c.h", "core/base/c.h": None}, False),
    ("subfolders one way", {"restaurant/bill/a.cpp": "restaurant/orders/b.h", "restaurant/orders/b.h": None}, True),
    ("subfolders both ways", {"restaurant/bill/a.cpp": "restaurant/orders/b.h",
                              "restaurant/orders/b.cpp": "restaurant/bill/a.h",
                              "restaurant/bill/a.h": None, "restaurant/orders/b.h": None}, False),
]

failed = 0
for name, files, passes in CASES:
    with tempfile.TemporaryDirectory() as tmp:
        root = Path(tmp)
        for rel, inc in files.items():
            (root / rel).parent.mkdir(parents=True, exist_ok=True)
            (root / rel).write_text(f'#include "{inc}"\n' if inc else "#pragma once\n")
        bad = checklayers.check(root)
        if (not bad) != passes:
            failed += 1
            print(f"FAIL {name}: expected {'pass' if passes else 'failure'}, got {bad or 'pass'}")
        else:
            print(f"ok   {name}")
sys.exit(1 if failed else 0)
