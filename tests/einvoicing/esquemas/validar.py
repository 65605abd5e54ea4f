#!/usr/bin/env python3
"""The request envelopes written by hand (tests/einvoicing/golden) against the
schemas of the agency's published service descriptions (this folder), with
xmllint; and broken copies of them, which the schemas must refuse.

Usage: validar.py FOLDER_OF_GOLDENS
"""
import os
import subprocess
import sys
import tempfile

AQUI = os.path.dirname(os.path.abspath(__file__))
SOBRE = os.path.join(AQUI, "sobre.xsd")

VALIDOS = ["FECAESolicitar.xml", "FECompUltimoAutorizado.xml", "AutorizarFacturaA.xml", "FEXAuthorize.xml",
           "AutorizarExportacion.xml", "ConstatarComprobante.xml", "ConsultarPersona.xml"]

# (golden, text replaced, replacement): each must no longer validate.
ROTOS = [
    ("AutorizarExportacion.xml", "<Cuit_pais_cliente>55000002206<", "<Cuit_pais_cliente>55-00000220-6<"),
    ("AutorizarExportacion.xml", "<Imp_total>2500</Imp_total>", ""),
    ("ConstatarComprobante.xml", "<CbteNro>12345</CbteNro>", "<CbteNro>doce</CbteNro>"),
    ("ConstatarComprobante.xml", 'xmlns="http://servicios1.afip.gob.ar/wscdc/"',
     'xmlns="http://servicios1.afip.gob.ar/otro/"'),
    ("ConsultarPersona.xml", "<token>", '<token xmlns="http://a5.soap.ws.server.puc.sr/">'),
    ("ConsultarPersona.xml", "<idPersona>30546676168</idPersona>", ""),
    ("AutorizarFacturaA.xml", "<CbteDesde>123</CbteDesde><CbteHasta>123</CbteHasta>",
     "<CbteHasta>123</CbteHasta><CbteDesde>123</CbteDesde>"),
]


def valida(ruta):
    r = subprocess.run(["xmllint", "--noout", "--nonet", "--schema", SOBRE, ruta],
                       capture_output=True, text=True)
    return r.returncode == 0, r.stderr.strip()


def main():
    carpeta = sys.argv[1]
    fallas = 0
    for nombre in VALIDOS:
        ok, error = valida(os.path.join(carpeta, nombre))
        if not ok:
            print("NO VALIDA %s:\n%s" % (nombre, error))
            fallas += 1
    with tempfile.TemporaryDirectory() as tmp:
        for i, (nombre, viejo, nuevo) in enumerate(ROTOS):
            with open(os.path.join(carpeta, nombre), encoding="utf-8") as f:
                texto = f.read()
            if viejo not in texto:
                print("%s no contiene %r" % (nombre, viejo))
                fallas += 1
                continue
            roto = os.path.join(tmp, "%d-%s" % (i, nombre))
            with open(roto, "w", encoding="utf-8") as f:
                f.write(texto.replace(viejo, nuevo, 1))
            ok, _ = valida(roto)
            if ok:
                print("VALIDA y no debería: %s con %r -> %r" % (nombre, viejo, nuevo))
                fallas += 1
    print("%d envelopes, %d broken copies, %d failures" % (len(VALIDOS), len(ROTOS), fallas))
    return 1 if fallas else 0


if __name__ == "__main__":
    sys.exit(main())
