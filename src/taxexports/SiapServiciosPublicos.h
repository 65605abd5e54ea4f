#pragma once
// Return of the vouchers of a public utility (water or electricity) to the
// national agency through SIAP: the month's sales invoices, debit and credit
// notes read by their VAT-book date into the work table CompsTMP, one
// fixed-width line of 1455 characters per voucher, written into a new file
// "CBTES_SERVICIOS_PUBLICOS_<yyyymm>.TXT" (a file of the same name is
// replaced, never extended, once the user agrees).
//
// The agency's voucher code is written whole on three places (201 and its
// kin have three digits). A voucher in another currency has every amount
// converted at its rate, rounded to the cent. An electronic voucher not yet
// authorised (or still without a number) is left out and listed; an amount
// wider than its field writes no file and names the voucher.
//
// The screen (taxexports/ui/FrmSiapServiciosPublicos.h) fills the options
// from its controls and runs Exportar with the progress window; the lines
// are built here. The system keeps no data of the service's holder and
// property: those fields carry fixed filler texts, and so do the user's
// address, postal code and locality when the voucher has none; the user is
// told so before the file is written.
#include "core/reports/ResultadoPantalla.h"

#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVector>

namespace trv {

class Progreso;

// Texts of the export.
inline const QString kServPubCaption = QStringLiteral("Exportacion de Comprobantes de Servicios Publicos V1");
inline const QString kServPubSinComprobantes = QStringLiteral("No se registran comprobantes en el período");
inline const QString kServPubCancelada = QStringLiteral("La exportación se ha cancelado");
inline const QString kServPubExitosa = QStringLiteral("Exportacion Exitosa.");
inline const QString kServPubExportando = QStringLiteral("Exportando...");
inline const QString kServPubAgua = QStringLiteral("Agua");
inline const QString kServPubEnergia = QStringLiteral("Energía Eléctrica");

// Width of a line.
inline constexpr int kAnchoLineaServPub = 1455;

// Why a voucher is left out of the return.
inline const QString kServPubSinAutorizar =
    QStringLiteral("es un comprobante electrónico sin autorizar (o sin número): no se incluye.");
// The question before a file of the chosen name is replaced.
QString PreguntaReemplazarServiciosPublicos(const QString& archivo);

// The agency's kind of tax id of a VAT condition ("05" for condition 1 ...);
// empty for a condition without one.
QString GetIdImpositivo(int codCondIva);

// "CBTES_SERVICIOS_PUBLICOS_" followed by the year and the month (two
// digits) and ".TXT".
QString NombreArchivoServiciosPublicos(int anio, int mes);

// What the screen chooses.
struct TOpcionesServiciosPublicos {
    qint64 IdEntidad = 0; // 0: every company
    int IndiceMes = 0;    // 0 for January
    QString TextoAnio;
    QString IdsPtosVta;             // the checked points of sale ("1,3"); empty: all
    bool Agua = true;               // "Agua"; false for "Energía Eléctrica"
    bool DisponeInfoUsuario = true; // "Dispone de la información del Usuario"
    bool RecibeSubsidios = false;   // "Recibe Subsidios"
    bool Debug = false;
    friend bool operator==(const TOpcionesServiciosPublicos&, const TOpcionesServiciosPublicos&) = default;
};

// What one line takes from its voucher.
struct TFilaServiciosPublicos {
    qint64 IdComprobante = 0;
    QString ComprobanteCompleto; // "FA 0003-00001531", for the messages
    int TipoAFIP = 0;            // the agency's code of the voucher type
    QString NroPtoVta;
    QString NroComprobante;
    QDate FechaLibroIVA;
    QString NombreEmpresa;
    int CodCondIva = 0;
    QString DireccionEmpresa;
    QString LocalidadEmpresa;
    // From the voucher's company: empty or zero tax id gives document 99.
    int TipoDocumento = 0;
    QString CUIT;
    QString CodPostal;
    double CantidadServicio = 0; // quantity of the lines of article type 2 or 9
    double NetoGravado = 0;      // truncated to 2 decimals, in the local currency
    double IVA = 0;              // the voucher's VAT rows, summed, in the local currency
    int CodigoTasa = 3;          // the agency's code of the voucher's main rate
    double NoGravado = 0;        // non-taxed concepts, in the local currency
    bool SinAutorizar = false;   // electronic and not authorised, or number zero
};

// The voucher's line (kAnchoLineaServPub characters).
QString LineaServiciosPublicos(const TFilaServiciosPublicos& fila, const TOpcionesServiciosPublicos& opciones);

// Filler texts a line carries: the holder's and property's fields always,
// the user's address, postal code and locality where the voucher has none.
// Empty when the fila has every datum.
QStringList RellenosServiciosPublicos(const TFilaServiciosPublicos& fila);
// The notice shown before the file is written.
QString PreguntaRellenosServiciosPublicos(int comprobantesSinDomicilio);

// The script that builds CompsTMP for the vouchers the condition lines
// choose (alias F of Comprobantes): the voucher's columns, its amounts
// truncated to cents, its taxed bases and VAT per rate, the gross-income
// perceptions of each of the 24 provinces (PercIBBCaba ... PercIBBTucuman),
// the perception totals and the non-taxed concepts, all summed once for the
// chosen vouchers; the company's document, tax id and postal code. The VAT
// perception is the voucher's own column with `percIVAComoGuardada`, else
// the sum of its VAT perception rows (for type 52 always its total).
QString ScriptTablaCompsTMP(const QStringList& condiciones, bool percIVAComoGuardada);

class TSiapServiciosPublicos {
public:
    void SetOpciones(const TOpcionesServiciosPublicos& opciones);
    const TOpcionesServiciosPublicos& Opciones() const { return m_op; }
    // The month's first and last day.
    QDate FDesde, FHasta;

    // The script that builds CompsTMP for the options.
    QString ScriptCompsTMP() const;
    // Builds CompsTMP and reads the vouchers with what their lines need;
    // true when the month has vouchers.
    bool ExecQ();
    const QVector<TFilaServiciosPublicos>& Filas() const { return m_filas; }

    // The whole export: the vouchers, the lines (each step shown on the
    // progress window, which can cancel), the notice of filler texts, the
    // file name asked, and the file written afresh. A cancel at any point
    // writes nothing.
    TResultadoPantalla Exportar(const TOpcionesServiciosPublicos& opciones, const TPreguntasPantalla& preguntas,
                                Progreso* progreso);

private:
    void LeerTasas();
    void LeerCantidades();
    void LeerSinAutorizar();

    TOpcionesServiciosPublicos m_op;
    QVector<TFilaServiciosPublicos> m_filas;
};

} // namespace trv
