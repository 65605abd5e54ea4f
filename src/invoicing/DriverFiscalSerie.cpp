/*
 * Turns each driver call into a request line, sends it through Llamar and turns the answer into a
 * result plus the error state. The model, port and speed must be set before Inicializar, which
 * opens the port; the other calls need it open until Finalizar closes it. Llamar clears the error
 * at its start, so Error() speaks of the latest call. A failed write, a timeout or an overlong
 * answer drops the port and sets m_perdido, which makes later calls fail until Inicializar runs
 * again.
 */
#include "invoicing/DriverFiscalSerie.h"

#include "core/settings/LocalSettings.h"
#include "core/text/Cp1252.h"

#include <QDeadlineTimer>
#include <QSerialPort>

namespace trv {

namespace {

// Values for Error(); they start at 1 because 0 means no failure.
enum CodigoErrorFiscal {
    kErrModelo = 1,
    kErrPuerto = 2,
    kErrSinRespuesta = 3,
    kErrRespuestaInvalida = 4,
    kErrRechazo = 5,
    kErrSinIniciar = 6,
};

// Blanks replace the separators one for one, so a text can neither add a field nor end the request
// early.
QString Texto(const QString& s)
{
    QString t = s;
    for (QChar& c : t)
        if (c == QLatin1Char('\t') || c == QLatin1Char('\r') || c == QLatin1Char('\n'))
            c = QLatin1Char(' ');
    return t;
}

// Fifteen significant digits hide binary rounding: 0.1 + 0.2 goes out as "0.3". QString::number
// ignores the locale, so the decimal sign is a point.
QString Numero(double v) { return QString::number(v, 'g', 15); }
QString Entero(qint64 v) { return QString::number(v); }

} // namespace

QString DispositivoPuertoSerie(const QString& Setting, int Puerto)
{
    if (Puerto < 1)
        return QString();
#ifdef Q_OS_WIN
    const QString defecto = QStringLiteral("COM%1").arg(Puerto);
#else
    const QString defecto = QStringLiteral("/dev/ttyS%1").arg(Puerto - 1);
#endif
    // Port 1 defaults to "COM1" or "/dev/ttyS0". A setting holding only blanks ends up empty,
    // which Inicializar refuses like an invalid port number.
    return LocalSetting(Setting + QString::number(Puerto), defecto).trimmed();
}

QString DispositivoPuertoFiscal(int Puerto) { return DispositivoPuertoSerie(QStringLiteral("PuertoFiscal"), Puerto); }

// A wait of zero or less becomes the default, so the deadline in Llamar has time to run.
TDriverFiscalSerie::TDriverFiscalSerie(int EsperaMs) : m_esperaMs(EsperaMs > 0 ? EsperaMs : kEsperaFiscalMsPorDefecto)
{}

TDriverFiscalSerie::~TDriverFiscalSerie() { Soltar(); }

void TDriverFiscalSerie::SetModelo(int Modelo)
{
    m_modelo = Modelo;
    // Only numbers below 1 are refused here; any other reaches the printer with Inicializar, which
    // may still reject it. Success clears the error but leaves m_perdido as it was.
    if (Modelo < 1)
        Fallo(kErrModelo, QStringLiteral("Modelo de controlador fiscal desconocido: %1.").arg(Modelo));
    else
        m_error = 0, m_errorDesc.clear();
}

void TDriverFiscalSerie::Fallo(int codigo, const QString& texto)
{
    m_error = codigo;
    m_errorDesc = texto;
}

// Leaves the error and m_perdido alone, so callers can record a failure before or after it.
// Nothing is sent to the printer, not even from the destructor.
void TDriverFiscalSerie::Soltar()
{
    if (m_port && m_port->isOpen())
        m_port->close();
    m_port.reset();
}

// An empty argument still gets its tab, so later fields keep their position: "EspecificarPie", "1"
// and a text "a<tab>b" give three fields, the last "a b".
QByteArray TDriverFiscalSerie::LineaPedido(const QString& Metodo, const QStringList& Argumentos)
{
    QStringList campos{Metodo};
    for (const QString& a : Argumentos)
        campos << Texto(a);
    return ToCp1252(campos.join(QLatin1Char('\t')));
}

bool TDriverFiscalSerie::Llamar(const QString& Metodo, const QStringList& Argumentos, QStringList* valores)
{
    m_error = 0;
    m_errorDesc.clear();
    // Checked before the port, which is also null once the line is dropped; the other order would
    // report a lost printer as not initialised.
    if (m_perdido) {
        Fallo(kErrSinRespuesta, QStringLiteral("El controlador fiscal no responde."));
        return false;
    }
    if (!m_port || !m_port->isOpen()) {
        Fallo(kErrSinIniciar, QStringLiteral("El controlador fiscal no está inicializado."));
        return false;
    }
    // What arrived unasked is not the answer to this call.
    m_port->readAll();
    const QByteArray pedido = LineaPedido(Metodo, Argumentos) + '\n';
    // One deadline covers writing and reading: with 5000 ms, a write that takes 200 leaves 4800
    // for the answer.
    QDeadlineTimer plazo(m_esperaMs);
    if (m_port->write(pedido) != pedido.size()) {
        Fallo(kErrPuerto, QStringLiteral("No se pudo escribir en el puerto del controlador fiscal."));
        Soltar();
        m_perdido = true;
        return false;
    }
    // Waiting at least 1 ms keeps a remaining time of 0 from becoming a call that does not wait.
    // If the deadline passes here, the read loop below reports it.
    while (m_port->bytesToWrite() > 0 && !plazo.hasExpired())
        m_port->waitForBytesWritten(int(qMax<qint64>(1, plazo.remainingTime())));
    QByteArray respuesta;
    bool completa = false;
    while (!completa) {
        char c = 0;
        while (!completa && m_port->getChar(&c)) {
            if (c == '\n') {
                completa = true;
            } else {
                respuesta.append(c);
                // The line feed is not counted but a carriage return is: 512 bytes pass, the 513th
                // drops the line.
                if (respuesta.size() > kLargoMaximoRespuestaFiscal) {
                    Fallo(kErrRespuestaInvalida, QStringLiteral("Respuesta del controlador fiscal demasiado larga."));
                    Soltar();
                    m_perdido = true;
                    return false;
                }
            }
        }
        if (completa)
            break;
        if (plazo.hasExpired() || !m_port->waitForReadyRead(int(qMax<qint64>(1, plazo.remainingTime())))) {
            // Bytes that came in just as the wait ended are still read, so an answer completed at
            // the deadline counts.
            if (m_port->bytesAvailable() > 0)
                continue;
            Fallo(kErrSinRespuesta, QStringLiteral("El controlador fiscal no responde."));
            Soltar();
            m_perdido = true;
            return false;
        }
    }
    // Accepts interfaces that end their lines with CR LF; otherwise "OK" followed by a carriage
    // return would not match.
    if (respuesta.endsWith('\r'))
        respuesta.chop(1);
    // Splitting gives at least one field even for an empty answer, which then falls through to "no
    // reconocida". "OK<tab>123" leaves "123" as the only value.
    const QStringList campos = FromCp1252(respuesta).split(QLatin1Char('\t'));
    if (campos.first() == QLatin1String("OK")) {
        if (valores)
            *valores = campos.mid(1);
        return true;
    }
    // A refusal is a complete answer, so the port stays open and further calls, such as cancelling
    // the voucher, can follow.
    if (campos.first() == QLatin1String("ERROR")) {
        const QString desc = campos.mid(1).join(QLatin1Char(' ')).trimmed();
        Fallo(kErrRechazo, desc.isEmpty() ? QStringLiteral("El controlador fiscal rechazó %1.").arg(Metodo) : desc);
        return false;
    }
    Fallo(kErrRespuestaInvalida, QStringLiteral("Respuesta del controlador fiscal no reconocida."));
    return false;
}

bool TDriverFiscalSerie::Inicializar()
{
    m_error = 0;
    m_errorDesc.clear();
    if (m_modelo < 1) {
        Fallo(kErrModelo, QStringLiteral("Modelo de controlador fiscal desconocido: %1.").arg(m_modelo));
        return false;
    }
    // The port is opened for exclusive use, so one still held from an earlier Inicializar has to
    // be released first. Clearing m_perdido gives a lost printer a new chance.
    Soltar();
    m_perdido = false;
    const QString dispositivo = DispositivoPuertoFiscal(m_puerto);
    if (dispositivo.isEmpty()) {
        Fallo(kErrPuerto, QStringLiteral("Puerto de controlador fiscal no válido: %1.").arg(m_puerto));
        return false;
    }
    m_port = std::make_unique<QSerialPort>();
    m_port->setPortName(dispositivo);
    if (!m_port->open(QIODevice::ReadWrite)) {
        // The port's error text is read before the object is destroyed below.
        Fallo(kErrPuerto, QStringLiteral("No se pudo abrir el puerto %1 del controlador fiscal (%2).")
                              .arg(m_puerto)
                              .arg(m_port->errorString()));
        m_port.reset();
        return false;
    }
    m_port->setBaudRate(m_baudios);
    m_port->setDataBits(QSerialPort::Data8);
    m_port->setParity(QSerialPort::NoParity);
    m_port->setStopBits(QSerialPort::OneStop);
    m_port->setFlowControl(QSerialPort::NoFlowControl);
    return Llamar(QStringLiteral("Inicializar"), {Entero(m_modelo)});
}

bool TDriverFiscalSerie::Finalizar()
{
    if (!m_port || !m_port->isOpen()) {
        // After a lost line the earlier failure stays in Error() instead of being replaced by "not
        // initialised".
        if (!m_perdido)
            Fallo(kErrSinIniciar, QStringLiteral("El controlador fiscal no está inicializado."));
        return false;
    }
    const bool ok = Llamar(QStringLiteral("Finalizar"), {});
    // The port is closed whether or not the printer accepted, and the error from Llamar survives
    // for the caller.
    Soltar();
    return ok;
}

void TDriverFiscalSerie::CancelarComprobante() { Llamar(QStringLiteral("CancelarComprobante"), {}); }

bool TDriverFiscalSerie::DatosCliente(const QString& Nombre, int TipoDocumento, const QString& Documento,
                                      int ResponsabilidadIVA, const QString& Direccion)
{
    return Llamar(QStringLiteral("DatosCliente"),
                  {Nombre, Entero(TipoDocumento), Documento, Entero(ResponsabilidadIVA), Direccion});
}

bool TDriverFiscalSerie::DocumentoDeReferencia2g(int TipoComprobante, const QString& Numero)
{
    return Llamar(QStringLiteral("DocumentoDeReferencia2g"), {Entero(TipoComprobante), Numero});
}

bool TDriverFiscalSerie::AbrirComprobante(int TipoComprobante)
{
    return Llamar(QStringLiteral("AbrirComprobante"), {Entero(TipoComprobante)});
}

bool TDriverFiscalSerie::ImprimirItem2g(const QString& Descripcion, double Cantidad, double Precio, double AlicuotaIVA,
                                        int ImpuestosInternos, int TipoImpuestosInternos, int UnidadMedida,
                                        int Bonificacion, int Signo, const QString& Codigo, int CodigoUnidad,
                                        int UnidadReferencia)
{
    // The list order is the wire order: twelve arguments after the name, so adding or moving one
    // changes what the printer's interface reads.
    return Llamar(QStringLiteral("ImprimirItem2g"),
                  {Descripcion, Numero(Cantidad), Numero(Precio), Numero(AlicuotaIVA), Entero(ImpuestosInternos),
                   Entero(TipoImpuestosInternos), Entero(UnidadMedida), Entero(Bonificacion), Entero(Signo), Codigo,
                   Entero(CodigoUnidad), Entero(UnidadReferencia)});
}

bool TDriverFiscalSerie::ImprimirDescuentoUltimoItem(const QString& Descripcion, double Monto)
{
    return Llamar(QStringLiteral("ImprimirDescuentoUltimoItem"), {Descripcion, Numero(Monto)});
}

bool TDriverFiscalSerie::ImprimirDescuentoGeneral(const QString& Descripcion, double Monto)
{
    return Llamar(QStringLiteral("ImprimirDescuentoGeneral"), {Descripcion, Numero(Monto)});
}

bool TDriverFiscalSerie::ImprimirPago2g(const QString& Descripcion, double Monto, const QString& DescripcionAdicional,
                                        int CodigoFormaPago, int Cuotas, const QString& Cupones,
                                        const QString& Referencia)
{
    return Llamar(QStringLiteral("ImprimirPago2g"), {Descripcion, Numero(Monto), DescripcionAdicional,
                                                     Entero(CodigoFormaPago), Entero(Cuotas), Cupones, Referencia});
}

bool TDriverFiscalSerie::EspecificarPie(int Linea, const QString& Texto)
{
    return Llamar(QStringLiteral("EspecificarPie"), {Entero(Linea), Texto});
}

// The result is dropped, but Llamar has left it in Error(), 0 meaning closed.
void TDriverFiscalSerie::CerrarComprobante() { Llamar(QStringLiteral("CerrarComprobante"), {}); }

double TDriverFiscalSerie::UltimoComprobante(int TipoComprobante)
{
    QStringList v;
    if (!Llamar(QStringLiteral("UltimoComprobante"), {Entero(TipoComprobante)}, &v))
        return 0;
    bool ok = false;
    const double n = v.isEmpty() ? 0 : v.first().trimmed().toDouble(&ok);
    // 0 is the failure value, so an "OK" with no number, or one not above zero, becomes an error.
    // "00001234" is read as 1234.
    if (!ok || n <= 0) {
        Fallo(kErrRespuestaInvalida, QStringLiteral("El controlador fiscal no informó el número del comprobante."));
        return 0;
    }
    return n;
}

// The parameter's trailing underscore keeps the helper Numero() callable inside.
bool TDriverFiscalSerie::CopiarComprobante(int TipoComprobante, double Numero_)
{
    return Llamar(QStringLiteral("CopiarComprobante"), {Entero(TipoComprobante), Numero(Numero_)});
}

bool TDriverFiscalSerie::ReporteZNumeros(int Desde, int Hasta, int Opciones)
{
    return Llamar(QStringLiteral("ReporteZNumeros"), {Entero(Desde), Entero(Hasta), Entero(Opciones)});
}

// Each driver made starts with its own closed port and clear m_perdido, so a lost line does not
// carry over to the next one.
void InstalarDriverFiscalSerie(int EsperaMs)
{
    SetFabricaDriverFiscal(
        [EsperaMs]() -> std::unique_ptr<TDriverFiscal> { return std::make_unique<TDriverFiscalSerie>(EsperaMs); });
}

} // namespace trv
