#!/usr/bin/env python3
"""Data access in one place: outside the column maps no statement text names
the columns of an INSERT into a permanent table, and outside core/data no row
is read by position.

An INSERT's column list is hand-written when the text right after
"INSERT INTO <table>(" is a column name (in the same string literal or in
the next one). A list that comes from a map ("INSERT INTO X(" + map's list,
or "%1") is not. Temporary tables may keep their lists: a table whose name
starts with "tmp" or "temp" (any case), or that the sources create with
CREATE TEMPORARY TABLE. A positional read is value(<digits>) (q.value(0),
record.value( 3 )), or a typed reader of the forward cursor given a number
or an offset (q.entero(0), q.texto(i + 2), q.isNull(1)); a row is read by
column name through core/data/LecturaValores.h or the cursor's columns
found by name, and only the data layer (core/data) reads by position.

The files still allowed an exception are listed in EXCEPCIONES below with
what they keep, and the list only shrinks: an exception that no longer
occurs fails the check too, so it leaves the list as it is mended.

Usage: check-data.py <src folder> [--sin-excepciones]
(--sin-excepciones checks a tree of its own, without the list.)
"""
import os
import re
import sys

# (file relative to src/, what it keeps) -> why.
EXCEPCIONES = {
    # The composition's temporary tables, made from the list in
    # treasury/TablasTemporalesConformacion.cpp (not a CREATE of their own).
    ("treasury/ConformacionCobrosPagos.cpp", "insert CobroConfTrfBco"): "temporary table",
    ("treasury/ConformacionCobrosPagos.cpp", "insert CobroConfCheques"): "temporary table",
    ("treasury/ConformacionCobrosPagos.cpp", "insert CobroConfNotasCredito"): "temporary table",
    ("treasury/ConformacionCobrosPagos.cpp", "insert CobroConfTarjetas"): "temporary table",
}

CAPA_DE_DATOS = "core/data/"

INSERT = re.compile(r'INSERT\s+(?:IGNORE\s+)?INTO\s+`?([A-Za-z_]\w*)`?\s*\(', re.I)
# What follows the "(" when the column list is written out: a name, in the
# same literal or the next one ("...(" "Id, ..." / "...(" QStringLiteral("Id, ...").
LISTA_ESCRITA = re.compile(r'\s*(?:"\s*(?:QStringLiteral\(\s*|QLatin1String\(\s*)?"\s*)?[A-Za-z_]')
TEMPORAL_CREADA = re.compile(r'CREATE\s+TEMPORARY\s+TABLE\s+(?:IF\s+NOT\s+EXISTS\s+)?`?([A-Za-z_]\w*)', re.I)
POSICIONAL = re.compile(r'\bvalue\(\s*\d+\s*\)')
# The forward cursor's typed readers by number or offset: q.entero(0),
# q.texto(i + 2), q.isNull(k - 1), q.real( 3 ).
POSICIONAL_TIPADO = re.compile(
    r'\.(?:texto|entero|real|isNull|value)\(\s*(?:\d+|[A-Za-z_]\w*\s*[+-]\s*\d+)\s*\)')


def sin_comentarios(texto):
    """The text without its comments; string and character literals stay
    whole (a "//" inside a literal is not a comment)."""
    fuera = []
    i, n = 0, len(texto)
    while i < n:
        c = texto[i]
        if c in "\"'":
            j = i + 1
            while j < n and texto[j] != c and texto[j] != "\n":
                j += 2 if texto[j] == "\\" else 1
            fuera.append(texto[i:j + 1])
            i = j + 1
        elif texto.startswith("//", i):
            j = texto.find("\n", i)
            i = n if j < 0 else j
        elif texto.startswith("/*", i):
            j = texto.find("*/", i + 2)
            i = n if j < 0 else j + 2
            fuera.append(" ")
        else:
            fuera.append(c)
            i += 1
    return "".join(fuera)


def fuentes(src):
    for base, _, archivos in os.walk(src):
        for a in sorted(archivos):
            if a.endswith((".cpp", ".h")):
                ruta = os.path.join(base, a)
                with open(ruta, encoding="utf-8", errors="replace") as f:
                    yield os.path.relpath(ruta, src).replace(os.sep, "/"), sin_comentarios(f.read())


def es_temporal(tabla, temporales):
    t = tabla.lower()
    return t.startswith(("tmp", "temp")) or t in temporales


def hallazgos(src):
    textos = dict(fuentes(src))
    temporales = {m.group(1).lower() for t in textos.values() for m in TEMPORAL_CREADA.finditer(t)}
    for rel, texto in sorted(textos.items()):
        for m in INSERT.finditer(texto):
            tabla = m.group(1)
            if not es_temporal(tabla, temporales) and LISTA_ESCRITA.match(texto, m.end()):
                yield rel, "insert " + tabla
        if not rel.startswith(CAPA_DE_DATOS) and (POSICIONAL.search(texto) or POSICIONAL_TIPADO.search(texto)):
            yield rel, "posicional"


def main(src, excepciones):
    fallas = []
    vistos = set()
    for rel, que in hallazgos(src):
        if (rel, que) in vistos:
            continue
        vistos.add((rel, que))
        if (rel, que) in excepciones:
            continue
        if que == "posicional":
            fallas.append(f"{rel}: reads a row by position (read it by column name, core/data/LecturaValores.h)")
        else:
            fallas.append(f"{rel}: writes the column list of INSERT INTO {que[7:]} by hand (use its column map)")
    for rel, que in sorted(excepciones):
        if (rel, que) not in vistos:
            fallas.append(f"{rel}: the exception \"{que}\" no longer occurs; take it off EXCEPCIONES")
    for f in fallas:
        print(f)
    return 1 if fallas else 0


USO = "usage: check-data.py <src folder> [--sin-excepciones]"

if __name__ == "__main__":
    if len(sys.argv) < 2 or sys.argv[1].startswith("-") or not os.path.isdir(sys.argv[1]):
        sys.exit(USO)
    sys.exit(main(sys.argv[1], {} if "--sin-excepciones" in sys.argv[2:] else EXCEPCIONES))
