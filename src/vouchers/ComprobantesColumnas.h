#pragma once
// The column maps of the voucher records: which column of its table feeds
// each field and how it is written.
#include "core/data/ColumnMap.h"
#include "vouchers/ComprobantesCalc.h"
#include "vouchers/TComprobantes.h"
#include "vouchers/TComprobantesDetalle.h"

namespace trv {

// Comprobantes, in the order in which a new voucher's columns are written.
// Vence3 is set by an update only; Total3Vto is read and never written.
// IdSubComprobante, Responsable, EsFE and EsFiscal have no column.
const ColumnMap<TRComprobante>& ColumnasComprobante();
// ComprobantesTasasIva.
const ColumnMap<TRCompIVA>& ColumnasCompIVA();
// ComprobantesFacturasOtrosTributos. A new row is written in state 20; the
// owner, branch, point of sale, company, agent and untaxed-concept columns
// are written and never read back; CodigoImpuesto has no column.
const ColumnMap<TROtrosTributos>& ColumnasOtrosTributos();
// ComprobantesFormaPagoDetalle.
const ColumnMap<TRFormaPagoDetalle>& ColumnasFormaPagoDetalle();

// ComprobantesDetalles (and the work copies of its rows): the columns a new
// line's insert writes, those its rewrite sets, and the key. The seller's
// code has no column of its own in the lines: the seller's id carries it.
const ColumnMap<TRCompDetalle>& ColumnasCompDetalle();

// ComprobantesCalc, every column: the editor copies its work header into it
// column by column (invoicing/FactAux.h), keeping every digit; a collection
// or payment writes the few columns of its note.
const ColumnMap<TRComprobanteCalc>& ColumnasComprobanteCalc();

// The index row of a voucher, copied from its Comprobantes row as it is
// written (an INSERT ... SELECT): the voucher, its type and whether it is
// electronic are all the copy needs.
struct TRComprobanteINX {
    qint32 IdComprobante = 0;
    quint8 TipoComprobante = 0;
    bool EsFE = false;
};
// ComprobantesINX; Autorizado keeps the table's default.
const ColumnMap<TRComprobanteINX>& ColumnasComprobanteINX();

// One application of a voucher to another: the balance the applied voucher
// had, the amount applied and the balance left. The date and the three
// types are taken from the vouchers by the server as the row is written.
struct TRCompAfectadoSaldo {
    qint64 IdCompAfectadoSaldo = 0;
    qint32 IdComprobante = 0;
    qint32 IdSubComprobante = 0;
    qint32 IdComprobanteAfectado = 0;
    double SaldoAnt = 0;
    double ImporteAplicado = 0;
    double SaldoPos = 0;
    quint8 Estado = 0;
};
// ComprobantesAfectadosSaldos.
const ColumnMap<TRCompAfectadoSaldo>& ColumnasCompAfectadoSaldo();

// A document attached to a voucher (table ComprobantesDocs).
struct TRComprobanteDoc {
    qint64 IdCompsDoc = 0;
    qint64 IdComprobante = 0;
    QString FileName;       // the uploaded file's name, without its folder
    QString FileNameServer; // "_DBsFiles/..." in the server's file store
    qint32 IdUsuario = 0;
    quint8 Estado = 0;
};
// FechaHoraAlta and Estado take the table's defaults (the insert's moment,
// 20) on insert.
const ColumnMap<TRComprobanteDoc>& ColumnasComprobanteDoc();

} // namespace trv
