#!/usr/bin/env python3
"""Stand-in for the tax agency's web services, for the tests and the demo.

An HTTPS server on 127.0.0.1 (an ephemeral port unless --puerto says one)
with throw-away certificates that it makes in its folder with the openssl
tool when they are missing:

    ca.pem / ca.key               the test authority
    servidor.pem / servidor.key   the server's certificate for 127.0.0.1
    emisor.pem / emisor.key       the issuer's certificate and key (a taxpayer)
    otra-ca.pem / otra-ca.key     an authority that signed none of them

Usage:
    agencia.py --carpeta DIR [--puerto N] [--vigilar-entrada]

It prints "PUERTO <n>" on a line of its own once it listens, and serves
until it is ended (or, with --vigilar-entrada, until its standard input closes:
a test that starts it keeps that pipe open while it lives).

Login service (POST /ws/services/LoginCms): the body's loginCms/in0 is
decoded from base64 and checked with `openssl cms -verify` against ca.pem;
the reply follows DIR/estado/modo.json, read at every request:

    {"login": {"modo": "token", "token": "...", "sign": "..."}}
    {"login": {"modo": "falla", "codigo": "ns1:coe.alreadyAuthenticated", "texto": "..."}}
    {"login": {"modo": "sin-credenciales"}}
    {"login": {"modo": "nada"}}          (the connection is closed unanswered)

and hostile replies, to prove the client gives up on them:

    {"login": {"modo": "anidado", "niveles": N}}         the reply's element nests N deep
    {"login": {"modo": "ticket-anidado", "niveles": N}}  the ticket it carries nests N deep
    {"login": {"modo": "enorme", "bytes": N}}            N bytes of reply, no length announced
    {"login": {"modo": "goteo", "pausa": S, "bytes": N}} a reply of N bytes, one byte every S seconds

Without that file it grants a new token. A ticket that does not verify gets
the fault "ns1:cms.bad". Every request is recorded before it is answered, as
DIR/estado/pedidos/NNNN.json (path, headers, body, and for logins the
namespace, in0, whether it verified and the signed ticket).
"""
import argparse
import base64
import http.server
import json
import os
import secrets
import ssl
import subprocess
import sys
import tempfile
import threading
import time
import xml.etree.ElementTree as ET
from xml.sax.saxutils import escape

SOBRE = "http://schemas.xmlsoap.org/soap/envelope/"
RUTA_LOGIN = "/ws/services/LoginCms"
CUIT_EMISOR = "20123456786"


def openssl(*args, cwd):
    subprocess.run(["openssl", *args], cwd=cwd, check=True,
                   stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)


def escribir(carpeta, nombre, texto):
    with open(os.path.join(carpeta, nombre), "w", encoding="utf-8") as f:
        f.write(texto)


def autoridad(carpeta, nombre, cn):
    if os.path.exists(os.path.join(carpeta, nombre + ".pem")):
        return
    openssl("genpkey", "-algorithm", "EC", "-pkeyopt", "ec_paramgen_curve:P-256",
            "-out", nombre + ".key", cwd=carpeta)
    escribir(carpeta, nombre + ".cnf",
             "[req]\ndistinguished_name=dn\nx509_extensions=ext\nprompt=no\n"
             "[dn]\nCN=%s\n"
             "[ext]\nbasicConstraints=critical,CA:TRUE\nkeyUsage=critical,keyCertSign,cRLSign\n"
             "subjectKeyIdentifier=hash\n" % cn)
    openssl("req", "-x509", "-new", "-key", nombre + ".key", "-config", nombre + ".cnf",
            "-days", "3", "-out", nombre + ".pem", cwd=carpeta)


def firmado_por_ca(carpeta, nombre, clave_args, sujeto, extensiones, serie):
    if os.path.exists(os.path.join(carpeta, nombre + ".pem")):
        return
    openssl("genpkey", *clave_args, "-out", nombre + ".key", cwd=carpeta)
    openssl("req", "-new", "-key", nombre + ".key", "-subj", sujeto, "-out", nombre + ".csr",
            cwd=carpeta)
    escribir(carpeta, nombre + ".ext", extensiones)
    openssl("x509", "-req", "-in", nombre + ".csr", "-CA", "ca.pem", "-CAkey", "ca.key",
            "-set_serial", str(serie), "-days", "2", "-extfile", nombre + ".ext",
            "-out", nombre + ".pem", cwd=carpeta)


