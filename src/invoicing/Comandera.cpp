#include "invoicing/Comandera.h"

#include "core/data/DataModule.h"
#include "core/data/LecturaValores.h"
#include "core/settings/IniSistema.h"
#include "core/text/Cp1252.h"
#include "core/text/Decimal.h"
#include "core/text/Textos.h"
#include "invoicing/DriverFiscalSerie.h"
#include "invoicing/ImpresionComprobante.h"

#include <QDeadlineTimer>
#include <QSerialPort>

#include <algorithm>

namespace trv {

namespace {

const QString kRaya = QString(kAnchoComanda, QLatin1Char('='));

// A value as one line of the ticket: line breaks and tabs become blanks.
QString UnaLinea(const QString& s)
{
    QString t = s;
    for (QChar& c : t)
        if (c.unicode() < 0x20)
            c = QLatin1Char(' ');
    return t;
}

QString Cifra(double v) { return FormatFloat(QStringLiteral("0.00"), v); }

// Filled with blanks on the left to `ancho`; a longer text is kept whole.
QString ADerecha(const QString& s, int ancho)
{
    return s.size() >= ancho ? s : QString(ancho - s.size(), QLatin1Char(' ')) + s;
}

// A line of figures brought back to the ticket's width: each extra column
// is taken from the first run of two or more blanks (the fill before a
// figure), then from the line's leading blank, then from the blank after a
// label's colon; never from a figure.
QString AlAncho(QString s)
{
    while (s.size() > kAnchoComanda) {
        qsizetype i = s.indexOf(QLatin1String("  "));
        if (i < 0 && s.startsWith(QLatin1Char(' ')))
            i = 0;
        if (i < 0) {
            i = s.indexOf(QLatin1String(": "));
            if (i >= 0)
                ++i;
        }
        if (i < 0)
            return s.left(kAnchoComanda);
        s.remove(i, 1);
    }
    return s;
}

QString Centrado(const QString& s) { return TextoCentrado(UnaLinea(s), quint8(kAnchoComanda)); }

// "0005", "12" ... as a figure, with no blanks nor signs: the whole text
// or nothing.
std::optional<int> ByteIni(const QString& clave, QString& error)
{
    const QString v = LeerINIStr(kSeccionComandera, clave);
    if (v.isEmpty())
        return 0;
    bool ok = false;
    const int n = v.toInt(&ok, 10);
    if (!ok || n < 0 || n > 255 || !std::all_of(v.begin(), v.end(), [](QChar c) { return c.isDigit(); })) {
        error = TextoComanderaValorInvalido(clave, v);
        return std::nullopt;
    }
    return n;
}

QString CampoEmpresa(const char* campo) { return VariantATexto(Conexion().MyTEntidades.value(QLatin1String(campo))); }
QString CampoSucursal(const char* campo) { return VariantATexto(Conexion().MyTSucursales.value(QLatin1String(campo))); }

} // namespace

QString TextoComanderaSinPuerto()
{
    return QStringLiteral("La comandera no está configurada: falta el puerto (\"%1\" de la sección \"%2\").")
        .arg(kClavePuertoComandera, kSeccionComandera);
}

QString TextoComanderaSinCopias()
{
    return QStringLiteral("La comandera no imprime copias: \"%1\" de la sección \"%2\" es 0.")
        .arg(kClaveCopiasComandera, kSeccionComandera);
}

QString TextoComanderaValorInvalido(const QString& Clave, const QString& Valor)
{
    return QStringLiteral("Valor no válido de \"%1\" en la sección \"%2\": \"%3\" (debe ser un número de 0 a 255).")
        .arg(Clave, kSeccionComandera, Valor);
}

QString TextoComanderaNoEnviada(const QString& Dispositivo, const QString& Motivo)
{
    return QStringLiteral("No se pudo enviar la comanda a la comandera \"%1\": %2").arg(Dispositivo, Motivo);
}

QStringList LineasComanda(const TDatosComanda& D)
{
    QStringList l;
    l << Centrado(D.NombreFantasia) << Centrado(D.DireccionSucursal) << Centrado(D.TelefonoSucursal) << QString();
    const QDateTime fh = ToQDateTime(D.FechaHora);
    l << QStringLiteral("Fecha : ") + fh.date().toString(QStringLiteral("dd/MM/yy")) + QStringLiteral(" Hora : ") +
             fh.time().toString(QStringLiteral("HH:mm"));
    l << QStringLiteral("Nro.  : ") + NroComprobanteImpreso(UnaLinea(D.Numero));
    l << kRaya;
    // The customer's code stays whole; the name gives up what the line lacks.
    const QString codigo = QStringLiteral(" (") + UnaLinea(D.CodEmpresa) + QLatin1Char(')');
    const QString cli = QStringLiteral(" Cli. : ");
    l << (cli + UnaLinea(D.EmpresaNombre).left(std::max<qsizetype>(0, kAnchoComanda - cli.size() - codigo.size())) +
          codigo)
             .left(kAnchoComanda);
    l << (QStringLiteral(" Tel. : ") + UnaLinea(D.Telefono)).left(kAnchoComanda);
    l << (QStringLiteral(" Dir. : ") + UnaLinea(D.Direccion)).left(kAnchoComanda);
    l << kRaya << QStringLiteral(" Cod.  Descripcion         Cant. Importe") << kRaya;
    for (const TDatosComanda::Linea& r : D.Lineas) {
        const QString cant = ADerecha(Cifra(r.Cantidad), 5);
        const QString importe = ADerecha(Cifra(r.Cantidad * r.PrecioFinal), 8);
        const QString cod = UnaLinea(r.Codigo).left(5);
        // The description gives up the columns a longer figure needs.
        const int ancho = std::max<int>(0, 20 - int(cant.size() - 5) - int(importe.size() - 8));
        const QString desc = CompletarDer(UnaLinea(r.Descripcion), quint8(ancho), QLatin1Char(' '));
        l << (cod + QLatin1Char(' ') + desc + QLatin1Char(' ') + cant + importe).left(kAnchoComanda);
    }
    const double vuelto = std::max(0.0, D.EfectivoRecibido - D.TotalFinal);
    l << kRaya;
    l << AlAncho(QStringLiteral("                      TOTAL : ") + ADerecha(Cifra(D.TotalFinal), 10));
    l << kRaya;
    l << AlAncho(QStringLiteral(" PAGA CON : ") + ADerecha(Cifra(D.EfectivoRecibido), 9) +
                 QStringLiteral(" VUELTO : ") + ADerecha(Cifra(vuelto), 9));
    l << QString() << QStringLiteral("      *** GRACIAS POR TU COMPRA ***     ");
    for (int i = 0; i < kLineasAvanceComanda; ++i)
        l << QString();
    return l;
}

QByteArray BytesComanda(const TDatosComanda& D, int Copias)
{
    QByteArray ticket;
    for (const QString& linea : LineasComanda(D))
        ticket += ToCp1252(linea) + "\r\n";
    QByteArray r;
    for (int i = 0; i < Copias; ++i)
        r += ticket;
    return r;
}

std::optional<TConfigComandera> LeerConfigComandera(QString& Error)
{
    const std::optional<int> puerto = ByteIni(kClavePuertoComandera, Error);
    if (!puerto)
        return std::nullopt;
    const std::optional<int> copias = ByteIni(kClaveCopiasComandera, Error);
    if (!copias)
        return std::nullopt;
    return TConfigComandera{*puerto, *copias};
}

QString DispositivoPuertoComandera(int Puerto)
{
    return DispositivoPuertoSerie(QStringLiteral("PuertoComandera"), Puerto);
}

bool EnviarAPuertoSerie(const QString& Dispositivo, const QByteArray& Bytes, QString& Error, int EsperaMs)
{
    QSerialPort port;
    port.setPortName(Dispositivo);
    if (!port.open(QIODevice::WriteOnly)) {
        Error = QStringLiteral("no se pudo abrir el puerto (%1).").arg(port.errorString());
        return false;
    }
    port.setBaudRate(QSerialPort::Baud9600);
    port.setDataBits(QSerialPort::Data8);
    port.setParity(QSerialPort::NoParity);
    port.setStopBits(QSerialPort::OneStop);
    port.setFlowControl(QSerialPort::NoFlowControl);
    QDeadlineTimer plazo(EsperaMs);
    if (port.write(Bytes) != Bytes.size()) {
        Error = QStringLiteral("no se pudo escribir en el puerto (%1).").arg(port.errorString());
        return false;
    }
    while (port.bytesToWrite() > 0 && !plazo.hasExpired())
        port.waitForBytesWritten(int(qMax<qint64>(1, plazo.remainingTime())));
    if (port.bytesToWrite() > 0) {
        Error = QStringLiteral("el puerto no recibió la comanda a tiempo.");
        return false;
    }
    port.close();
    return true;
}

TDatosComanda DatosComandaAbierta()
{
    const TCopiasCalculo& c = CopiasCalculoAbiertas();
    TDtMod& dm = Conexion();
    dm.MyTEntidades.refresh();
    dm.MyTSucursales.refresh();
    TDatosComanda d;
    d.NombreFantasia = CampoEmpresa("NombreFantasia");
    d.DireccionSucursal = CampoSucursal("Direccion");
    d.TelefonoSucursal = CampoSucursal("Telefono");
    d.FechaHora = c.Cab.FECHAyHora;
    d.Numero = c.Cab.Numero;
    d.EmpresaNombre = c.Cab.EmpresaNombre;
    d.CodEmpresa = c.Cab.CodEmpresa;
    d.Telefono = c.Cab.TELEFONO;
    d.Direccion = c.Cab.DIRECCION;
    d.TotalFinal = c.Cab.TotalFinal;
    d.EfectivoRecibido = c.Cab.EfectivoRecibido;
    for (const TRCompDetalleCalc& l : c.Lineas)
        d.Lineas.push_back({l.CodigoArticulo, l.Descripcion, l.Cantidad, l.TotalImpuestoIncluidoFinal});
    return d;
}

void ImprimirComanda(const TPreguntasImpresion& P)
{
    QString error;
    const std::optional<TConfigComandera> cfg = LeerConfigComandera(error);
    if (!cfg) {
        P.Aviso(MsgKind::Error, error);
        return;
    }
    const QString dispositivo = DispositivoPuertoComandera(cfg->Puerto);
    if (dispositivo.isEmpty()) {
        P.Aviso(MsgKind::Error, TextoComanderaSinPuerto());
        return;
    }
    if (cfg->Copias == 0) {
        P.Aviso(MsgKind::Error, TextoComanderaSinCopias());
        return;
    }
    if (!EnviarAPuertoSerie(dispositivo, BytesComanda(DatosComandaAbierta(), cfg->Copias), error))
        P.Aviso(MsgKind::Error, TextoComanderaNoEnviada(dispositivo, error));
}

} // namespace trv
