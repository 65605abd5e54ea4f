#pragma once
// Imputing the amount of a collection or payment to the counterpart's unpaid
// vouchers, by hand or automatically oldest first, over the connection's
// temporary table ComprobantesImpagosDeEmpresa; what remains stays on
// account. The window "Imputar Comprobantes Impagos" shows this model; the
// unpaid-voucher array it hands back is what the save turns into balance
// links. Also the settling of one voucher with the unapplied part of an
// earlier payment order.
#include "core/text/Fechas.h"
#include "entities/TEmpresas.h"
#include "vouchers/TComprobantes.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>


namespace trv {

// One row of the temporary table, as the grid shows it.
struct TFilaImputacion {
    qint32 IdComprobante = 0;
    quint8 TipoComprobante = 0;
    QString CodigoEmisor;
    QString NroPtoVta;
    QString NroComprobante;
    TDateTime Fecha = 0;
    double Total = 0;
    double Saldo = 0;
    TDateTime Vence = 0;
    quint8 Estado = 0;
    char Divisa = 0;
    double CotizacionDivisa = 0;
    QString NroComprobanteLegal;
    QString TipoAbreviado;
    QString EstadoSTR;
    QString EstadoPosSTR;
    double ImporteAImputar = 0;
    double SaldoRestante = 0;
    quint8 EstadoPos = 0;
};

class TImputacionComprobantesImpagos {
public:
    TOperCobranza TOper = TOperCobranza::TOCCobro;
    TREmpresa E;
    QString Divisa; // abbreviation of the operation's currency
    char CodDivisa = 0;
    TDateTime FechaImputacion = 0;
    double ImpAImputar = 0;
    double TotImputado = 0;
    double Resta = 0;
    TAComprobantesImpagos ACImpagosOri;

    // What the window shows besides the grid.
    QString Titulo;         // "Imputar Comprobantes Impagos en " + currency
    QString EmpresaTexto;   // "Codigo - Nombre"
    QString SaldoTexto;     // the company's balance with the currency
    double ImporteEdit = 0; // the per-voucher amount edit
    QString LabelImporte;   // "Imputar importe puntal a FA 0003-00000012"
    bool AutomaticoHabilitado = true;

    // The rows in grid order (date, then legal number) and the current one.
    QList<TFilaImputacion> Filas;
    int Fila = 0;

    // The information messages of the last step, in order (the window shows
    // them).
    QStringList Mensajes;

    // Opens the imputation of an operation: the operation, the company and the
    // currency (0: the company's), the totals, the temporary table of the
    // unpaid vouchers (or of the entries of CImpagos when it has any), the
    // re-pricing of public-utility vouchers, the opening copy. A database
    // error reaches the caller.
    void Preparar(TOperCobranza TOperacion, TDateTime Fecha, char CodigoDivisa, const TAComprobantesImpagos& CImpagos,
                  double Importe, const TREmpresa& Empresa);
    bool HayFilas() const { return !Filas.isEmpty(); }
    // The pay-on-account question for a company without unpaid vouchers.
    QString PreguntaSinComprobantes() const;

    // Moves to a row (the amount edit and its label follow it).
    void IrAFila(int fila);
    // Proposes the smaller of the row's balance and what remains, for a row
    // with nothing imputed while something remains.
    void ProponerImporte();
    // The manual method on the current row with the amount as typed; false
    // (with its message) when refused.
    bool ImputarManual(const QString& Texto);
    // The automatic method, oldest first.
    void Automatico();
    // Imputes 0 to the current row and stays on it.
    void Restablecer();
    // Every row back to its opening amounts; the totals start again.
    void RestablecerTodo();
    // Leaving the total edit with Valor: a higher total is taken, a lower
    // one undone. Gives what the edit shows afterwards.
    double SalirTotal(double Valor);
    // The question to ask before accepting; empty when it accepts at once.
    QString PreguntaAceptar() const;

    // The array from the rows (only those with an amount imputed, when
    // asked): each voucher read whole, with the row's amounts and state and
    // the share of its total this operation pays.
    void SetACImpagos(TAComprobantesImpagos& A, bool SoloImputados) const;
    // Ids of every row, "1,2,3".
    QString IdsFilas() const;

private:
    void ArmaTmp(const TAComprobantesImpagos& CImpagos);
    void LeerFilas();
    void GuardarFila(const TFilaImputacion& f);
    void AsignarImporte(TFilaImputacion& f, double importe);
};

// The automatic method for one voucher alone, as the model gives it when C
// is its only entry (Preparar, Automatico, then the array of the imputed
// rows), without the temporary table: the row's amounts take the decimals
// its columns give them, and the voucher is read whole once. False, with
// nothing done, when only the model can tell: a public-utility company
// re-prices by due date, and an amount under a cent or a voucher without id
// are left to its own rules.
bool ImputarComprobanteAutomatico(const TRComprobante& C, double Importe, TAComprobantesImpagos& A);

// The amount as the edits show it: digits and the regional decimal
// separator only, read as a number (empty or unreadable: 0).
double LeerImporteEdit(const QString& Texto);

// Settles the voucher with the unapplied part of one of its company's
// payment orders that the user chooses. False when the user gave up or the
// voucher has no id.
bool AplicarComprobanteImpagoACobroPagoSinAplicar(const TRComprobante& CompASaldar);

} // namespace trv
