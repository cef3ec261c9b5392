#!/usr/bin/env python3
"""The map check on small trees: each case is a set of files and whether the check must pass."""
import importlib.util
import sys
import tempfile
from pathlib import Path

spec = importlib.util.spec_from_file_location("checkmap", sys.argv[1])
checkmap = importlib.util.module_from_spec(spec)
spec.loader.exec_module(checkmap)


def page(rows, extra=""):
    return ("# Map\n" + extra + "\n<!-- shared-tables -->\n| table | written by | read by | forms |\n|---|---|---|---|\n"
            + "".join(f"| {r} |\n" for r in rows) + "<!-- /shared-tables -->\n")


SALE = {"cashdesk/sale/s.cpp": 'q("INSERT INTO Scontrini (Data) VALUES (?)");',
        "reports/takings/t.cpp": 'q("SELECT Totale FROM Scontrini");'}
ROW = "`Scontrini` | `cashdesk/sale/` | `reports/takings/` | text"
CASES = [
    ("writers and readers as listed", {**SALE, "docs/ARCHITECTURE.md": page([ROW])}, True),
    ("a reader added elsewhere", {**SALE, "hotel/bill/b.cpp": 'q("SELECT * FROM Scontrini WHERE 1");',
                                  "docs/ARCHITECTURE.md": page([ROW])}, False),
    ("a listed reader that no longer reads it", {"cashdesk/sale/s.cpp": SALE["cashdesk/sale/s.cpp"],
                                                 "docs/ARCHITECTURE.md": page([ROW])}, False),
    ("a reader through the record header", {**SALE, "cashdesk/sale/salerecord.h": "#pragma once",
                                            "hotel/h.cpp": '#include "cashdesk/sale/salerecord.h"',
                                            "docs/ARCHITECTURE.md": page(
                                                ["`Scontrini` | `cashdesk/sale/` | `reports/takings/` | `cashdesk/sale/salerecord.h`"])},
     False),
    ("a table whose name another table begins with", {**SALE, "hotel/h.cpp": 'q("SELECT * FROM ScontriniX");',
                                                      "docs/ARCHITECTURE.md": page([ROW])}, True),
    ("a writer through a database alias", {**SALE, "hotel/bill/b.cpp": 'q("INSERT INTO cc.Scontrini (Data) VALUES (?)");',
                                           "docs/ARCHITECTURE.md": page([ROW])}, False),
    ("a writer that replaces, under a bracketed alias", {**SALE, "hotel/bill/b.cpp": 'q("INSERT OR REPLACE INTO [cc].[Scontrini] VALUES (?)");',
                                                         "docs/ARCHITECTURE.md": page([ROW])}, False),
    ("a writer whose database alias comes in through an argument",
     {**SALE, "hotel/bill/b.cpp": 'q(QString("INSERT INTO %1.Scontrini (Data) VALUES (?)").arg(alias));',
      "docs/ARCHITECTURE.md": page([ROW])}, False),
    ("a counter moved on by name", {**SALE, "hotel/bill/b.cpp": 'advanceCounter(uow, "cc.Scontrini", "n");',
                                    "docs/ARCHITECTURE.md": page([ROW])}, False),
    ("a counter named only in a comment", {**SALE, "hotel/bill/b.cpp": '// advanceCounter(uow, "cc.Scontrini", "n");',
                                           "docs/ARCHITECTURE.md": page([ROW])}, True),
    ("a column of an aliased table of that name", {**SALE, "hotel/bill/b.cpp": 'q("UPDATE x SET a = Scontrini.Data");',
                                                   "docs/ARCHITECTURE.md": page([ROW])}, True),
    ("the page names a file that is gone", {**SALE, "docs/ARCHITECTURE.md": page([ROW], "See `cashdesk/gone.h`.")}, False),
    ("a README names a subfolder that is gone", {**SALE, "docs/ARCHITECTURE.md": page([ROW]),
                                                 "cashdesk/README.md": "| `sale/` | x |\n| `old/` | y |\n"}, False),
    ("a README names a header below its folder", {**SALE, "docs/ARCHITECTURE.md": page([ROW]),
                                                  "cashdesk/sale/README.md": "", "cashdesk/README.md": "`s.cpp`, `sale/README.md`"},
     True),
    ("a link to a README that is missing", {**SALE, "docs/ARCHITECTURE.md": page([ROW], "[x](../tests/README.md)")}, False),
]

failed = 0
for name, files, passes in CASES:
    with tempfile.TemporaryDirectory() as tmp:
        root = Path(tmp)
        for rel, text in files.items():
            (root / rel).parent.mkdir(parents=True, exist_ok=True)
            (root / rel).write_text(text + "\n")
        bad = checkmap.name_faults(root) + checkmap.table_faults(root)
        if (not bad) != passes:
            failed += 1
            print(f"FAIL {name}: expected {'pass' if passes else 'failure'}, got {bad or 'pass'}")
        else:
            print(f"ok   {name}")
sys.exit(1 if failed else 0)
