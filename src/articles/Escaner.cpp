/*
 * Reads pages from a scanner by running scanimage and decoding the PNG it prints. Escaner gives
 * out the device in use, either one set through SetEscaner or the built-in one. A scan turns the
 * request into arguments, runs the program within a time limit, and checks exit code, size and
 * image header before decoding. Device listing fails silently with an empty list, whereas a failed
 * scan raises an error for the user.
 */
#include "articles/Escaner.h"

#include "core/seam/ErrorAlUsuario.h"
#include "core/seam/Seam.h"
#include "core/settings/IniSistema.h"

#include <QBuffer>
#include <QImageReader>

namespace trv {

namespace {

const QString kProgramaEscaner = QStringLiteral("scanimage");
// Bounds of what the program may hand back.
constexpr qint64 kMaxBytesPagina = 256LL * 1024 * 1024;
constexpr int kMaxLadoPagina = 20000;
constexpr int kEsperaListaMs = 30000;

// Returns a reference to the static pointer so that SetEscaner can assign through it. The device
// isn't owned: whoever sets it must keep it alive until it is replaced.
TEscaner*& EscanerInstalado()
{
    static TEscaner* e = nullptr;
    return e;
}

} // namespace

TEscaner::~TEscaner() = default;

QList<TDispositivoEscaner> TEscanerSane::LeerDispositivos(const QByteArray& Salida)
{
    QList<TDispositivoEscaner> l;
    for (const QByteArray& linea : Salida.split('\n')) {
        const QList<QByteArray> c = linea.split('\t');
        // Lines with fewer than three fields or no device name are skipped, which also drops the
        // empty piece after the last newline.
        if (c.size() < 3 || c.at(0).trimmed().isEmpty())
            continue;
        TDispositivoEscaner d;
        d.Nombre = QString::fromUtf8(c.at(0).trimmed()).left(256);
        d.Producto = (QString::fromUtf8(c.at(1).trimmed()) + QLatin1Char(' ') + QString::fromUtf8(c.at(2).trimmed()))
                         .trimmed()
                         .left(256);
        l << d;
        if (l.size() >= 64)
            break;
    }
    return l;
}

QList<TDispositivoEscaner> TEscanerSane::Dispositivos()
{
    // The tabs and the newline are real characters in the format, and LeerDispositivos splits on
    // exactly those.
    const PipedResult r = UserSeam().runProgramPiped(
        kProgramaEscaner, {QStringLiteral("--formatted-device-list=%d\t%v\t%m\n")}, {}, kEsperaListaMs);
    if (!r.started || r.timedOut || r.exitCode != 0)
        return {};
    return LeerDispositivos(r.output.left(64 * 1024));
}

QStringList TEscanerSane::Argumentos(const TPedidoEscaneo& Pedido)
{
    QString modo;
    switch (Pedido.Modo) {
    case TModoColorEscaner::BlancoYNegro: modo = QStringLiteral("Lineart"); break;
    case TModoColorEscaner::Grises: modo = QStringLiteral("Gray"); break;
    case TModoColorEscaner::Color: modo = QStringLiteral("Color"); break;
    }
    // Each value is an argument of its own: nothing the device list said
    // reaches a shell.
    return {QStringLiteral("--device-name=") + Pedido.Dispositivo, QStringLiteral("--mode=") + modo,
            QStringLiteral("--resolution=") + QString::number(qBound(50, Pedido.Dpi, 600)),
            QStringLiteral("--format=png")};
}

QImage TEscanerSane::Escanear(const TPedidoEscaneo& Pedido)
{
    const int espera = EsperaEscanerSegundos();
    const PipedResult r = UserSeam().runProgramPiped(kProgramaEscaner, Argumentos(Pedido), {}, espera * 1000);
    if (!r.started)
        throw ErrorAlUsuario(kErrEscanerNoInicia.arg(r.error));
    if (r.timedOut)
        throw ErrorAlUsuario(kErrEscanerTiempo.arg(espera));
    if (r.exitCode != 0)
        throw ErrorAlUsuario(kErrEscanerSalida.arg(r.exitCode));
    if (r.output.size() > kMaxBytesPagina)
        throw ErrorAlUsuario(kErrEscanerNoImagen);
    QByteArray bytes = r.output;
    QBuffer b(&bytes);
    b.open(QIODevice::ReadOnly);
    QImageReader lector(&b, "png");
    // The size comes from the image header, so an oversized picture is refused before memory is
    // taken for its pixels.
    const QSize tam = lector.size();
    if (!tam.isValid() || tam.width() > kMaxLadoPagina || tam.height() > kMaxLadoPagina)
        throw ErrorAlUsuario(kErrEscanerNoImagen);
    const QImage img = lector.read();
    if (img.isNull())
        throw ErrorAlUsuario(kErrEscanerNoImagen);
    return img;
}

TEscaner& Escaner()
{
    static TEscanerSane sane;
    return EscanerInstalado() ? *EscanerInstalado() : sane;
}

void SetEscaner(TEscaner* e) { EscanerInstalado() = e; }

namespace {

int& EsperaEscanerFijada()
{
    static int s = 0;
    return s;
}

} // namespace

void SetEsperaEscanerSegundos(int Segundos) { EsperaEscanerFijada() = qMax(0, Segundos); }

int EsperaEscanerSegundos()
{
    // A value fixed by SetEsperaEscanerSegundos wins. Otherwise the setting counts, capped at
    // 3600, and 0 or less gives 120: a setting of 9000 waits one hour.
    if (EsperaEscanerFijada() > 0)
        return EsperaEscanerFijada();
    const int s = LeerINIInt(SeccionIniSistema(), QStringLiteral("EsperaEscaner"));
    return s > 0 ? qMin(s, 3600) : 120;
}

} // namespace trv