def hacer_certificados(carpeta):
    os.makedirs(carpeta, exist_ok=True)
    autoridad(carpeta, "ca", "Agencia de prueba CA")
    autoridad(carpeta, "otra-ca", "Otra autoridad de prueba")
    firmado_por_ca(carpeta, "servidor",
                   ["-algorithm", "EC", "-pkeyopt", "ec_paramgen_curve:P-256"],
                   "/CN=127.0.0.1",
                   "basicConstraints=CA:FALSE\nsubjectAltName=IP:127.0.0.1\n"
                   "keyUsage=critical,digitalSignature\nextendedKeyUsage=serverAuth\n", 2)
    firmado_por_ca(carpeta, "emisor",
                   ["-algorithm", "RSA", "-pkeyopt", "rsa_keygen_bits:2048"],
                   "/C=AR/O=Ferreteria La Esquina SRL/CN=trvprueba/serialNumber=CUIT %s" % CUIT_EMISOR,
                   "basicConstraints=CA:FALSE\nkeyUsage=critical,digitalSignature,nonRepudiation\n", 3)
    for nombre in ("ca.key", "otra-ca.key", "servidor.key", "emisor.key"):
        os.chmod(os.path.join(carpeta, nombre), 0o600)


class Estado:
    def __init__(self, carpeta):
        self.carpeta = carpeta
        self.dir = os.path.join(carpeta, "estado")
        self.pedidos = os.path.join(self.dir, "pedidos")
        os.makedirs(self.pedidos, exist_ok=True)
        self.cerrojo = threading.Lock()
        self.cuenta = len(os.listdir(self.pedidos))

    def modo(self, servicio):
        try:
            with open(os.path.join(self.dir, "modo.json"), encoding="utf-8") as f:
                return json.load(f).get(servicio, {})
        except (OSError, ValueError):
            return {}

    def registrar(self, pedido):
        with self.cerrojo:
            self.cuenta += 1
            nombre = os.path.join(self.pedidos, "%04d.json" % self.cuenta)
            temporal = nombre + ".tmp"
            with open(temporal, "w", encoding="utf-8") as f:
                json.dump(pedido, f, ensure_ascii=False, indent=1)
            os.replace(temporal, nombre)


