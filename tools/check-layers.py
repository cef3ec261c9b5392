#!/usr/bin/env python3
"""Checks the direction of the includes between folders and prints the offending ones; exits 1 on any.

- platform/ includes nothing of the system; core/ includes only core/ and platform/.
- Between the areas, an include points from an area to one to its right in AREA_ORDER (areas on
  one level include none of each other).
- No cycle between folders. A folder with subfolders (core/, restaurant/, cashdesk/, ...) counts
  by subfolder, so two subfolders of one area never include each other both ways."""
import re
import sys
from pathlib import Path

# The areas of Ordalis from the top (may include everything to its right) to the bottom.
AREA_ORDER = [
    # MarloxLbl, its tape plug-in MarloxSolvex and the Office add-in, beside Ordalis: share only pure units
    # of its areas
    ["labeldesigner", "tapeplugin", "officeaddin"],
    ["mainwindow", "service", "reports", "setup", "documents", "trade"],
    ["cashdesk"],
    ["hotel"],
    ["masterdata"],
    ["restaurant"],
    ["warehouse", "printing", "fiscal"],
]
# Contract headers that the other deliverables of their level implement: the shell plug-in
# interfaces of MarloxLbl, which the tape plug-in includes without linking the designer.
CONTRACTS = {"labeldesigner/shellapi": {"tapeplugin"}}
LEVEL = {area: level for level, areas in enumerate(AREA_ORDER) for area in areas}
SKIP = {"tests", "bench", "tools", "build", "docs", "data", "schema", "cmake"}
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)


def folder(root, rel):
    """The node of a file: its top folder, or top/sub where the top folder has subfolders."""
    parts = Path(rel).parts
    if len(parts) < 2:
        return None
    if len(parts) > 2 and parts[0] not in ("platform",):
        return "/".join(parts[:2])
    return parts[0]


def area_of(node):
    return node.split("/")[0]


def check(root):
    edges = {}
    for path in sorted(root.rglob("*")):
        if path.suffix not in (".h", ".cpp") or not path.is_file():
            continue
        rel = path.relative_to(root).as_posix()
        if rel.split("/")[0] in SKIP or rel.startswith(".") or "/build" in rel:
            continue
        src = folder(root, rel)
        for inc in INCLUDE.findall(path.read_text(errors="replace")):
            if not (root / inc).is_file():
                continue
            dst = folder(root, inc)
            if dst and dst != src:
                edges.setdefault((src, dst), []).append(f"{rel} -> {inc}")

    bad = []
    for (src, dst), where in sorted(edges.items()):
        a, b = area_of(src), area_of(dst)
        if a == "platform":
            bad.append(f"{src} must not include {dst}: {where[0]}")
        elif a == "core" and b not in ("core", "platform"):
            bad.append(f"{src} must not include {dst}: {where[0]}")
        elif a in CONTRACTS.get(dst, ()):
            continue
        elif a != b and a in LEVEL and b in LEVEL and LEVEL[a] >= LEVEL[b]:
            bad.append(f"{a} must not include {b} (area order, see docs/ARCHITECTURE.md): {where[0]}")

    # folder cycles: Tarjan's strongly connected components
    graph = {}
    for src, dst in edges:
        graph.setdefault(src, set()).add(dst)
        graph.setdefault(dst, set())
    index, low, stack, on, comps = {}, {}, [], set(), []

    def visit(v):
        index[v] = low[v] = len(index)
        stack.append(v)
        on.add(v)
        for w in sorted(graph[v]):
            if w not in index:
                visit(w)
                low[v] = min(low[v], low[w])
            elif w in on:
                low[v] = min(low[v], index[w])
        if low[v] == index[v]:
            comp = []
            while True:
                w = stack.pop()
                on.discard(w)
                comp.append(w)
                if w == v:
                    break
            if len(comp) > 1:
                comps.append(sorted(comp))

    sys.setrecursionlimit(10000)
    for v in sorted(graph):
        if v not in index:
            visit(v)
    for comp in comps:
        bad.append("folders include each other: " + ", ".join(comp))
        for src in comp:
            for dst in comp:
                if (src, dst) in edges:
                    bad.append(f"  {edges[(src, dst)][0]}")
    return bad


if __name__ == "__main__":
    root = Path(sys.argv[1] if len(sys.argv) > 1 else Path(__file__).resolve().parent.parent)
    bad = check(root)
    print("\n".join(bad) if bad else "layers: ok")
    sys.exit(1 if bad else 0)
