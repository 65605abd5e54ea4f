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
the fault "ns1:cms.bad". Every token and sign it grants is remembered, with
the CUIT of the certificate that signed the ticket, in DIR/estado/fe.json.

Invoice service (POST /wsfev1/service.asmx), chosen by the SOAP action: a
request's Auth must carry a token and sign granted for its Cuit, else the
reply's result holds an Errors item (600). DIR/estado/fe.json, read at every
request and written back when a voucher is approved, holds:

    "credenciales": [{"token", "sign", "cuit"}]   granted by logins (or seeded)
    "ultimos": {"CUIT:PTOVTA:TIPO": n}            the last number authorised
    "emitidos": {"CUIT:PTOVTA:TIPO:NRO": {...}}   what FECompConsultar finds (cae,
                                                   vto, total, fecha, doctipo, docnro,
                                                   concepto, conc, neto, opex, trib,
                                                   iva, monid, moncotiz, and ivas:
                                                   [[id, base, importe]])
    "fecha": "yyyymmdd"                            the agency's today (FchProceso,
                                                   rates; a CAE is due ten days on)
    "eventos": [[code, "msg"], ...]                Events added to every result
    "modo": {...}                                  how the next requests are answered

FECAESolicitar checks CantReg against the details (an Errors item when they
differ) and each detail: CbteDesde = CbteHasta = last + 1, ImpTotal the sum
of ImpTotConc, ImpNeto, ImpOpEx, ImpTrib and ImpIVA, ImpIVA the sum of the
AlicIva amounts (to the cent: a sum that misses by one is rejected). A good detail is approved ("A", a 14-digit
CAE, Reproceso "N") and advances the last number; a bad one is rejected
("R") with Observaciones. FEDummy, FECompUltimoAutorizado, FECompConsultar,
FEParamGetCotizacion, the parameter lists and the CAEA operations answer
canned results. "modo" scripts the replies:

    {"modo": "errores", "errores": [[code, "msg"], ...]}  every result carries them
    {"modo": "rechazar", "observaciones": [[code, "msg"], ...]}  details rejected
    {"modo": "malformado"}     a reply cut in the middle
    {"modo": "http500"}        HTTP 500 with a page that is no fault
    {"modo": "nada"}           the connection is closed unanswered
    {"modo": "perder-respuesta"}  FECAESolicitar is carried out (approved and
                               kept) and its connection closed unanswered
    {"modo": "demora", "segundos": S}   the reply comes S seconds late
    {"modo": "crudo", "cuerpo": "<...>"}  this element as the reply's body

The export-invoice, fiscal-bond and detailed-invoice services (POST
/wsfexv1/service.asmx, /wsbfev1/service.asmx, /wsmtxca/services/MTXCAService)
answer what a test chose in DIR/estado/enlaces.json, read at every request:

    {"/wsfexv1/service.asmx": {"estado": 200, "cuerpo": "<...>"}}

the element (a reply, or a soap Fault) put in an envelope, with that HTTP
status; a path without a chosen reply gets a fault with status 500.

