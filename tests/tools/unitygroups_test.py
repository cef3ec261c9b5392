#!/usr/bin/env python3
"""The unity grouping on small folders: each case is a set of files and the pairs that must not
share a group (or must); a leaking file must come after every other file of its group."""
import subprocess
import sys
import tempfile
from pathlib import Path

TOOL = sys.argv[1]

REG = "namespace {\nconst bool registered = [] { return true; }();\n}\n"
CASES = [
    ("file-local helpers of one name apart",
     {"a.cpp": "namespace {\nint helper(int x) { return x; }\n}\n",
      "b.cpp": "static int helper(int x) { return x + 1; }\n",
      "c.cpp": "inline int helper(int x) { return x + 2; }\n"}, [("a.cpp", "b.cpp"), ("b.cpp", "c.cpp")], []),
    ("one inline function in two files apart",
     {"a.cpp": "inline void PrintTo(int, char*) {}\n", "b.cpp": "inline void PrintTo(int, char*) {}\n"},
     [("a.cpp", "b.cpp")], []),
    ("a file-local name apart from a global one",
     {"a.cpp": "namespace {\nstruct Row { int n; };\n}\n",
      "b.cpp": "struct Row { int n; };\nint use(Row r) { return r.n; }\n"}, [("a.cpp", "b.cpp")], []),
    ("names in comments, strings, bodies and parameters do not count",
     {"a.cpp": "namespace {\n// int helper;\nconst char* t = \"helper(\";\nint f(int helper) { int row = helper; return row; }\n}\n",
      "b.cpp": "namespace {\nint helper() { return R\"x(kObject)x\"[0]; }\nstruct row {};\n}\n"}, [], [("a.cpp", "b.cpp")]),
    ("renamed names join", {"a.cpp": REG, "b.cpp": REG, "c.cpp": REG}, [], [("a.cpp", "b.cpp"), ("b.cpp", "c.cpp")]),
    ("macros and using-directives apart unless the same",
     {"a.cpp": "#define INTO 1\n", "b.cpp": "#define INTO 2\n",
      "c.cpp": "using namespace zelmo;\n", "d.cpp": "using namespace zelmo;\n"},
     [("a.cpp", "b.cpp")], [("c.cpp", "d.cpp")]),
    ("a group holds at most the line limit", {"a.cpp": "int a;\n" * 60, "b.cpp": "int b;\n" * 60},
     [("a.cpp", "b.cpp")], []),
]

failed = 0
for name, files, apart, together in CASES:
    with tempfile.TemporaryDirectory() as tmp:
        root = Path(tmp)
        for rel, text in files.items():
            (root / rel).write_text(text)
        out = root / "groups.txt"
        subprocess.run([sys.executable, TOOL, str(out), "100", "registered,kObject"] +
                       [str(root / f) for f in sorted(files)], check=True)
        rows = [line.split(";") for line in out.read_text().splitlines()]
        group = {Path(f).name: g for g, f in rows}
        order = [Path(f).name for _, f in rows]
        bad = [f"{a} with {b}" for a, b in apart if group[a] == group[b]]
        bad += [f"{a} not with {b}" for a, b in together if group[a] != group[b]]
        bad += [f"{f} missing" for f in files if f not in group]
        for g in set(group.values()):
            members = [f for f in order if group[f] == g]
            leaks = [f for f in members if "#define" in files[f] or "using namespace" in files[f]]
            if leaks and members[-len(leaks):] != leaks:
                bad.append(f"leaking {leaks} not last in {members}")
        if bad:
            failed += 1
            print(f"FAIL {name}: {bad}")
        else:
            print(f"ok   {name}")
sys.exit(1 if failed else 0)
