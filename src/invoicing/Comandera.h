#pragma once
// The kitchen ticket: a plain-text ticket of 40 columns for the points of
// sale of the kitchen class, written straight to the serial printer.
//
// Its settings are the INI section "Comandera": "COMPort" (the number n of
// the port, whose device is the setting "PuertoComandera<n>", by default the
// system's n-th serial port) and "CantCopias" (the tickets of one print, all
// sent in one write). Each line ends in CR LF and the bytes are Windows-1252
// ('?' for a character outside it). Figures are never cut: a longer figure
// takes its columns from the description or from the blanks before it, and
// no line passes 40 columns.
#include "core/text/Fechas.h"
#include "invoicing/FactCalcRegistros.h"
#include "printing/ComprobantesImpGral.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace trv {

inline constexpr int kAnchoComanda = 40;
inline constexpr int kLineasAvanceComanda = 9;
inline const QString kSeccionComandera = QStringLiteral("Comandera");
inline const QString kClavePuertoComandera = QStringLiteral("COMPort");
inline const QString kClaveCopiasComandera = QStringLiteral("CantCopias");

// What a ticket shows: the business (company's fancy name, branch address
// and telephone), the voucher's header and its lines.
struct TDatosComanda {
    QString NombreFantasia, DireccionSucursal, TelefonoSucursal;
    TDateTime FechaHora = 0;
    QString Numero;
    QString EmpresaNombre, CodEmpresa, Telefono, Direccion;
    double TotalFinal = 0;
    double EfectivoRecibido = 0;
    struct Linea {
        QString Codigo, Descripcion;
        double Cantidad = 0;
        double PrecioFinal = 0; // unit price with taxes
    };
    std::vector<Linea> Lineas;
};

// The lines of one ticket (without line ends), the feed lines included.
QStringList LineasComanda(const TDatosComanda& D);
// The bytes of a print: `Copias` whole tickets, every line ended by CR LF,
// in Windows-1252.
QByteArray BytesComanda(const TDatosComanda& D, int Copias);

// The kitchen printer's settings as read.
struct TConfigComandera {
    int Puerto = 0;
    int Copias = 0;
};
// Reads "COMPort" and "CantCopias" (a missing key is 0); a value that is not
// a whole number from 0 to 255 gives nullopt and its message in `Error`.
std::optional<TConfigComandera> LeerConfigComandera(QString& Error);

// The device of kitchen-printer port n: the setting "PuertoComandera<n>"
// (INI system section or TRV_PUERTOCOMANDERA<n>), by default the system's
// n-th serial port. Empty for a number below 1.
QString DispositivoPuertoComandera(int Puerto);

// Writes the bytes to the serial device, waiting at most `EsperaMs` for them
// to leave; false with the reason in `Error` when the port cannot be opened
// or written.
bool EnviarAPuertoSerie(const QString& Dispositivo, const QByteArray& Bytes, QString& Error, int EsperaMs = 10000);

// Texts the print tells.
QString TextoComanderaSinPuerto();
QString TextoComanderaSinCopias();
QString TextoComanderaValorInvalido(const QString& Clave, const QString& Valor);
QString TextoComanderaNoEnviada(const QString& Dispositivo, const QString& Motivo);

// The ticket's data from the open calculated copies and the active company
// and branch.
TDatosComanda DatosComandaAbierta();

// Prints the ticket of the open calculated copies on the kitchen printer;
// what stops it is told through P and nothing is sent.
void ImprimirComanda(const TPreguntasImpresion& P);

} // namespace trv
