#!/usr/bin/env python3
"""The data check fails on a hand-written INSERT column list for a permanent
table and on a positional read outside core/data, lets the column maps' own
lists, temporary tables and the data layer's reads pass, ignores comments,
and fails on an exception that no longer occurs."""
import importlib.util
import os
import subprocess
import sys
import tempfile

check = sys.argv[1]


def run(archivos, *extra):
    with tempfile.TemporaryDirectory() as d:
        for rel, texto in archivos.items():
            os.makedirs(os.path.dirname(os.path.join(d, rel)), exist_ok=True)
            with open(os.path.join(d, rel), "w") as f:
                f.write(texto)
        return subprocess.run([sys.executable, check, d, *extra], capture_output=True, text=True)


limpio = {
    # Lists that come from a map, or from a name the statement is given.
    "vouchers/Escritura.cpp": 'QString s = QStringLiteral("INSERT INTO Comprobantes(") + m.listaInsert() + ")";\n'
                              'QString t = QStringLiteral("INSERT INTO ComprobantesCalc(%1)").arg(c);\n',
    # Temporary tables: by name and by their CREATE.
    "taxexports/Export.cpp": 'db.exec("CREATE TEMPORARY TABLE CompsIVA(Id INT)");\n'
                             'db.exec("INSERT INTO CompsIVA(Id)VALUES(1)");\n'
                             'db.exec("INSERT INTO TmpLineas(Id, Nombre)VALUES(1, 2)");\n'
                             'db.exec("INSERT INTO tmp_x (Id) SELECT 1");\n',
    # The data layer reads by position; a name is not a position.
    "core/data/Cursor.cpp": "v = q.value(0);\n",
    "treasury/Lectura.cpp": 'x = q.value(QStringLiteral("Id")); y = spin->value(); z = f.value(i);\n'
                            '// q.value(0) and "INSERT INTO Cheques(Id)" only in a comment\n'
                            '/* INSERT INTO Cheques(Id) */\n',
    # The forward cursor's columns found by name, and its readers given one.
    "taxexports/Recorrido.cpp": 'const ColumnaAdelante id = q.columna("Id");\n'
                                'n = q.entero(id); t = q.texto(k.Nro); r = q.real(iCot); b = q.isNull(col);\n'
                                'm = ItemsMeses().value(o.IndiceMes);\n',
}
r = run(limpio, "--sin-excepciones")
if r.returncode != 0:
    sys.exit("clean tree refused:\n" + r.stdout)

casos = {
    "an insert list in one literal": (
        {"treasury/Cheques.cpp": 'db.exec("INSERT INTO Cheques_Imagenes(Id_Cheque, Frente)VALUES(1, True)");\n'},
        "INSERT INTO Cheques_Imagenes"),
    "an insert list in the next literal": (
        {"core/data/Usuarios.cpp": 'db.exec(QStringLiteral("INSERT INTO UsuariosLog("\n  "Id_Usuario)VALUES(1)"));\n'},
        "INSERT INTO UsuariosLog"),
    "an insert list after a space, any case": (
        {"vouchers/Indice.cpp": 'db.exec("insert into ComprobantesINX (Id_Comp) SELECT 1");\n'},
        "INSERT INTO ComprobantesINX"),
    "a positional read": ({"taxexports/Export.cpp": "n = q.value( 3 ).toInt();\n"}, "reads a row by position"),
    "a positional read in a window": ({"core/ui/FrmDivisas.cpp": "c = q.value(1).toString();\n"},
                                      "core/ui/FrmDivisas.cpp: reads a row by position"),
    "a typed read by number": ({"taxexports/Siap.cpp": "n = q.entero(0);\n"}, "Siap.cpp: reads a row by position"),
    "a typed read by offset": ({"taxexports/Sicore.cpp": "C.NroPtoVta = q.texto(i + 2);\n"},
                               "Sicore.cpp: reads a row by position"),
    "a null test by number": ({"taxexports/Libro.cpp": "if (q.isNull( 1 )) return;\n"},
                              "Libro.cpp: reads a row by position"),
    "a real by offset": ({"taxexports/Libro.cpp": "t = q.real(iC - 1);\n"}, "Libro.cpp: reads a row by position"),
}
for que, (archivos, esperado) in casos.items():
    r = run({**limpio, **archivos}, "--sin-excepciones")
    if r.returncode == 0 or esperado not in r.stdout:
        sys.exit(f"{que} not caught:\n{r.stdout}")

# The list only shrinks: a listed exception that is gone fails, one that is
# still there passes.
cargador = importlib.util.spec_from_file_location("check_data", check)
modulo = importlib.util.module_from_spec(cargador)
cargador.loader.exec_module(modulo)
with tempfile.TemporaryDirectory() as d:
    os.makedirs(os.path.join(d, "printing"))
    with open(os.path.join(d, "printing", "Mail.cpp"), "w") as f:
        f.write('db.exec("INSERT INTO CuentasMail(Id)VALUES(1)");\n')
    if modulo.main(d, {("printing/Mail.cpp", "insert CuentasMail"): "x"}) != 0:
        sys.exit("a listed exception refused")
    if modulo.main(d, {("printing/Mail.cpp", "insert CuentasMail"): "x", ("printing/Mail.cpp", "posicional"): "x"}) == 0:
        sys.exit("an exception that no longer occurs passed")

# Without its folder the check says how it is called, instead of failing on
# an exception.
for argumentos in ([], ["--sin-excepciones"], ["/no/such/folder"]):
    r = subprocess.run([sys.executable, check, *argumentos], capture_output=True, text=True)
    if r.returncode == 0 or not r.stderr.startswith("usage: check-data.py <src folder>") or "Traceback" in r.stderr:
        sys.exit(f"called with {argumentos}: no usage line:\n{r.stderr}")
