/*
 * Carries out the editor's operations on the lines of a work voucher: adding by code, deleting,
 * discounting, repricing, changing VAT, and keeping lots and vehicles. The lines exist twice, in
 * the grid's memory (g.f.Detalles) and in TMP_ComprobanteDetalle. An operation that changes them
 * by SQL therefore closes an open edit first, by posting or cancelling it, and afterwards rereads
 * the grid or sets the same value in memory. Amounts are rebuilt from the inside out: the lines
 * first, then the voucher with CalcularComprobante, then Post to store the result.
 */
#include "invoicing/DetalleFacturador.h"

#include "articles/Articulos.h"
#include "articles/ArticulosAnexos.h"
#include "articles/ArticulosInsumos.h"
#include "core/data/Bloqueos.h"
#include "core/data/Consulta.h"
#include "core/data/ConsultasImpositivas.h"
#include "core/data/DataModule.h"
#include "core/data/Divisas.h"
#include "core/data/LecturaValores.h"
#include "core/data/RegistroEmpresa.h"
#include "core/data/UsuarioActivo.h"
#include "core/seam/ErrorAlUsuario.h"
#include "core/settings/IniSistema.h"
#include "core/text/Decimal.h"
#include "core/text/Fechas.h"
#include "core/text/Numeros.h"
#include "core/text/SqlTexto.h"
#include "core/text/Validaciones.h"
#include "entities/Empresas.h"
#include "invoicing/FactAuxAsignar.h"
#include "invoicing/FactAuxTrabajo.h"
#include "invoicing/FactCalculo.h"
#include "invoicing/FactColExit.h"
#include "invoicing/FactLineas.h"
#include "invoicing/FactTmpColumnas.h"
#include "invoicing/TiposFacturador.h"
#include "invoicing/Vehiculos.h"
#include "printing/ComprobantesImpGral.h"
#include "vouchers/Comprobantes.h"

#include <QFileInfo>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStandardPaths>

#include <algorithm>
#include <cmath>

