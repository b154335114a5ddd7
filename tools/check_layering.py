#!/usr/bin/env python3
"""Lists every include from one source folder into another and checks the
folder order: a folder includes only folders on its own floor or below it,
and no two folders include each other. Exits 1 when either rule is broken.

Usage: tools/check_layering.py [source root, default src] [-v]
"""
import os
import re
import sys

# Floors from the bottom up. A back end (platform/sdl, platform/headless,
# platform/web) includes only the platform interfaces and itself.
FLOORS = [
    ["platform"],
    ["platform/sdl", "platform/headless", "platform/web"],
    ["state"],
    ["ui"],
    ["model", "output", "chart", "rf"],
    ["editor", "calculator", "storage", "analysis"],
    ["shell"],
]
BACK_ENDS = set(FLOORS[1])
FLOOR_OF = {folder: level for level, folders in enumerate(FLOORS) for folder in folders}
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')


def folder_of(path):
    """The folder a source path (relative to the root) belongs to, or None
    for the executables at the root."""
    parts = path.split("/")
    if len(parts) < 2:
        return None
    if parts[0] == "platform" and len(parts) > 2:
        return "platform/" + parts[1]
    return parts[0]


def main():
    args = [a for a in sys.argv[1:] if a != "-v"]
    verbose = "-v" in sys.argv[1:]
    root = args[0] if args else "src"
    edges = {}
    for directory, _, files in os.walk(root):
        for name in sorted(files):
            if not name.endswith((".h", ".cpp")):
                continue
            path = os.path.relpath(os.path.join(directory, name), root)
            source = folder_of(path)
            if source is None:
                continue
            with open(os.path.join(root, path), encoding="utf-8") as f:
                for line in f:
                    match = INCLUDE.match(line)
                    if not match:
                        continue
                    target = folder_of(match.group(1))
                    if target is None or target == source:
                        continue
                    edges.setdefault((source, target), []).append(f"{path} -> {match.group(1)}")

    faults = []
    for (source, target), sites in sorted(edges.items()):
        if source not in FLOOR_OF or target not in FLOOR_OF:
            faults.append(f"folder not in the order: {source} -> {target}: {sites[0]}")
            continue
        upward = FLOOR_OF[target] > FLOOR_OF[source]
        if source in BACK_ENDS and target != "platform":
            upward = True
        if upward:
            faults.extend(f"upward include ({source} -> {target}): {site}" for site in sites)
        if (target, source) in edges and source < target:
            faults.append(f"mutual includes: {source} <-> {target}: {sites[0]} / {edges[(target, source)][0]}")

    print("floors, bottom up:", " < ".join("{" + " ".join(f) + "}" for f in FLOORS))
    for (source, target), sites in sorted(edges.items(), key=lambda e: (FLOOR_OF.get(e[0][0], 99), e[0])):
        print(f"  {source} -> {target} ({len(sites)})")
        if verbose:
            for site in sites:
                print(f"      {site}")
    for fault in faults:
        print("FAULT:", fault)
    print("layering holds" if not faults else f"{len(faults)} faults")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
