#pragma once
// Withholdings the company practises on a payment, and the payment's tax
// figures they are computed from.
//
// The model holds what the composition of a payment knows (the supplier, the
// imputation date, the point of sale, the amount, the VAT per rate of the
// vouchers paid, the operation's currency) and the four lists the proposal
// refills: VAT, income tax, gross income and social security. It proposes
// them, computes each one and builds the rows that New adds; the window that
// shows them binds these rows to its withholding tables.
//
// Amounts computed here are in the default currency (the taxable base is
// converted to it); a withholding's ImporteDiv keeps that amount and its
// Importe is the same amount in the operation's currency.
//
// Its questions and notices go through the caller's questions
// (TPreguntasPantalla: Confirmar, Avisar); a refusal that stops the payment
// is raised as ErrorAlUsuario.
#include "core/reports/ResultadoPantalla.h"
#include "core/text/Fechas.h"
#include "entities/TEmpresas.h"
#include "treasury/RetencionesConsultas.h"
#include "vouchers/TComprobantes.h"

#include <QList>
#include <QString>
#include <QtGlobal>
#include <optional>

namespace trv {

// Voucher types of the withholding rows.
inline constexpr quint8 TipoRetIVACobro = 52;
inline constexpr quint8 TipoRetGanCobro = 92;
inline constexpr quint8 TipoRetIIBBCobro = 91;
inline constexpr quint8 TipoRetGanPago = 100;
inline constexpr quint8 TipoRetIIBBPago = 105;
inline constexpr quint8 TipoRetSUSSPago = 115;
inline constexpr quint8 TipoRetIVAPago = 116;
inline constexpr quint8 TipoRetOtra = 120;

// The minimum social-security withholding when the chosen concept carries no
// monthly minimum.
inline constexpr double MinimoRetSUSS = 40.00;

// One withholding row: the columns of the composition's withholding tables.
struct TRRetencionPago {
    TDateTime Fecha = 0;
    quint8 TipoComprobante = 0;
    QString TipoStr;
    qint32 IdPtoVta = 0;
    QString NroPtoVta;
    QString NroComprobante;
    qint32 IdAgentePercRet = 0;
    bool EsInscripto = false;
    QString CodigoRegimen;
    QString Concepto;
    quint16 IdProvincia = 0; // gross income
    QString Provincia;       // gross income
    quint8 IdTasaIVA = 5;
    double PorcAlicuotaIVA = 21.00;
    double Porc = 0;
    double BaseImp = 0;
    double Minimo = 0; // gross income
    char CodDivisa = 'P';
    double CotDivisa = 1;
    double ImporteDiv = 0;
    double Importe = 0;

    friend bool operator==(const TRRetencionPago&, const TRRetencionPago&) = default;
};

// The one row of the payment's tax figures.
struct TRTotalesTributos {
    quint8 IdTasaIVA = 5;
    double PorcIVA = 21.00;
    double ImporteOT = 0;   // other taxes (perceptions) included in the amount
    double ImporteIVA = 0;  // VAT included in the amount
    double NetoGravado = 0; // taxable base, in the default currency

    friend bool operator==(const TRTotalesTributos&, const TRTotalesTributos&) = default;
};

// What the composition of the operation knows.
struct TOperacionRetenciones {
    bool EsPago = true; // false: a collection
    TREmpresa E;        // the supplier
    TDateTime FechaImputacion = 0;
    qint32 IdPtoVta = 0;
    double ImpAImputar = 0; // in the operation's currency
    char DivisaOperacion = 'P';
    char DivisaDefault = 'P';
    double CotOperacion = 1;       // the operation currency's rate
    TARCompIVA ACIVA;              // VAT per rate of the vouchers paid
    double TotalOTFacturas = 0;    // their other taxes, in proportion
    double TotNCs = 0;             // credit notes of the composition
    bool EmpresaInscripta = false; // the active company is a registered taxpayer
    bool FacturaM = false;         // the letter-M box

    bool EnDivisaDefault() const { return DivisaOperacion == DivisaDefault; }
};

// Outcome of the income-tax calculation, with the month figures the sub-tab
// shows.
struct TResultadoRG830 {
    bool Ok = false;
    double Importe = 0; // the amount computed (0 when not withheld)
    QString Mensaje;
    double BaseAcumuladaMes = 0;
    double RetenidoMes = 0;
};

class TRetencionesPagos {
public:
    // Both must outlive the model.
    TRetencionesPagos(TConsultasRetenciones& consultas, const TPreguntasPantalla& preguntas);

