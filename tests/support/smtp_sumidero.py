#!/usr/bin/env python3
"""A local SMTP server for the mail tests: takes every message and keeps it.

It listens on 127.0.0.1 only (an ephemeral port unless --puerto says one)
and prints "PUERTO <n>" on a line of its own once it listens. Its folder
holds the test authority and the certificates (made with agencia.py's
helpers when missing):

    ca.pem                        the test authority
    servidor.pem / servidor.key   the server's certificate for 127.0.0.1
    otra-ca.pem                   an authority that signed none of ours
    ajeno.pem / ajeno.key         a certificate for 127.0.0.1 signed by otra-ca

How it behaves follows DIR/estado/modo.json, read when a session starts
(every key optional):

    {"starttls": true,             offer STARTTLS in EHLO
     "certificado": "servidor",    or "ajeno": the certificate shown in TLS
     "auth": ["LOGIN", "PLAIN"],   mechanisms offered (after TLS when offered)
     "usuario": "u", "clave": "c", the login it accepts (any when absent)
     "rechazar": {"RCPT": 550},    a command answered with that code
     "cortar": "DATA"}             a command at which it drops the connection

Each session is written to DIR/estado/sesiones/NNNN.json after every
command: "comandos" (verbs and arguments in order; AUTH's own data is not
among them), "tls" (true once STARTTLS succeeded), "auth" (mechanism, user,
password, and "tls": whether it came inside TLS), "ehlo", "de", "para",
"mensaje" (the DATA, undone of its dot-stuffing) and, read from it,
"cabeceras" (From, To, Cc, Bcc, Reply-To, Subject, decoded), "tipo", "html"
(the HTML part's text) and "adjuntos" (name and data of each), "aceptado"
and "cerrada".

Usage:
    smtp_sumidero.py --carpeta DIR [--puerto N] [--vigilar-entrada]
"""

import argparse
import base64
import email
import email.policy
import json
import os
import socketserver
import ssl
import sys
import threading

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import agencia  # noqa: E402  (the test authority's helpers)


def certificados(carpeta):
    os.makedirs(carpeta, exist_ok=True)
    agencia.autoridad(carpeta, "ca", "Agencia de prueba CA")
    agencia.autoridad(carpeta, "otra-ca", "Otra autoridad de prueba")
    extensiones = ("basicConstraints=CA:FALSE\nsubjectAltName=IP:127.0.0.1\n"
                   "keyUsage=critical,digitalSignature\nextendedKeyUsage=serverAuth\n")
    clave = ["-algorithm", "EC", "-pkeyopt", "ec_paramgen_curve:P-256"]
    agencia.firmado_por_ca(carpeta, "servidor", clave, "/CN=127.0.0.1", extensiones, 2)
    if not os.path.exists(os.path.join(carpeta, "ajeno.pem")):
        agencia.openssl("genpkey", *clave, "-out", "ajeno.key", cwd=carpeta)
        agencia.openssl("req", "-new", "-key", "ajeno.key", "-subj", "/CN=127.0.0.1",
                        "-out", "ajeno.csr", cwd=carpeta)
        agencia.escribir(carpeta, "ajeno.ext", extensiones)
        agencia.openssl("x509", "-req", "-in", "ajeno.csr", "-CA", "otra-ca.pem",
                        "-CAkey", "otra-ca.key", "-set_serial", "9", "-days", "2",
                        "-extfile", "ajeno.ext", "-out", "ajeno.pem", cwd=carpeta)


class Estado:
    def __init__(self, carpeta):
        self.carpeta = carpeta
        self.sesiones = os.path.join(carpeta, "estado", "sesiones")
        os.makedirs(self.sesiones, exist_ok=True)
        self.cerrojo = threading.Lock()
        self.cuenta = 0

    def modo(self):
        try:
            with open(os.path.join(self.carpeta, "estado", "modo.json"), encoding="utf-8") as f:
                return json.load(f)
        except (OSError, ValueError):
            return {}

    def nueva(self):
        with self.cerrojo:
            self.cuenta += 1
            return os.path.join(self.sesiones, "%04d.json" % self.cuenta)

    def guardar(self, ruta, sesion):
        tmp = ruta + ".tmp"
        with open(tmp, "w", encoding="utf-8") as f:
            json.dump(sesion, f)
        os.replace(tmp, ruta)


