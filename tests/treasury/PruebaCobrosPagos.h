#pragma once
// What the tests of saving collections and payments share: the demo company
// with the numerators of the treasury's vouchers, recorders in place of the
// printing, mail and journal-entry services and of the windows' hooks, unpaid
// purchase and sales invoices, and readers of the rows a save leaves.
#include "PruebaCuentasCaja.h"

#include "support/ProveedoresPrueba.h"
#include "treasury/CobrosPagosGuardar.h"
#include "treasury/ConformacionCobrosPagos.h"

#include <QList>
#include <QStringList>

namespace trv::test {

inline constexpr qint32 kProveedor = 12; // HERRAMIENTAS ARGENTINAS S.A. (code 500), current account in pesos
inline constexpr qint32 kCliente = 2;    // CORRALON EL PROGRESO S.A. (code 2), current account in pesos
inline constexpr qint32 kBanco = 22;     // BANCO REGIONAL DEL CENTRO S.A. (code 930)
inline constexpr qint32 kTarjetas = 600; // TARJETAS DEL INTERIOR S.A. (code 960)

// What a save that failed and was undone tells last.
inline const QString kMensajeFinal =
    QStringLiteral("Se ha cancelado la operación, no obstante se han generado comprobantes \r"
                   "         Recuerde reestablecer los númeradores del Sistema.");

// The numerators the treasury's vouchers take at point of sale 2 (and X
// receipts at 3).
QString SqlNumeradoresTesoreria();

class PruebaCobrosPagos : public PruebaCuentasCaja {
protected:
    explicit PruebaCobrosPagos(QString etiqueta, QStringList semillas = {})
        : PruebaCuentasCaja(std::move(etiqueta), std::move(semillas))
    {}
    void SetUp() override;
    void TearDown() override;

    static TREmpresa Empresa(qint32 id);
    // An unpaid invoice of the company (state 2, balance = total), with its
    // number and date.
    static TRComprobante Factura(quint8 tipo, qint32 idEmpresa, const QString& nro, double total, TDateTime fecha);
    // An entry of the unpaid list that pays `imputado` of the invoice.
    static TRComprobanteImpago Impago(const TRComprobante& c, double imputado);
    // The customer's (kCliente) cheque in pesos, drawn on bank 020 and
    // collectable on 15 January 2027, for the amount.
    static TRChequeConformacion ChequeDelCliente(double importe);
    // A composition opened on the operation for the company, to be saved by
    // the save sequence; VAT totals from the amount at 21 %.
    static void Abrir(TConformacionCobrosPagos& W, TOperCobranza oper, TOrigenImputacion origen,
                      const TAComprobantesImpagos& imp, qint32 idEmpresa, double importe);
    // Rows of a query, each as its columns joined by '|'.
    static QStringList Filas(const QString& sql);
    static qint64 Numerador(int pto, int tipo);
    static void SetSucursal(bool x, bool legal, bool preguntaNro);

    // The save with the questions below; whether it stands. The last
    // result, its messages and the id of the last voucher a save wrote (as
    // a workstation would see them) are kept.
    bool Cobrar(TConformacionCobrosPagos& W);
    TPreguntasCobroPago Preguntas();
    // The last save's last message; empty when it told nothing.
    QString UltimoMensaje() const { return mensajes.isEmpty() ? QString() : mensajes.last(); }
    TResultadoCobroPago resultado;
    QStringList mensajes; // the last save's messages
    qint32 idCobro = 0;

    // What the services and questions were asked.
    QStringList impresos; // "tipo nro" of each voucher printed
    QStringList mails;
    QList<qint32> asientos;
    // The printing, mail and journal entries of the save, recorded.
    DobleImpresion impresion;
    DobleContabilidad contabilidad;
    QList<QString> titulosNro;
    QStringList motivosNro; // the refusal shown before each number dialog
    // Answers of the number dialog: point of sale, number; none left: cancel.
    QList<QPair<qint32, QString>> respuestasNro;
    // Answers of the yes-or-no questions, in order; none left: No.
    QList<bool> confirmaciones;
    QStringList preguntas; // the yes-or-no questions asked
    // The note dialog; empty: not shown.
    std::function<bool(const QString&, QString&)> nota;
};

} // namespace trv::test
