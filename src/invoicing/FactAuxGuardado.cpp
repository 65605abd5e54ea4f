/*
 * Carries a saved voucher's effects to the records around it and answers questions about the
 * editor's work rows. For a voucher made from others, the work lines still name their source
 * lines: from them come the delivered and pending quantities, then the source states, and last the
 * share of the total applied to each source. An express purchase is instead marked paid, with its
 * cash movement when there is one. Both writers prepare their data first and write inside a
 * transaction confirmed at the end. The queries leave out work rows in state 22, so a line removed
 * on screen has no weight here.
 */
#include "invoicing/FactAuxGuardado.h"

#include "core/data/Bloqueos.h"
#include "core/data/Consulta.h"
#include "core/data/DataModule.h"
#include "core/data/Estados.h"
#include "core/data/ServiciosDataModule.h"
#include "core/settings/IniSistema.h"
#include "core/text/ImporteExacto.h"
#include "core/text/SqlTexto.h"
#include "invoicing/FactTmpRegistros.h"
#include "treasury/Caja.h"
#include "vouchers/Comprobantes.h"
#include "vouchers/ComprobantesColumnas.h"
#include "vouchers/ComprobantesConsultas.h"
#include "vouchers/ComprobantesEscritura.h"
#include "vouchers/IniSwitches.h"

#include <QSqlQuery>
#include <QSqlRecord>

#include <cmath>
#include <map>
#include <vector>

