#!/usr/bin/env python3
"""Keeps the map of the code true; prints each fault and exits 1 on any.

names   Every source file, folder and link that docs/ARCHITECTURE.md or a folder README names in
        backticks or as a link exists: a bare file name somewhere below the README's folder, a path
        from the README's folder or from the root.
tables  The table of tables that more than one area touches (between the shared-tables markers of
        docs/ARCHITECTURE.md) names exactly the folders whose code writes each table (INSERT INTO,
        UPDATE, DELETE FROM) and those that only read it (FROM, JOIN). A record header named in the
        row's forms column writes for its own folder; a folder that includes it is listed under
        either column.

`check-map.py ROOT --print T1 T2 ...` prints the rows the code gives for those tables;
`check-map.py ROOT --rewrite-tables` writes the table's folder columns as the code gives them."""
import os
import re
import sys
from pathlib import Path

SKIP_DIRS = {".git", "tests", "bench", "tools", "docs", "data", "schema", "cmake"}
SOURCE = (".h", ".cpp", ".py", ".sql", ".cmake", ".md")
TICK = re.compile(r"`([^`\s]+)`")
LINK = re.compile(r"\]\(([^)#\s]+)(?:#[^)]*)?\)")
MARK_OPEN, MARK_CLOSE = "<!-- shared-tables -->", "<!-- /shared-tables -->"
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)


def code_files(root):
    """The program's sources (not tests, benchmarks or tools), by path relative to the root."""
    out = []
    for dirpath, dirs, files in os.walk(root):
        rel = Path(dirpath).relative_to(root)
        if rel.parts and (rel.parts[0] in SKIP_DIRS or rel.parts[0].startswith("build")):
            dirs[:] = []
            continue
        dirs[:] = [d for d in dirs if not d.startswith(".")]
        out += [str(rel / f) for f in files if f.endswith((".h", ".cpp"))]
    return sorted(out)


def node(rel):
    """The folder a file counts for: top/sub where it lies in a subfolder, else top."""
    parts = Path(rel).parts
    return "/".join(parts[:2]) if len(parts) > 2 else parts[0]


def readmes(root):
    found = [root / "docs" / "ARCHITECTURE.md"]
    for dirpath, dirs, files in os.walk(root):
        rel = Path(dirpath).relative_to(root)
        if rel.parts and (rel.parts[0].startswith(("build", ".")) or rel.parts[0] == "tests" and len(rel.parts) > 1):
            dirs[:] = []
            continue
        if rel.parts and "README.md" in files:
            found.append(Path(dirpath) / "README.md")
    return found


def checked_name(token):
    """A token that names a file or folder of this tree, or None (site files, patterns, code)."""
    if any(c in token for c in "<>*?{}()=,:;|\"'$") or token.startswith(("-", ".", "/")):
        return None
    if token.startswith("build") or token.startswith("demo-site"):
        return None
    if token.endswith("/"):
        return token
    if "." in Path(token).name and token.endswith(SOURCE):
        return token
    return None


def name_faults(root):
    faults = []
    everything = {}
    for dirpath, dirs, files in os.walk(root):
        if Path(dirpath).relative_to(root).parts[:1] and Path(dirpath).relative_to(root).parts[0].startswith(("build", ".")):
            dirs[:] = []
            continue
        for f in files:
            everything.setdefault(f, []).append(Path(dirpath))
    for page in readmes(root):
        here = page.parent
        area = root / here.relative_to(root).parts[0] if here != root else root
        text = page.read_text(encoding="utf-8")
        text = re.sub(r"```.*?```", "", text, flags=re.S)
        for token in set(TICK.findall(text)):
            name = checked_name(token)
            if not name:
                continue
            if "/" not in name.rstrip("/"):
                if name.endswith("/"):
                    ok = any((base / name).is_dir() for base in (here, area, root))
                else:
                    ok = any(d == area or area in d.parents for d in everything.get(name, []))
                    ok = ok or (root / name).exists()
            else:
                ok = any((base / name).exists() for base in (here, area, root))
            if not ok:
                faults.append(f"{page.relative_to(root)}: names `{token}`, which is not in the tree")
        for link in set(LINK.findall(text)):
            if "://" in link or link.startswith("mailto:"):
                continue
            if not (here / link).exists():
                faults.append(f"{page.relative_to(root)}: links to {link}, which is not in the tree")
    return faults


def table_rows(root):
    text = (root / "docs" / "ARCHITECTURE.md").read_text(encoding="utf-8")
    if MARK_OPEN not in text or MARK_CLOSE not in text:
        return None
    block = text.split(MARK_OPEN, 1)[1].split(MARK_CLOSE, 1)[0]
    rows = []
    for line in block.splitlines():
        cells = [c.strip() for c in line.strip().strip("|").split("|")]
        if len(cells) < 4 or not cells[0].startswith("`"):
            continue
        folders = lambda cell: {t.rstrip("/") for t in TICK.findall(cell) if t.endswith("/")}
        headers = {t for t in TICK.findall(cells[3]) if t.endswith(".h")}
        rows.append((TICK.findall(cells[0]), folders(cells[1]), folders(cells[2]), headers))
    return rows


