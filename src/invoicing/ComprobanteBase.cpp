/*
 * Fills an editor's work voucher (Tmp_Comprobante and its line tables) from the calculated copy of
 * a stored voucher, converts that work voucher between currencies and finds the discount a sales
 * directive gives an article. The three loads share one path: a callback builds a list of SQL
 * statements, CargarEnTransaccion runs them in order, RecalcularCargado reads the result back and
 * recomputes the totals, and only then is the transaction confirmed. Order inside a script
 * matters: header first, then the old lines go, then new lines, and last the lots and vehicles,
 * which find their line through Id_CompDetalleOri. A processed base also leaves its mark on the
 * editor, and the discount lookup stays out while that mark is set.
 */
#include "invoicing/ComprobanteBase.h"

#include "articles/Articulos.h"
#include "core/data/Bloqueos.h"
#include "core/data/Consulta.h"
#include "core/data/DataModule.h"
#include "core/data/Divisas.h"
#include "core/data/LecturaValores.h"
#include "core/data/ServiciosDataModule.h"
#include "core/seam/AppError.h"
#include "core/seam/ErrorAlUsuario.h"
#include "core/settings/LogFalla.h"
#include "core/text/SqlTexto.h"
#include "invoicing/DirectivasDeVentas.h"
#include "invoicing/FactCalcColumnas.h"
#include "invoicing/FactAuxGuardado.h"
#include "invoicing/FactCalculo.h"
#include "invoicing/FactTmpDatos.h"
#include "printing/ComprobantesImpGral.h"
#include "vouchers/ComprobantesConsultas.h"
#include "vouchers/ComprobantesNumeracion.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>

#include <functional>

