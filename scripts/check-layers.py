#!/usr/bin/env python3
"""Fails when a source file includes a header of a unit its own unit may not use.

Units and what each may use are listed in src/layers.txt. Usage:
    check-layers.py [SRC_DIR]
Exit status 0 when every include is allowed, 1 otherwise (each offence printed).
"""
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)


def read_layers(path):
    direct = {}
    for raw in open(path, encoding="utf-8"):
        line = raw.split("#", 1)[0].strip()
        if not line:
            continue
        name, _, deps = line.partition(":")
        direct[name.strip()] = deps.split()
    return direct


def allowed_sets(direct):
    allowed = {}

    def walk(unit, seen):
        if unit in allowed:
            return allowed[unit]
        if unit in seen:
            raise SystemExit("layers.txt: cycle through " + unit)
        seen = seen | {unit}
        result = {unit}
        for dep in direct.get(unit, []):
            if dep not in direct:
                raise SystemExit("layers.txt: %s names unknown unit %s" % (unit, dep))
            result |= walk(dep, seen)
        allowed[unit] = result
        return result

    for unit in direct:
        walk(unit, set())
    return allowed


def unit_of(relpath, units):
    """The longest unit that is a folder prefix of relpath."""
    parts = relpath.split("/")[:-1]
    for n in range(len(parts), 0, -1):
        cand = "/".join(parts[:n])
        if cand in units:
            return cand
    return None


def main():
    src = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "src")
    src = os.path.abspath(src)
    direct = read_layers(os.path.join(src, "layers.txt"))
    allowed = allowed_sets(direct)
    offences = []
    for root, _, files in os.walk(src):
        for f in files:
            if not f.endswith((".h", ".cpp")):
                continue
            path = os.path.join(root, f)
            rel = os.path.relpath(path, src)
            unit = unit_of(rel, direct)
            if unit is None:
                offences.append("%s: folder not listed in layers.txt" % rel)
                continue
            text = open(path, encoding="utf-8", errors="replace").read()
            for inc in INCLUDE.findall(text):
                target = unit_of(inc, direct)
                if target is None:
                    continue  # a header of the same folder or an outside library
                if target not in allowed[unit]:
                    offences.append("%s: includes %s (%s may not use %s)" % (rel, inc, unit, target))
    for o in sorted(offences):
        print(o)
    if offences:
        print("%d include(s) climb a layer" % len(offences))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
