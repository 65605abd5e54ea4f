#pragma once
// The fiscal printer bridge: a saved voucher sent line by line to its point
// of sale's fiscal printer, which numbers it (the number becomes the
// voucher's legal number), and copies of a printed voucher or of a daily
// closing (Z) report. The printer is reached through the installed driver
// (DriverFiscal.h). What the user must be told (the driver's error) goes
// through the questions' Avisar; the progress, when given, through
// Progreso.
#include "core/reports/ResultadoPantalla.h"
#include "core/seam/Progreso.h"
#include "invoicing/FactCalcRegistros.h"
#include "invoicing/ImpFiscalesColumnas.h"
#include "vouchers/ComprobantesCalc.h"
#include "vouchers/TComprobantes.h"

#include <QString>
#include <QtGlobal>

#include <vector>

namespace trv {

// The printer's codes of the system's voucher types (12 1, 13 2, 15 4,
// 16 5, 18 7, 19 8, any other 0), payment kinds (3 8; 4, 5 3; 6 20; 7 23;
// 9, 16 6; 15 21; any other 99), VAT conditions (1 4, 2 0, 4 3, 7 1, any
// other 0) and document types (80 0, 96 1, 99 4 or 1 for a credit note,
// any other 0).
quint8 GetEqTipoCompIFUniversal(quint8 TipoSis);
quint8 GetEqTipoModoPagoIFUniversal(quint8 TipoModoPagoSis);
int GetEqRespIVAIFUniversal(int CodCondIVA);
int GetEqTipoDocIFUniversal(int TipoDocEmpresa, bool NotaCredito);
// Printer types 1, 4, 7: lines priced without taxes; 2, 5, 8: with taxes
// and the consumer footer; 7 and 8 are credit notes.
bool EsPrimerGrupoIFUniversal(int TipoIF);
bool EsSegundoGrupoIFUniversal(int TipoIF);
bool EsNotaCreditoIFUniversal(int TipoIF);

// One part of the voucher's collection as the printer is told it.
struct TRCobroParteFiscal {
    double Importe = 0;
    quint8 TipoMovCaja = 0;
    qint16 Cuotas = 0;
    QString ModoPago;
};

// What the bridge reads of a voucher and of its point of sale.
class TDtTrvImpFiscales {
public:
    // The voucher's calculated copies: header, lines not deleted (in the
    // order written), other taxes, VAT rates and collection parts. True when
    // the header exists; false for id 0.
    bool AbrirQuerysCalc(qint32 IdComprobante);
    // The point of sale's fiscal printer, not deleted. True when it exists;
    // false for id 0.
    bool PreparaDatosFiscales(qint32 IdPtoVta);

    TRComprobanteCalc Cab;
    // Whether the header's PorcDescuento is NULL (no general discount).
    bool PorcDescuentoNulo = true;
    std::vector<TRCompDetalleCalc> Lineas;
    std::vector<TRCompCalcOtroTributo> OtrosTributos;
    std::vector<TRCompIVA> TasasIva;
    std::vector<TRCobroParteFiscal> Cobros;
    TRPtoVtaDatosFiscales DatosFiscales;
};
// The bridge's data, made on first use and kept.
TDtTrvImpFiscales& DtTrvImpFiscales();

inline const QString kCaptionEnvioFiscal = QStringLiteral("Generando Comprobantes Fiscal");
inline const QString kCaptionCopiaFiscal = QStringLiteral("Imprimiendo Comprobantes Fiscal");
inline const QString kPieFiscalLinea1 = QStringLiteral("Regimen de Transparencia Fiscal al Consumidor(Ley 27.743)");

// Prints a saved voucher on its point of sale's fiscal printer; true only
// when the printer closed it and its number became the voucher's legal
// number. False, telling nothing, without the voucher's copies or the point
// of sale's printer; false, telling the driver's error, when the printer
// refuses a step (the failing call's block written to the log) or cannot be
// reached. The caller annuls the voucher when false.
bool EnviarComprobanteAControladorFiscal(qint32 IdComp, const TPreguntasPantalla& P, Progreso* progreso = nullptr);
// Has the printer print a copy of a voucher it printed; true when it did.
bool ObtenerCopiaComprobanteDeControladorFiscal(qint32 IdComprobante, const TPreguntasPantalla& P,
                                                Progreso* progreso = nullptr);
// Has the printer print again the Z report numbered as the closing
// voucher's NroComprobante; true when it did (false without the point of
// sale's printer).
bool ObtenerCopiaCierreZDeControladorFiscal(const TRComprobante& Cierre, const TPreguntasPantalla& P,
                                            Progreso* progreso = nullptr);

} // namespace trv
