#pragma once
// The print data of a voucher: its calculated copies (the header with its
// totals, the lines, the other taxes and the export data) opened for one
// voucher, and every form variable of a voucher form filled from them, from
// the active company and branch and from a few look-ups (customer, transport,
// delivery place, articles, vehicles, lots).
//
// Printing reaches these through its printers' hooks (InstalarImpresionComprobantes);
// the form must already be chosen, because the line descriptions are cut to
// the loaded form's width.
#include "invoicing/FactCalcRegistros.h"
#include "printing/ComprobantesImpGral.h"
#include "treasury/ImpresionCobrosPagos.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace trv {

// The copies of the voucher in print.
struct TCopiasCalculo {
    TRComprobanteCalc Cab;
    std::vector<TRCompDetalleCalc> Lineas; // without removed lines, in the print order
    std::vector<TRCompCalcOtroTributo> OtrosTributos;
    std::optional<TRCompCalcExpImp> ExpImp;
    // The print line each line took in the last fill of the variables (a
    // vehicle line pushes the next ones down); empty before it.
    std::vector<int> RenglonDeLinea;
};

// The copies opened last; empty before the first opening.
const TCopiasCalculo& CopiasCalculoAbiertas();

// Opens the calculated copies of a voucher with its lines in the given
// order (line number, article code, quantity, description or amount).
// False for id 0 or a voucher without a ComprobantesCalc row.
bool AbrirQuerysCalc(qint64 IdComprobante, TImprimeDetalleOrdenadoPor ImpDetOrdX);

// Texts of the refusals of the fill.
inline const QString kErrSinDetalle = QStringLiteral("Comprobante sin detalle, imposible imprimir");
// A voucher whose article and vehicle lines pass what a line variable holds.
QString TextoDemasiadosRenglonesComprobante(int renglones);

// Resets every variable and fills them from the open copies: the issuer,
// the voucher, its currencies and customer, its lines, and, when it has
// lines, its totals, other taxes, transport and delivery place. False, told
// through P, when it has no lines or needs more print lines than a line
// variable holds (nothing is printed then, the variables are left reset).
bool CargarVarsFormulario(const TPreguntasPantalla& P);

// The steps of the fill, in order (each reads the open copies).
void CargarVarsFormDatosComprobante();
void CargarVarsFormDivisaComprobante();
void CargarVarsFormDatosEmpresa();
bool CargarVarsFormDetalleComprobante(const TPreguntasPantalla& P);
void CargarVarsFormTotalesComprobante();
void CargarVarsFormOtrosTributosComprobante();
void CargarVarsFormDatosTransporteComprobante();
void CargarVarsFormDatosTarjetaCreditoComprobante();

// The voucher number as printed: left-filled with "0" to 8 when shorter.
QString NroComprobanteImpreso(const QString& Numero);
// The voucher id as bar-code digits: left-filled with "0" to 10, cut to its
// first 10 when longer.
QString DigitosIdComprobante(qint64 IdComp);
// The lines of a text (a line ends at CR LF, CR or LF).
QStringList LineasDeTexto(const QString& s);

// The setting naming the host of the tax agency's QR verification page,
// and its value when unset.
inline const QString kSettingHostQRAFIP = QStringLiteral("HostQRAFIP");
inline const QString kHostQRAFIPDefecto = QStringLiteral("www.afip.gob.ar");
// "https://" + host + "/fe/qr/?p=" + the payload.
QString DireccionQRAFIP(const QString& payload);

// Sets printing's hooks for the voucher print data and the prints of
// particular set-ups (kitchen ticket, box labels, summary form, stock
// movement), and registers the printing of vouchers (the treasury's, with
// the inspector's "Imprimir Resumen"), which asks through P.
void InstalarImpresionComprobantes(const TPreguntasImpresion& P = {});

// The treasury's voucher printing with the summary form of the inspector.
class TImpresionFacturacion final : public TImpresionTesoreria {
public:
    using TImpresionTesoreria::TImpresionTesoreria;
    void ImprimirResumen(const TRComprobante& C) override;
};

} // namespace trv
