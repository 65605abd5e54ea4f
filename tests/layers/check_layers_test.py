#!/usr/bin/env python3
"""The layer check fails on an include that climbs a layer and passes without it.

Builds a small source tree in a temporary folder: a core unit, a vouchers unit
above it, and a core header that includes a vouchers header.
"""
import os
import subprocess
import sys
import tempfile

check = sys.argv[1]


def tree(root, climbing):
    os.makedirs(os.path.join(root, "core/text"))
    os.makedirs(os.path.join(root, "vouchers/ui"))
    with open(os.path.join(root, "layers.txt"), "w") as f:
        f.write("core/text:\nvouchers: core/text\nvouchers/ui: vouchers\n")
    with open(os.path.join(root, "vouchers/Comprobantes.h"), "w") as f:
        f.write('#pragma once\n#include "core/text/Textos.h"\n')
    with open(os.path.join(root, "vouchers/ui/FrmComp.h"), "w") as f:
        f.write('#pragma once\n#include "vouchers/Comprobantes.h"\n#include "core/text/Textos.h"\n')
    with open(os.path.join(root, "core/text/Textos.h"), "w") as f:
        f.write('#pragma once\n#include <QString>\n')
        if climbing:
            f.write('#include "vouchers/Comprobantes.h"\n')


def run(climbing):
    with tempfile.TemporaryDirectory() as d:
        tree(d, climbing)
        return subprocess.run([sys.executable, check, d], capture_output=True, text=True)


clean = run(False)
if clean.returncode != 0:
    sys.exit("clean tree refused:\n" + clean.stdout)
bad = run(True)
if bad.returncode == 0 or "core/text/Textos.h: includes vouchers/Comprobantes.h" not in bad.stdout:
    sys.exit("climbing include not caught:\n" + bad.stdout)