namespace trv {

namespace {

constexpr quint8 kEstadoBorrado = 22;
constexpr quint8 kTipoMovCajaEfectivo = 3;

// Condition that limits a statement to the editor's own work id; callers put it first in the WHERE
// and append their own with AND.
QString DeLaTmp(const TEditorFacturador& ed) { return QStringLiteral("(Id_TmpComp = %1)").arg(N(ed.IdCompTmp())); }

// A work line that came from a line of another voucher.
struct LineaOrigen {
    // May be 0 even though the line has a source calculation row; the line then updates that row
    // but adds no source voucher.
    qint32 IdComprobanteOri = 0;
    qint64 IdCompDetalleOri = 0;
    qint64 IdCompDetalleCalcOri = 0;
    double CantTotal = 0;
    double Importe = 0;
};

// Reads the live work lines whose Id_CompDetalleCalcOri is neither null nor 0, so lines typed by
// hand are left out. The order by Id_TmpCompDet matters: it fixes the order of the sources, and
// with it which one stays in ed.IdCompOri.
std::vector<LineaOrigen> LineasConOrigen(const TEditorFacturador& ed)
{
    std::vector<LineaOrigen> lineas;
    QSqlQuery q = Conexion().query(
        Lineas({QStringLiteral("SELECT Id_ComprobanteOri, Id_CompDetalleOri, Id_CompDetalleCalcOri, CantTotal,"),
                QStringLiteral("       IFNULL(TotalImpuestoIncluidoFinal, 0) * IFNULL(Cantidad, 0) AS Importe"),
                QStringLiteral("FROM Tmp_ComprobanteDetalle"),
                QStringLiteral("WHERE %1 AND NOT(Estado = %2)AND(IFNULL(Id_CompDetalleCalcOri, 0) <> 0)")
                    .arg(DeLaTmp(ed))
                    .arg(kEstadoBorrado),
                QStringLiteral("ORDER BY Id_TmpCompDet;")}));
    while (q.next()) {
        const QSqlRecord r = q.record();
        LineaOrigen l;
        l.IdComprobanteOri = qint32(VariantAEntero(r.value(QStringLiteral("Id_ComprobanteOri"))));
        l.IdCompDetalleOri = VariantAEntero(r.value(QStringLiteral("Id_CompDetalleOri")));
        l.IdCompDetalleCalcOri = VariantAEntero(r.value(QStringLiteral("Id_CompDetalleCalcOri")));
        l.CantTotal = VariantAReal(r.value(QStringLiteral("CantTotal")));
        l.Importe = VariantAReal(r.value(QStringLiteral("Importe")));
        lineas.push_back(l);
    }
    return lineas;
}

// The state of a source with nothing pending, and the one it keeps while something is; the
// defaults serve ordinary invoicing.
struct ParEstados {
    quint8 cumplido = EstadoFacturado;
    quint8 abierto = EstadoNoFacturado;
};

// The source's type is tested before C's, so a dispatch made from a work order gives finished or
// pending, not assigned or unassigned.
ParEstados EstadosPara(const TRComprobante& C, quint8 tipoOrigen)
{
    if (tipoOrigen == TipoOrdenTrabajo)
        return {EstadoFinalizado, EstadoPendiente};
    if (C.TipoComprobante == TipoDespacho)
        return {EstadoAsignado, EstadoNoAsignado};
    return {};
}

// Recomputes a source voucher's state from its calculation rows. The count goes through a session
// variable, so both statements must run in this order on one connection, after the rows' Pendiente
// was updated. A source with no pending rows, or no rows at all, counts 0 and gets the fulfilled
// state.
QString SentenciaEstadoCabecera(qint32 idOrigen, ParEstados e)
{
    return Lineas(
        {QStringLiteral("SET @CantPendientes := (SELECT COUNT(*) FROM CompDetallesCalc"),
         QStringLiteral("                        WHERE (Id_Comp = %1)AND(Pendiente > 0)AND NOT(Estado = %2));")
             .arg(N(idOrigen))
             .arg(kEstadoBorrado),
         QStringLiteral("UPDATE Comprobantes"),
         QStringLiteral("  SET Estado:= IF((@CantPendientes <= 0), %1, %2)").arg(e.cumplido).arg(e.abierto),
         QStringLiteral("WHERE (Id_Comprobante = %1);").arg(N(idOrigen))});
}

// Sets a voucher's state outright, without looking at its lines.
QString SentenciaEstadoManual(qint32 idComp, quint8 estado)
{
    return QStringLiteral("UPDATE Comprobantes\n  SET Estado:= %1\nWHERE (Id_Comprobante = %2);")
        .arg(estado)
        .arg(N(idComp));
}


} // namespace

// Marks an express purchase as paid in cash. The changes are made on a copy, and C takes them
// after the commit, so an exception leaves the caller's record with its former state and balance.
// Without a cash record to fill, the payment breakdown and the voucher are still written.
void SetModoPagoCompraExpress(TEditorFacturador& ed, TRComprobante& C)
{
    if (C.IdComprobante == 0)
        return;
    // The amount to apply has no sign, while the cash row takes the total reversed: a total of
    // 1500 gives 1500 here and -1500 in cash.
    ed.ImporteAImputar = std::fabs(C.Total);
    TRComprobante pagado = C;
    pagado.Estado = EstadoPago;
    pagado.Saldo = 0;

    TRCaja ca;
    const bool hayCaja = InicializaRCaja(pagado, 'E', ca);
    if (hayCaja) {
        ca.TipoRubroCaja = QStringLiteral("C");
        ca.Detalle =
            (GetNombreAbrevTipoComp(pagado.TipoComprobante) + QStringLiteral(" de ") + pagado.NombreEmpresa.str())
                .left(80);
        ca.Importe = -pagado.Total;
        ca.Divisa = pagado.Divisa;
        ca.Cotizacion = pagado.CotizacionDivisa;
        ca.TipoMovCaja = kTipoMovCajaEfectivo;
    }
    // The cash row, the breakdown and the paid voucher, or none of them.
    Transaccion t;
    if (hayCaja)
        InsertRegCaja(ca);
    // Throwing before Confirmar keeps the cash row just inserted from being committed without its
    // breakdown.
    if (!InsertRegFormaPagoDetalle(pagado, pagado, 1))
        throw AppError(kErrorDetalleOperacion);
    UpdateRegComprobante(pagado);
    t.Confirmar();
    C = pagado;
}

// Updates the vouchers C was made from; does nothing unless the editor is processing a base
// voucher. The statements are gathered in script in the order they must run: quantities, line
// states, then header states. As a side effect ed.IdCompOri ends as the source of the last line
// that names one.
void ActualizarComprobanteBaseProcesado(TEditorFacturador& ed, const TRComprobante& C)
{
    if (!ed.ProcesandoComprobanteBase)
        return;
    const quint8 cdu = quint8(GetCDU());
    QStringList script;
    // The sources in the order their first line comes, with the amount of
    // their lines.
    std::vector<qint32> origenes;
    std::map<qint32, ImporteExacto> importePorOrigen;

    // With this setting the lines are not examined: the single source in ed.IdCompOri is taken as
    // wholly delivered, whatever quantities C carries.
    if (LeerINIBool(SeccionIniSistema(), QStringLiteral("EsDumo"))) {
        const qint32 o = ed.IdCompOri;
        origenes.push_back(o);
        script << SentenciaEstadoManual(o, EstadoFacturado)
               << Lineas({QStringLiteral("UPDATE CompDetallesCalc"),
                          QStringLiteral("  SET Entregado:= Cantidad, Pendiente:= 0, Estado:= %1").arg(EstadoFacturado),
                          QStringLiteral("WHERE (Id_Comp = %1);").arg(N(o))});
    } else {
        for (const LineaOrigen& l : LineasConOrigen(ed)) {
            if (l.IdComprobanteOri != 0) {
                ed.IdCompOri = l.IdComprobanteOri;
                // Must be tested before the addition below, which creates the map entry;
                // afterwards the source would never be listed.
                if (!importePorOrigen.count(l.IdComprobanteOri))
                    origenes.push_back(l.IdComprobanteOri);
                importePorOrigen[l.IdComprobanteOri] += ImporteExacto::DesdeReal(l.Importe);
            }
            const ParEstados e = EstadosPara(C, GetTipoComp(l.IdComprobanteOri));
            const QString q = RealMySqlStr(cdu, l.CantTotal);
            const QString calc = N(l.IdCompDetalleCalcOri);
            // The state is set by a second statement because it depends on the new Pendiente. With
            // Entregado 4 and Pendiente 6, a line of 2 leaves 6 and 4, still open; a line of 6
            // leaves 10 and 0, fulfilled. Delivering more than was pending makes Pendiente
            // negative, which also counts as fulfilled. Several work lines on the same row add up.
            script << Lineas({QStringLiteral("UPDATE CompDetallesCalc"),
                              QStringLiteral("  SET Entregado:= IFNULL(Entregado, 0) + %1,").arg(q),
                              QStringLiteral("      Pendiente:= (IFNULL(Pendiente, 0) - %1)").arg(q),
                              QStringLiteral("WHERE (Id_CompDetalleCalc = %1);").arg(calc)})
                   << Lineas(
                          {QStringLiteral("UPDATE CompDetallesCalc"),
                           QStringLiteral("  SET Estado:= IF((Pendiente <= 0), %1, %2)").arg(e.cumplido).arg(e.abierto),
                           QStringLiteral("WHERE (Id_CompDetalleCalc = %1);").arg(calc)});
            // Copies the state just computed to the source's own detail line, so it has to follow
            // the two updates above.
            if (l.IdCompDetalleOri != 0)
                script << Lineas({QStringLiteral("UPDATE ComprobantesDetalles AS V, CompDetallesCalc AS CDC"),
                                  QStringLiteral("  SET V.Estado:= CDC.Estado"),
                                  QStringLiteral("WHERE (V.Id_Venta = %1)AND(CDC.Id_CompDetalleCalc = %2);")
                                      .arg(N(l.IdCompDetalleOri), calc)});
        }
        // When no line names a source voucher, the one the editor already held is used, so its
        // header is still recomputed and it receives an application.
        if (origenes.empty() && ed.IdCompOri != 0)
            origenes.push_back(ed.IdCompOri);
        bool marcoRemito = false;
        for (qint32 o : origenes) {
            const quint8 t = GetTipoComp(o);
            // Such an order keeps its header state but stays in origenes, so it still gets its
            // share of the total below.
            if (t == TipoNotaPedido && EsQXR())
                continue;
            // Here the invoices' headers are left alone and the delivery note itself becomes
            // invoiced. The flag keeps that to one statement: a note made from two invoices is
            // updated once.
            if (ed.BajaStockSoloConRemito && C.TipoComprobante == TipoRemito && FacturasDeVenta.contains(t)) {
                if (!marcoRemito)
                    script << SentenciaEstadoManual(C.IdComprobante, EstadoFacturado);
                marcoRemito = true;
            } else {
                script << SentenciaEstadoCabecera(o, EstadosPara(C, t));
            }
        }
    }

    // C's total shared among its sources.
    std::vector<TRCompAfectadoSaldo> aplicaciones;
    // Built in the order of origenes, so that partes[i] belongs to origenes[i].
    std::vector<ImporteExacto> pesos;
    for (qint32 o : origenes)
        pesos.push_back(importePorOrigen[o]);
    const std::vector<ImporteExacto> partes = RepartirEnCentavos(ImporteExacto::DesdeReal(C.Total), pesos);
    for (size_t i = 0; i < origenes.size(); ++i) {
        TRCompAfectadoSaldo a;
        a.IdComprobante = C.IdComprobante;
        a.IdComprobanteAfectado = origenes[i];
        a.Estado = C.Estado;
        a.ImporteAplicado = partes[i].real();
        // A pair lacking either id is dropped after the sharing, so its part is not passed on to
        // the other sources.
        if (C.IdComprobante != 0 && origenes[i] != 0)
            aplicaciones.push_back(a);
    }

    // Every source line, source voucher and application, or none of them.
    Transaccion t;
    if (!script.isEmpty())
        ExecuteScriptSQL(script.join(QStringLiteral("\n")), false, false);
    for (const TRCompAfectadoSaldo& a : aplicaciones)
        Conexion().exec(ColumnasCompAfectadoSaldo().insert(a));
    t.Confirmar();
}

// Sums as DECIMAL so that binary rounding does not build up over the rows, converting to double at
// the end; no rows give 0.
double GetImporteTtlTributo(const TEditorFacturador& ed, quint8 IdTributo)
{
    return Valor<double>(
        QStringLiteral("SELECT CAST(IFNULL(SUM(CAST(Importe AS DECIMAL(65,15))), 0) AS DOUBLE) AS Result\r"
                       "FROM TMP_CompOtrosTributos\r"
                       "WHERE %1 AND(Id_Tributo = %2)AND NOT(Estado = %3);")
            .arg(DeLaTmp(ed))
            .arg(IdTributo)
            .arg(kEstadoBorrado));
}

// Article 0 is answered without a query, since lines without an article are not one article to be
// totalled. Because of the GROUP BY, an article with no live lines yields no row at all rather
// than a null sum.
double GetCantidadTotalArt(const TEditorFacturador& ed, qint32 IdArt)
{
    if (IdArt == 0)
        return 0;
    return Valor<double>(
        Lineas({QStringLiteral("SELECT SUM(Cantidad) AS RESULT"), QStringLiteral("FROM tmp_comprobantedetalle"),
                QStringLiteral("WHERE %1 AND(Id_Articulo = %2)AND NOT(Estado = %3)")
                    .arg(DeLaTmp(ed), N(IdArt))
                    .arg(kEstadoBorrado),
                QStringLiteral("GROUP BY Id_Articulo;")}));
}

// Lines with article 0, such as those holding just a description, do not count.
bool DetalleConArticulos(const TEditorFacturador& ed)
{
    if (ed.IdCompTmp() == 0)
        return false;
    return Valor<QString>(Lineas({QStringLiteral("SELECT IF((COUNT(*) > 0), 'S', 'N') AS Result"),
                                  QStringLiteral("FROM TMP_ComprobanteDetalle"),
                                  QStringLiteral("WHERE %1 AND(Id_Articulo > 0)AND NOT(Estado IN (%2));")
                                      .arg(DeLaTmp(ed))
                                      .arg(kEstadoBorrado)})) == QStringLiteral("S");
}

// Stamps one customs dispatch on the imported articles' lines, replacing what they had, and only
// for an editor with EsMovIntStk set. It writes to the stored work rows, so it has to run before
// the voucher is generated from them.
void SetDetalleDespachoUnico(const TEditorFacturador& ed)
{
    if (ed.IdDespachoUnico == 0 || !ed.EsMovIntStk)
        return;
    const QVariant despacho =
        Valor<QVariant>(QStringLiteral("SELECT Despacho AS Result FROM Despachos WHERE (Id_Despacho = %1) LIMIT 1;")
                            .arg(N(ed.IdDespachoUnico)));
    // An unknown dispatch leaves the lines as they are.
    if (!despacho.isValid())
        return;
    Conexion().exec(Lineas({QStringLiteral("UPDATE TMP_ComprobanteDetalle"),
                            QStringLiteral("  SET Id_Despacho:= %1, Despacho:= %2")
                                .arg(N(ed.IdDespachoUnico), StrMySqlStr(VariantATexto(despacho).left(20))),
                            QStringLiteral("WHERE %1 AND(EsArticuloImportado)AND NOT(Estado = %2);")
                                .arg(DeLaTmp(ed))
                                .arg(kEstadoBorrado)}));
}

} // namespace trv