namespace trv {

namespace {

// A line in this state keeps its row in the work table, so statements meant for live lines have to
// exclude it.
constexpr int kEstadoLineaBorrada = 22;
constexpr int kCapacidadMovimientoStock = 30;
// The width of a work line's code.
constexpr int LargoCodigoLinea = 20;

QString DeLaTmp(const TEditorFacturador& ed) { return QStringLiteral("(Id_TmpComp = %1)").arg(N(ed.IdCompTmp())); }

void EnTransaccion(const QStringList& sentencias)
{
    // Confirmar is reached only when no statement has thrown, so a failure halfway leaves the
    // whole group unconfirmed.
    Transaccion t;
    for (const QString& s : sentencias)
        Conexion().exec(s);
    t.Confirmar();
}

// The statements that remove the lot, serial and vehicle rows of the lines
// the condition names (a WHERE over the work lines).
QStringList BorrarAnexosDeLineas(const TEditorFacturador& ed, const QString& lineas)
{
    // The rows to remove are found through a subselect on the work lines, so these statements have
    // to run before the lines themselves are deleted; afterwards the subselect would find nothing
    // and the lot, serial and vehicle rows would be left behind.
    QStringList s;
    for (const char* tabla : {"TMP_CompDetalleLotes", "TMP_CompDetalleLotesSeries", "TMP_CompDetalleVehiculos"})
        s << QStringLiteral("DELETE FROM %1\rWHERE %2 AND(Id_TmpCompDet IN (SELECT Id_TmpCompDet FROM "
                            "Tmp_ComprobanteDetalle WHERE %2 AND %3));")
                 .arg(QLatin1String(tabla), DeLaTmp(ed), lineas);
    return s;
}

// A code the loop may look up: no quote, backslash nor wildcard.
bool CodigoBuscable(const QString& codigo)
{
    return !codigo.trimmed().isEmpty() && !codigo.contains(QLatin1Char('\'')) && !codigo.contains(QLatin1Char('"')) &&
           !codigo.contains(QLatin1Char('\\')) && !codigo.contains(QLatin1Char('%'));
}

QString TextoNoSeEncuentra(const QString& codigo)
{
    return QStringLiteral("\"") + codigo + QStringLiteral("\". No se encuentra.\nDebe ingresar un Articulo existente");
}

// The line's discount applied again after a change of its price, without
// asking; the voucher recalculated and stored.
void ReaplicarDescuento(TGrdFact& g, double descuento, int columna)
{
    // Expects a line already recalculated with its discount at 0. The percentage taken from the
    // line beforehand is put back and applied to the new amounts, and the grid returns to the
    // column the user was in.
    g.Editar();
    g.Linea().PorcDescuento = descuento;
    AplicarDescuentoItem(g, false, descuento);
    g.CalcularComprobante();
    g.Post();
    g.IrAColumna(columna);
    g.SetCambioDBGrid(false);
}

void RecalcularLinea(TGrdFact& g)
{
    const bool conIva = MuestraFacturaConIVA(g.ed, g.f);
    CalcularDetalle(&g.f, g.Linea().ImportePantallaunitarioSD, conIva, conIva);
}

// The price of an article of that type in the voucher's currency, cut to the
// branch's decimals, with VAT when the voucher shows it.
double PrecioParaLinea(const TGrdFact& g, const TRCompDetTmp& d, quint8 tipo)
{
    // The order of the steps decides the amount: currency first, then the cut, then VAT. With CDP
    // 2, a price of 10.239 becomes 10.23 and a 21 % rate is added to 10.23, not to 10.239. The
    // conversion is skipped while either currency is unset.
    const qint32 art = qint32(d.IdArticulo);
    double p = d.TipoArticulo == 8 ? GetPrecioArticuloCompuesto(art, tipo) : GetValorPrecioArticulo(art, tipo);
    if (d.DivisaArticulo != 0 && g.f.Cab.DivisaComprobante != 0)
        p = PasarADivisa(p, d.DivisaArticulo, g.f.Cab.DivisaComprobante);
    p = Truncado(p, g.ed.CDP);
    if (MuestraFacturaConIVA(g.ed, g.f))
        p = AddPorc(p, d.PorcAlicuotaIVA);
    return p;
}

} // namespace

quint8 TipoMiPyME(quint8 tipo)
{
    // Types outside the table come back unchanged, and so do those already converted: 15 gives
    // 202, and 202 gives 202 again, so repeating the change does no harm.
    switch (tipo) {
    case 12: return 201;
    case 13: return 206;
    case 14: return 211;
    case 15: return 202;
    case 16: return 207;
    case 17: return 212;
    case 18: return 203;
    case 19: return 208;
    case 20: return 213;
    default: return tipo;
    }
}

bool CambiarAMiPyME(TGrdFact& g)
{
    TEditorFacturador& ed = g.ed;
    // The tests run from cheap to costly: the company is looked up only for an electronic editor
    // with a customer chosen. When one fails, the voucher is left untouched.
    if (!TFElectronicos.Contiene(ed.TipoFacturador()) || g.f.Cab.IdEmpresa == 0 ||
        !EmpresaRecibeComprobantesMiPyMEs(qint32(g.f.Cab.IdEmpresa)))
        return false;
    g.f.Cab.Tipo = TipoMiPyME(g.f.Cab.Tipo);
    g.Post();
    const QString cbu =
        Valor<QString>(QStringLiteral("SELECT IFNULL(CBUMiPymes, '') FROM Entidades WHERE (Id_Entidad = %1);")
                           .arg(N(GetIdEntidadActiva())));
    // An invalid CBU is only reported. The new type is already posted by then and the result is
    // still true, so the caller cannot learn of it from the return value.
    if (!EsCBUValido(cbu))
        g.Preguntas.Error(QStringLiteral("Debe establecer un CBU para ") + GetRazonSocialEntidad(GetIdEntidadActiva()) +
                          QStringLiteral("\resto hago en Datos - Entidades"));
    ed.EsWS = true;
    return true;
}

int CapacidadLineas(const TEditorFacturador& ed)
{
    // A stock movement has its fixed limit whatever the form. Otherwise the form's line count
    // applies only when the voucher is printed on a form of known, single-page length: a form of
    // 20 lines gives 20, unless kMaxLineasComprobante is lower. With a count of 0 or the
    // multi-page value, the general maximum holds.
    if (ed.EsMovIntStk)
        return kCapacidadMovimientoStock;
    const quint16 r = FormularioEnCurso().CantRenglones;
    if (ed.EsImprimible && r > 0 && r != kRenglonesFormMultiPagina)
        return std::min<int>(r, kMaxLineasComprobante);
    return kMaxLineasComprobante;
}

int CantidadLineasCargadas(const TComprobanteTmp& f)
{
    // Blank lines do not count, so the empty line waiting at the end of the grid takes up no room.
    int n = 0;
    for (const TRCompDetTmp& d : f.Detalles)
        if (!DetalleVacio(d))
            ++n;
    return n;
}

QString TextoItems(const TEditorFacturador& ed, const TComprobanteTmp& f)
{
    return QStringLiteral("Items %1 de %2").arg(CantidadLineasCargadas(f)).arg(CapacidadLineas(ed));
}

bool ChkLimiteLineas(TGrdFact& g)
{
    // True means there is room for one more line: with a capacity of 30, 29 loaded lines pass and
    // 30 do not.
    const int capacidad = CapacidadLineas(g.ed);
    if (CantidadLineasCargadas(g.f) < capacidad)
        return true;
    // The line appended past the limit goes back; the user is told why.
    if (g.HayLineas() && DetalleVacio(g.Linea())) {
        // An open edit is cancelled; a blank line that was never stored is taken out of the grid.
        // A blank line that already has a row stays.
        if (g.EnEdicion())
            g.Cancelar();
        else if (g.Linea().IdTmpCompDet == 0)
            g.Borrar();
    }
    g.Preguntas.Info(QStringLiteral("El comprobante admite hasta %1 ítems.").arg(capacidad));
    return false;
}

void EliminarItem(TGrdFact& g, bool agrupa)
{
    if (!g.HayLineas())
        return;
    TEditorFacturador& ed = g.ed;
    // A line never stored only goes from the grid.
    if (g.Linea().IdTmpCompDet == 0) {
        if (g.EnEdicion())
            g.Cancelar();
        else
            g.Borrar();
    } else {
        // The unsaved edit is dropped before the line is copied, so the ids used below are the
        // stored ones. The copy also keeps them independent of later changes to the grid.
        g.Cancelar();
        const TRCompDetTmp d = g.Linea();
        QString lineas;
        QStringList s;
        // With `agrupa` the rows of that article in the voucher are deleted outright, whichever of
        // them is selected. Otherwise, or for a line without article, only the selected row is
        // marked with state 22. The lot, serial and vehicle rows are really deleted in both cases.
        if (agrupa && d.IdArticulo != 0) {
            lineas = QStringLiteral("(Id_Articulo = %1)").arg(N(d.IdArticulo));
            s = BorrarAnexosDeLineas(ed, lineas);
            s << QStringLiteral("DELETE FROM TMP_ComprobanteDetalle\rWHERE %1\r      AND%2;").arg(DeLaTmp(ed), lineas);
        } else {
            lineas = QStringLiteral("(Id_TmpCompDet = %1)").arg(N(d.IdTmpCompDet));
            s = BorrarAnexosDeLineas(ed, lineas);
            s << QStringLiteral("UPDATE TMP_ComprobanteDetalle SET Estado = %1\rWHERE %2 AND%3;")
                     .arg(kEstadoLineaBorrada)
                     .arg(DeLaTmp(ed), lineas);
        }
        EnTransaccion(s);
    }
    // Both paths meet here, also when only an unstored line went. The grid is reread before the
    // totals are worked out, and a fresh line is added last, ready for the next entry.
    SetYaTieneDescuento2All(ed);
    g.Refrescar();
    g.CalcularComprobante();
    g.Post();
    g.Agregar();
}

bool EliminarTodosLosItems(TGrdFact& g)
{
    if (!g.Preguntas.Confirmar(QStringLiteral("Desea eliminar todos los Ítems del comprobante?.")))
        return false;
    g.Cancelar();
    // A condition that is true for any line, so that the shared helper covers the whole voucher;
    // the helper itself adds the restriction to this work id. The lines are then deleted
    // physically, those marked 22 included.
    const QString todas = QStringLiteral("(1 = 1)");
    QStringList s = BorrarAnexosDeLineas(g.ed, todas);
    s << QStringLiteral("DELETE FROM TMP_ComprobanteDetalle WHERE %1;").arg(DeLaTmp(g.ed));
    EnTransaccion(s);
    g.Refrescar();
    if (g.HayLineas())
        RecalcularLinea(g);
    g.CalcularComprobante();
    g.Post();
    return true;
}

QString GetIdsVehiculos(const TEditorFacturador& ed, qint64 IdTmpCompDet)
{
    return GetIdsVehiculosLinea(ed, IdTmpCompDet);
}

void SetIdsVehiculos(const TEditorFacturador& ed, qint64 IdTmpCompDet, qint64 IdArticulo, const QString& ids)
{
    // An empty list means nothing to record, not "remove the vehicles": those already on the line
    // stay.
    if (ids.isEmpty())
        return;
    if (!EsListaIdsLotes(ids))
        throw ErrorAlUsuario(kListaIdsInvalida.arg(ids.left(60)));
    SetIdsVehiculosLinea(ed, IdTmpCompDet, IdArticulo, ids);
}

int CantidadVehiculos(const QString& ids)
{
    // No vehicles is a normal case and needs no query; an ill-formed list raises an error instead
    // of counting as 0. The message quotes at most 60 characters of it.
    if (ids.isEmpty())
        return 0;
    if (!EsListaIdsLotes(ids))
        throw ErrorAlUsuario(kListaIdsInvalida.arg(ids.left(60)));
    return GetCantVehiculosWhereIdsIN(ids);
}

TLotesSeriesLinea AbrirTablasDetLotesSeries(const TEditorFacturador& ed, qint64 IdTmpCompDet)
{
    // Lots and serial numbers come from two separate queries on the same line. IdsSeries and
    // NrosSerie are parallel: position i of both belongs to one row, so they must be filled
    // together.
    TLotesSeriesLinea r;
    const QString donde = QStringLiteral("WHERE %1 AND(Id_TmpCompDet = %2)").arg(DeLaTmp(ed), N(IdTmpCompDet));
    QSqlQuery q = Conexion().query(
        QStringLiteral("SELECT Id_Lote, Lote, FVtoLote, Partida, FVtoPartida FROM TMP_CompDetalleLotes\r%1;")
            .arg(donde));
    while (q.next()) {
        const Fila f(q.record());
        TRLoteLineaTmp l;
        l.IdLote = f.i64("Id_Lote");
        l.Lote = f.s("Lote");
        l.FVtoLote = ToQDate(f.fecha("FVtoLote"));
        l.Partida = f.s("Partida");
        l.FVtoPartida = ToQDate(f.fecha("FVtoPartida"));
        r.Lotes << l;
    }
    q = Conexion().query(
        QStringLiteral("SELECT Id_LoteSerie, NroSerie FROM TMP_CompDetalleLotesSeries\r%1;").arg(donde));
    while (q.next()) {
        const Fila f(q.record());
        r.IdsSeries << f.i64("Id_LoteSerie");
        r.NrosSerie << f.s("NroSerie");
    }
    return r;
}

void GuardarLoteLinea(TGrdFact& g, const TRLoteLineaTmp& lote)
{
    // Posting comes first because a new line has IdTmpCompDet 0 until it is stored, and the lot
    // row needs the real id to refer to. The reference to the line is taken only afterwards.
    if (g.EnEdicion())
        g.Post();
    TRCompDetTmp& d = g.Linea();
    const QString tmp = N(g.ed.IdCompTmp());
    const QString det = N(d.IdTmpCompDet);
    const auto fecha = [](const QDate& x) {
        return x.isValid() ? StrMySqlStr(x.toString(QStringLiteral("yyyy-MM-dd"))) : QStringLiteral("NULL");
    };
    // Texts are cut to 60 characters before quoting, so the cut cannot split the quoting. The
    // values go in through a single multi-argument arg(), here and below: a lot typed as "%2"
    // stays as it is, whereas chained arg() calls would replace it.
    const QString valores = QStringLiteral("Lote = %1, FVtoLote = %2, Partida = %3, FVtoPartida = %4")
                                .arg(StrMySqlStr(lote.Lote.left(60)), fecha(lote.FVtoLote),
                                     StrMySqlStr(lote.Partida.left(60)), fecha(lote.FVtoPartida));
    // This path keeps one lot row per line: an existing one is overwritten, otherwise one is
    // inserted.
    const bool existe =
        Valor<qint64>(
            QStringLiteral("SELECT COUNT(*) FROM TMP_CompDetalleLotes WHERE (Id_TmpComp = %1)AND(Id_TmpCompDet = %2);")
                .arg(tmp, det)) > 0;
    Transaccion t;
    if (existe)
        Conexion().exec(QStringLiteral("UPDATE TMP_CompDetalleLotes SET %1\rWHERE (Id_TmpComp = %2)AND(Id_TmpCompDet = "
                                       "%3)\rLIMIT 1;")
                            .arg(valores, tmp, det));
    else
        Conexion().exec(QStringLiteral("INSERT INTO TMP_CompDetalleLotes SET Id_TmpComp = %1, Id_TmpCompDet = %2, "
                                       "Id_Articulo = %3, %4;")
                            .arg(tmp, det, N(d.IdArticulo), valores));
    Conexion().exec(
        QStringLiteral("UPDATE TMP_ComprobanteDetalle SET TieneLote = 'Ok' WHERE (Id_TmpCompDet = %1);").arg(det));
    t.Confirmar();
    // Set only after the commit: if a statement fails, the grid does not show a lot that was not
    // stored.
    d.TieneLote = QStringLiteral("Ok");
}

bool SetDtoGralEnDetalle(TGrdFact& g, double porc)
{
    // The limits are checked on the percentage cut to two decimals: 100.004 counts as 100.00 and
    // passes, 100.01 is refused.
    const DecimalNumber cortado = DecimalNumber::FromDouble(porc).truncated(2);
    if (!std::isfinite(porc) || !cortado.finite() || cortado.negative() || cortado.toDouble() > 100) {
        g.Preguntas.Error(QStringLiteral("El descuento debe estar entre 0 y 100."));
        return false;
    }
    if (g.EnEdicion())
        g.Post();
    // Lines with a sales directive are left out, so a general discount does not override the one
    // the directive gave.
    QString sql = QStringLiteral("UPDATE TMP_ComprobanteDetalle\r  SET PorcDescuento = %1, YaTieneDescuento = FALSE\r"
                                 "WHERE %2 AND((Id_DirectivaVenta = 0)OR(Id_DirectivaVenta IS NULL))")
                      .arg(RealMySqlStr(2, porc), DeLaTmp(g.ed));
    // A percentage other than 0 goes only to lines without one: a line already at 10 keeps it when
    // 15 is given. Giving 0 lacks this condition and clears the lines, after which 15 reaches
    // them.
    if (!cortado.isZero())
        sql += QStringLiteral("\r  AND((PorcDescuento = 0)OR(PorcDescuento IS NULL))");
    Conexion().exec(sql + QLatin1Char(';'));
    // The first reread brings the new percentages into memory, where the lines are calculated from
    // them; without it the Post would store amounts based on the old ones. The second follows
    // SetYaTieneDescuento2All so that the grid matches the table again.
    g.Refrescar();
    CalcularDetalles(&g.f, false);
    g.CalcularComprobante();
    g.Post();
    SetYaTieneDescuento2All(g.ed);
    g.Refrescar();
    g.SetCambioDBGrid(false);
    return true;
}

void CambiarTasaIVALinea(TGrdFact& g, quint8 IdTasaIva)
{
    if (IdTasaIva == 0 || !g.HayLineas())
        return;
    // Both are noted now because the steps below overwrite them: the discount is set to 0 and the
    // focus moves to the last column.
    const double descuento = g.Linea().PorcDescuento;
    const int columna = g.Columna();
    FocusOnUltimaColumna(g);
    g.Editar();
    TRCompDetTmp& d = g.Linea();
    // The line is first calculated at the new rate with no discount, and the old percentage is
    // applied on top at the end. Clearing the flag along with the percentage keeps the line from
    // passing as already discounted meanwhile.
    d.YaTieneDescuento = false;
    d.PorcDescuento = 0;
    d.IdTasaIva = IdTasaIva;
    d.PorcAlicuotaIVA = GetPorcTasaIva(IdTasaIva);
    RecalcularLinea(g);
    ReaplicarDescuento(g, descuento, columna);
}

void CambiarPrecioLinea(TGrdFact& g, quint8 TipoPrecio)
{
    if (TipoPrecio == 0 || !g.HayLineas() || g.Linea().IdArticulo == 0)
        return;
    const double descuento = g.Linea().PorcDescuento;
    g.Editar();
    TRCompDetTmp& d = g.Linea();
    d.TipoPrecio = d.TipoPrecioOriginal = TipoPrecio;
    // Cleared before the new price goes in, so that the noted percentage is applied once, to the
    // new price and not to an amount already reduced.
    d.YaTieneDescuento = false;
    d.PorcDescuento = 0;
    d.ImportePantallaunitarioSD = PrecioParaLinea(g, d, TipoPrecio);
    const int columna = g.Columna();
    FocusOnUltimaColumna(g);
    RecalcularLinea(g);
    ReaplicarDescuento(g, descuento, columna);
}

void CambioMasivoPrecios(TGrdFact& g, quint8 TipoPrecio)
{
    if (TipoPrecio == 0)
        return;
    if (g.EnEdicion())
        g.Post();
    const bool conIva = MuestraFacturaConIVA(g.ed, g.f);
    // Works on the lines in memory; the Post after the loop stores them. Lines without an article
    // have no price list to read and keep their amounts. With VAT shown, a price of 100 at 21 %
    // puts 121 on screen while PrecioBase keeps 100.
    for (TRCompDetTmp& d : g.f.Detalles) {
        if (d.IdArticulo == 0)
            continue;
        const double precio = GetValorPrecioArticulo(qint32(d.IdArticulo), TipoPrecio);
        d.TipoPrecio = d.TipoPrecioOriginal = TipoPrecio;
        d.ImportePantallaunitarioSD = conIva ? AddPorc(precio, d.PorcAlicuotaIVA) : precio;
        d.PrecioBase = precio;
    }
    CalcularDetalles(&g.f, false);
    g.CalcularComprobante();
    g.Post();
    g.SetCambioDBGrid(false);
}

TCambioModelo CambioModeloIVA(TGrdFact& g)
{
    TCambioModelo r;
    TEditorFacturador& ed = g.ed;
    const quint8 emisor =
        quint8(Valor<qint64>(QStringLiteral("SELECT IFNULL(CodCondIVA, 0) FROM Entidades WHERE (Id_Entidad = %1);")
                                 .arg(N(GetIdEntidadActiva()))));
    // The model follows from the VAT conditions of the issuing company and the customer. If it
    // equals the one the editor already works with, nothing is posted or recalculated.
    const quint8 nuevo = Modelo(emisor, g.f.Cab.CodCondIVA);
    if (nuevo == ed.ModeloInic)
        return r;
    r.Cambio = true;
    ed.InicializoComp = false;
    if (g.EnEdicion())
        g.Post();
    constexpr quint8 kModeloA = 1, kModeloB = 2, kModeloE = 4;
    // Stored unit prices are converted only between models that are not E. Going to A takes the
    // VAT percentage out of both price columns, and going to another model adds it. When the
    // voucher shows VAT, only a change to B converts. Lines marked deleted are not touched.
    if (nuevo != kModeloE && ed.ModeloInic != kModeloE && (!MuestraFacturaConIVA(ed, g.f) || nuevo == kModeloB)) {
        const auto conv = [nuevo](const char* c) {
            return nuevo == kModeloA
                       ? QStringLiteral("%1 = DelPorc2Value(PorcAlicuotaIVA, %1)").arg(QLatin1String(c))
                       : QStringLiteral("%1 = AddIVA2Value(PorcAlicuotaIVA, PorcGravadoIVA, %1)").arg(QLatin1String(c));
        };
        Conexion().exec(
            QStringLiteral("UPDATE TMP_ComprobanteDetalle\r  SET %1,\r      %2\rWHERE %3 AND NOT(Estado = %4);")
                .arg(conv("ImportePantallaUnitarioSD"), conv("ImportePantallaUnitario"), DeLaTmp(ed))
                .arg(kEstadoLineaBorrada));
    }
    if (nuevo == kModeloE)
        r.IdPtoVtaExportacion = quint16(GetIdPtoVtaFacturacionFEx());
    // Set only now, because the condition above still needs the previous model. From here on a
    // second call with the same customer returns at once, so the prices are not converted twice.
    ed.ModeloInic = nuevo;
    g.Refrescar();
    CalcularDetalles(&g.f, false);
    g.CalcularComprobante();
    g.Post();
    SetYaTieneDescuento2All(ed);
    g.Refrescar();
    return r;
}

QString ProgramaTecladoEnPantalla()
{
    // An absolute path is taken only if it can be executed; a bare name is searched for in the
    // system's program path. An empty result covers both "not configured" and "not found", so the
    // caller needs a single test.
    const QString nombre = LeerINIStr(QStringLiteral("Facturador"), QStringLiteral("TecladoEnPantalla")).trimmed();
    if (nombre.isEmpty())
        return {};
    if (QFileInfo(nombre).isAbsolute())
        return QFileInfo(nombre).isExecutable() ? nombre : QString();
    return QStandardPaths::findExecutable(nombre);
}

bool UsaInsertArtsByLoop(int k)
{
    return k == TFFactArticulos || k == TFRemitoArticulos || k == TFNPedidoArticulos ||
           k == TFNPedidoArticulosExpress || k == TFIngresoStock || k == TFEgresoStock;
}

bool InsertarArticuloPorCodigo(TGrdFact& g, const QString& codigo, double cantidad)
{
    TEditorFacturador& ed = g.ed;
    // Refused before any edit is posted, so a bad scan leaves the grid as it was.
    if (!CodigoBuscable(codigo)) {
        g.Preguntas.Error(TextoNoSeEncuentra(codigo));
        return false;
    }
    if (g.EnEdicion())
        g.Post();
    // The quantity check: the first scan of an article restarts its count.
    if (ed.ModoEdicionFact == TMEFChkQuantity) {
        ed.CodArtCompuesto = TRCodArtCompuesto{};
        ed.CodArtCompuesto.Codigo = codigo.left(20);
        ed.CodArtCompuesto.Cantidad = cantidad;
        TRArticulo A;
        // The article is sought by its own code, then by its external code, and last by the code
        // taken out of a composed one. The line search below uses the article's own code, so it
        // finds the line whichever of these was scanned.
        bool hallado = GetRArticulo(ArtOrdXCodigo, codigo, A) || GetRArticulo(ArtOrdXCodigoExt, codigo, A);
        if (!hallado) {
            TRCodArtCompuesto cc;
            if (GetCodigoArticuloModeloDescompuesto(codigo, cc))
                hallado = GetRArticulo(ArtOrdXCodigoExt, cc.Codigo.str(), A);
        }
        if (!hallado)
            return false;
        ed.CodArtCompuesto.Codigo = A.Codigo.str();
        int i = 0;
        for (; i < int(g.f.Detalles.size()); ++i)
            if (g.f.Detalles[size_t(i)].CodigoArticulo.compare(A.Codigo.str(), Qt::CaseInsensitive) == 0)
                break;
        if (i == int(g.f.Detalles.size())) {
            g.Preguntas.Error(TextoNoSeEncuentra(codigo));
            return false;
        }
        g.IrALinea(i);
        // SoloAPedido serves here as the mark "count already restarted". On a line of 5, the first
        // scan sets quantity and packages to 0 and the mark to true; the next scan finds the mark
        // and leaves what has been counted.
        if (!g.Linea().SoloAPedido) {
            g.Editar();
            g.Linea().Cantidad = 0;
            g.Linea().Paquetes = 0;
            g.Linea().SoloAPedido = true;
            g.Post();
        }
    }
    // A line of its own with the code, filled by the code column's rules.
    if (!g.HayLineas() || !DetalleVacio(g.f.Detalles.back())) {
        g.IrALinea(int(g.f.Detalles.size()) - 1);
        g.Agregar();
    } else {
        g.IrALinea(int(g.f.Detalles.size()) - 1);
    }
    g.IrAColumna(ColCodigoArticulo);
    g.Editar();
    g.Linea().CodigoArticulo = codigo.left(LargoCodigoLinea);
    g.SetCambioDBGrid(true);
    // Emptied so that an IdArticulo of 0 after the column's rules means "not found"; otherwise the
    // article of the previous scan would pass for a match.
    VaciarRArticulo(ed.Art);
    DBGrdFactOnColExitDefault(g);
    if (ed.Art.IdArticulo == 0) {
        g.Preguntas.Error(TextoNoSeEncuentra(codigo));
        // The line is removed only if it still holds the code just entered, which protects another
        // line the grid may have moved to. One still being edited and never stored is cancelled;
        // otherwise it is deleted and the change posted.
        if (g.HayLineas() && g.Linea().CodigoArticulo == codigo.left(LargoCodigoLinea)) {
            if (g.EnEdicion() && g.Linea().IdTmpCompDet == 0)
                g.Cancelar();
            else {
                g.Borrar();
                g.Post();
            }
        }
        g.SetCambioDBGrid(false);
        return false;
    }
    // For 1 the line keeps the quantity the code's rules gave it. Any other quantity is entered in
    // its own column so that the quantity rules run on it as if it had been typed.
    if (cantidad != 1) {
        g.Editar();
        g.Linea().Cantidad = cantidad;
        g.IrAColumna(ColCantidad);
        g.SetCambioDBGrid(true);
        DBGrdFactOnColExitDefault(g);
    }
    if (g.EnEdicion())
        g.Post();
    // When the branch groups products, a new blank line is added only if AgruparArticulo returns
    // false. Without grouping, the original quantity is set from the current one through the
    // editor and again in memory, so that the grid needs no reread.
    if (VariantABool(Conexion().MyTSucursales.value(QStringLiteral("AgrupaProductosAlFacturar")))) {
        qint32 IdArt = 0;
        if (!AgruparArticulo(g, IdArt)) {
            FocusOnColumnaCodigo(g);
            g.Agregar();
        }
    } else {
        SetDetalleCantidadOriginalFromCantidad(ed);
        for (TRCompDetTmp& d : g.f.Detalles)
            d.CantidadOriginal = d.Cantidad;
        FocusOnColumnaCodigo(g);
        g.Agregar();
    }
    g.SetCambioDBGrid(false);
    return true;
}

TFinEmpresaCodigo EmpresaPorId(TEditorFacturador& ed, TComprobanteTmp& f, const TPreguntasFacturador& p,
                               qint64 IdEmpresa)
{
    TREmpresa E;
    // An id of 0 or less is turned away without a query. A company that is found goes through the
    // same steps as one entered by code, and their outcome is the result.
    if (IdEmpresa <= 0 || !GetREmpresa(EmpOrdXId, qint32(IdEmpresa), E))
        return TFinEmpresaCodigo::NoEncontrada;
    return TomarEmpresaComprobante(ed, f, p, E);
}

bool ReleerEmpresaComprobante(TEditorFacturador& ed, TComprobanteTmp& f)
{
    TREmpresa E;
    if (f.Cab.IdEmpresa == 0 || !GetREmpresa(EmpOrdXId, qint32(f.Cab.IdEmpresa), E))
        return false;
    // Replaced only once the company has been read: when the result is false, the editor and the
    // voucher keep the data they had.
    ed.Emp = E;
    AsignarEmpresaACompTMP(ed, f, E);
    AsignarTipoPrecioACompTMP(ed, f, E);
    return true;
}

bool SetCotizacionEquivalente(TEditorFacturador& ed, TComprobanteTmp& f, double Cotizacion)
{
    // Written as a negation so that NaN is refused as well; a test for `<= 0` would let it
    // through.
    if (!(Cotizacion > 0))
        return false;
    ed.CotizacionDivisaEq = Cotizacion;
    f.Cab.CotizacionDivisaEQ = Cotizacion;
    // The voucher's own rate only when it is in that currency: a voucher in
    // pesos keeps its rate of 1.
    if (f.Cab.DivisaComprobante == ed.DivisaEq)
        f.Cab.CotizacionDivisaComprobante = Cotizacion;
    // Only the header row is written here. The lines and totals are not recalculated with the new
    // rate.
    Conexion().exec(ColumnasCompTmp().update(f.Cab));
    return true;
}

} // namespace trv