def leer_mensaje(crudo):
    """The message's headers (decoded), its HTML part and its attachments."""
    m = email.message_from_bytes(crudo, policy=email.policy.default)
    cabeceras = {k: str(m[k]) for k in ("From", "To", "Cc", "Bcc", "Reply-To", "Subject") if m[k] is not None}
    html = None
    adjuntos = []
    for parte in m.walk():
        if parte.is_multipart():
            continue
        if parte.get_filename():
            adjuntos.append({"nombre": parte.get_filename(),
                             "datos": parte.get_payload(decode=True).decode("latin-1")})
        elif parte.get_content_type() == "text/html" and html is None:
            html = parte.get_content()
    return {"cabeceras": cabeceras, "tipo": m.get_content_type(), "html": html, "adjuntos": adjuntos,
            "estricto": leer_estricto(crudo)}


def leer_estricto(crudo):
    """The message read again under the strict policy (any defect raises):
    the error when it does not parse, Date and Message-ID, the longest
    header line, the decoded subject and sender and the attachments' names."""
    cabecera = crudo.split(b"\r\n\r\n", 1)[0]
    r = {"lineaMasLarga": max((len(l) for l in cabecera.split(b"\r\n")), default=0)}
    try:
        m = email.message_from_bytes(crudo, policy=email.policy.strict)
        r["date"] = str(m["Date"]) if m["Date"] is not None else None
        r["messageId"] = str(m["Message-ID"]) if m["Message-ID"] is not None else None
        r["subject"] = str(m["Subject"])
        r["from"] = str(m["From"])
        nombres = []
        for parte in m.walk():
            if not parte.is_multipart() and parte.get_filename():
                nombres.append(parte.get_filename())
                parte.get_payload(decode=True)
        r["adjuntos"] = nombres
        r["error"] = ""
    except Exception as e:  # noqa: BLE001 (any defect is the answer)
        r["error"] = "%s: %s" % (type(e).__name__, e)
    return r


class Cortar(Exception):
    pass


