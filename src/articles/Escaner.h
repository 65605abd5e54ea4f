#pragma once
// The scanner as the scanner dialog sees it: a list of devices and one page
// read at a time. The installed device runs SANE's scanimage program (no
// shell) through the seam, bounded in time; tests install their own device
// or put a program of that name first on PATH.
#include <QImage>
#include <QList>
#include <QString>

namespace trv {

struct TDispositivoEscaner {
    QString Nombre;   // SANE's device name ("test:0")
    QString Producto; // vendor and model
};

enum class TModoColorEscaner { BlancoYNegro, Grises, Color };

struct TPedidoEscaneo {
    QString Dispositivo;
    TModoColorEscaner Modo = TModoColorEscaner::Color;
    int Dpi = 75;
};

class TEscaner {
public:
    virtual ~TEscaner();
    // The devices found; empty when there is none or no SANE at all.
    virtual QList<TDispositivoEscaner> Dispositivos() = 0;
    // One page; raises ErrorAlUsuario with the reason when no image came
    // back (failure, time limit, output that is no image).
    virtual QImage Escanear(const TPedidoEscaneo& Pedido) = 0;
};

// scanimage through the seam.
class TEscanerSane : public TEscaner {
public:
    QList<TDispositivoEscaner> Dispositivos() override;
    QImage Escanear(const TPedidoEscaneo& Pedido) override;
    // The program's arguments for a page.
    static QStringList Argumentos(const TPedidoEscaneo& Pedido);
    // Reads scanimage's formatted device list (name, vendor, model by tabs).
    static QList<TDispositivoEscaner> LeerDispositivos(const QByteArray& Salida);
};

// The installed device (scanimage unless a test set another); SetEscaner
// with nullptr takes scanimage back.
TEscaner& Escaner();
void SetEscaner(TEscaner* e);

// How long a scan may take, in seconds: the setting "EsperaEscaner" (120),
// unless a test set another (0 takes the setting back).
int EsperaEscanerSegundos();
void SetEsperaEscanerSegundos(int Segundos);

// The texts of the scanner's failures.
inline const QString kErrEscanerTiempo = QStringLiteral("el escáner no respondió en %1 segundos");
inline const QString kErrEscanerNoImagen = QStringLiteral("el escáner no devolvió una imagen");
inline const QString kErrEscanerSalida = QStringLiteral("scanimage terminó con el código %1");
inline const QString kErrEscanerNoInicia = QStringLiteral("no se pudo ejecutar scanimage: %1");

} // namespace trv