    TOperacionRetenciones Op;
    TRTotalesTributos VTTOT;

    QList<TRRetencionPago> RetIVA;
    QList<TRRetencionPago> RetGan;
    QList<TRRetencionPago> RetIB;
    QList<TRRetencionPago> RetSUSS;
    QList<TRRetencionPago> RetOtra;

    // ---- Tax figures --------------------------------------------------------
    // ImporteIVA := the VAT of the used rates of ACIVA. The rate of the
    // figures is that rate when there is exactly one, else rate 5 at 21 %.
    void CalculaIVA();
    // The caption of the button "IVA".
    QString SetButonIVA() const;
    // NetoGravado from the amount, the other taxes, the VAT and the credit
    // notes, in the default currency.
    void CalculaNetoGragado();
    // After a credit note is added: the credit notes' total and ids; VAT and
    // other taxes lose theirs and the base follows.
    void CorreccionNotasCredito(const QString& IdsNotasCredito, double TotalNotasCredito);

    // ---- Proposal -------------------------------------------------------------
    // Refills the VAT, income-tax, gross-income and social-security lists;
    // a supplier that is not one is asked first (No keeps the lists). An
    // out-of-date registry raises ErrorAlUsuario (the payment must not go
    // on); the lists are then half refilled.
    void InicRetencionesPagos();
    // True when the last proposal applied the letter-M rule.
    bool LetraMAplicada() const { return m_letraM; }

    // ---- Calculations -------------------------------------------------------
    // Income tax of a row: the concept is the one of the row's regime code.
    // The row gets Porc, BaseImp and, when withheld, its amount; otherwise
    // its amount is 0.
    TResultadoRG830 CalcularRG830(TRRetencionPago& fila, double PagoActualSinImp);
    // The agency's concept of a regime code; a code the agency's list lacks
    // (the letter-M "099") is computed with the row's own rate, nothing
    // exempt and no minimum.
    TRConceptoRG830 ConceptoRG830(const TRRetencionPago& fila);
    // Gross income by the row's province. False: not withheld (Mensaje says
    // why, or is empty for a province without a rule).
    bool CalcularRetIBB(TRRetencionPago& fila, QString& Mensaje);
    // Social security with the concept chosen (nullptr: none chosen).
    bool CalcularRetSUSS(TRRetencionPago& fila, const TRConceptoSUSS* concepto, QString& Mensaje);
    // Choosing a social-security concept: the row takes its regime, concept
    // and rate, then the calculation runs.
    bool ElegirConceptoSUSS(TRRetencionPago& fila, const TRConceptoSUSS& concepto, QString& Mensaje);
    // "Otra Retención": the rate applied to the amount to impute.
    double ImporteOtraRetencion(double Porc) const;

    // ---- New rows -------------------------------------------------------------
    TRRetencionPago NuevaRetIVA();
    TRRetencionPago NuevaRetGanCobro();
    TRRetencionPago NuevaRetGanPago();
    TRRetencionPago NuevaRetIB();
    TRRetencionPago NuevaRetSUSS();
    TRRetencionPago NuevaRetOtra();

    // A computed amount (default currency) into the row's currency amounts.
    void AplicarImporteCalculado(TRRetencionPago& fila, double Importe) const;
    // The taxable base in the default currency of an amount of the operation.
    double ImporteEnDivisaDefault(double ImporteOperacion) const;

private:
    TConsultasRetenciones& m_q;
    const TPreguntasPantalla& m_preguntas;
    bool m_letraM = false;
    TRRetencionPago FilaBase(quint8 Tipo);
    bool EsMonotributo() const { return Op.E.CodCondIVA == 7; }
    // The rate of a gross-income concept for the supplier; 0: not proposed.
    // An out-of-date registry raises ErrorAlUsuario.
    double TasaIIBB(const TRAgenteRetencion& a);
};

// The question put to a monotributo supplier before a withholding; `pie` is
// the last line ("Aplicar Retención de IBB?").
QString PreguntaMonotributo(const QString& pie);

} // namespace trv
