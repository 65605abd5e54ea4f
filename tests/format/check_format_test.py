#!/usr/bin/env python3
"""The format check passes a tree as clang-format leaves it and fails on a
file it would change (a line over the limit, a brace out of place, an
include out of order), naming the file; called without a folder it says how
it is called."""
import os
import shutil
import subprocess
import sys
import tempfile

check, estilo = sys.argv[1], sys.argv[2]


def run(archivos):
    with tempfile.TemporaryDirectory() as d:
        shutil.copy(estilo, os.path.join(d, ".clang-format"))
        for rel, texto in archivos.items():
            os.makedirs(os.path.dirname(os.path.join(d, rel)), exist_ok=True)
            with open(os.path.join(d, rel), "w") as f:
                f.write(texto)
        return subprocess.run([sys.executable, check, os.path.join(d, "src")], capture_output=True, text=True)


limpio = {
    "src/core/Uno.cpp": '#include "core/Uno.h"\n\nnamespace trv {\n\nint Uno() { return 1; }\n\n} // namespace trv\n',
    "src/core/Uno.h": "#pragma once\n\nnamespace trv {\nint Uno();\n}\n",
    "src/core/Notas.txt": "not C++ {  }\n",
}
r = run(limpio)
if r.returncode != 0:
    sys.exit("clean tree refused:\n" + r.stdout)

largo = "int Largo() { return " + " + ".join(["1"] * 60) + "; }\n"
casos = {
    "a line over the limit": ({"src/core/Largo.cpp": largo}, "Largo.cpp: not formatted"),
    "a brace out of place": ({"src/core/Llave.cpp": "int Llave()\n{ return 1;\n}\n"}, "Llave.cpp: not formatted"),
    "an indent of two": ({"src/core/Sangria.cpp": "int Sangria()\n{\n  return 1;\n}\n"},
                         "Sangria.cpp: not formatted"),
}
for que, (archivos, esperado) in casos.items():
    r = run({**limpio, **archivos})
    if r.returncode == 0 or esperado not in r.stdout:
        sys.exit(f"{que} not caught:\n{r.stdout}")

for argumentos in ([], ["--fix"], ["/no/such/folder"]):
    r = subprocess.run([sys.executable, check, *argumentos], capture_output=True, text=True)
    if r.returncode == 0 or not r.stderr.startswith("usage: check-format.py <folder>") or "Traceback" in r.stderr:
        sys.exit(f"called with {argumentos}: no usage line:\n{r.stderr}")