class Manejador(socketserver.StreamRequestHandler):
    timeout = 60

    def setup(self):
        super().setup()
        self.estado = self.server.estado
        self.modo = self.estado.modo()
        self.ruta = self.estado.nueva()
        self.sesion = {"comandos": [], "tls": False, "auth": None, "ehlo": None, "de": None,
                       "para": [], "mensaje": None, "aceptado": False, "cerrada": False}

    def guardar(self):
        self.estado.guardar(self.ruta, self.sesion)

    def enviar(self, linea):
        self.wfile.write((linea + "\r\n").encode("utf-8"))
        self.wfile.flush()

    def leer(self):
        linea = self.rfile.readline(65536)
        if not linea:
            raise Cortar()
        return linea.decode("utf-8", "replace").rstrip("\r\n")

    def ehlo(self, arg):
        self.sesion["ehlo"] = arg
        lineas = ["sumidero"]
        if self.modo.get("starttls") and not self.sesion["tls"]:
            lineas.append("STARTTLS")
        mecanismos = self.modo.get("auth", ["LOGIN", "PLAIN"])
        if mecanismos and (self.sesion["tls"] or not self.modo.get("starttls")):
            lineas.append("AUTH " + " ".join(mecanismos))
        lineas.append("8BITMIME")
        for i, l in enumerate(lineas):
            self.enviar("250%s%s" % ("-" if i < len(lineas) - 1 else " ", l))

    def starttls(self):
        contexto = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        nombre = self.modo.get("certificado", "servidor")
        contexto.load_cert_chain(os.path.join(self.estado.carpeta, nombre + ".pem"),
                                 os.path.join(self.estado.carpeta, nombre + ".key"))
        self.enviar("220 Listo para TLS")
        try:
            self.connection = contexto.wrap_socket(self.request, server_side=True)
        except (ssl.SSLError, OSError):
            raise Cortar()
        self.request = self.connection
        self.rfile = self.connection.makefile("rb")
        self.wfile = self.connection.makefile("wb")
        self.sesion["tls"] = True

    def auth(self, arg):
        partes = arg.split()
        mecanismo = partes[0].upper() if partes else ""
        if mecanismo not in self.modo.get("auth", ["LOGIN", "PLAIN"]):
            self.enviar("504 Mecanismo no disponible")
            return
        try:
            if mecanismo == "LOGIN":
                if len(partes) > 1:
                    usuario = base64.b64decode(partes[1]).decode("utf-8")
                else:
                    self.enviar("334 VXNlcm5hbWU6")
                    usuario = base64.b64decode(self.leer()).decode("utf-8")
                self.enviar("334 UGFzc3dvcmQ6")
                clave = base64.b64decode(self.leer()).decode("utf-8")
            else:
                if len(partes) > 1:
                    datos = partes[1]
                else:
                    self.enviar("334 ")
                    datos = self.leer()
                _, usuario, clave = base64.b64decode(datos).decode("utf-8").split("\0")
        except (ValueError, UnicodeDecodeError):
            self.enviar("501 Datos de autenticación mal formados")
            return
        self.sesion["auth"] = {"mecanismo": mecanismo, "usuario": usuario, "clave": clave,
                               "tls": self.sesion["tls"]}
        if ("usuario" in self.modo and usuario != self.modo["usuario"]) or \
                ("clave" in self.modo and clave != self.modo["clave"]):
            self.enviar("535 Credenciales rechazadas")
        else:
            self.enviar("235 Autenticado")

    def data(self):
        self.enviar("354 Termine con <CRLF>.<CRLF>")
        lineas = []
        while True:
            linea = self.rfile.readline(1 << 20)
            if not linea:
                raise Cortar()
            if linea in (b".\r\n", b".\n"):
                break
            if linea.startswith(b".."):
                linea = linea[1:]
            lineas.append(linea)
        crudo = b"".join(lineas)
        self.sesion["mensaje"] = crudo.decode("utf-8", "replace")
        self.sesion.update(leer_mensaje(crudo))
        self.sesion["aceptado"] = True
        self.guardar()
        self.enviar("250 Aceptado")

    def handle(self):
        try:
            self.enviar("220 127.0.0.1 sumidero de prueba")
            while True:
                linea = self.leer()
                verbo, _, arg = linea.partition(" ")
                verbo = verbo.upper()
                self.sesion["comandos"].append(verbo if verbo == "AUTH" and not arg else
                                               ("AUTH " + arg.split()[0] if verbo == "AUTH" else linea))
                self.guardar()
                if verbo == self.modo.get("cortar"):
                    raise Cortar()
                codigo = self.modo.get("rechazar", {}).get(verbo)
                if codigo:
                    self.enviar("%d Rechazado por la prueba" % codigo)
                elif verbo in ("EHLO", "HELO"):
                    self.ehlo(arg)
                elif verbo == "STARTTLS" and self.modo.get("starttls") and not self.sesion["tls"]:
                    self.starttls()
                elif verbo == "AUTH":
                    self.auth(arg)
                elif verbo == "MAIL":
                    self.sesion["de"] = arg
                    self.enviar("250 Remitente aceptado")
                elif verbo == "RCPT":
                    self.sesion["para"].append(arg)
                    self.enviar("250 Destinatario aceptado")
                elif verbo == "DATA":
                    self.data()
                elif verbo in ("NOOP", "RSET"):
                    self.enviar("250 Bien")
                elif verbo == "QUIT":
                    self.sesion["cerrada"] = True
                    self.guardar()
                    self.enviar("221 Adiós")
                    return
                else:
                    self.enviar("502 Comando no implementado")
        except (Cortar, OSError, ssl.SSLError):
            pass
        finally:
            self.sesion["cerrada"] = True
            self.guardar()


class Servidor(socketserver.ThreadingTCPServer):
    daemon_threads = True
    allow_reuse_address = True


def main():
    p = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    p.add_argument("--carpeta", required=True)
    p.add_argument("--puerto", type=int, default=0)
    p.add_argument("--vigilar-entrada", action="store_true")
    a = p.parse_args()
    carpeta = os.path.abspath(a.carpeta)
    certificados(carpeta)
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
