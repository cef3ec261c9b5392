#!/usr/bin/env python3
"""Checks the direction of the includes between folders: areas -> core/ -> platform/, and no
cycle between folders (core/ counts by subfolder). Prints the offending includes; exits 1 on any."""
import re
import sys
from pathlib import Path

root = Path(sys.argv[1] if len(sys.argv) > 1 else Path(__file__).resolve().parent.parent)
skip = {"tests", "bench", "tools", "build", "docs", "data", "schema", "cmake"}
include = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)


def folder(rel):
    parts = Path(rel).parts
    if len(parts) < 2:
        return None
    return "/".join(parts[:2]) if parts[0] == "core" and len(parts) > 2 else parts[0]


edges = {}
for path in sorted(root.rglob("*")):
    if path.suffix not in (".h", ".cpp") or not path.is_file():
        continue
    rel = path.relative_to(root).as_posix()
    if rel.split("/")[0] in skip or rel.startswith("."):
        continue
    src = folder(rel)
    for inc in include.findall(path.read_text(errors="replace")):
        if not (root / inc).is_file():
            continue
        dst = folder(inc)
        if dst and dst != src:
            edges.setdefault((src, dst), []).append(f"{rel} -> {inc}")

bad = []
for (src, dst), where in sorted(edges.items()):
    if src == "platform" or (src.startswith("core") and not dst.startswith(("core", "platform"))):
        bad.append(f"{src} must not include {dst}: {where[0]}")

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
    for w in graph[v]:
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


for v in sorted(graph):
    if v not in index:
        visit(v)
for comp in comps:
    bad.append("folders include each other: " + ", ".join(comp))
    for src in comp:
        for dst in comp:
            if (src, dst) in edges:
                bad.append(f"  {edges[(src, dst)][0]}")

print("\n".join(bad) if bad else "layers: ok")
sys.exit(1 if bad else 0)