def verificar_cms(carpeta, in0):
    """(verified, signed content) of a base64 CMS signed-data."""
    try:
        der = base64.b64decode(in0)
    except ValueError:
        return False, ""
    with tempfile.TemporaryDirectory() as tmp:
        entrada = os.path.join(tmp, "in.der")
        salida = os.path.join(tmp, "out.xml")
        with open(entrada, "wb") as f:
            f.write(der)
        r = subprocess.run(["openssl", "cms", "-verify", "-inform", "DER", "-in", entrada,
                            "-CAfile", os.path.join(carpeta, "ca.pem"), "-out", salida],
                           stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
        if r.returncode != 0 or not os.path.exists(salida):
            return False, ""
        with open(salida, encoding="utf-8", errors="replace") as f:
            return True, f.read()


def sobre(cuerpo):
    return ('<?xml version="1.0" encoding="utf-8"?>'
            '<soapenv:Envelope xmlns:soapenv="%s"><soapenv:Body>%s</soapenv:Body>'
            '</soapenv:Envelope>' % (SOBRE, cuerpo)).encode("utf-8")


def falla(codigo, texto):
    return sobre('<soapenv:Fault><faultcode xmlns:ns1="http://xml.apache.org/axis/">%s</faultcode>'
                 '<faultstring>%s</faultstring><detail><ns2:exceptionName '
                 'xmlns:ns2="http://xml.apache.org/axis/">LoginFault</ns2:exceptionName>'
                 '</detail></soapenv:Fault>' % (escape(codigo), escape(texto)))


def respuesta_login(ns, ticket_xml):
    return sobre('<loginCmsResponse xmlns="%s"><loginCmsReturn>%s</loginCmsReturn>'
                 '</loginCmsResponse>' % (escape(ns, {'"': "&quot;"}), escape(ticket_xml)))


def ticket_respuesta(unique_id, credenciales):
    cabecera = ('<header><source>CN=wsaahomo, O=AFIP, C=AR</source>'
                '<destination>SERIALNUMBER=CUIT %s, CN=trvprueba</destination>'
                '<uniqueId>%s</uniqueId><generationTime>2026-11-20T10:00:00.000-03:00</generationTime>'
                '<expirationTime>2026-11-20T22:00:00.000-03:00</expirationTime></header>'
                % (CUIT_EMISOR, unique_id))
    return ('<?xml version="1.0" encoding="UTF-8" standalone="yes"?>'
            '<loginTicketResponse version="1.0">%s%s</loginTicketResponse>' % (cabecera, credenciales))


class Manejador(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    server_version = "AgenciaPrueba/1.0"

    def log_message(self, fmt, *args):
        pass

    def responder(self, estado, cuerpo):
        self.send_response(estado)
        self.send_header("Content-Type", "text/xml; charset=utf-8")
        self.send_header("Content-Length", str(len(cuerpo)))
        self.end_headers()
        self.wfile.write(cuerpo)

    def do_POST(self):
        largo = int(self.headers.get("Content-Length") or 0)
        cuerpo = self.rfile.read(largo)
        pedido = {
            "ruta": self.path,
            "metodo": "POST",
            "content_type": self.headers.get("Content-Type", ""),
            "soapaction": self.headers.get("SOAPAction"),
            "cuerpo": cuerpo.decode("utf-8", errors="replace"),
        }
        if self.path == RUTA_LOGIN:
            self.login(cuerpo, pedido)
        else:
            self.server.estado.registrar(pedido)
            self.responder(404, falla("soapenv:Client", "Servicio desconocido: " + self.path))

    def login(self, cuerpo, pedido):
        estado = self.server.estado
        ns, in0 = "", ""
        try:
            raiz = ET.fromstring(cuerpo)
            body = raiz.find("{%s}Body" % SOBRE)
            operacion = list(body)[0]
            if operacion.tag.startswith("{"):
                ns = operacion.tag[1:operacion.tag.index("}")]
            pedido["operacion"] = operacion.tag.split("}")[-1]
            pedido["hijos"] = [h.tag for h in operacion]
            hijo = operacion.find("{%s}in0" % ns)
            if hijo is not None:
                in0 = hijo.text or ""
        except (ET.ParseError, IndexError, AttributeError, TypeError):
            pedido["operacion"] = ""
        verificado, ticket = verificar_cms(estado.carpeta, in0) if in0 else (False, "")
        pedido.update({"espacio": ns, "in0": in0, "verificado": verificado, "ticket": ticket})
        estado.registrar(pedido)

        if not verificado:
            self.responder(500, falla("ns1:cms.bad", "No se ha podido interpretar el CMS"))
            return
        modo = estado.modo("login")
        clase = modo.get("modo", "token")
        try:
            unique_id = ET.fromstring(ticket).findtext("header/uniqueId") or "0"
        except ET.ParseError:
            unique_id = "0"
        if clase == "nada":
            self.close_connection = True
            try:
                self.connection.shutdown(2)
            except OSError:
                pass
            return
        if clase in ("anidado", "ticket-anidado", "enorme", "goteo"):
            self.hostil(clase, modo, ns)
            return
        if clase == "falla":
            self.responder(500, falla(modo.get("codigo", "ns1:coe.alreadyAuthenticated"),
                                      modo.get("texto", "El CEE ya posee un TA valido para el acceso al WSN solicitado")))
            return
        if clase == "sin-credenciales":
            credenciales = ""
        else:
            token = modo.get("token") or base64.b64encode(secrets.token_bytes(48)).decode()
            sign = modo.get("sign") or base64.b64encode(secrets.token_bytes(24)).decode()
            credenciales = ("<credentials><token>%s</token><sign>%s</sign></credentials>"
                            % (escape(token), escape(sign)))
        self.responder(200, respuesta_login(ns, ticket_respuesta(unique_id, credenciales)))

    def hostil(self, clase, modo, ns):
        """Replies made to harm the client; each ends when the client hangs up."""
        try:
            if clase == "anidado":
                n = int(modo.get("niveles", 60000))
                self.responder(200, sobre('<loginCmsResponse xmlns="%s">%s%s</loginCmsResponse>'
                                          % (escape(ns, {'"': "&quot;"}), "<a>" * n, "</a>" * n)))
            elif clase == "ticket-anidado":
                n = int(modo.get("niveles", 100000))
                ticket = "<loginTicketResponse>%s%s</loginTicketResponse>" % ("<a>" * n, "</a>" * n)
                self.responder(200, respuesta_login(ns, ticket))
            elif clase == "enorme":
                # No length is announced: the client only learns the size by reading.
                resto = int(modo.get("bytes", 256 * 1024 * 1024))
                self.close_connection = True
                self.send_response(200)
                self.send_header("Content-Type", "text/xml; charset=utf-8")
                self.send_header("Connection", "close")
                self.end_headers()
                trozo = b" " * 65536
                while resto > 0:
                    self.wfile.write(trozo[:resto])
                    resto -= len(trozo)
            else:
                cuerpo = sobre("<loginCmsResponse>" + " " * int(modo.get("bytes", 200)) + "</loginCmsResponse>")
                self.send_response(200)
                self.send_header("Content-Type", "text/xml; charset=utf-8")
                self.send_header("Content-Length", str(len(cuerpo)))
                self.end_headers()
                self.wfile.flush()
                pausa = float(modo.get("pausa", 0.9))
                for i in range(len(cuerpo)):
                    self.wfile.write(cuerpo[i:i + 1])
                    self.wfile.flush()
                    time.sleep(pausa)
        except (OSError, ssl.SSLError):
            self.close_connection = True


class Servidor(http.server.ThreadingHTTPServer):
    daemon_threads = True


def main():
    p = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    p.add_argument("--carpeta", required=True)
    p.add_argument("--puerto", type=int, default=0)
    p.add_argument("--vigilar-entrada", action="store_true")
    a = p.parse_args()
    carpeta = os.path.abspath(a.carpeta)
    hacer_certificados(carpeta)

    servidor = Servidor(("127.0.0.1", a.puerto), Manejador)
    servidor.estado = Estado(carpeta)
    contexto = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    contexto.load_cert_chain(os.path.join(carpeta, "servidor.pem"), os.path.join(carpeta, "servidor.key"))
    servidor.socket = contexto.wrap_socket(servidor.socket, server_side=True)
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
