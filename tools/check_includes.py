#!/usr/bin/env python3
"""Checks that engine folders include only what README.md's include list allows.

Each list line `- `a`, `b`: `c`, `d`` lets folders a and b include c and d and whatever
c and d may include; `none` allows no other engine folder. Exits 1 naming every include
outside the list, and every folder the list does not name.
"""
import pathlib
import re
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent


def read_allowed():
    text = (ROOT / "README.md").read_text()
    start = text.index("Who may include whom inside `engine/`")
    direct = {}
    for line in text[start:].splitlines()[1:]:
        m = re.match(r"- (.+?): (.+)$", line)
        if not m:
            if direct and not line.strip():
                break
            continue
        folders = re.findall(r"`([a-z]+)`", m.group(1))
        names = [] if m.group(2).strip() == "none" else re.findall(r"`([a-z]+)`", m.group(2))
        for f in folders:
            direct[f] = names
    allowed = {}

    def closure(folder, seen=()):
        if folder in allowed:
            return allowed[folder]
        out = set()
        for n in direct.get(folder, []):
            if n in seen:
                sys.exit(f"README.md: the include list has a cycle through {n}")
            out |= {n} | closure(n, seen + (folder,))
        allowed[folder] = out
        return out

    for f in direct:
        closure(f)
    return allowed


def main():
    allowed = read_allowed()
    faults = []
    for folder in sorted(p.name for p in (ROOT / "engine").iterdir() if p.is_dir()):
        if folder not in allowed:
            faults.append(f"engine/{folder}: not in README.md's include list")
            continue
        for src in sorted((ROOT / "engine" / folder).rglob("*")):
            if src.suffix not in (".h", ".cpp"):
                continue
            for n, line in enumerate(src.read_text().splitlines(), 1):
                m = re.match(r'#include "(engine|game|app)/([a-z]+)/', line)
                if not m:
                    continue
                top, target = m.groups()
                if top != "engine" or (target != folder and target not in allowed[folder]):
                    rel = src.relative_to(ROOT)
                    faults.append(f"{rel}:{n}: {folder} may not include {top}/{target}")
    for f in faults:
        print(f)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