namespace trv {

namespace {

// Rows in this state are left out when base lines, lots and mixed collections are read.
constexpr quint8 kEstadoBorrado = 22;
// Every load writes this state on the work header. Copying and editing also write it on the lines,
// while processing keeps the state of each base line.
constexpr quint8 kEstadoCompEditado = 98;
// Base lines of this article type are skipped by copying and processing; editing takes them.
constexpr quint8 kTipoArticuloSinCargar = 7;
// The decimals a currency rate is written with.
constexpr quint8 kDecimalesCotizacion = 4;
// The decimals of the rate of a conversion of the work rows.
constexpr quint8 kDecimalesCambioDivisa = 3;

// Voucher types the loads tell apart.
constexpr quint8 kTipoPedido = 6;
constexpr quint8 kTipoOrdenCompra = 10;
constexpr quint8 kTipoPresupuesto = 22;
constexpr quint8 kTipoFacturaCompraImportacion = 53;
constexpr quint8 kTipoRemitoCompra = 114;
constexpr quint8 kTipoOrdenTrabajo = 126;

QString Id(qint64 id) { return QString::number(id); }

// Reads one switch of the active connection's branch record by field name, on each call, so
// nothing is cached here.
bool OpcionSucursal(const char* campo) { return VariantABool(Conexion().MyTSucursales.value(QLatin1String(campo))); }

// ---------------------------------------------------------------------------
// Column lists.

// The net and total columns of the header a change of currency converts,
// after the VAT buckets.
QStringList TotalesConvertidos()
{
    // Shared by the header of a processing and by CambiarDivisaComprobante, so a column added here
    // is converted in both. It must not repeat a column those callers list themselves, or the same
    // SET would multiply it twice.
    return {"NetoGravado",
            "NetoNoGravado",
            "NetoTotal",
            "NetoGravadoFinal",
            "NetoNoGravadoFinal",
            "NetoTotalFinal",
            "NetoComputableFinal",
            "NetoNoComputableFinal",
            "ImportePercepcionesTotal",
            "ImporteImpInternoTotal",
            "ImporteImpInternoPorc",
            "ImporteImpInternoFijo",
            "ImporteImpInternoTotalFinal",
            "ImporteImpInternoPorcFinal",
            "ImporteRetencionunitaria",
            "TotalIVAIncluidoFinal",
            "TotalSinIVAIncluidoFinal",
            "ImporteComisionVendedor",
            "TotalFinal",
            "IVAPantalla",
            "SubTotalPantalla",
            "TotalPantalla",
            "TotalCosto",
            "TotalGanancia"};
}

// The header columns a processing converts at the rate of the base's
// currency.
QStringList CabeceraConvertida()
{
    // These names carry no bucket number; ImporteIVA here is a different column from the
    // ImporteIVA1 to ImporteIVA9 added below.
    QStringList l{"SubTotal1FRM",           "SubTotal2FRM",           "SubTotal3FRM",        "ImporteIVAFRM",
                  "ImporteDescuentoSinIVA", "ImporteDescuentoConIVA", "ImporteDescuentoFRM", "ImporteIVA",
                  "ImporteIVAFinal"};
    // Adds the nine VAT buckets, three columns each: k = 1 gives BaseImpIVA1, NoGrabadoIVA1 and
    // ImporteIVA1.
    for (int k = 1; k <= 9; ++k)
        for (const char* b : {"BaseImpIVA", "NoGrabadoIVA", "ImporteIVA"})
            l << QStringLiteral("%1%2").arg(QLatin1String(b)).arg(k);
    l << TotalesConvertidos();
    return l;
}

// The line amounts a processing converts at the rate of the base's currency.
const QStringList& LineaConvertida()
{
    // Built once and handed out by reference. CambiarDivisaComprobante inserts into its own copy
    // by position, so the order of the first five names matters to it.
    static const QStringList l{"ImportePantalla",
                               "ImportePantallaSD",
                               "ImportePantallaunitario",
                               "ImportePantallaunitarioSD",
                               "CostoPantallaunitario",
                               "GananciaPantallaunitario",
                               "GananciaPantallaTotal",
                               "PrecioBase",
                               "ImporteNetoGravadoBase",
                               "ImporteNetoNoGravadoBase",
                               "ImporteNetoTotalBase",
                               "ImporteIVABase",
                               "ImporteNetoComputableBase",
                               "ImporteNetoNoComputableBase",
                               "CostoNoGravado",
                               "CostoNeto",
                               "ImporteImpInternoFijoBase",
                               "ImporteImpInternoPorcBase",
                               "ImporteImpInternoTotalBase",
                               "ImporteImpuestosDescontablesBase",
                               "TotalImpuestoIncluidoFinal",
                               "TotalSinImpuestoIncluidoFinal",
                               "TotalImpuestoIncluido",
                               "TotalSinImpuestoIncluido",
                               "ImporteRetencionunitaria",
                               "TotalCDescFRM",
                               "TotalSDescFRM",
                               "TotalxCantCDescFRM",
                               "TotalxCantSDescFRM",
                               "TotalxCantNetoGravadoCDescFRM",
                               "TotalxCantNetoNoGravadoCDescFRM",
                               "ImporteComisionVendedor"};
    return l;
}

// The line columns a copy takes as they are from the base line.
const QStringList& LineaCopiada()
{
    // All three loads start from this list and differ in what they leave out: copying takes it
    // whole, editing drops TipoPrecioOriginal, and processing drops the columns it converts or
    // sets itself. A load that gives one of these columns its own expression must exclude it here,
    // because MySQL rejects an INSERT that names a column twice.
    static const QStringList l{"NroRenglon",
                               "Inicializo",
                               "ImportePantalla",
                               "ImportePantallaSD",
                               "ImportePantallaunitario",
                               "ImportePantallaunitarioSD",
                               "CostoPantallaunitario",
                               "CostoPantallaTotal",
                               "GananciaPantallaunitario",
                               "GananciaPantallaTotal",
                               "PrecioBase",
                               "PorcGravadoIVA",
                               "Id_TasaIVA",
                               "PorcAlicuotaIVA",
                               "ImporteNetoGravadoBase",
                               "ImporteNetoNoGravadoBase",
                               "ImporteNetoTotalBase",
                               "ImporteIVABase",
                               "ImporteNetoComputableBase",
                               "ImporteNetoNoComputableBase",
                               "CostoNoGravado",
                               "CostoNeto",
                               "PorcImpuestoInterno",
                               "ImporteImpInternoFijoBase",
                               "ImporteImpInternoPorcBase",
                               "ImporteImpInternoTotalBase",
                               "ImporteImpuestosDescontablesBase",
                               "TotalImpuestoIncluidoFinal",
                               "TotalSinImpuestoIncluidoFinal",
                               "TotalImpuestoIncluido",
                               "TotalSinImpuestoIncluido",
                               "ImporteRetencionunitaria",
                               "TotalCDescFRM",
                               "TotalSDescFRM",
                               "TotalxCantCDescFRM",
                               "TotalxCantSDescFRM",
                               "TotalxCantNetoGravadoCDescFRM",
                               "TotalxCantNetoNoGravadoCDescFRM",
                               "Id_Articulo",
                               "CodigoArticulo",
                               "CodigoArticuloProveedor",
                               "TipoArticulo",
                               "Unidades",
                               "Descripcion",
                               "Observacion",
                               "DivisaArticulo",
                               "CotizacionDivisa",
                               "Concepto",
                               "EsArticuloImportado",
                               "Id_Despacho",
                               "DESPACHO",
                               "ORIGEN",
                               "ADUANA",
                               "Id_Unidad",
                               "Cantidad",
                               "CantTotal",
                               "USARCantTotal",
                               "Piezas",
                               "CantidadDias",
                               "Paquetes",
                               "UnidadesXPaquete",
                               "TipoPrecio",
                               "TipoPrecioOriginal",
                               "RecargoPublico",
                               "RecargoFijoPublico",
                               "PrecioOriginalArticulo",
                               "CodActividadAfip",
                               "ImporteComisionVendedor",
                               "RubroComision",
                               "RubroDescuento",
                               "PorcDescuento",
                               "PorcDescuentoStr",
                               "PorcDescuentoRubro",
                               "Porcentaje",
                               "RUBRO",
                               "ENTREGA",
                               "Peso",
                               "Volumen",
                               "NOFACTURAR",
                               "SOLOAPEDIDO",
                               "Id_Marca",
                               "Marca",
                               "FechaVto",
                               "FechaEntregaMax",
                               "FechaDesde",
                               "FechaHasta",
                               "Id_Proveedor",
                               "AfectaStock"};
    return l;
}

// Work columns that may not be NULL: a copied NULL becomes 0.
bool NoAdmiteNulo(const QString& c)
{
    // One list serves header and lines: FConIVAIncluido, Preguntar and MultPiezas are read for the
    // header, the others for the lines. Case is ignored because MySQL does not tell column names
    // apart by case either.
    static const QStringList l{"Inicializo",  "EsArticuloImportado", "USARCantTotal", "NOFACTURAR", "SOLOAPEDIDO",
                               "AfectaStock", "FConIVAIncluido",     "Preguntar",     "MultPiezas"};
    return l.contains(c, Qt::CaseInsensitive);
}

// The base column as a value of the work row.
QString DeLaBase(const QString& c)
{
    // AfectaStock becomes IFNULL(CL.AfectaStock, 0), while Peso becomes plain CL.Peso and may stay
    // NULL. CL stands for ComprobantesCalc in the header UPDATE and for CompDetallesCalc in the
    // line INSERT, so the same helper serves both.
    return NoAdmiteNulo(c) ? QStringLiteral("IFNULL(CL.%1, 0)").arg(c) : QStringLiteral("CL.%1").arg(c);
}

// ---------------------------------------------------------------------------
// Statements.

QString DeLaTmp(const TEditorFacturador& ed) { return QStringLiteral("(Id_TmpComp = %1)").arg(Id(ed.IdCompTmp())); }

// The UPDATE of the work header from the base header by SET lines.
QString ActualizarCabecera(const TEditorFacturador& ed, qint32 IdComp, const QStringList& sets)
{
    // The two tables are joined only by their ids, one row on each side. If either row is absent
    // the UPDATE changes nothing and raises no error, which is why the loads test
    // HayCopiaCalculada before they build the script.
    return Lineas(
        {QStringLiteral("UPDATE Tmp_Comprobante AS Tmp, ComprobantesCalc AS CL"),
         QStringLiteral("  SET ") + sets.join(QStringLiteral(",\r      ")),
         QStringLiteral("WHERE (Tmp.Id_TmpComp = %1)AND(CL.Id_Comp = %2);").arg(Id(ed.IdCompTmp()), Id(IdComp))},
        u"\r");
}

QStringList SetsCopiados(const QStringList& columnas)
{
    QStringList sets;
    // The column must have the same name in both tables: Preguntar gives Tmp.Preguntar:=
    // IFNULL(CL.Preguntar, 0).
    for (const QString& c : columnas)
        sets << QStringLiteral("Tmp.%1:= %2").arg(c, DeLaBase(c));
    return sets;
}

// The work lines, their lots, serial numbers and vehicles go: every load
// replaces them, and rows of a line that is gone would otherwise follow the
// next lines to the saved voucher.
QStringList BorrarLineas(const TEditorFacturador& ed)
{
    QStringList l;
    // The dependent tables come first and the lines last. All four are cleared by Id_TmpComp, so
    // the rows of other editors are not touched.
    for (const char* t :
         {"TMP_CompDetalleLotesSeries", "TMP_CompDetalleLotes", "TMP_CompDetalleVehiculos", "Tmp_ComprobanteDetalle"})
        l << QStringLiteral("DELETE FROM %1\rWHERE %2;").arg(QLatin1String(t), DeLaTmp(ed));
    return l;
}

// INSERT of work lines from the base lines; `valores` the work columns with
// their expressions, `condicion` the base lines taken, `limite` the LIMIT
// (empty: none).
QString InsertarLineas(const TEditorFacturador& ed, const QList<ColumnaCopiada>& valores, const QString& condicion,
                       const QString& limite = QString())
{
    // The work header is one row, so the join repeats no base line; it only lends its columns to
    // IdentidadDeLinea. condicion is set between two ANDs without spaces, so it must begin and end
    // with a parenthesis and keep any OR inside one. It also passes through a second arg() that
    // fills in the state, so it must arrive with its own numbers in place and no placeholder left.
    // The id as second sort key settles lines that share a NroRenglon, so a LIMIT cuts at a
    // definite point.
    QStringList resto{QStringLiteral("FROM CompDetallesCalc AS CL, Tmp_Comprobante AS Tmp"),
                      QStringLiteral("WHERE (Tmp.Id_TmpComp = %1)AND%2AND NOT(CL.Estado = %3)")
                          .arg(Id(ed.IdCompTmp()), condicion)
                          .arg(kEstadoBorrado),
                      QStringLiteral("ORDER BY CL.NroRenglon, CL.Id_CompDetalleCalc")};
    if (!limite.isEmpty())
        resto << QStringLiteral("LIMIT %1").arg(limite);
    // The semicolon goes on whichever clause ended up last, the ORDER BY or the LIMIT.
    resto.last() += QLatin1Char(';');
    return InsertSelect(QStringLiteral("Tmp_ComprobanteDetalle"), valores, resto);
}

// The work header's identity on every line.
QList<ColumnaCopiada> IdentidadDeLinea(const TEditorFacturador& ed)
{
    // Id_TmpComp is written as a number; the other four are read from the header row under the
    // alias Tmp, so these columns work only in a statement that joins it, as InsertarLineas does.
    return {{QStringLiteral("Id_TmpComp"), Id(ed.IdCompTmp())},
            {QStringLiteral("Id_Entidad"), QStringLiteral("Tmp.Id_Entidad")},
            {QStringLiteral("Id_Sucursal"), QStringLiteral("Tmp.Id_Sucursal")},
            {QStringLiteral("Id_PtoVta"), QStringLiteral("Tmp.Id_PtoVta")},
            {QStringLiteral("Tipo"), QStringLiteral("Tmp.Tipo")}};
}

// The lots of the base lines, each on the work line made from its line.
QStringList CargarLotes(const TEditorFacturador& ed, const QString& condicionBase)
{
    const QString tmp = Id(ed.IdCompTmp());
    // The first statement matches each lot to its work line by comparing Id_CompDetalleOri with
    // the lot's base line id. It must therefore run after the lines are inserted and before that
    // link is cleared. Base lines that were not loaded bring no lots, since they have no work line
    // to join. The second statement marks only lines that did receive lots; a line with three lots
    // gets three rows and one mark.
    return {
        InsertSelect(QStringLiteral("TMP_CompDetalleLotes"),
                     {{QStringLiteral("Id_TmpComp"), tmp},
                      {QStringLiteral("Id_TmpCompDet"), QStringLiteral("D.Id_TmpCompDet")},
                      {QStringLiteral("Id_Articulo"), QStringLiteral("L.Id_Articulo")},
                      {QStringLiteral("Id_Lote"), QStringLiteral("L.Id_Lote")},
                      {QStringLiteral("Lote"), QStringLiteral("L.Lote")},
                      {QStringLiteral("FVtoLote"), QStringLiteral("L.FVtoLote")},
                      {QStringLiteral("Partida"), QStringLiteral("L.Partida")},
                      {QStringLiteral("FVtoPartida"), QStringLiteral("L.FVtoPartida")}},
                     {QStringLiteral("FROM CompDetalleCalcLotes AS L, Tmp_ComprobanteDetalle AS D"),
                      QStringLiteral("WHERE (D.Id_TmpComp = %1)AND(D.Id_CompDetalleOri = L.Id_CompDetalle)").arg(tmp),
                      QStringLiteral("      AND %1 AND NOT(L.Estado = %2);").arg(condicionBase).arg(kEstadoBorrado)}),
        Lineas({QStringLiteral("UPDATE Tmp_ComprobanteDetalle"),
                QStringLiteral("  SET TieneLote:= 'Ok', UsaLotesSeries:= TRUE"),
                QStringLiteral("WHERE %1 AND(Id_TmpCompDet IN (SELECT L.Id_TmpCompDet FROM TMP_CompDetalleLotes "
                               "AS L WHERE L.Id_TmpComp = %2));")
                    .arg(DeLaTmp(ed), tmp)},
               u"\r")};
}

// The vehicles (state 20) of the base lines, on the work lines made from
// them.
QStringList CargarVehiculos(const TEditorFacturador& ed)
{
    const QString tmp = Id(ed.IdCompTmp());
    // Uses the same link as CargarLotes and has the same place in the script: after the lines,
    // before Id_CompDetalleOri is cleared. The article id comes from the work line, not from the
    // vehicle's row. The UPDATE then marks only the lines that received a vehicle.
    return {
        InsertSelect(QStringLiteral("TMP_CompDetalleVehiculos"),
                     {{QStringLiteral("Id_TmpComp"), tmp},
                      {QStringLiteral("Id_TmpCompDet"), QStringLiteral("D.Id_TmpCompDet")},
                      {QStringLiteral("Id_Articulo"), QStringLiteral("D.Id_Articulo")},
                      {QStringLiteral("Id_Vehiculo"), QStringLiteral("V.Id_Vehiculo")}},
                     {QStringLiteral("FROM VehiculosComprobantes AS V, Tmp_ComprobanteDetalle AS D"),
                      QStringLiteral("WHERE (D.Id_TmpComp = %1)AND(D.Id_CompDetalleOri = V.Id_CompDetalle)"
                                     "AND(V.Estado = 20);")
                          .arg(tmp)}),
        Lineas({QStringLiteral("UPDATE Tmp_ComprobanteDetalle"), QStringLiteral("  SET TieneVehiculo:= 'Ok'"),
                QStringLiteral("WHERE %1 AND(Id_TmpCompDet IN (SELECT V.Id_TmpCompDet FROM TMP_CompDetalleVehiculos "
                               "AS V WHERE V.Id_TmpComp = %2));")
                    .arg(DeLaTmp(ed), tmp)},
               u"\r")};
}

// ---------------------------------------------------------------------------
// The transaction of a load.

// The editor's switches as the totals engine reads them.
TEstadoFacturador EstadoDe(const TEditorFacturador& ed)
{
    TEstadoFacturador e;
    // Goes first so that the editor's own switches, assigned below, prevail over anything the
    // active company sets.
    EstadoDesdeEmpresaActiva(e);
    e.EsCompra = ed.EsCompra;
    e.EsMovIntStk = ed.EsMovIntStk;
    e.EsVelin = ed.EsVelin;
    e.YaAplicoRecargo = ed.YaAplicoRecargo;
    e.BajaStockSoloConRemito = ed.BajaStockSoloConRemito;
    return e;
}

// Recalculates the work voucher just loaded (lines from their prices, then
// the totals) and stores it, inside the caller's transaction.
void RecalcularCargado(TEditorFacturador& ed)
{
    // Works on what the load has just written, so the statements must have run before. A work
    // header that is not found throws, and the caller's transaction is left unconfirmed.
    TComprobanteTmp f;
    f.Estado = EstadoDe(ed);
    if (!CargarComprobanteTmp(ed.IdCompTmp(), f))
        throw AppError(QStringLiteral("No existe el comprobante temporal %1.").arg(ed.IdCompTmp()));
    // The loaded prices carry VAT when the base voucher's did.
    f.Estado.MuestraFacturaConIVA = f.Cab.FConIVAIncluido;
    // The lines come before the voucher because the totals are built from them, and the VAT switch
    // above has to be set before either, since it tells how the loaded prices are to be read.
    CalcularDetalles(&f, true);
    CalcularComprobante(&f);
    EscribirComprobanteTmp(f);
    // The flag makes a round trip: EstadoDe hands it to the calculation and the result returns to
    // the editor, so that the next recalculation starts from it.
    ed.YaAplicoRecargo = f.Estado.YaAplicoRecargo;
}

// Runs the statements and the recalculation in one transaction. False, with
// everything undone and the reason logged, when any of it fails.
bool CargarEnTransaccion(TEditorFacturador& ed, const QString& donde, const std::function<QStringList()>& sentencias)
{
    // The callback runs with the transaction already open and returns its whole list before the
    // first statement is executed. Any query it makes for a decision therefore sees the work rows
    // as they were before the load. An exception from the callback, a statement or the
    // recalculation leaves the block before Confirmar and ends here as false.
    TDtMod& dm = Conexion();
    const bool recargoAntes = ed.YaAplicoRecargo;
    try {
        // Read-committed: the statements lock only this editor's rows, not
        // the gaps where other workstations write theirs (FactTmpDatos.cpp).
        Transaccion t(Transaccion::Aislamiento::LecturaConfirmada);
        for (const QString& s : sentencias())
            dm.execDiferido(s);
        RecalcularCargado(ed);
        t.Confirmar();
        return true;
    } catch (const std::exception& e) {
        // Undoing the transaction restores rows, not the editor's fields, so the flag is put back
        // by hand.
        ed.YaAplicoRecargo = recargoAntes;
        LogFalla(donde, e);
        return false;
    }
}

bool HayCopiaCalculada(qint32 IdComp)
{
    // Looks for the header only. Without this test a missing copy would go unnoticed: the header
    // UPDATE would match nothing, the old lines would be deleted and none would replace them.
    return Valor<qint64>(QStringLiteral("SELECT COUNT(*) AS Result\rFROM ComprobantesCalc\rWHERE (Id_Comp = %1);")
                             .arg(Id(IdComp))) > 0;
}

} // namespace

// A blank text is refused here whatever EsListaIdsSQL says of it, because the list ends up inside
// IN (...), and MySQL does not accept empty parentheses there.
bool EsListaIdsDetalle(const QString& s) { return !s.trimmed().isEmpty() && EsListaIdsSQL(s); }

// ---------------------------------------------------------------------------

bool CopiarComprobanteBase(TEditorFacturador& ed, qint32 IdComp)
{
    // An editor without a work voucher has nothing to fill, and that counts as success; true does
    // not prove that rows were loaded.
    if (ed.IdCompTmp() == 0)
        return true;
    // Takes the figures and lines of the base as a new voucher. Failures inside, a missing
    // calculated copy among them, are logged and come back as false.
    return CargarEnTransaccion(ed, QStringLiteral("CopiarComprobanteBase"), [&] {
        if (!HayCopiaCalculada(IdComp))
            throw AppError(QStringLiteral("El comprobante %1 no tiene copia del cálculo.").arg(IdComp));
        // A copy keeps the editor's surcharge and currencies.
        QStringList sets = SetsCopiados(ColumnasCifrasCabecera(true));
        sets << QStringLiteral("Tmp.Estado:= %1").arg(kEstadoCompEditado);
        QStringList script{ActualizarCabecera(ed, IdComp, sets)};
        script << BorrarLineas(ed);

        QList<ColumnaCopiada> valores = IdentidadDeLinea(ed);
        // Id_CompDetalleOri holds the base line id only while the script runs: the vehicles and
        // lots below use it to find their work line, and the last statement sets it to NULL. A
        // step that needs the link has to be added before that statement. CantidadOriginal 0 and
        // PuedeSuperarCantidad TRUE go with this, as a copied line has no base quantity to
        // respect.
        valores << ColumnaCopiada{QStringLiteral("Id_CompDetalleOri"), QStringLiteral("CL.Id_CompDetalle")}
                << ColumnaCopiada{QStringLiteral("CodigoArticuloAnterior"), QStringLiteral("CL.CodigoArticulo")}
                << ColumnaCopiada{QStringLiteral("PuedeSuperarCantidad"), QStringLiteral("TRUE")}
                << ColumnaCopiada{QStringLiteral("CantidadOriginal"), QStringLiteral("0")}
                << ColumnaCopiada{QStringLiteral("TieneVehiculo"), QStringLiteral("''")}
                << ColumnaCopiada{QStringLiteral("Estado"), Id(kEstadoCompEditado)};
        for (const QString& c : LineaCopiada())
            valores << ColumnaCopiada{c, DeLaBase(c)};
        // IFNULL keeps lines whose TipoArticulo is NULL. Without it the comparison would give
        // NULL, NOT(NULL) is NULL too, and the WHERE would drop the line.
        script << InsertarLineas(ed, valores,
                                 QStringLiteral("(CL.Id_Comp = %1)AND NOT(IFNULL(CL.TipoArticulo, 0) = %2)")
                                     .arg(Id(IdComp))
                                     .arg(kTipoArticuloSinCargar));

        // The type is that of the work voucher, read while the script is still being built; the
        // type of the base is asked for separately below.
        const quint8 tipoTmp = quint8(
            Valor<qint64>(QStringLiteral("SELECT Tipo AS Result\rFROM Tmp_Comprobante\rWHERE %1;").arg(DeLaTmp(ed))));
        // Vehicles follow only from a sales invoice to a credit note. Lots have no such limit and
        // depend on the article option alone.
        if (ed.ActUsaVehiculos && NotasDeCredito.contains(tipoTmp) && FacturasDeVenta.contains(GetTipoComp(IdComp)))
            script << CargarVehiculos(ed);
        if (ed.ActArticulosUsaLotesSerie)
            script << CargarLotes(ed, QStringLiteral("(L.Id_Comp = %1)").arg(Id(IdComp)));
        // A copy is a new voucher: no link to the base lines stays.
        script << QStringLiteral("UPDATE Tmp_ComprobanteDetalle\r  SET Id_CompDetalleOri:= NULL\rWHERE %1;")
                      .arg(DeLaTmp(ed));
        return script;
    });
}

bool EditarComprobanteBase(TEditorFacturador& ed, qint32 IdComp)
{
    if (ed.IdCompTmp() == 0)
        return true;
    // Reopens a voucher for editing. Unlike a copy, the lines keep their own calculated ids and
    // their links to earlier vouchers, and no final statement clears them.
    return CargarEnTransaccion(ed, QStringLiteral("EditarComprobanteBase"), [&] {
        if (!HayCopiaCalculada(IdComp))
            throw AppError(QStringLiteral("El comprobante %1 no tiene copia del cálculo.").arg(IdComp));
        // Called without the argument CopiarComprobanteBase passes, since here the surcharge and
        // currencies of the stored voucher are wanted too.
        QStringList sets = SetsCopiados(ColumnasCifrasCabecera());
        sets << QStringLiteral("Tmp.Estado:= %1").arg(kEstadoCompEditado);
        QStringList script{ActualizarCabecera(ed, IdComp, sets)};
        script << BorrarLineas(ed);

        QList<ColumnaCopiada> valores = IdentidadDeLinea(ed);
        // Copied directly, without IFNULL: a line that came from no other voucher has to keep its
        // NULL links instead of pointing to an id 0.
        for (const char* c :
             {"Id_CompDetalleCalc", "Id_ComprobanteOri", "Id_CompDetalleOri", "Id_CompDetalleCalcOri", "Pendiente"})
            valores << ColumnaCopiada{QLatin1String(c), QStringLiteral("CL.%1").arg(QLatin1String(c))};
        valores << ColumnaCopiada{QStringLiteral("CodigoArticuloAnterior"), QStringLiteral("CL.CodigoArticulo")}
                << ColumnaCopiada{QStringLiteral("PuedeSuperarCantidad"), QStringLiteral("TRUE")}
                << ColumnaCopiada{QStringLiteral("CantidadOriginal"), QStringLiteral("0")}
                << ColumnaCopiada{QStringLiteral("Estado"), Id(kEstadoCompEditado)};
        // TipoPrecioOriginal is not named in the INSERT, so the work column takes its default.
        for (const QString& c : LineaCopiada())
            if (c != QLatin1String("TipoPrecioOriginal"))
                valores << ColumnaCopiada{c, DeLaBase(c)};
        // No filter on TipoArticulo, unlike the other two loads: the edited voucher shows every
        // line of the base that is not in the deleted state.
        script << InsertarLineas(ed, valores, QStringLiteral("(CL.Id_Comp = %1)").arg(Id(IdComp)));
        return script;
    });
}

// Makes the work voucher a continuation of the base voucher: its pending quantities become the new
// lines, its amounts are brought to the editor's currency and its number enters the chain. A blank
// WhereDetIdsIn takes all pending lines; otherwise only the listed base lines are considered, and
// they must still be pending or have no article. An invalid list throws before anything is
// touched, while a failure during the load returns false.
bool ProcesarComprobanteBase(TEditorFacturador& ed, const TRComprobante& COri, const QString& WhereDetIdsIn,
                             const TPreguntasPantalla& preguntas)
{
    // Leaves early with the editor's fields as they were; ProcesandoComprobanteBase and IdCompOri
    // are not set.
    if (ed.IdCompTmp() == 0)
        return true;
    const bool conLista = !WhereDetIdsIn.trimmed().isEmpty();
    // The list is placed in the SQL text as it stands, so only a plain list of ids may go on. The
    // test is made outside the transaction so that the error reaches the caller and is not turned
    // into a logged false. At most 100 characters of the text are shown in the message.
    if (conLista && !EsListaIdsDetalle(WhereDetIdsIn))
        throw ErrorAlUsuario(kListaIdsDetalleInvalida.arg(WhereDetIdsIn.left(100)));

    const quint8 tipoBase = COri.TipoComprobante;
    const QString base = Id(COri.IdComprobante);
    const QString tmp = Id(ed.IdCompTmp());
    // Both are set inside the callback and read after the commit for the notice; they stay 0 when
    // no line limit applies.
    int quedaron = 0;
    quint16 capacidad = 0;
    // The editor's equivalent currency changes only with a processing that
    // went through.
    const char divisaEqAntes = ed.DivisaEq;
    const double cotizacionEqAntes = ed.CotizacionDivisaEq;

    const bool hecho = CargarEnTransaccion(ed, QStringLiteral("ProcesarComprobanteBase"), [&]() -> QStringList {
        if (!HayCopiaCalculada(COri.IdComprobante))
            throw AppError(QStringLiteral("El comprobante %1 no tiene copia del cálculo.").arg(COri.IdComprobante));
        const quint8 tipoTmp = quint8(
            Valor<qint64>(QStringLiteral("SELECT Tipo AS Result\rFROM Tmp_Comprobante\rWHERE %1;").arg(DeLaTmp(ed))));

        // 1. The chain numbers.
        const QString nroBase = StrMySqlStr(ArmaPtoVtaYNroComp(COri.NroPtoVta.str(), COri.NroComprobante.str()));
        // Builds the SET line of one chain number. The column that belongs to the base's type
        // receives the base's own number, and the others carry over what the base already had.
        // With an order as base, NroPedido becomes the number of that order while NroPresup is
        // copied, so a quotation further back in the chain is not lost.
        const auto cadena = [&](const char* col, bool esDeLaBase) {
            return QStringLiteral("Tmp.%1:= %2")
                .arg(QLatin1String(col), esDeLaBase ? nroBase : QStringLiteral("CL.%1").arg(QLatin1String(col)));
        };

        // 2. May the new lines exceed the base quantities?
        bool puedeSuperar = !(tipoBase == kTipoPedido || tipoBase == kTipoOrdenTrabajo || Remitos.contains(tipoBase));
        // Orders, work orders and delivery notes already set a ceiling above. This adds a delivery
        // note made from a sales invoice when only delivery notes lower the stock. The result is
        // stored on each line as PuedeSuperarCantidad.
        if (tipoTmp == kTipoRemito && FacturasDeVenta.contains(tipoBase) && ed.BajaStockSoloConRemito)
            puedeSuperar = false;

        // 3. The conversion factor: today's rate of the base's currency when
        // it is not the editor's, written with the decimals of a rate.
        QString factor = QStringLiteral("1");
        // With equal currencies the factor stays 1 and the multiplications below change nothing.
        // Otherwise a base amount of 200 at a rate of 1050.5 becomes 200 * 1050.5 = 210100.
        if (ed.DivisaAlFact != COri.Divisa) {
            const double cot = GetDivisaValor(COri.Divisa);
            // Written as a negated comparison so that it refuses zero, negative rates and NaN
            // alike; a zero factor would wipe out every converted amount.
            if (!(cot > 0))
                throw AppError(
                    QStringLiteral("La divisa del comprobante %1 no tiene cotización.").arg(COri.IdComprobante));
            // These two fields change before any statement has run. They are restored after the
            // transaction if the load fails.
            ed.DivisaEq = COri.Divisa;
            ed.CotizacionDivisaEq = cot;
            factor = RealMySqlStr(kDecimalesCotizacion, cot);
        }

        // 4. The header.
        QStringList sets;
        // Only these base types hand over the customer's identity and address. With any other base
        // the work header keeps the data the editor already had.
        if (tipoBase == kTipoPedido || tipoBase == kTipoPresupuesto || tipoBase == kTipoFacturaCompraImportacion)
            sets << SetsCopiados({"Id_Empresa", "CodEmpresa", "EmpresaNombre", "CUIT", "CodCondIVA", "NROINGBRUTOS",
                                  "DIRECCION", "LOCALIDAD", "PROVINCIA", "CodPROV", "Id_Pais", "TELEFONO", "CODPOSTAL",
                                  "CONTACTO", "HORARIO", "Observaciones"});
        // A delivery note hands over where and how the goods are delivered instead.
        if (tipoBase == kTipoRemito)
            sets << SetsCopiados({"CodPROV", "Id_EmpLugEntrega", "DireccionEntrega", "LocalidadEntrega",
                                  "CodigoProvinciaEntrega", "ProvinciaEntrega", "Id_PaisEntrega", "Expreso",
                                  "Id_Transporte", "CodTransporte"});
        sets << SetsCopiados({"Id_Vendedor", "CodigoVendedor", "Id_Garante", "CodigoGarante",
                              "CodigoProveedorParaElCliente", "PorcDescuento", "PorcRecargo", "ImporteRecargoFijo",
                              "PrecioSeleccionado", "DivisaComprobante", "CotizacionDivisaComprobante", "DivisaEq",
                              "CotizacionDivisaEq"});
        // Each type test picks the single column that takes the base's own number. The purchase
        // delivery note is tested apart, alongside the Remitos group.
        sets << cadena("NroPedido", tipoBase == kTipoPedido)
             << cadena("NroRemito", tipoBase == kTipoRemitoCompra || Remitos.contains(tipoBase))
             << cadena("NroPresup", tipoBase == kTipoPresupuesto) << cadena("NroOCompra", tipoBase == kTipoOrdenCompra)
             << cadena("NroOTrabajo", tipoBase == kTipoOrdenTrabajo);
        sets << SetsCopiados({"CONCEPTO", "FConIVAIncluido"});
        sets << QStringLiteral("Tmp.Estado:= %1").arg(kEstadoCompEditado);
        sets << SetsCopiados({"PorcComisionVendedor", "PorcComisionVendedorCalculada"});
        // Multiplies the stored base figure, not the work row's earlier value, so repeating the
        // load does not convert twice. A NULL amount stays NULL.
        for (const QString& c : CabeceraConvertida())
            sets << QStringLiteral("Tmp.%1:= (CL.%1 * %2)").arg(c, factor);
        // Percentages do not depend on the currency and are copied without the factor.
        for (int k = 1; k <= 9; ++k)
            sets << QStringLiteral("Tmp.PorcIVA%1:= CL.PorcIVA%1").arg(k);
        sets << SetsCopiados({"Tasa", "Peso", "Volumen", "Piezas", "CantArticulos", "Id_CondicionPago", "CondPago",
                              "Nota", "Preguntar", "MultPiezas"});
        QStringList script{ActualizarCabecera(ed, COri.IdComprobante, sets)};
        script << BorrarLineas(ed);

        // 5. The lines: the pending ones (and those without article), at
        // most what the form holds on a sales voucher.
        const QString seleccion =
            conLista ? QStringLiteral("(CL.Id_Comp = %1)AND(CL.Id_CompDetalle IN (%2))").arg(base, WhereDetIdsIn)
                     : QStringLiteral("CL.Id_Comp = %1").arg(base);
        // A base line of 10 units with 4 pending is taken, one with nothing pending is not, and a
        // line without article is taken whatever its pending quantity, since it has none to use
        // up. IFNULL treats a NULL article id as 0 and keeps lines with a NULL TipoArticulo. The
        // outer parentheses let the text be joined to further ANDs.
        const QString condicion =
            QStringLiteral(
                "(%1)AND((CL.Pendiente > 0)OR(IFNULL(CL.Id_Articulo, 0) = 0))AND NOT(IFNULL(CL.TipoArticulo, 0) = %2)")
                .arg(seleccion)
                .arg(kTipoArticuloSinCargar);
        QString limite;
        // Purchases, and forms whose CantRenglones is 0, load without a limit.
        if (!ed.EsCompra && FormularioEnCurso().CantRenglones > 0) {
            capacidad = FormularioEnCurso().CantRenglones;
            limite = Id(capacidad);
            // Counts with the same condition and the same state filter that InsertarLineas
            // applies. If one changes the other has to follow, or the notice will report a wrong
            // number.
            const qint64 elegibles = Valor<qint64>(
                QStringLiteral(
                    "SELECT COUNT(*) AS Result\rFROM CompDetallesCalc AS CL\rWHERE %1AND NOT(CL.Estado = %2);")
                    .arg(condicion)
                    .arg(kEstadoBorrado));
            // With 12 eligible lines and room for 10, 2 are left; with 7 the difference is -3 and
            // is raised to 0.
            quedaron = int(std::max<qint64>(0, elegibles - capacidad));
        }
        QList<ColumnaCopiada> valores = IdentidadDeLinea(ed);
        // Every quantity comes from what is pending, not from the base's Cantidad: of 10 units
        // with 6 delivered, Cantidad, CantTotal and CantidadOriginal all start at 4. The three
        // origin columns tie the line to its base, and the vehicles and lots below depend on one
        // of them. AfectaStock is the reverse of the base's, so goods the base already moved are
        // not moved again: 1 gives 0, while 0 or NULL gives 1. A line without article never moves
        // stock.
        valores << ColumnaCopiada{QStringLiteral("Id_ComprobanteOri"), base}
                << ColumnaCopiada{QStringLiteral("Id_CompDetalleOri"), QStringLiteral("CL.Id_CompDetalle")}
                << ColumnaCopiada{QStringLiteral("Id_CompDetalleCalcOri"), QStringLiteral("CL.Id_CompDetalleCalc")}
                << ColumnaCopiada{QStringLiteral("Inicializo"), QStringLiteral("TRUE")}
                << ColumnaCopiada{QStringLiteral("Cantidad"), QStringLiteral("CL.Pendiente")}
                << ColumnaCopiada{QStringLiteral("CantTotal"), QStringLiteral("CL.Pendiente")}
                << ColumnaCopiada{QStringLiteral("CantidadOriginal"), QStringLiteral("CL.Pendiente")}
                << ColumnaCopiada{QStringLiteral("Pendiente"), QStringLiteral("CL.Pendiente")}
                << ColumnaCopiada{QStringLiteral("ENTREGADO"), QStringLiteral("CL.Entregado")}
                << ColumnaCopiada{QStringLiteral("PesoOriginal"), QStringLiteral("CL.Peso")}
                << ColumnaCopiada{QStringLiteral("CodigoArticuloAnterior"), QStringLiteral("CL.CodigoArticulo")}
                << ColumnaCopiada{QStringLiteral("TipoPrecioOriginal"), QStringLiteral("CL.TipoPrecio")}
                << ColumnaCopiada{QStringLiteral("PuedeSuperarCantidad"), BoolMySqlStr(puedeSuperar)}
                << ColumnaCopiada{QStringLiteral("AfectaStock"),
                                  QStringLiteral(
                                      "IF(IFNULL(CL.Id_Articulo, 0) = 0, FALSE, NOT IFNULL(CL.AfectaStock, 0))")}
                << ColumnaCopiada{QStringLiteral("Estado"), QStringLiteral("CL.Estado")};
        // Names the columns of LineaCopiada that this load sets with its own expressions. The loop
        // below skips them and the converted ones, because a column named twice makes the INSERT
        // fail. The comparison respects case, so the spelling must match that of the list.
        const QStringList yaPuestas{"NroRenglon", "Inicializo",         "Cantidad",
                                    "CantTotal",  "TipoPrecioOriginal", "AfectaStock"};
        for (const QString& c : LineaConvertida())
            valores << ColumnaCopiada{c, QStringLiteral("(CL.%1 * %2)").arg(c, factor)};
        valores << ColumnaCopiada{QStringLiteral("NroRenglon"), QStringLiteral("CL.NroRenglon")};
        for (const QString& c : LineaCopiada())
            if (!yaPuestas.contains(c) && !LineaConvertida().contains(c))
                valores << ColumnaCopiada{c, DeLaBase(c)};
        // Has to precede the vehicles and lots, which join the rows inserted here. That join also
        // keeps out the lots of lines beyond the limit.
        script << InsertarLineas(ed, valores, condicion, limite);

        // 6. Vehicles and lots of a delivery note; 7. the mixed collection of
        // an order (this editor's earlier rows replaced).
        if (ed.ActUsaVehiculos && Remitos.contains(tipoBase))
            script << CargarVehiculos(ed);
        if (ed.ActArticulosUsaLotesSerie && Remitos.contains(tipoBase))
            script << CargarLotes(ed, QStringLiteral("(L.Id_Comp = %1)").arg(base));
        // This table is keyed by Id_CompTmp rather than Id_TmpComp, so neither DeLaTmp nor
        // BorrarLineas covers it and its old rows are deleted here. Rows whose amount is zero or
        // NULL are not brought over.
        if (OpcionSucursal("UsaCobroMixtoAlFacturar") && tipoBase == kTipoPedido) {
            script << QStringLiteral("DELETE FROM TMP_CompCobroMixto\rWHERE (Id_CompTmp = %1);").arg(tmp);
            QList<ColumnaCopiada> cm{{QStringLiteral("Id_CompTmp"), tmp}};
            cm += ColumnasCopiadas({"Id_Entidad", "TipoMovCaja", "Id_Banco", "Id_TarjetaPlan", "Id_Tarjeta", "NroPlan",
                                    "Cuotas", "Importe", "PorcInteres", "ImporteRecargo", "ImporteCuota",
                                    "TotalConRecargo", "Estado"});
            script << InsertSelect(
                QStringLiteral("TMP_CompCobroMixto"), cm,
                {QStringLiteral("FROM CompCalcCobroMixto"),
                 QStringLiteral("WHERE (Id_Comp = %1)AND NOT(IFNULL(Importe, 0) = 0)AND NOT(Estado = %2);")
                     .arg(base)
                     .arg(kEstadoBorrado)});
        }
        return script;
    });

    // GetDescuentoXDirectiva gives no discount while this flag is set. It is assigned on failure
    // as well, so a failed load clears the mark of an earlier one.
    ed.ProcesandoComprobanteBase = hecho;
    if (!hecho) {
        // The callback may have changed both fields before the failure, and undoing the
        // transaction does not reach them.
        ed.DivisaEq = divisaEqAntes;
        ed.CotizacionDivisaEq = cotizacionEqAntes;
        return false;
    }
    ed.IdCompOri = COri.IdComprobante;
    // Shown after the commit, so the locks are not held while the user reads the message.
    if (quedaron > 0)
        preguntas.Aviso(MsgKind::Information,
                        kRenglonesPendientesSinCargar.arg(quedaron)
                            .arg(ArmaPtoVtaYNroComp(COri.NroPtoVta.str(), COri.NroComprobante.str()))
                            .arg(capacidad));
    return true;
}

// ---------------------------------------------------------------------------

bool CambiarDivisaComprobante(TEditorFacturador& ed, char FromDivisa, char ToDivisa)
{
    // False means there was nothing to convert. Real failures leave as exceptions, because this
    // function does not go through CargarEnTransaccion and catches nothing.
    if (FromDivisa == ToDivisa)
        return false;
    if (ed.IdCompTmp() == 0)
        return true;
    const char sistema = GetCodDivisaDefault();
    const char equivalente = GetCodDivisaEq();
    QString operador;
    double cot = 0;
    // Rates count units of the default currency per unit of the other one. Leaving the default
    // currency therefore divides, and any other source multiplies by its own rate: at 1000, an
    // amount of 5000 becomes 5, and 5 becomes 5000 again. For the equivalent currency the rate
    // held by the editor is preferred to the general one. The test against 0 prevents a match when
    // no equivalent currency is defined.
    if (FromDivisa == sistema) {
        operador = QStringLiteral("/");
        cot = (ToDivisa == equivalente && equivalente != 0) ? ed.CotizacionDivisaEq : GetDivisaValor(ToDivisa);
    } else {
        operador = QStringLiteral("*");
        cot = (FromDivisa == equivalente && equivalente != 0) ? ed.CotizacionDivisaEq : GetDivisaValor(FromDivisa);
    }
    // The check that follows looks at the written text and not at cot, since the text is what
    // enters the SQL: a rate of 0.0002 is positive, yet with three decimals it reads 0.000.
    const QString tasa = RealMySqlStr(kDecimalesCambioDivisa, cot);
    // A rate that truncates to 0 would divide by zero or zero every amount.
    if (tasa.toDouble() == 0)
        throw ErrorAlUsuario(QStringLiteral("La divisa no tiene cotización: no se convierte el comprobante."));

    // A list separate from CabeceraConvertida(): a column added there is not converted here unless
    // it is added here too.
    QStringList cab{"ImporteDescuentoFRM", "ImporteIVA", "ImporteIVAFinal"};
    for (const char* b : {"BaseImpIVA", "NoGrabadoIVA", "ImporteIVA"})
        for (int k = 1; k <= 9; ++k)
            cab << QStringLiteral("%1%2").arg(QLatin1String(b)).arg(k);
    cab << TotalesConvertidos();
    // A copy, so the insertion below leaves the shared static list as it is.
    QStringList lin = LineaConvertida();
    // Index 5 falls right after CostoPantallaunitario. The place only affects how the statement
    // reads, because each column is computed from itself alone.
    lin.insert(5, QStringLiteral("CostoPantallaTotal"));
    // Each column is set from its own stored value, so running the statement twice would convert
    // twice. NetoTotal, for example, is set to NetoTotal divided or multiplied by the rate.
    const auto sets = [&](const QStringList& cols) {
        QStringList s;
        for (const QString& c : cols)
            s << QStringLiteral("%1:= (%1 %2 %3)").arg(c, operador, tasa);
        return s.join(QStringLiteral(",\r      "));
    };
    TDtMod& dm = Conexion();
    // Header, lines and recalculation are confirmed together. An exception before Confirmar leaves
    // the voucher in its former currency, never with a converted header over unconverted lines.
    Transaccion t(Transaccion::Aislamiento::LecturaConfirmada);
    dm.execDiferido(QStringLiteral("UPDATE Tmp_Comprobante\r  SET %1\rWHERE %2;").arg(sets(cab), DeLaTmp(ed)));
    dm.execDiferido(QStringLiteral("UPDATE Tmp_ComprobanteDetalle\r  SET %1\rWHERE %2;").arg(sets(lin), DeLaTmp(ed)));
    // Comes after both UPDATEs because it reads the work voucher back and derives the totals from
    // the converted lines.
    RecalcularCargado(ed);
    t.Confirmar();
    return true;
}

// ---------------------------------------------------------------------------

bool GetDescuentoXDirectiva(TEditorFacturador& ed, qint32 IdArt, double& Dto)
{
    // Purchases are not subject to this discount, and the lines of a processed base voucher arrive
    // with the discount they already had. On this exit Dto keeps the caller's value; every later
    // exit with false leaves it at 0.
    if (ed.EsCompra || IdArt == 0 || ed.ProcesandoComprobanteBase)
        return false;
    Dto = 0;
    // The option alone is not enough: the editor must also be holding a composite code.
    const bool compuesto = OpcionSucursal("UsaCodigosCompuestosEnArticulos") && !ed.CodArtCompuesto.Codigo.isEmpty();

    double cantidad = GetCantidadTotalArt(ed, IdArt);
    // While articles are entered in a loop, a total of at most 1 gives way to the loop's quantity:
    // 1 with a loop quantity of 5 counts as 5, while a total of 3 stays 3.
    if (cantidad <= 1 && ed.EstaUsandoArtsByLoop)
        cantidad = ed.CantidadTmpByLoop;
    // Adds the stored quantity of the current line, so a total of 3 with 2 on that line is checked
    // as 5. This happens only during a change in the code column or a loop, with a current line,
    // and neither for composite codes nor when the branch groups products.
    if (!compuesto && !OpcionSucursal("AgrupaProductosAlFacturar") &&
        ((ed.ColumnaActualEsCodigo && ed.CambioDBGrid) || ed.EstaUsandoArtsByLoop) && ed.IdTmpCompDetActual != 0)
        cantidad += Valor<double>(QStringLiteral("SELECT Cantidad AS Result\rFROM Tmp_ComprobanteDetalle\r"
                                                 "WHERE %1 AND(Id_TmpCompDet = %2);")
                                      .arg(DeLaTmp(ed), Id(ed.IdTmpCompDetActual)));

    QSqlQuery q = Conexion().query(
        QStringLiteral("SELECT Id_Empresa, Id_Vendedor, Id_PtoVta\rFROM Tmp_Comprobante\rWHERE %1;").arg(DeLaTmp(ed)));
    // Without a work header there is no customer, seller or point of sale to check against.
    if (!q.next())
        return false;
    const Fila cab(q.record());
    const TResultadoDirectiva r = CheckLimitesEnDirectivasDeVenta(
        DirVentParamAlSuperarLaCantidadAplicaDescuento, qint32(cab.i64("Id_Empresa")), qint32(cab.i64("Id_Vendedor")),
        IdArt, qint32(cab.i64("Id_PtoVta")), cantidad, QVariant(Dto), false);
    // Permitted means that no directive limit was exceeded by this quantity, hence no discount.
    if (r.Permitido)
        return false;
    Dto = r.ValorInOut.toDouble();
    // The directive applied but brought no percentage of its own, so the article's fixed discount
    // takes its place. The function still returns true if that one is 0 as well.
    if (Dto == 0)
        Dto = GetDescuentoFijoArticulo(IdArt);
    // Reached only when a directive applied; it passes on which one it was, together with the
    // article.
    SetIdDirectivaDeVentaDet(ed, r.IdDirectivaVenta, IdArt);
    return true;
}

} // namespace trv
