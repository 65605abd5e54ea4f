#!/usr/bin/env python3
"""Checks src/layers.txt against the includes of the source tree.

Each unit of layers.txt names the units its files include; a unit may name
only units listed above it. The check fails on
  - an include of a header of a unit the including unit does not name,
  - a named unit that no file of the naming unit includes,
  - a unit without a folder, a folder of sources that is no unit,
  - a unit named before it is listed, or listed twice.
Usage:
    check-layers.py [SRC_DIR]
Exit status 0 when the tree and the list agree, 1 otherwise (each offence printed).
"""
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)


def read_layers(path, offences):
    """The units in the order listed, each with the units it names."""
    named = {}
    for number, raw in enumerate(open(path, encoding="utf-8"), 1):
        line = raw.split("#", 1)[0].strip()
        if not line:
            continue
        name, colon, deps = line.partition(":")
        name = name.strip()
        if not colon or not name:
            offences.append("layers.txt:%d: not \"unit: units it uses\"" % number)
            continue
        if name in named:
            offences.append("layers.txt:%d: %s listed twice" % (number, name))
            continue
        for dep in deps.split():
            if dep not in named:
                offences.append("layers.txt:%d: %s names %s, which is not listed above it" % (number, name, dep))
        named[name] = deps.split()
    return named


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
    offences = []
    named = read_layers(os.path.join(src, "layers.txt"), offences)
    used = {unit: set() for unit in named}
    for unit in named:
        if not os.path.isdir(os.path.join(src, unit)):
            offences.append("%s: listed in layers.txt but has no folder" % unit)
    for root, _, files in os.walk(src):
        for f in sorted(files):
            if not f.endswith((".h", ".cpp")):
                continue
            rel = os.path.relpath(os.path.join(root, f), src)
            unit = unit_of(rel, named)
            if unit is None:
                offences.append("%s: folder not listed in layers.txt" % rel)
                continue
            text = open(os.path.join(root, f), encoding="utf-8", errors="replace").read()
            for inc in INCLUDE.findall(text):
                target = unit_of(inc, named)
                if target is None or target == unit:
                    continue  # a header of the same unit or an outside library
                if target in named[unit]:
                    used[unit].add(target)
                else:
                    offences.append("%s: includes %s (%s does not name %s)" % (rel, inc, unit, target))
    for unit, deps in named.items():
        for dep in deps:
            if dep in named and dep not in used[unit]:
                offences.append("%s: names %s, but none of its files includes it" % (unit, dep))
    for o in sorted(offences):
        print(o)
    if offences:
        print("%d offence(s) against layers.txt" % len(offences))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
