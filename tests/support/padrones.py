#!/usr/bin/env python3
"""Stand-in for the tax-rate registry service, for the tests and the demo.

A plain HTTP server on 127.0.0.1 (an ephemeral port unless --puerto says one)
that answers the registry's three operations as SOAP 1.1 RPC messages posted
to /soap/IPadronesService.

Usage:
    padrones.py --carpeta DIR [--puerto N] [--vigilar-entrada]

It prints "PUERTO <n>" on a line of its own once it listens, and serves
until it is ended (or, with --vigilar-entrada, until its standard input
closes: a test that starts it keeps that pipe open while it lives).

The answers follow DIR/estado/modo.json, read at every request:

    {"disponibles": {"ARBA": ["2024-03"], "AGIP": []},   periods whose registry is there
     "cuits": {"ARBA": {"30712345674": {"id": 7, "publicacion": "2024-02-26",
                                         "desde": "2024-03-01", "hasta": "2024-03-31",
                                         "percepcion": 3.5, "retencion": 1.75}}},
     "modo": {"modo": "normal"}}

"modo" scripts how every request is answered:

    {"modo": "normal"}                          as the registry says
    {"modo": "falla", "codigo": "SOAP-ENV:Server", "texto": "..."}   a SOAP fault
    {"modo": "nada"}                            the connection is closed unanswered
    {"modo": "demora", "segundos": S}           the answer comes S seconds late
    {"modo": "crudo", "cuerpo": "<...>"}        this element as the answer's body

Without that file no registry is available. Every request is recorded in
DIR/estado/pedidos/NNNN.json (path, SOAP action, content type and body).
"""
import argparse
import http.server
import json
import os
import sys
import threading
import time
import xml.etree.ElementTree as ET
from xml.sax.saxutils import escape

SOBRE = "http://schemas.xmlsoap.org/soap/envelope/"
ESPACIO = "urn:PadronesServiceIntf-IPadronesService"
RUTA = "/soap/IPadronesService"
MAXIMO = 64 * 1024


class Estado:
    def __init__(self, carpeta):
        self.dir = os.path.join(carpeta, "estado")
        self.pedidos = os.path.join(self.dir, "pedidos")
        os.makedirs(self.pedidos, exist_ok=True)
        self.cerrojo = threading.Lock()
        self.cuenta = len(os.listdir(self.pedidos))

    def leer(self):
        try:
            with open(os.path.join(self.dir, "modo.json"), encoding="utf-8") as f:
                return json.load(f)
        except (OSError, ValueError):
            return {}

    def registrar(self, pedido):
        with self.cerrojo:
            self.cuenta += 1
            nombre = os.path.join(self.pedidos, "%04d.json" % self.cuenta)
            with open(nombre + ".tmp", "w", encoding="utf-8") as f:
                json.dump(pedido, f, ensure_ascii=False, indent=1)
            os.replace(nombre + ".tmp", nombre)


def sobre(cuerpo):
    return ('<?xml version="1.0" encoding="utf-8"?>'
            '<SOAP-ENV:Envelope xmlns:SOAP-ENV="%s"><SOAP-ENV:Body>%s</SOAP-ENV:Body>'
            '</SOAP-ENV:Envelope>' % (SOBRE, cuerpo)).encode("utf-8")


def falla(codigo, texto):
    return sobre('<SOAP-ENV:Fault><faultcode>%s</faultcode><faultstring>%s</faultstring>'
                 '</SOAP-ENV:Fault>' % (escape(codigo), escape(texto)))


def respuesta(operacion, valores):
    hijos = "".join("<%s>%s</%s>" % (n, escape(str(v)), n) for n, v in valores)
    return sobre('<NS1:%sResponse xmlns:NS1="%s">%s</NS1:%sResponse>' % (operacion, ESPACIO, hijos, operacion))


def leer_llamada(cuerpo):
    """(operation, {parameter: text}) of a request, or None."""
    try:
        raiz = ET.fromstring(cuerpo)
    except ET.ParseError:
        return None
    body = raiz.find("{%s}Body" % SOBRE)
    if body is None or len(body) != 1:
        return None
    llamada = body[0]
    if not llamada.tag.startswith("{%s}" % ESPACIO):
        return None
    operacion = llamada.tag.split("}", 1)[1]
    return operacion, {h.tag: (h.text or "") for h in llamada}


