#!/usr/bin/env python3
"""The layer check passes a tree that agrees with its layers.txt and fails on
each kind of offence, one small tree per case, with the line it must print."""
import os
import subprocess
import sys
import tempfile

check = sys.argv[1]

LAYERS = "core/text:\nvouchers: core/text\nvouchers/ui: vouchers core/text\n"
FILES = {
    "core/text/Textos.h": '#pragma once\n#include <QString>\n',
    "vouchers/Comprobantes.h": '#pragma once\n#include "core/text/Textos.h"\n',
    "vouchers/ui/FrmComp.h": '#pragma once\n#include "vouchers/Comprobantes.h"\n#include "core/text/Textos.h"\n',
}

# (case, layers.txt, files added or replaced, line expected; None: passes)
CASES = [
    ("clean", LAYERS, {}, None),
    ("climbing include", LAYERS,
     {"core/text/Textos.h": '#pragma once\n#include "vouchers/Comprobantes.h"\n'},
     "core/text/Textos.h: includes vouchers/Comprobantes.h (core/text does not name vouchers)"),
    ("include of a unit below, not named", "core/text:\nvouchers: core/text\nvouchers/ui: vouchers\n", {},
     "vouchers/ui/FrmComp.h: includes core/text/Textos.h (vouchers/ui does not name core/text)"),
    ("named link nobody uses", LAYERS + "extra: vouchers core/text\n",
     {"extra/Extra.h": '#pragma once\n#include "vouchers/Comprobantes.h"\n'},
     "extra: names core/text, but none of its files includes it"),
    ("unit without a folder", LAYERS + "articles: core/text\n", {},
     "articles: listed in layers.txt but has no folder"),
    ("folder that is no unit", LAYERS, {"core/settings/Registry.h": '#pragma once\n'},
     "core/settings/Registry.h: folder not listed in layers.txt"),
    ("unit named before it is listed", "vouchers: core/text\ncore/text:\nvouchers/ui: vouchers core/text\n", {},
     "layers.txt:1: vouchers names core/text, which is not listed above it"),
]


def run(layers, changes):
    with tempfile.TemporaryDirectory() as d:
        files = dict(FILES)
        files.update(changes)
        with open(os.path.join(d, "layers.txt"), "w") as f:
            f.write(layers)
        for rel, text in files.items():
            os.makedirs(os.path.dirname(os.path.join(d, rel)), exist_ok=True)
            with open(os.path.join(d, rel), "w") as f:
                f.write(text)
        return subprocess.run([sys.executable, check, d], capture_output=True, text=True)


failures = []
for name, layers, changes, expected in CASES:
    r = run(layers, changes)
    if expected is None:
        if r.returncode != 0:
            failures.append("%s: refused:\n%s" % (name, r.stdout))
    elif r.returncode == 0 or expected not in r.stdout.splitlines():
        failures.append("%s: expected %r, got (rc %d):\n%s" % (name, expected, r.returncode, r.stdout))
if failures:
    sys.exit("\n".join(failures))