def users(root, sources, tables, headers=()):
    """For the tables together: the folders that write them and those that only read them."""
    alt = "|".join(re.escape(t) for t in tables)
    # The table as a statement names it: bare, bracketed, or after the alias of an attached
    # database ("pc.MovimentiScarico", "[sc].[MovimentiCliente]"), or after an alias that comes in
    # through an argument ("%1.MovimentiScarico").
    table = r"\s+(?:\[?(?:\w+|%\d+)\]?\.)?\[?(?:" + alt + r")\]?(?![\w.])"
    write = re.compile(r"(?:INSERT\s+(?:OR\s+\w+\s+)?INTO|REPLACE\s+INTO|UPDATE(?:\s+OR\s+\w+)?|DELETE\s+FROM)" + table, re.I)
    read = re.compile(r"(?:FROM|JOIN)" + table, re.I)
    # SQL whose table comes in through an argument ("INSERT INTO %1", the name as a literal).
    named = re.compile(r'"(?:\w+\.)?(?:' + alt + r')"')
    # A counter moved on through the shared helper, the table given by name.
    counter = re.compile(r'advanceCounter\([^;]*?"(?:\w+\.)?(?:' + alt + r')"', re.S)
    placed_write = re.compile(r"(?:INSERT\s+INTO|UPDATE|DELETE\s+FROM)\s+%\d", re.I)
    writers, readers = set(), set()
    for rel in sources:
        text = sources[rel]
        low = text.lower()
        if not any(t.lower() in low for t in tables) and not any(h in text for h in headers):
            continue
        code = re.sub(r"//[^\n]*", "", text)  # an example in a comment names no table
        by_name = named.search(code)
        moved = counter.search(code)
        if write.search(text) or moved or (by_name and placed_write.search(text)):
            writers.add(node(rel))
        elif read.search(text) or by_name or any(h in INCLUDE.findall(text) for h in headers):
            readers.add(node(rel))
    return writers, readers - writers


def table_faults(root):
    rows = table_rows(root)
    if rows is None:
        return ["docs/ARCHITECTURE.md: the shared-tables markers are missing"]
    sources = {rel: (root / rel).read_text(encoding="utf-8", errors="ignore") for rel in code_files(root)}
    includes = {rel: set(INCLUDE.findall(text)) for rel, text in sources.items()}
    faults = []
    for tables, listed_writers, listed_readers, headers in rows:
        for h in headers:
            if not (root / h).exists():
                faults.append(f"shared tables, {', '.join(tables)}: the record header {h} is not in the tree")
        writers, readers = users(root, sources, tables, headers)
        # The folder of a record header writes through it; who includes it may write or read.
        owners = {node(h) for h in headers}
        writers |= owners
        readers -= owners
        through = {node(f) for f in sources if headers and any(h in includes[f] for h in headers)} & readers
        name = ", ".join(tables)
        for f in sorted(writers - listed_writers):
            faults.append(f"shared tables, {name}: {f}/ writes it but is not under 'written by'")
        for f in sorted(readers - listed_readers - listed_writers):
            faults.append(f"shared tables, {name}: {f}/ reads it but is not under 'read by'")
        for f in sorted(listed_writers - writers - through):
            faults.append(f"shared tables, {name}: {f}/ is under 'written by' but no longer writes it")
        for f in sorted(listed_readers - readers):
            faults.append(f"shared tables, {name}: {f}/ is under 'read by' but no longer reads it only")
    return faults


def rewrite_tables(root):
    """Writes the folder columns of the shared-tables table as the code gives them (forms kept)."""
    page = root / "docs" / "ARCHITECTURE.md"
    text = page.read_text(encoding="utf-8")
    head, rest = text.split(MARK_OPEN, 1)
    block, tail = rest.split(MARK_CLOSE, 1)
    sources = {rel: (root / rel).read_text(encoding="utf-8", errors="ignore") for rel in code_files(root)}
    cell = lambda s: ", ".join(f"`{f}/`" for f in sorted(s))
    out = []
    for line in block.strip("\n").splitlines():
        cells = [c.strip() for c in line.strip().strip("|").split("|")]
        if len(cells) < 4 or not cells[0].startswith("`"):
            out.append(line)
            continue
        headers = {t for t in TICK.findall(cells[3]) if t.endswith(".h")}
        writers, readers = users(root, sources, TICK.findall(cells[0]), headers)
        owners = {node(h) for h in headers}
        out.append(f"| {cells[0]} | {cell(writers | owners)} | {cell(readers - owners)} | {cells[3]} |")
    page.write_text(head + MARK_OPEN + "\n" + "\n".join(out) + "\n" + MARK_CLOSE + tail, encoding="utf-8")


def main(argv):
    root = Path(argv[1]).resolve() if len(argv) > 1 else Path(__file__).resolve().parents[1]
    if len(argv) > 2 and argv[2] == "--rewrite-tables":
        rewrite_tables(root)
        return 0
    if len(argv) > 2 and argv[2] == "--print":
        sources = {rel: (root / rel).read_text(encoding="utf-8", errors="ignore") for rel in code_files(root)}
        for t in argv[3:]:
            w, r = users(root, sources, t.split(","))
            cell = lambda s: ", ".join(f"`{f}/`" for f in sorted(s))
            print(f"| `{t}` | {cell(w)} | {cell(r)} | |")
        return 0
    faults = name_faults(root) + table_faults(root)
    for f in faults:
        print(f)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
