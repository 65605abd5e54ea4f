#pragma once
// Voucher look-ups, predicates and small updates: counts and ids of a
// company's vouchers, type, state and names of one voucher, applications,
// flags of the calculated copy, VAT rows, payment conditions, the few
// single-column updates and the active period of new vouchers.
#include "core/reports/ResultadoPantalla.h"
#include "core/text/Fechas.h"
#include "vouchers/TComprobantes.h"

#include <QString>
#include <QtGlobal>

namespace trv {

// Counts of a company's vouchers that are not deleted, within the dates and
// sets that are not empty (annulled ones count).
qint32 GetCantComprobantesTipoXEmpresa(qint32 IdEmpresa, TDateTime FDesde, TDateTime FHasta,
                                       const SetOfTipoComprobante& SoTipos, const SetOfEstadoComprobante& SoEstados);
// The same leaving out the vouchers of an id list; 0 for an empty list.
qint32 GetCantComprobantesTipoXEmpresaWNOTIdsComps(qint32 IdEmpresa, TDateTime FDesde, TDateTime FHasta,
                                                   const SetOfTipoComprobante& SoTipos,
                                                   const SetOfEstadoComprobante& SoEstados,
                                                   const QString& WNOTIdsComps);
// Id of the last inserted voucher; 0, with "Error obteniendo ultimo Id de
// Comprobante..." and both answers logged, when the database's two answers
// disagree. Both are read in one statement; under table locks that hold
// Comprobantes, the list also holds LockUltIdComprobante.
qint32 GetUltIdComp();
inline const QString LockUltIdComprobante = QStringLiteral("Comprobantes AS UltId READ");
// Newest (by date) voucher of the company of the types; 0 for an empty set.
qint32 GetUltIdCompXEmpresa(const SetOfTipoComprobante& SoTipos, qint32 IdEmp);
qint32 GetUltIdCompXEmpresaXFecha(const SetOfTipoComprobante& SoTipos, const SetOfEstadoComprobante& SoEstados,
                                  qint32 IdEmp);
// Oldest (by date).
qint32 GetFirstIdCompXEmpresaXFecha(const SetOfTipoComprobante& SoTipos, const SetOfEstadoComprobante& SoEstados,
                                    qint32 IdEmp);
// Newest delivery note of the type not yet invoiced (state 8); 0 for a type
// outside the delivery notes.
qint32 GetUltIdRemitoNoFacturadoXEmpresa(quint8 TipoRemito, qint32 IdEmp);
// The first voucher applied by a voucher; 0 when none.
qint32 GetIdCompAfectado(qint32 IdCompAfectante);

quint8 GetTipoComp(qint32 IdComp);
quint8 GetEstadoComp(qint32 IdComp);
QString GetNombreAbrevTipoCompXComp(qint32 IdComp);
// Type name (or abbreviated name), a blank and the legal number.
QString GetNombreYNroComprobante(qint32 IdComp);
QString GetNombreAbrevYNroComprobante(qint32 IdComp);
// The same of a voucher already read; empty for an empty record.
QString GetNombreAbrevYNroComprobante(const TRComprobante& C);

bool EsComprobanteAfectado(qint32 IdCompAfectado);
bool EsComprobanteAfectante(qint32 IdCompAfectante);
bool YaImputoComisionDelComprobante(qint32 IdComp, qint32 IdVendedor);
bool EsComprobanteAfectoStock(qint32 IdComp);
bool EsComprobanteDeConcepto(qint32 IdComp);
bool EsComprobanteFE(qint32 IdComp);
bool EsComprobanteFEAutorizada(qint32 IdComp);
bool EsComprobanteFiscal(qint32 IdComp);
bool CompTieneTasaIVA(qint32 IdComp, quint8 IdTasaIVA);
qint32 GetCantidadTasasIVA(qint32 IdComp);

QString GetDescripcionCondPago(quint16 IdCondPago);
quint8 GetCantDiasVenceCondPago(quint16 IdCondPago);

// State of a voucher; to 1 (settled) it also stamps today's server date as
// payment date. Writes the user-log line "Cambió Estado Comprobante".
void CambiarEstado(qint32 IdComp, quint8 IdEstado);
// The same update without payment date nor log line.
void SetEstadoManualComp(qint32 IdComp, quint8 Estado);
// Balance (cut to 2 decimals) and the user-log line "Cambió Saldo Comprobante".
void SetSaldoManualComp(qint32 IdComp, double Saldo);
void SetFechaLibroIVAComp(qint32 IdComp, TDateTime Fecha);
// Only when id and amount are both not 0.
void SetEfectivoRecibidoEnCompCalc(qint32 IdComp, double EfectivoRecibido);
// Copies the header data of the voucher into its calculated copy.
void CopiarComprobanteACalc(qint32 IdComp);

// May a new voucher of the active company carry this date? Out of the
// active period it tells "El Comprobante que desea dar de alta, se encuentra
// fuera del rango de tiempo establecido" (Preguntas.Avisar, an error) and
// false, unless a user of profile 1 confirms "Confirmar el Alta del
// comprobante fuera de Rango.?". Without questions nothing is told or asked.
bool CheckFechaEnCompsPeriodoActivo(TDateTime Fecha, const TPreguntasPantalla& Preguntas = {});
// Creates the company's period row when it has none.
void InicComprobantesPeriodoActivo(qint64 IdEntidad);

} // namespace trv
