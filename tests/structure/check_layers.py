#!/usr/bin/env python3
"""Refuses an include that runs up the stack of src/, or from core code to widget code.

The stack, from the bottom: platform and constants; utils; ports; repository; config; the
features' controllers; components; screen; the features' pages (<feature>/ui); binding; main.
A file may include its own folder and anything below it. Folders on one floor (two features,
say) may include each other only one way: a loop between them fails as well.

Usage: check_layers.py SRC_DIR. Prints one line per fault, naming the file and the rule, and
exits 1 when there is any.
"""
import os
import re
import sys

FLOORS = [
    ("platform", 0),
    ("constants", 1),
    ("utils", 2),
    ("ports", 3),
    ("repository", 4),
    ("config", 5),
    ("features", 6),  # controllers; a feature's ui/ folder is placed apart below
    ("components", 7),
    ("screen", 8),
    ("features-ui", 9),
    ("binding", 10),
    ("main.cpp", 11),
]
FLOOR = dict(FLOORS)
UI_FLOOR = FLOOR["components"]
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')


def room(path):
    """The folder a file counts in: features/<f> and features/<f>/ui apart, else the top folder
    (repository's subfolders apart, since they must not loop either)."""
    parts = path.split("/")
    top = parts[0]
    if top == "features":
        if "ui" in parts[2:-1]:
            return "features-ui", "/".join(parts[: parts.index("ui", 2) + 1])
        depth = 3 if len(parts) > 3 and parts[1] == "catalog" and len(parts) > 4 else 2
        return "features", "/".join(parts[:depth])
    if top == "repository" and len(parts) > 2:
        return "repository", "/".join(parts[:2])
    if len(parts) == 1:
        return top, top
    return top, top


def main(src):
    faults = []
    edges = {}
    for dirpath, _, files in os.walk(src):
        for name in files:
            if not name.endswith((".h", ".cpp")):
                continue
            full = os.path.join(dirpath, name)
            rel = os.path.relpath(full, src).replace(os.sep, "/")
            if rel.startswith("resources/"):
                continue
            floor_name, folder = room(rel)
            if floor_name not in FLOOR:
                faults.append(f"{rel}: folder '{floor_name}' has no place in the stack; add it to {__file__}")
                continue
            with open(full, encoding="utf-8") as handle:
                for number, line in enumerate(handle, 1):
                    match = INCLUDE.match(line)
                    if not match:
                        continue
                    target = match.group(1)
                    if not os.path.exists(os.path.join(src, target)):
                        continue  # a generated or a system header
                    target_floor, target_folder = room(target)
                    here, there = FLOOR[floor_name], FLOOR.get(target_floor, -1)
                    if there > here:
                        kind = "from core to ui" if here < UI_FLOOR <= there else "up the stack"
                        faults.append(f"{rel}:{number}: includes {target}, which runs {kind} "
                                      f"({floor_name} may include only its own floor and those below)")
                    elif target_folder != folder:
                        edges.setdefault(folder, set()).add((target_folder, rel, target))
    faults += loops(edges)
    for fault in faults:
        print(fault)
    if faults:
        print(f"{len(faults)} include(s) break the layers of {src}")
        return 1
    print(f"the includes of {src} point down the stack")
    return 0


def loops(edges):
    """Folders that reach themselves through includes, each loop named once."""
    graph = {a: {b for b, _, _ in targets} for a, targets in edges.items()}
    found, seen = [], set()
    for start in sorted(graph):
        stack = [(start, [start])]
        while stack:
            node, path = stack.pop()
            for nxt in sorted(graph.get(node, ())):
                if nxt == start:
                    key = frozenset(path)
                    if key not in seen:
                        seen.add(key)
                        example = next(f"{rel} includes {t}" for b, rel, t in edges[path[-1]] if b == start)
                        found.append("folders include each other: " + " -> ".join(path + [start]) +
                                     f" (closed by {example})")
                elif nxt not in path and len(path) < 8:
                    stack.append((nxt, path + [nxt]))
    return found


if __name__ == "__main__":
    sys.exit(main(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "../../src")))