class Manejador(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    server_version = "PadronesPrueba/1.0"

    def log_message(self, fmt, *args):
        pass

    def responder(self, estado, cuerpo):
        self.send_response(estado)
        self.send_header("Content-Type", "text/xml; charset=utf-8")
        self.send_header("Content-Length", str(len(cuerpo)))
        self.end_headers()
        self.wfile.write(cuerpo)

    def do_POST(self):
        largo = min(int(self.headers.get("Content-Length") or 0), MAXIMO)
        cuerpo = self.rfile.read(largo)
        self.server.estado.registrar({
            "ruta": self.path,
            "metodo": "POST",
            "content_type": self.headers.get("Content-Type", ""),
            "soapaction": self.headers.get("SOAPAction"),
            "autorizacion": self.headers.get("Authorization"),
            "cuerpo": cuerpo.decode("utf-8", errors="replace"),
        })
        if self.path != RUTA:
            self.responder(404, falla("SOAP-ENV:Client", "Servicio desconocido: " + self.path))
            return
        estado = self.server.estado.leer()
        modo = estado.get("modo", {})
        clase = modo.get("modo", "normal")
        if clase == "nada":
            self.close_connection = True
            self.connection.shutdown(2)
            return
        if clase == "demora":
            time.sleep(float(modo.get("segundos", 0)))
        if clase == "falla":
            self.responder(500, falla(modo.get("codigo", "SOAP-ENV:Server"), modo.get("texto", "Falla")))
            return
        if clase == "crudo":
            self.responder(200, sobre(modo.get("cuerpo", "")))
            return
        llamada = leer_llamada(cuerpo)
        if llamada is None:
            self.responder(500, falla("SOAP-ENV:Client", "Pedido ilegible"))
            return
        operacion, p = llamada
        organismo = p.get("Organismo", "")
        if operacion == "VerificaPadron":
            periodo = p.get("Fecha", "")[:7]
            hay = periodo in estado.get("disponibles", {}).get(organismo, [])
            self.responder(200, respuesta(operacion, [("return", "true" if hay else "false")]))
        elif operacion == "BuscarEnPadronActivo":
            fila = estado.get("cuits", {}).get(organismo, {}).get(p.get("CUIT", ""))
            if fila is None:
                self.responder(200, respuesta(operacion, [
                    ("return", "false"), ("IdPadronInfo", 0), ("FPublicacion", "1899-12-30T00:00:00"),
                    ("FDesde", "1899-12-30T00:00:00"), ("FHasta", "1899-12-30T00:00:00"),
                    ("ImpPercepcion", 0), ("ImpRetencion", 0)]))
            else:
                self.responder(200, respuesta(operacion, [
                    ("return", "true"), ("IdPadronInfo", fila.get("id", 1)),
                    ("FPublicacion", fila["publicacion"] + "T00:00:00"),
                    ("FDesde", fila["desde"] + "T00:00:00"), ("FHasta", fila["hasta"] + "T00:00:00"),
                    ("ImpPercepcion", fila["percepcion"]), ("ImpRetencion", fila["retencion"])]))
        elif operacion == "BuscarEnPadronActivoXML":
            self.responder(200, respuesta(operacion, [("return", "false"), ("EmpXMLRes", "")]))
        else:
            self.responder(500, falla("SOAP-ENV:Client", "Operación desconocida: " + operacion))


class Servidor(http.server.ThreadingHTTPServer):
    daemon_threads = True


def main():
    p = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    p.add_argument("--carpeta", required=True)
    p.add_argument("--puerto", type=int, default=0)
    p.add_argument("--vigilar-entrada", action="store_true")
    a = p.parse_args()
    carpeta = os.path.abspath(a.carpeta)
    servidor = Servidor(("127.0.0.1", a.puerto), Manejador)
    servidor.estado = Estado(carpeta)
    print("PUERTO %d" % servidor.server_address[1], flush=True)
    if a.vigilar_entrada:
        def vigilar():
            sys.stdin.buffer.read()
            os._exit(0)
        threading.Thread(target=vigilar, daemon=True).start()
    try:
        servidor.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    sys.exit(main())
