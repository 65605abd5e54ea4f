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
    # A questions object answered by the seam, the seam itself, and what
    # leaves the process or tells of a long step (not a question).
    "core/reports/ResultadoPantalla.cpp": 'TPreguntasPantalla PreguntasPantallaPorSeam()\n{\n'
                                          '    p.Confirmar = [](const QString& q) {\n'
                                          '        return UserSeam().message(r) == mrYes;\n    };\n}\n',
    "core/seam/Seam.cpp": 'int Ask() { return UserSeam().message(r); }\n',
    "printing/Destino.cpp": 'void f() { UserSeam().openDocument(a); UserSeam().processNotice(QString(), t); }\n',
}
limpio = run(forms)
if limpio.returncode != 0:
    sys.exit("clean tree refused:\n" + limpio.stdout)

casos = {
    "a widget header": ({"vouchers/Comprobantes.cpp": "#include <QMessageBox>\n"}, "includes <QMessageBox>"),
    "a message box": ({"treasury/Guardar.cpp": 'void f() { MsjError("Error"); }\n'}, "calls MsjError"),
    "a question": ({"core/data/Datos.cpp": 'bool f() { return MsgConfirma("Seguro?"); }\n'}, "calls MsgConfirma"),
    "a notice box": ({"core/data/Permisos.cpp": 'void f() { MsjInfo("Sin permiso"); }\n'}, "calls MsjInfo"),
    "a message asked of the seam": (
        {"taxexports/Libro.cpp": 'void Mostrar(const QString& s)\n{\n    UserSeam().message(m);\n}\n'},
        "Libro.cpp: asks UserSeam().message"),
    "a text asked of the seam": ({"core/data/Script.cpp": 'void f() { auto t = UserSeam() . askText(r); }\n'},
                                 "asks UserSeam().askText"),
    "a file asked of the seam": ({"entities/Empresas.cpp": 'void f() { UserSeam().openFileName(p); }\n'},
                                 "asks UserSeam().openFileName"),
    "a file to save asked of the seam": ({"core/reports/Planillas.cpp": 'void g() { UserSeam().saveFileName(p); }\n'},
                                         "asks UserSeam().saveFileName"),
    "a folder asked of the seam": ({"taxexports/Export.cpp": 'void g() { UserSeam().chooseFolder(p); }\n'},
                                   "asks UserSeam().chooseFolder"),
    "a question after a PorSeam function": (
        {"invoicing/Perc.cpp": 'TPreguntas PreguntasPorSeam()\n{\n    return {};\n}\n\n'
                               'void Otra()\n{\n    UserSeam().askText(r);\n}\n'},
        "Perc.cpp: asks UserSeam().askText"),
}
for que, (archivos, esperado) in casos.items():
    r = run({**forms, **archivos})
    if r.returncode == 0 or esperado not in r.stdout:
        sys.exit(f"{que} not caught:\n{r.stdout}")

# A listed file that no longer asks fails, one that still asks passes.
with tempfile.TemporaryDirectory() as d:
    os.makedirs(os.path.join(d, "core", "data"))
    with open(os.path.join(d, "core", "data", "Permisos.cpp"), "w") as f:
        f.write('void f() { MsjInfo("x"); }\n')
    import importlib.util
    cargador = importlib.util.spec_from_file_location("check_logic", check)
    modulo = importlib.util.module_from_spec(cargador)
    cargador.loader.exec_module(modulo)
    if modulo.main(d, {"core/data/Permisos.cpp"}) != 0:
        sys.exit("a listed file refused")
    with open(os.path.join(d, "core", "data", "Permisos.cpp"), "w") as f:
        f.write("void f() {}\n")
    if modulo.main(d, {"core/data/Permisos.cpp"}) == 0:
        sys.exit("a listed file that no longer asks passed")

# Without its folder the check says how it is called, instead of failing on
# an exception.
for argumentos in ([], ["--sin-pendientes"], ["/no/such/folder"]):
    r = subprocess.run([sys.executable, check, *argumentos], capture_output=True, text=True)
    if r.returncode == 0 or not r.stderr.startswith("usage: check-logic.py <src folder>") or "Traceback" in r.stderr:
        sys.exit(f"called with {argumentos}: no usage line:\n{r.stderr}")
