#!/usr/bin/env python3
"""Logic shows nothing: no file of the logic and data units includes a widget
header, calls the message boxes (MsjError, MsgConfirma, MsjInfo) or asks the
user seam itself (UserSeam().message, askText, openFileName, saveFileName,
chooseFolder): its questions go through the caller's questions object. The
one place logic meets the seam is where such an object is answered by it, a
function whose name ends in "PorSeam" (PreguntasPantallaPorSeam), and the
seam itself (core/seam).

Logic raises DbError/AppError and hands its questions and messages to the
form (core/reports/ResultadoPantalla.h); only the forms (every ui/ unit and
core/ui), the message routines themselves (core/messages) and the program
(app) show anything.

Files that still call the message boxes are listed in PENDIENTES below, each
to be moved to the error policy; the list only shrinks: a listed file that no
longer calls them fails the check too, so it leaves the list as it is mended.

Usage: check-logic.py <src folder> [--sin-pendientes]
(--sin-pendientes checks a tree of its own, without the list.)
"""
import os
import re
import sys

# Units whose files may show things.
FORMULARIOS = ("app", "core/ui", "core/messages", "hosttool", "formtool")

# Logic files not yet moved to the error policy (relative to src/).
PENDIENTES = {
    "entities/Empresas.cpp",
    "treasury/CobrosPagosImputacion.cpp",
    "core/text/Validaciones.cpp",
    "core/settings/IniSistema.cpp",
    "core/data/DataModule.cpp",
    "core/data/Permisos.cpp",
    "core/data/ServiciosDataModule.cpp",
    "core/reports/Planillas.cpp",
}

WIDGETS = re.compile(
    r'#\s*include\s*<(QtWidgets(/\w+)?|QWidget|QDialog|QMessageBox|QApplication|QMainWindow|QLabel|QPushButton|'
    r'QLineEdit|QComboBox|QTableWidget|QTabWidget|QCheckBox|QFileDialog|QInputDialog|QStatusBar|QGroupBox|'
    r'QLayout|QVBoxLayout|QHBoxLayout|QFormLayout|QGridLayout|QSpinBox|QDateEdit|QTreeWidget|QListWidget)>')
MENSAJES = re.compile(r'\b(MsjError|MsgConfirma|MsjInfo)\s*\(')
PREGUNTA_AL_SEAM = re.compile(r'\bUserSeam\(\)\s*\.\s*(message|askText|openFileName|saveFileName|chooseFolder)\s*\(')
# A definition that starts at the line's first column: the function a call
# sits in is the last one before it.
DEFINICION = re.compile(r'^(?![\s{}#/]|namespace\b|using\b|struct\b|class\b|enum\b|template\b)[^;\n]*?\b(\w+)\s*\(',
                        re.M)
SEAM = "core/seam/"
COMENTARIO = re.compile(r'//.*?$|/\*.*?\*/', re.S | re.M)


def es_formulario(rel):
    unidad = os.path.dirname(rel)
    if unidad.endswith("/ui") or unidad == "ui":
        return True
    return any(unidad == f or unidad.startswith(f + "/") for f in FORMULARIOS)


def preguntas_al_seam(texto):
    """The seam's questions asked outside a function that answers a
    questions object by the seam (its name ends in PorSeam)."""
    for m in PREGUNTA_AL_SEAM.finditer(texto):
        funcion = None
        for d in DEFINICION.finditer(texto, 0, m.start()):
            funcion = d.group(1)
        if not (funcion or "").endswith("PorSeam"):
            yield m.group(1)


def main(src, pendientes):
    fallas = []
    for base, _, archivos in os.walk(src):
        for a in sorted(archivos):
            if not a.endswith((".cpp", ".h")):
                continue
            ruta = os.path.join(base, a)
            rel = os.path.relpath(ruta, src).replace(os.sep, "/")
            if es_formulario(rel):
                continue
            with open(ruta, encoding="utf-8", errors="replace") as f:
                texto = COMENTARIO.sub("", f.read())
            for m in WIDGETS.finditer(texto):
                fallas.append(f"{rel}: includes <{m.group(1)}> (a widget in logic)")
            llama = MENSAJES.search(texto)
            pregunta = None if rel.startswith(SEAM) else next(preguntas_al_seam(texto), None)
            if llama and rel not in pendientes:
                fallas.append(f"{rel}: calls {llama.group(1)} (logic raises or returns its messages)")
            if pregunta and rel not in pendientes:
                fallas.append(f"{rel}: asks UserSeam().{pregunta} itself (ask through the caller's questions object)")
            if not llama and not pregunta and rel in pendientes:
                fallas.append(f"{rel}: no longer calls the message boxes nor asks the seam; take it off PENDIENTES")
    for rel in sorted(pendientes):
        if not os.path.exists(os.path.join(src, rel)):
            fallas.append(f"{rel}: listed in PENDIENTES but not in the tree")
    for f in fallas:
        print(f)
    return 1 if fallas else 0


USO = "usage: check-logic.py <src folder> [--sin-pendientes]"

if __name__ == "__main__":
    if len(sys.argv) < 2 or sys.argv[1].startswith("-") or not os.path.isdir(sys.argv[1]):
        sys.exit(USO)
    sys.exit(main(sys.argv[1], set() if "--sin-pendientes" in sys.argv[2:] else PENDIENTES))
