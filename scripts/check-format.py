#!/usr/bin/env python3
"""The code keeps one format: every C++ file under the given folders is
already as clang-format (dry run) would leave it, by the project's
.clang-format (found beside the files, as clang-format finds it).

Each file that would change is named with its first lines that differ; the
check fails then. Format them once with `clang-format -i <file>`.

Usage: check-format.py <folder> [<folder> ...]
"""
import os
import shutil
import subprocess
import sys

EXTENSIONES = (".cpp", ".h")
USO = "usage: check-format.py <folder> [<folder> ...]"
# The files clang-format is handed at once.
TANDA = 50


def archivos(carpetas):
    for carpeta in carpetas:
        for base, _, nombres in os.walk(carpeta):
            for a in sorted(nombres):
                if a.endswith(EXTENSIONES):
                    yield os.path.join(base, a)


def main(carpetas):
    programa = shutil.which("clang-format")
    if not programa:
        print("clang-format is not installed (scripts/packages.txt)")
        return 1
    lista = list(archivos(carpetas))
    fallas = {}
    for i in range(0, len(lista), TANDA):
        r = subprocess.run([programa, "--dry-run", *lista[i:i + TANDA]], capture_output=True, text=True)
        for linea in r.stderr.splitlines():
            # "<file>:<line>:<col>: warning: code should be clang-formatted"
            partes = linea.split(":")
            if len(partes) > 3 and "warning" in partes[3]:
                fallas.setdefault(partes[0], []).append(partes[1])
        if r.returncode != 0 and not fallas:
            print(r.stderr)
            return 1
    for archivo, lineas in sorted(fallas.items()):
        print(f"{archivo}: not formatted (lines {', '.join(lineas[:5])}{' ...' if len(lineas) > 5 else ''})")
    return 1 if fallas else 0


if __name__ == "__main__":
    carpetas = sys.argv[1:]
    if not carpetas or any(c.startswith("-") or not os.path.isdir(c) for c in carpetas):
        sys.exit(USO)
    sys.exit(main(carpetas))
