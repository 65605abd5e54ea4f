#!/usr/bin/env python3
"""The reach check passes a tree whose entries all have callers and fails on
each kind of offence, one small tree per case, with the line it must print."""
import os
import subprocess
import sys
import tempfile

check = sys.argv[1]

FILES = {
    "src/taxexports/ui/FrmPpal.h": "#pragma once\nnamespace trv {\nvoid PrendePpal();\n}\n",
    "src/taxexports/ui/FrmPpal.cpp": '#include "taxexports/ui/FrmPpal.h"\n#include "vouchers/ui/FrmLista.h"\n'
    "namespace trv {\nvoid TPpal::MnListaClick() { PrendeFrmLista(); }\nvoid PrendePpal() {}\n}\n",
    "src/vouchers/ui/FrmLista.h": "#pragma once\nnamespace trv {\nvoid PrendeFrmLista();\n"
    "quint8 PrendeFrmListaDetalle(qint32 Id);\n}\n",
    "src/vouchers/ui/FrmLista.cpp": '#include "vouchers/ui/FrmLista.h"\nnamespace trv {\n'
    "void TFrmLista::Detalle()\n{\n    if (PrendeFrmListaDetalle(1) != 1)\n        return;\n}\n"
    "void PrendeFrmLista()\n{\n    PrendeModal<TFrmLista>(nullptr, [](TFrmLista& f) {\n        f.Preparar();\n    });\n}\n"
    "quint8 PrendeFrmListaDetalle(qint32 Id) { return 1; }\n}\n",
    "src/app/main.cpp": '#include "taxexports/ui/FrmPpal.h"\nint main() { return RunModule(&trv::PrendePpal); }\n',
}

NUEVA_H = "#pragma once\nnamespace trv {\nint PrendeFrmNueva(const QString& Titulo);\n}\n"
NUEVA_CPP = '#include "vouchers/ui/FrmNueva.h"\nnamespace trv {\nint PrendeFrmNueva(const QString& Titulo)\n{\n    return 0;\n}\n}\n'
OFFENCE = "vouchers/ui/FrmNueva.cpp: PrendeFrmNueva is reached by no caller outside its own files"
NUEVA = {"src/vouchers/ui/FrmNueva.h": NUEVA_H, "src/vouchers/ui/FrmNueva.cpp": NUEVA_CPP}


def with_(extra):
    d = dict(NUEVA)
    d.update(extra)
    return d


# (case, files added or replaced, list of exceptions, line expected; None: passes)
CASES = [
    ("clean", {}, "", None),
    ("an entry nobody calls", NUEVA, "", OFFENCE),
    ("an entry called from another window", with_({
        "src/vouchers/ui/FrmOtra.cpp": '#include "vouchers/ui/FrmNueva.h"\nnamespace trv {\n'
        'void TFrmOtra::Click() { PrendeFrmNueva(QStringLiteral("Nueva")); }\n}\n'}), "", None),
    ("an entry handed to a hook from the program", with_({
        "src/app/Hooks.cpp": "void Instalar() { trv::SetAbrirNueva(&trv::PrendeFrmNueva); }\n"}), "", None),
    ("an entry called only from its own file", with_({
        "src/vouchers/ui/FrmNueva.cpp": NUEVA_CPP + "namespace trv {\nvoid TFrmNueva::Otra() { PrendeFrmNueva(QString()); }\n}\n"}),
     "", OFFENCE),
    ("an entry named only in a comment and a string", with_({
        "src/vouchers/ui/FrmOtra.cpp": "// PrendeFrmNueva opens it\n"
        'void f() { Log(QStringLiteral("PrendeFrmNueva")); /* PrendeFrmNueva */ }\n'}), "", OFFENCE),
    ("an entry only declared again in another header", with_({
        "src/vouchers/ui/Otro.h": "#pragma once\nnamespace trv {\nint PrendeFrmNueva(const QString& Titulo);\n}\n"}),
     "", OFFENCE),
    ("an entry called only from the tests", with_({
        "tests/vouchers/ui/FrmNuevaTest.cpp": 'TEST(A, B) { trv::PrendeFrmNueva(QString()); }\n'}), "", OFFENCE),
    ("an entry installed in a hook by its own file at start", with_({
        "src/vouchers/ui/FrmNueva.cpp": NUEVA_CPP + "namespace trv {\nvoid InstalarNueva()\n{\n"
        "    SetNueva([](const QString& t) { return PrendeFrmNueva(t); });\n}\n}\n",
        "src/app/Proveedores.h": "inline void InstalarProveedores() { trv::InstalarNueva(); }\n"}), "", None),
    ("an installer of its own file that nobody calls", with_({
        "src/vouchers/ui/FrmNueva.cpp": NUEVA_CPP + "namespace trv {\nvoid InstalarNueva()\n{\n"
        "    SetNueva([](const QString& t) { return PrendeFrmNueva(t); });\n}\n}\n"}), "", OFFENCE),
    ("an entry opened from the window of its file that is reached", {}, "", None),
    ("the window of its file not reached", {
        "src/taxexports/ui/FrmPpal.cpp": '#include "taxexports/ui/FrmPpal.h"\nnamespace trv {\nvoid PrendePpal() {}\n}\n'},
     "", "vouchers/ui/FrmLista.cpp: PrendeFrmLista is reached by no caller outside its own files"),
    ("an entry on the list", NUEVA, "PrendeFrmNueva: its caller is not built\n", None),
    ("an entry on the list that has a caller now", with_({
        "src/vouchers/ui/FrmOtra.cpp": "void f() { trv::PrendeFrmNueva(QString()); }\n"}),
     "PrendeFrmNueva: its caller is not built\n",
     "check-reach.py: PrendeFrmNueva is listed as not reached, but it has a caller now"),
    ("an entry on the list that no longer exists", {}, "PrendeFrmVieja: gone\n",
     "check-reach.py: PrendeFrmVieja is listed as not reached, but no such entry exists"),
]


def run(changes, listed):
    with tempfile.TemporaryDirectory() as d:
        files = dict(FILES)
        files.update(changes)
        for rel, text in files.items():
            os.makedirs(os.path.dirname(os.path.join(d, rel)), exist_ok=True)
            with open(os.path.join(d, rel), "w") as f:
                f.write(text)
        lista = os.path.join(d, "lista.txt")
        with open(lista, "w") as f:
            f.write(listed)
        return subprocess.run([sys.executable, check, os.path.join(d, "src"), "--list", lista],
                              capture_output=True, text=True)


failures = []
for name, changes, listed, expected in CASES:
    r = run(changes, listed)
    if expected is None:
        if r.returncode != 0:
            failures.append("%s: refused:\n%s%s" % (name, r.stdout, r.stderr))
    elif r.returncode == 0 or expected not in r.stdout.splitlines():
        failures.append("%s: expected %r, got (rc %d):\n%s%s" % (name, expected, r.returncode, r.stdout, r.stderr))
if failures:
    sys.exit("\n".join(failures))
