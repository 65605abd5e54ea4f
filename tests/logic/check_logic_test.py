#!/usr/bin/env python3
"""The logic check fails on a logic file that includes a widget or calls the
message boxes, lets the forms do both, and ignores mentions in comments."""
import os
import subprocess
import sys
import tempfile

check = sys.argv[1]


def run(archivos):
    with tempfile.TemporaryDirectory() as d:
        for rel, texto in archivos.items():
            os.makedirs(os.path.dirname(os.path.join(d, rel)), exist_ok=True)
            with open(os.path.join(d, rel), "w") as f:
                f.write(texto)
        return subprocess.run([sys.executable, check, d, "--sin-pendientes"], capture_output=True, text=True)


forms = {
    "treasury/ui/FrmX.cpp": '#include <QDialog>\nvoid f() { MsjError("x"); }\n',
    "core/ui/Pantalla.cpp": '#include <QApplication>\nbool g() { return MsgConfirma("y"); }\n',
    "treasury/Logica.cpp": '// MsjError("only a comment")\n#include <QString>\nvoid h() {}\n',
}
limpio = run(forms)
if limpio.returncode != 0:
    sys.exit("clean tree refused:\n" + limpio.stdout)

casos = {
    "a widget header": ({"vouchers/Comprobantes.cpp": "#include <QMessageBox>\n"}, "includes <QMessageBox>"),
    "a message box": ({"treasury/Guardar.cpp": 'void f() { MsjError("Error"); }\n'}, "calls MsjError"),
    "a question": ({"core/data/Datos.cpp": 'bool f() { return MsgConfirma("Seguro?"); }\n'}, "calls MsgConfirma"),
}
for que, (archivos, esperado) in casos.items():
    r = run({**forms, **archivos})
    if r.returncode == 0 or esperado not in r.stdout:
        sys.exit(f"{que} not caught:\n{r.stdout}")
