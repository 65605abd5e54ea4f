#pragma once
// Other-tax rows of a voucher (perceptions, withholdings, internal taxes and
// non-taxed concepts): writing a voucher's rows from the in-memory array,
// reading them back, and the aggregates over these rows and over voucher
// totals.
#include "core/text/Fechas.h"
#include "vouchers/TComprobantes.h"

#include <QString>
#include <QtGlobal>

namespace trv {

// Writes every entry whose IdComp is not 0 as a new row in state 20, in one
// multi-row statement. False, writing nothing, when entry 1 is empty; on a
// database error shows "Error al grabar Otros Tributos del Comprobante." and
// returns false (nothing of the statement is stored).
bool InsertAROtrosTributos(const TAROtrosTributos& OT);
// The SQL of that statement; empty when entry 1 is empty.
QString InsertAROtrosTributosSQL(const TAROtrosTributos& OT);
// Reads the rows that are not deleted of a voucher (or, with PorCertificado,
// of a withholding certificate) into entries 1, 2 ... (at most 88). False,
// with OT untouched, for id 0; otherwise OT is cleared and the answer is
// whether a row was found.
bool GetAROtrosTributos(qint32 IdComp, bool PorCertificado, TAROtrosTributos& OT);

// Sum of the amounts of a voucher's rows that are not deleted.
double GetImporteTotalFromOtrosTibutos(qint32 IdComp);
// Sum of Total of the vouchers of the types (and states, when given), of one
// company when PorEmpresa, within the dates that are not empty, under the
// active user's company and branch and leaving out annulled and deleted
// vouchers.
double GetImporteTotalxTipoComp(bool PorEmpresa, qint32 IdEmpresa, const SetOfTipoComprobante& SoTipos,
                                const SetOfEstadoComprobante& SoEstados, TDateTime FDesde, TDateTime FHasta);
// One numeric column of one voucher ("TotalVto", "Total2Vto" ...); 0 for id
// 0 or an empty name. The name must be a column of the voucher table; any
// other name throws SqlTextoRechazado before any SQL is built.
double GetCampoImporteFROMComprobante(qint32 IdComp, const QString& FieldName);
// Sum of a collection's or payment's breakdown lines of the payment means.
double GetImporteFromCobroPagoXTipoMovCaja(qint32 IdCobroPago, const SetOfTipoComprobante& SOBTiposMovsCaja);
// Accumulated taxable base of perceptions (or withholdings) of a tax.
double GetBaseImpAcumuladaXTipoTributo(bool PorEmpresa, qint32 IdEmpresa,
                                       const SetOfTipoComprobante& EnGrupoDeComprobantes, bool EsPercepcion,
                                       quint16 IdTributo, const QString& CodigoRegimen, TDateTime FDesde,
                                       TDateTime FHasta);
// Total withheld of a tax by certificate type.
double GetTotalImporteRetencion(bool PorEmpresa, qint32 IdEmpresa, quint8 TipoRentencion, quint8 IdTributo,
                                const QString& CodigoRegimen, TDateTime FDesde, TDateTime FHasta);
// The regime code last used with a company for a certificate type (never
// "099" nor "499"); empty when there is none.
QString GetUltCodigoRegimenRetPerc(qint32 IdEmpresa, quint8 TipoComp);

// "a,b,c" of the members 1 to 255 of a set of types or states.
QString SetOfTiposToStrIN(const SetOfTipoComprobante& s);

} // namespace trv