Every request is recorded before it is answered, as
DIR/estado/pedidos/NNNN.json (path, headers, body, and for logins the
namespace, in0, whether it verified and the signed ticket).
"""
import argparse
import base64
import datetime
import re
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
RUTA_FE = "/wsfev1/service.asmx"
RUTA_FEX = "/wsfexv1/service.asmx"
RUTA_CDC = "/wscdc/service.asmx"
RUTA_PADRON = "/sr-padron/webservices/personaServiceA5"
RUTAS_ENLACES = (RUTA_FEX, "/wsbfev1/service.asmx", "/wsmtxca/services/MTXCAService", RUTA_CDC, RUTA_PADRON)
FEX = "http://ar.gov.afip.dif.fexv1/"
CDC = "http://servicios1.afip.gob.ar/wscdc/"
A5 = "http://a5.soap.ws.server.puc.sr/"
FEV1 = "http://ar.gov.afip.dif.FEV1/"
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

    def fe(self):
        try:
            with open(os.path.join(self.dir, "fe.json"), encoding="utf-8") as f:
                return json.load(f)
        except (OSError, ValueError):
            return {}

    def enlace(self, ruta):
        try:
            with open(os.path.join(self.dir, "enlaces.json"), encoding="utf-8") as f:
                return json.load(f).get(ruta)
        except (OSError, ValueError):
            return None

    def guardar_fe(self, fe):
        nombre = os.path.join(self.dir, "fe.json")
        with open(nombre + ".tmp", "w", encoding="utf-8") as f:
            json.dump(fe, f, ensure_ascii=False, indent=1)
        os.replace(nombre + ".tmp", nombre)

    def conceder(self, token, sign, cuit):
        with self.cerrojo:
            fe = self.fe()
            fe.setdefault("credenciales", []).append({"token": token, "sign": sign, "cuit": cuit})
            self.guardar_fe(fe)

    def registrar(self, pedido):
        with self.cerrojo:
            self.cuenta += 1
            nombre = os.path.join(self.pedidos, "%04d.json" % self.cuenta)
            temporal = nombre + ".tmp"
            with open(temporal, "w", encoding="utf-8") as f:
                json.dump(pedido, f, ensure_ascii=False, indent=1)
            os.replace(temporal, nombre)


def verificar_cms(carpeta, in0):
    """(verified, signed content, signer's CUIT) of a base64 CMS signed-data."""
    try:
        der = base64.b64decode(in0)
    except ValueError:
        return False, "", ""
    with tempfile.TemporaryDirectory() as tmp:
        entrada = os.path.join(tmp, "in.der")
        salida = os.path.join(tmp, "out.xml")
        firmante = os.path.join(tmp, "firmante.pem")
        with open(entrada, "wb") as f:
            f.write(der)
        r = subprocess.run(["openssl", "cms", "-verify", "-inform", "DER", "-in", entrada,
                            "-CAfile", os.path.join(carpeta, "ca.pem"), "-out", salida,
                            "-signer", firmante],
                           stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
        if r.returncode != 0 or not os.path.exists(salida):
            return False, "", ""
        sujeto = subprocess.run(["openssl", "x509", "-in", firmante, "-noout", "-subject",
                                 "-nameopt", "RFC2253"], capture_output=True, text=True).stdout
        cuit = re.search(r"serialNumber=CUIT (\d+)", sujeto)
        with open(salida, encoding="utf-8", errors="replace") as f:
            return True, f.read(), cuit.group(1) if cuit else ""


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
        elif self.path == RUTA_FE:
            self.factura(cuerpo, pedido)
        elif self.path in RUTAS_ENLACES:
            elegida = self.server.estado.enlace(self.path)
            if elegida is None and self.path in SERVICIOS_PROPIOS:
                self.servicio_propio(cuerpo, pedido)
                return
            self.server.estado.registrar(pedido)
            if elegida is None:
                self.responder(500, falla("soap:Server", "Sin respuesta preparada para " + self.path))
            else:
                self.responder(int(elegida.get("estado", 200)), sobre(elegida.get("cuerpo", "")))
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
        verificado, ticket, cuit = verificar_cms(estado.carpeta, in0) if in0 else (False, "", "")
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
            estado.conceder(token, sign, cuit)
        self.responder(200, respuesta_login(ns, ticket_respuesta(unique_id, credenciales)))

    def factura(self, cuerpo, pedido):
        estado = self.server.estado
        accion = (self.headers.get("SOAPAction") or "").strip('"')
        operacion = accion[len(FEV1):] if accion.startswith(FEV1) else ""
        pedido["operacion"] = operacion
        try:
            raiz = ET.fromstring(cuerpo)
            elemento = list(raiz.find("{%s}Body" % SOBRE))[0]
        except (ET.ParseError, IndexError, TypeError):
            elemento = None
        pedido["elemento"] = elemento.tag if elemento is not None else ""
        estado.registrar(pedido)
        if elemento is None or operacion not in RESPUESTAS_FE:
            self.responder(500, falla("soap:Client", "Server did not recognize the value of HTTP Header "
                                                     "SOAPAction: " + accion))
            return
        modo = estado.fe().get("modo", {})
        clase = modo.get("modo", "normal")
        if clase == "demora":
            # Outside the lock: the requests that come meanwhile are not held.
            time.sleep(float(modo.get("segundos", 1)))
        with estado.cerrojo:
            fe = estado.fe()
            if clase == "nada":
                self.close_connection = True
                try:
                    self.connection.shutdown(2)
                except OSError:
                    pass
                return
            if clase == "http500":
                pagina = b"<html><body>Error interno del servidor</body></html>"
                self.send_response(500)
                self.send_header("Content-Type", "text/html")
                self.send_header("Content-Length", str(len(pagina)))
                self.end_headers()
                self.wfile.write(pagina)
                return
            if clase == "malformado":
                self.responder(200, sobre('<%sResponse xmlns="%s"><%sResult><Cbte' % (operacion, FEV1, operacion))[:-40])
                return
            if clase == "crudo":
                self.responder(200, sobre(modo.get("cuerpo", "")))
                return
            servicio = ServicioFE(fe, elemento, operacion)
            resultado = servicio.responder()
            if servicio.cambiado:
                estado.guardar_fe(fe)
            if clase == "perder-respuesta" and operacion == "FECAESolicitar":
                # Approved and kept, but the reply never reaches the client.
                self.close_connection = True
                try:
                    self.connection.shutdown(2)
                except OSError:
                    pass
                return
        try:
            self.responder(200, sobre('<%sResponse xmlns="%s">%s</%sResponse>'
                                      % (operacion, FEV1, resultado, operacion)))
        except (OSError, ssl.SSLError):
            self.close_connection = True  # the client gave up waiting

    def servicio_propio(self, cuerpo, pedido):
        """Export invoices, voucher verification and the taxpayer register."""
        estado = self.server.estado
        clase_servicio, espacio = SERVICIOS_PROPIOS[self.path]
        try:
            raiz = ET.fromstring(cuerpo)
            elemento = list(raiz.find("{%s}Body" % SOBRE))[0]
        except (ET.ParseError, IndexError, TypeError):
            elemento = None
        operacion = ""
        if elemento is not None and elemento.tag.startswith("{%s}" % espacio):
            operacion = elemento.tag.split("}")[-1]
        pedido["operacion"] = operacion
        pedido["elemento"] = elemento.tag if elemento is not None else ""
        estado.registrar(pedido)
        if not operacion or not hasattr(clase_servicio, operacion):
            self.responder(500, falla("soap:Client", "Operacion desconocida: " + pedido["elemento"]))
            return
        with estado.cerrojo:
            fe = estado.fe()
            servicio = clase_servicio(fe, elemento, espacio)
            try:
                resultado = getattr(servicio, operacion)()
            except FallaServicio as f:
                self.responder(500, falla(f.codigo, f.texto))
                return
            if servicio.cambiado:
                estado.guardar_fe(fe)
            if servicio.perder:
                self.close_connection = True
                try:
                    self.connection.shutdown(2)
                except OSError:
                    pass
                return
        prefijo = "ns2:" if espacio == A5 else ""
        declaracion = ' xmlns:ns2="%s"' % A5 if espacio == A5 else ' xmlns="%s"' % espacio
        self.responder(200, sobre('<%s%sResponse%s>%s</%s%sResponse>'
                                  % (prefijo, operacion, declaracion, resultado, prefijo, operacion)))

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


def x(nombre, contenido):
    """An element of the invoice service: text, a number, or a list of elements."""
    if isinstance(contenido, list):
        contenido = "".join(contenido)
    elif isinstance(contenido, float):
        contenido = repr(contenido)
    else:
        contenido = escape(str(contenido))
    return "<%s>%s</%s>" % (nombre, contenido, nombre)


def lista_codigos(nombre, item, pares):
    return x(nombre, [x(item, [x("Code", c), x("Msg", m)]) for c, m in pares])


RESPUESTAS_FE = {"FEDummy", "FECompUltimoAutorizado", "FECAESolicitar", "FECompConsultar",
                 "FEParamGetCotizacion", "FEParamGetTiposConcepto", "FEParamGetTiposMonedas",
                 "FECAEASolicitar", "FECAEAConsultar", "FECAEASinMovimientoInformar",
                 "FECAEASinMovimientoConsultar", "FECAEARegInformativo", "FECompTotXRequest",
                 "FEParamGetTiposTributos", "FEParamGetTiposIva", "FEParamGetTiposOpcional",
                 "FEParamGetPtosVenta", "FEParamGetTiposCbte", "FEParamGetTiposDoc"}

COTIZACIONES = {"DOL": 1050.5, "060": 1120.25, "PES": 1.0}
MONEDAS = [("PES", "Pesos Argentinos"), ("DOL", "Dolar Estadounidense"), ("060", "Euro")]
CONCEPTOS = [(1, "Producto"), (2, "Servicios"), (3, "Productos y Servicios")]
CAEA = "31234567890123"


class ServicioFE:
    """The reply's result element for one request of the invoice service."""

    def __init__(self, fe, elemento, operacion):
        self.fe = fe
        self.elemento = elemento
        self.operacion = operacion
        self.cambiado = False
        self.hoy = fe.get("fecha") or datetime.date.today().strftime("%Y%m%d")

    def hallar(self, ruta, base=None):
        e = self.elemento if base is None else base
        for paso in ruta.split("/"):
            if e is None:
                return None
            e = e.find("{%s}%s" % (FEV1, paso))
        return e

    def texto(self, ruta, base=None, defecto=""):
        e = self.hallar(ruta, base)
        return (e.text or "") if e is not None else defecto

    def numero(self, ruta, base=None):
        try:
            return float(self.texto(ruta, base, "0"))
        except ValueError:
            return float("nan")

    def entero(self, ruta, base=None):
        try:
            return int(self.texto(ruta, base, "0"))
        except ValueError:
            return -1

    def todos(self, ruta, item, base=None):
        e = self.hallar(ruta, base)
        return [] if e is None else e.findall("{%s}%s" % (FEV1, item))

    def cuit(self):
        return self.texto("Auth/Cuit")

    def autorizado(self):
        token, sign, cuit = self.texto("Auth/Token"), self.texto("Auth/Sign"), self.cuit()
        return any(c.get("token") == token and c.get("sign") == sign and c.get("cuit") == cuit
                   for c in self.fe.get("credenciales", [])) and token != ""

    def fecha_mas(self, dias):
        d = datetime.datetime.strptime(self.hoy, "%Y%m%d").date() + datetime.timedelta(days=dias)
        return d.strftime("%Y%m%d")

    def responder(self):
        op = self.operacion
        if op == "FEDummy":
            return x("FEDummyResult", [x("AppServer", "OK"), x("DbServer", "OK"), x("AuthServer", "OK")])
        eventos = self.fe.get("eventos", [])
        modo = self.fe.get("modo", {})
        errores = []
        if modo.get("modo") == "errores":
            errores = modo.get("errores", [])
        elif not self.autorizado():
            errores = [[600, "ValidacionDeToken: No validaron las credenciales (token y sign) para el CUIT %s"
                        % self.cuit()]]
        contenido = [] if errores else getattr(self, op)()
        if eventos:
            contenido.append(lista_codigos("Events", "Evt", eventos))
        if errores:
            contenido.append(lista_codigos("Errors", "Err", errores))
        return x(op + "Result", contenido)

    def clave(self, pto, tipo):
        return "%s:%s:%s" % (self.cuit(), pto, tipo)

    def FECompUltimoAutorizado(self):
        pto, tipo = self.entero("PtoVta"), self.entero("CbteTipo")
        return [x("PtoVta", pto), x("CbteTipo", tipo),
                x("CbteNro", self.fe.get("ultimos", {}).get(self.clave(pto, tipo), 0))]

    def FECAESolicitar(self):
        cab = self.hallar("FeCAEReq/FeCabReq")
        pto, tipo = self.entero("PtoVta", cab), self.entero("CbteTipo", cab)
        detalles = self.todos("FeCAEReq/FeDetReq", "FECAEDetRequest")
        if self.entero("CantReg", cab) != len(detalles):
            return [lista_codigos("Errors", "Err", [[10001, "CantReg (%d) no coincide con la cantidad de "
                                                     "comprobantes del pedido (%d)"
                                                     % (self.entero("CantReg", cab), len(detalles))]])]
        ultimos = self.fe.setdefault("ultimos", {})
        clave = self.clave(pto, tipo)
        rechazo = self.fe.get("modo", {}).get("observaciones") \
            if self.fe.get("modo", {}).get("modo") == "rechazar" else None
        respuestas, resultados = [], []
        for d in detalles:
            esperado = ultimos.get(clave, 0) + 1
            obs = [] if rechazo is None else list(rechazo)
            desde, hasta = self.entero("CbteDesde", d), self.entero("CbteHasta", d)
            if desde != esperado or hasta != esperado:
                obs.append([10016, "El numero de comprobante debe ser el siguiente al ultimo autorizado (%d)"
                            % esperado])
            partes = sum(self.numero(m, d) for m in ("ImpTotConc", "ImpNeto", "ImpOpEx", "ImpTrib", "ImpIVA"))
            if round(self.numero("ImpTotal", d) * 100) != round(partes * 100):
                obs.append([10048, "ImpTotal debe ser la suma de ImpTotConc, ImpNeto, ImpOpEx, ImpTrib e ImpIVA"])
            iva = sum(self.numero("Importe", a) for a in self.todos("Iva", "AlicIva", d))
            if round(self.numero("ImpIVA", d) * 100) != round(iva * 100):
                obs.append([10051, "ImpIVA debe ser la suma de los importes de AlicIva"])
            comunes = [x(m, self.texto(m, d)) for m in ("Concepto", "DocTipo", "DocNro", "CbteDesde",
                                                        "CbteHasta", "CbteFch")]
            if obs:
                resultados.append("R")
                respuestas.append(x("FECAEDetResponse", comunes + [
                    x("Resultado", "R"), lista_codigos("Observaciones", "Obs", obs),
                    x("CAE", ""), x("CAEFchVto", "")]))
                continue
            cae = "7" + "".join(str(secrets.randbelow(10)) for _ in range(13))
            ultimos[clave] = esperado
            self.fe.setdefault("emitidos", {})["%s:%d" % (clave, esperado)] = {
                "cae": cae, "vto": self.fecha_mas(10), "total": self.texto("ImpTotal", d),
                "fecha": self.texto("CbteFch", d), "doctipo": self.texto("DocTipo", d),
                "docnro": self.texto("DocNro", d), "concepto": self.texto("Concepto", d),
                "conc": self.texto("ImpTotConc", d), "neto": self.texto("ImpNeto", d),
                "opex": self.texto("ImpOpEx", d), "trib": self.texto("ImpTrib", d),
                "iva": self.texto("ImpIVA", d), "monid": self.texto("MonId", d),
                "moncotiz": self.texto("MonCotiz", d),
                "ivas": [[self.texto("Id", a), self.texto("BaseImp", a), self.texto("Importe", a)]
                         for a in self.todos("Iva", "AlicIva", d)]}
            self.cambiado = True
            resultados.append("A")
            respuestas.append(x("FECAEDetResponse", comunes + [
                x("Resultado", "A"), x("CAE", cae), x("CAEFchVto", self.fecha_mas(10))]))
        general = "A" if all(r == "A" for r in resultados) else "R" if all(r == "R" for r in resultados) else "P"
        return [x("FeCabResp", [x("Cuit", self.cuit()), x("PtoVta", pto), x("CbteTipo", tipo),
                                x("FchProceso", self.hoy + "120000"), x("CantReg", len(detalles)),
                                x("Resultado", general), x("Reproceso", "N")]),
                x("FeDetResp", respuestas)]

    def FECompConsultar(self):
        pto, tipo = self.entero("FeCompConsReq/PtoVta"), self.entero("FeCompConsReq/CbteTipo")
        nro = self.entero("FeCompConsReq/CbteNro")
        emitido = self.fe.get("emitidos", {}).get("%s:%d" % (self.clave(pto, tipo), nro))
        if emitido is None:
            return [lista_codigos("Errors", "Err", [[602, "No existen datos en nuestros registros para los "
                                                     "parametros ingresados."]])]
        # Every figure of the voucher as it was sent (a key left out of a
        # seeded voucher is an element left out of the reply).
        cifras = [x(elemento, emitido[k]) for elemento, k in (
            ("ImpTotConc", "conc"), ("ImpNeto", "neto"), ("ImpOpEx", "opex"), ("ImpTrib", "trib"),
            ("ImpIVA", "iva"), ("MonId", "monid"), ("MonCotiz", "moncotiz")) if k in emitido]
        ivas = [x("Iva", [x("AlicIva", [x("Id", i), x("BaseImp", b), x("Importe", m)])
                          for i, b, m in emitido["ivas"]])] if emitido.get("ivas") else []
        concepto = [x("Concepto", emitido["concepto"])] if "concepto" in emitido else []
        return [x("ResultGet", concepto + [
            x("DocTipo", emitido.get("doctipo") or 0), x("DocNro", emitido.get("docnro") or 0),
            x("CbteDesde", nro), x("CbteHasta", nro), x("CbteFch", emitido.get("fecha", "")),
            x("ImpTotal", emitido["total"])] + cifras + ivas + [
            x("Resultado", "A"), x("CodAutorizacion", emitido["cae"]),
            x("EmisionTipo", "CAE"), x("FchVto", emitido["vto"]),
            x("FchProceso", self.hoy), x("PtoVta", pto), x("CbteTipo", tipo)])]

    def FEParamGetCotizacion(self):
        mon = self.texto("MonId")
        if mon not in COTIZACIONES:
            return [lista_codigos("Errors", "Err", [[601, "MonId %s invalido" % mon]])]
        return [x("ResultGet", [x("MonId", mon), x("MonCotiz", COTIZACIONES[mon]), x("FchCotiz", self.hoy)])]

    def FEParamGetTiposConcepto(self):
        return [x("ResultGet", [x("ConceptoTipo", [x("Id", i), x("Desc", d), x("FchDesde", "20100917"),
                                                   x("FchHasta", "NULL")]) for i, d in CONCEPTOS])]

    def FEParamGetTiposMonedas(self):
        return [x("ResultGet", [x("Moneda", [x("Id", i), x("Desc", d), x("FchDesde", "20090403"),
                                             x("FchHasta", "NULL")]) for i, d in MONEDAS])]

    def caea(self):
        return [x("ResultGet", [x("CAEA", CAEA), x("Periodo", self.texto("Periodo")),
                                x("Orden", self.texto("Orden")), x("FchVigDesde", self.hoy),
                                x("FchVigHasta", self.fecha_mas(14)), x("FchTopeInf", self.fecha_mas(22)),
                                x("FchProceso", self.hoy)])]

    FECAEASolicitar = caea
    FECAEAConsultar = caea

    def FECAEASinMovimientoInformar(self):
        return [x("CAEA", self.texto("CAEA")), x("FchProceso", self.hoy), x("PtoVta", self.texto("PtoVta")),
                x("Resultado", "A")]

    def FECAEASinMovimientoConsultar(self):
        return [x("ResultGet", [x("FECAEASinMov", [x("CAEA", self.texto("CAEA")), x("FchProceso", self.hoy),
                                                   x("PtoVta", self.texto("PtoVta"))])])]

    def FECAEARegInformativo(self):
        detalles = self.todos("FeCAEARegInfReq/FeDetReq", "FECAEADetRequest")
        cab = self.hallar("FeCAEARegInfReq/FeCabReq")
        return [x("FeCabResp", [x("Cuit", self.cuit()), x("PtoVta", self.texto("PtoVta", cab)),
                                x("CbteTipo", self.texto("CbteTipo", cab)), x("FchProceso", self.hoy),
                                x("CantReg", len(detalles)), x("Resultado", "A"), x("Reproceso", "N")]),
                x("FeDetResp", [x("FECAEADetResponse", [x("CbteDesde", self.texto("CbteDesde", d)),
                                                        x("CbteHasta", self.texto("CbteHasta", d)),
                                                        x("Resultado", "A"), x("CAEA", self.texto("CAEA", d))])
                                for d in detalles])]

    def FECompTotXRequest(self):
        return [x("RegXReq", 250)]

    def lista_vacia(self):
        return [x("ResultGet", "")]

    FEParamGetTiposTributos = FEParamGetTiposIva = FEParamGetTiposOpcional = lista_vacia
    FEParamGetPtosVenta = FEParamGetTiposCbte = FEParamGetTiposDoc = lista_vacia


class FallaServicio(Exception):
    def __init__(self, codigo, texto):
        super().__init__(texto)
        self.codigo, self.texto = codigo, texto


class ServicioBase:
    def __init__(self, fe, elemento, espacio):
        self.fe, self.elemento, self.espacio = fe, elemento, espacio
        self.cambiado = False
        self.perder = False
        self.hoy = fe.get("fecha") or datetime.date.today().strftime("%Y%m%d")

    def hallar(self, ruta, base=None, calificado=True):
        e = self.elemento if base is None else base
        for paso in ruta.split("/"):
            if e is None:
                return None
            e = e.find("{%s}%s" % (self.espacio, paso) if calificado else paso)
        return e

    def texto(self, ruta, base=None, calificado=True):
        e = self.hallar(ruta, base, calificado)
        return (e.text or "") if e is not None else ""

    def entero(self, ruta, base=None, calificado=True):
        try:
            return int(self.texto(ruta, base, calificado) or "0")
        except ValueError:
            return -1

    def numero(self, ruta, base=None):
        try:
            return float(self.texto(ruta, base) or "0")
        except ValueError:
            return float("nan")

    def credenciales_validas(self, token, sign, cuit):
        return token != "" and any(c.get("token") == token and c.get("sign") == sign and c.get("cuit") == cuit
                                   for c in self.fe.get("credenciales", []))

    def fecha_mas(self, dias):
        d = datetime.datetime.strptime(self.hoy, "%Y%m%d").date() + datetime.timedelta(days=dias)
        return d.strftime("%Y%m%d")


class ServicioFEX(ServicioBase):
    """Export invoices. fe.json: "fex_ultimos" {"CUIT:PTO:TIPO": n}, "fex_ultimo_id",
    "fex_emitidos" {"CUIT:PTO:TIPO:NRO": {...}}, "fex_modo": {"modo": "rechazar",
    "observaciones": "..."} or {"modo": "perder-respuesta"}."""

    def err(self, codigo=0, msg="OK"):
        return x("FEXErr", [x("ErrCode", codigo), x("ErrMsg", msg)])

    def sin_credenciales(self, auth):
        cuit = self.texto("Cuit", auth)
        if self.credenciales_validas(self.texto("Token", auth), self.texto("Sign", auth), cuit):
            return None
        return self.err(1000, "Usuario no autorizado a realizar esta operacion. ValidacionDeToken: No validaron "
                              "las credenciales (token y sign) para el CUIT %s" % cuit)

    def FEXGetLast_CMP(self):
        auth = self.hallar("Auth")
        error = self.sin_credenciales(auth)
        if error:
            return x("FEXGetLast_CMPResult", [error])
        clave = "%s:%d:%d" % (self.texto("Cuit", auth), self.entero("Pto_venta", auth), self.entero("Cbte_Tipo", auth))
        nro = self.fe.get("fex_ultimos", {}).get(clave, 0)
        return x("FEXGetLast_CMPResult", [x("FEXResult_LastCMP", [x("Cbte_nro", nro), x("Cbte_fecha", self.hoy)]),
                                          self.err()])

    def FEXGetLast_ID(self):
        error = self.sin_credenciales(self.hallar("Auth"))
        if error:
            return x("FEXGetLast_IDResult", [error])
        return x("FEXGetLast_IDResult", [x("FEXResultGet", [x("Id", self.fe.get("fex_ultimo_id", 0))]), self.err()])

    def FEXAuthorize(self):
        auth = self.hallar("Auth")
        error = self.sin_credenciales(auth)
        if error:
            return x("FEXAuthorizeResult", [error])
        cmp_ = self.hallar("Cmp")
        cuit = self.texto("Cuit", auth)
        pto, tipo = self.entero("Punto_vta", cmp_), self.entero("Cbte_Tipo", cmp_)
        nro, ident = self.entero("Cbte_nro", cmp_), self.entero("Id", cmp_)
        if ident <= self.fe.get("fex_ultimo_id", 0):
            return x("FEXAuthorizeResult", [self.err(1012, "Id de requerimiento ya utilizado (%d)" % ident)])
        self.fe["fex_ultimo_id"] = ident
        self.cambiado = True
        clave = "%s:%d:%d" % (cuit, pto, tipo)
        ultimos = self.fe.setdefault("fex_ultimos", {})
        obs = []
        modo = self.fe.get("fex_modo", {})
        if modo.get("modo") == "rechazar":
            obs.append(modo.get("observaciones", "Rechazado"))
        if nro != ultimos.get(clave, 0) + 1:
            obs.append("El numero de comprobante debe ser el siguiente al ultimo autorizado (%d)"
                       % (ultimos.get(clave, 0) + 1))
        items = self.hallar("Items", cmp_)
        suma = sum(self.numero("Pro_total_item", i) for i in items.findall("{%s}Item" % FEX)) \
            if items is not None else 0.0
        if round(self.numero("Imp_total", cmp_) * 100) != round(suma * 100):
            obs.append("Imp_total debe ser la suma de Pro_total_item de los items")
        comunes = [x("Id", ident), x("Cuit", cuit), x("Cbte_tipo", tipo), x("Punto_vta", pto), x("Cbte_nro", nro)]
        if obs:
            return x("FEXAuthorizeResult", [x("FEXResultAuth", comunes + [
                x("Cae", ""), x("Fch_venc_Cae", ""), x("Fch_cbte", self.texto("Fecha_cbte", cmp_)),
                x("Resultado", "R"), x("Reproceso", "N"), x("Motivos_Obs", "; ".join(obs))]), self.err()])
        cae = "7" + "".join(str(secrets.randbelow(10)) for _ in range(13))
        ultimos[clave] = nro
        self.fe.setdefault("fex_emitidos", {})["%s:%d" % (clave, nro)] = {
            "cae": cae, "vto": self.fecha_mas(10), "total": self.texto("Imp_total", cmp_),
            "fecha": self.texto("Fecha_cbte", cmp_), "cliente": self.texto("Cuit_pais_cliente", cmp_), "id": ident}
        self.perder = modo.get("modo") == "perder-respuesta"
        return x("FEXAuthorizeResult", [x("FEXResultAuth", comunes + [
            x("Cae", cae), x("Fch_venc_Cae", self.fecha_mas(10)), x("Fch_cbte", self.texto("Fecha_cbte", cmp_)),
            x("Resultado", "A"), x("Reproceso", "N"), x("Motivos_Obs", "")]), self.err()])

    def FEXGetCMP(self):
        auth = self.hallar("Auth")
        error = self.sin_credenciales(auth)
        if error:
            return x("FEXGetCMPResult", [error])
        cmp_ = self.hallar("Cmp")
        clave = "%s:%d:%d:%d" % (self.texto("Cuit", auth), self.entero("Punto_vta", cmp_),
                                 self.entero("Cbte_tipo", cmp_), self.entero("Cbte_nro", cmp_))
        e = self.fe.get("fex_emitidos", {}).get(clave)
        if e is None:
            return x("FEXGetCMPResult", [self.err(1020, "No existe el comprobante solicitado")])
        return x("FEXGetCMPResult", [x("FEXResultGet", [
            x("Id", e["id"]), x("Fecha_cbte", e["fecha"]), x("Cbte_tipo", self.entero("Cbte_tipo", cmp_)),
            x("Punto_vta", self.entero("Punto_vta", cmp_)), x("Cbte_nro", self.entero("Cbte_nro", cmp_)),
            x("Tipo_expo", 1), x("Dst_cmp", 0), x("Cuit_pais_cliente", e["cliente"]), x("Moneda_ctz", "1"),
            x("Imp_total", e["total"]), x("Idioma_cbte", 1), x("Fch_venc_Cae", e["vto"]), x("Cae", e["cae"]),
            x("Resultado", "A")]), self.err()])

    def FEXDummy(self):
        return x("FEXDummyResult", [x("AppServer", "OK"), x("DbServer", "OK"), x("AuthServer", "OK")])


class ServicioCDC(ServicioBase):
    """Voucher verification. fe.json: "constataciones" {"CUITEMISOR:PTO:TIPO:NRO":
    {"resultado": "A" | "R", "observaciones": [[code, "msg"], ...]}}; a voucher not
    in the table is rejected as unknown."""

    def ComprobanteConstatar(self):
        auth, req = self.hallar("Auth"), self.hallar("CmpReq")
        contenido = []
        if not self.credenciales_validas(self.texto("Token", auth), self.texto("Sign", auth), self.texto("Cuit", auth)):
            contenido.append(lista_codigos("Errors", "Err", [[600, "No validaron las credenciales (token y sign)"]]))
            return x("ComprobanteConstatarResult", contenido)
        clave = "%s:%d:%d:%d" % (self.texto("CuitEmisor", req), self.entero("PtoVta", req),
                                 self.entero("CbteTipo", req), self.entero("CbteNro", req))
        fila = self.fe.get("constataciones", {}).get(clave)
        if fila is None:
            fila = {"resultado": "R", "observaciones": [[21, "No existe el comprobante en nuestros registros"]]}
        datos = [x(m, self.texto(m, req)) for m in ("CbteModo", "CuitEmisor", "PtoVta", "CbteTipo", "CbteNro",
                                                     "CbteFch", "ImpTotal", "CodAutorizacion", "DocTipoReceptor",
                                                     "DocNroReceptor")]
        contenido = [x("CmpResp", datos), x("Resultado", fila.get("resultado", "R")),
                     x("FchProceso", self.hoy + "120000")]
        if fila.get("observaciones"):
            contenido.append(lista_codigos("Observaciones", "Obs", fila["observaciones"]))
        return x("ComprobanteConstatarResult", contenido)

    def ComprobantesModalidadConsultar(self):
        return x("ComprobantesModalidadConsultarResult", [x("ResultGet", [
            x("FacModTipo", [x("Cod", c), x("Desc", d)]) for c, d in (("CAE", "Autorizado CAE"),
                                                                     ("CAEA", "Autorizado CAEA"),
                                                                     ("CAI", "Autorizado CAI"))])])

    def ComprobanteDummy(self):
        return x("ComprobanteDummyResult", [x("AppServer", "OK"), x("DbServer", "OK"), x("AuthServer", "OK")])


class ServicioPadron(ServicioBase):
    """Taxpayer register. fe.json: "padron" {"CUIT": {"razonSocial" | "apellido" and "nombre",
    "estadoClave", "domicilio": {"direccion", "localidad", "codPostal", "idProvincia",
    "descripcionProvincia"} (absent: no fiscal address), "impuestos": [30, ...], "monotributo":
    true}}; a CUIT not in the table gets the fault "No existe persona con ese Id"."""

    def getPersona_v2(self):
        token, sign = self.texto("token", calificado=False), self.texto("sign", calificado=False)
        cuit = self.texto("cuitRepresentada", calificado=False)
        if not self.credenciales_validas(token, sign, cuit):
            raise FallaServicio("ns0:Server", "token no valido")
        persona = self.texto("idPersona", calificado=False)
        fila = self.fe.get("padron", {}).get(persona)
        if fila is None:
            raise FallaServicio("ns0:Server", "No existe persona con ese Id")
        generales = []
        if "apellido" in fila:
            generales.append(x("apellido", fila["apellido"]))
        dom = fila.get("domicilio")
        if dom is not None:
            generales.append(x("domicilioFiscal", [x(k, dom[k]) for k in (
                "codPostal", "descripcionProvincia", "direccion", "idProvincia", "localidad") if k in dom]
                + [x("tipoDomicilio", "FISCAL")]))
        generales.append(x("estadoClave", fila.get("estadoClave", "ACTIVO")))
        generales.append(x("idPersona", persona))
        if "nombre" in fila:
            generales.append(x("nombre", fila["nombre"]))
        if "razonSocial" in fila:
            generales.append(x("razonSocial", fila["razonSocial"]))
        generales.append(x("tipoClave", "CUIT"))
        generales.append(x("tipoPersona", "JURIDICA" if "razonSocial" in fila else "FISICA"))
        partes = [x("datosGenerales", generales)]
        if fila.get("monotributo"):
            partes.append(x("datosMonotributo", [x("impuesto", [x("descripcionImpuesto", "MONOTRIBUTO"),
                                                                 x("idImpuesto", 20), x("periodo", 201801)])]))
        if fila.get("impuestos"):
            partes.append(x("datosRegimenGeneral", [
                x("impuesto", [x("descripcionImpuesto", "IMPUESTO %d" % i), x("idImpuesto", i), x("periodo", 201801)])
                for i in fila["impuestos"]]))
        partes.append(x("metadata", [x("fechaHora", self.hoy), x("servidor", "agencia-prueba")]))
        return x("personaReturn", partes)

    def dummy(self):
        return x("return", [x("appserver", "OK"), x("authserver", "OK"), x("dbserver", "OK")])


SERVICIOS_PROPIOS = {RUTA_FEX: (ServicioFEX, FEX), RUTA_CDC: (ServicioCDC, CDC), RUTA_PADRON: (ServicioPadron, A5)}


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
