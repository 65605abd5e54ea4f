/*
 * Carries the effects of a freshly generated voucher out to the article master, lots, serial
 * numbers, stock, dispatches, vehicles, cheques, cost centres and stored documents. The two checks
 * run before anything is written and raise an error to the user; the other steps expect C to hold
 * the voucher's final id, type and date. The editor's work id ties the steps together: they splice
 * it into SQL over the temporary line tables, where state 22 marks a deleted line. Most of the
 * work is set-based SQL run by the server, with loops kept for costs, cheques and scans. Where an
 * old state must be recoverable, it is recorded in `op` before the update overwrites it.
 */
#include "invoicing/FactAuxProcesos.h"

#include "articles/Articulos.h"
#include "articles/ArticulosActPrecios.h"
#include "articles/ArticulosLotes.h"
#include "articles/ArticulosStock.h"
#include "core/data/ArchivosServidor.h"
#include "core/data/Consulta.h"
#include "core/data/DataModule.h"
#include "core/data/Divisas.h"
#include "core/data/LecturaValores.h"
#include "core/data/ServiciosDataModule.h"
#include "core/data/UsuarioActivo.h"
#include "core/seam/AppError.h"
#include "core/seam/DbError.h"
#include "core/seam/ErrorAlUsuario.h"
#include "core/text/ImporteExacto.h"
#include "core/text/SqlTexto.h"
#include "core/text/Textos.h"
#include "invoicing/FactAux.h"
#include "invoicing/FactCalculo.h"
#include "invoicing/FactTmpColumnas.h"
#include "invoicing/FactTmpRegistros.h"
#include "treasury/CentrosCosto.h"
#include "treasury/Cheques.h"
#include "vouchers/ComprobantesColumnas.h"
#include "vouchers/ComprobantesConsultas.h"
#include "vouchers/ComprobantesDocs.h"
#include "vouchers/ComprobantesEscritura.h"
#include "vouchers/OperacionesEnCurso.h"

#include <QSqlQuery>
#include <QSqlRecord>

#include <QSet>

#include <vector>

namespace trv {

namespace {

// How many names a scan tries.
constexpr int kIntentosNombreImagen = 99;

QString Tmp(const TEditorFacturador& ed) { return N(ed.IdCompTmp()); }

// The live lines of the work id, as the line routines read them.
std::vector<TRCompDetTmp> LineasVivas(const TEditorFacturador& ed)
{
    // The rows are read completely into memory, so the caller can run its own statements per line
    // without a cursor still open on the work table. They come in Id_TmpCompDet order: when an
    // article sits on two lines, the later line's cost is applied last.
    std::vector<TRCompDetTmp> l;
    QSqlQuery q = Conexion().query(Lineas({QStringLiteral("SELECT ") + ColumnasCompDetTmp().listaLectura(),
                                           QStringLiteral("FROM Tmp_ComprobanteDetalle"),
                                           QStringLiteral("WHERE (Id_TmpComp = ") + Tmp(ed) +
                                               QStringLiteral(")AND NOT(Estado = 22)AND(Id_Articulo <> 0)"),
                                           QStringLiteral("ORDER BY Id_TmpCompDet;")}));
    while (q.next()) {
        TRCompDetTmp d;
        ColumnasCompDetTmp().leer(q.record(), d);
        l.push_back(d);
    }
    return l;
}

// The join of a lot (or serial) work table with the live lines of the work id.
QString DeLotesDeLineasVivas(const QString& tablaTmp, const QString& tablaLotes, const QString& clave,
                             const TEditorFacturador& ed)
{
    // The text starts at FROM and has no closing semicolon, so that a caller can put a SELECT list
    // before it and further conditions after it. L is the real lot row, T the work row that names
    // it and TD the work line; joining through TD drops the lots of deleted lines.
    return Lineas(
        {QStringLiteral("FROM ") + tablaLotes + QStringLiteral(" AS L, ") + tablaTmp + QStringLiteral(" AS T, "),
         QStringLiteral("     Tmp_ComprobanteDetalle AS TD"),
         QStringLiteral("WHERE (T.Id_TmpComp = ") + Tmp(ed) + QStringLiteral(")AND(L.") + clave +
             QStringLiteral(" = T.") + clave + QLatin1Char(')'),
         QStringLiteral("      AND(TD.Id_TmpCompDet = T.Id_TmpCompDet)AND NOT(TD.Estado = 22)"),
         QStringLiteral("      AND(TD.Id_Articulo <> 0)")});
}

// Lots, then serial numbers, of the live lines to `estado`, their states
// recorded first.
void CambiarEstadosLotes(const TEditorFacturador& ed, quint8 estado, TOperacionEnCurso* op)
{
    // One pass of the loop below: the work table, the real table, the key column both share, and
    // the letter under which the old states are recorded in the operation.
    struct Tabla {
        QString tmp, lotes, clave;
        char clase;
    };
    const Tabla tablas[] = {
        {QStringLiteral("TMP_CompDetalleLotes"), QStringLiteral("Articulos_Lotes"), QStringLiteral("Id_Lote"), 'L'},
        {QStringLiteral("TMP_CompDetalleLotesSeries"), QStringLiteral("Articulos_LotesSeries"),
         QStringLiteral("Id_LoteSerie"), 'E'},
    };
    for (const Tabla& t : tablas) {
        const QString de = DeLotesDeLineasVivas(t.tmp, t.lotes, t.clave, ed);
        // This has to run before the UPDATE, because afterwards the old states are gone. DISTINCT
        // keeps a lot used by two lines from being recorded twice, and rows already in the target
        // state are left out since nothing changes for them.
        RegistrarEstadosEnOperacion(
            op, t.clase,
            Lineas({QStringLiteral("SELECT DISTINCT L.") + t.clave +
                        QStringLiteral(" AS Id, L.Estado AS Estado, 0 AS Previo"),
                    de + QStringLiteral("      AND NOT(L.Estado = ") + N(estado) + QStringLiteral(");")}));
        // A multi-table UPDATE wants SET between the tables and the WHERE, so the join text is cut
        // at its first "WHERE" and only the conditions are reused. The aliases L, T and TD must
        // therefore stay the same in both places, and no table name may contain that word.
        Conexion().exec(Lineas({QStringLiteral("UPDATE ") + t.lotes + QStringLiteral(" AS L, ") + t.tmp +
                                    QStringLiteral(" AS T, Tmp_ComprobanteDetalle AS TD"),
                                QStringLiteral("  SET L.Estado:= ") + N(estado),
                                de.mid(de.indexOf(QStringLiteral("WHERE"))) + QLatin1Char(';')}));
    }
}

// The INSERT … SELECT of the map's named columns, each from its expression;
// the table's defaults for the others. A name the map does not insert is
// refused.
template <typename R>
QString InsertSelectDe(const ColumnMap<R>& m, const QList<std::pair<QString, QString>>& expresiones,
                       const QStringList& resto)
{
    // Names and expressions grow in parallel, so the n-th expression feeds the n-th column. The
    // expressions go into the statement as raw SQL: text literals must arrive already quoted.
    QStringList nombres, valores;
    for (const auto& [nombre, expresion] : expresiones) {
        bool hay = false;
        for (const Columna<R>& c : m.entradas())
            hay = hay || (c.inserta && c.nombre.compare(nombre, Qt::CaseInsensitive) == 0);
        // A mistyped name stops here with the table's name in the message, before any SQL is sent.
        // The comparison ignores case, as MySQL does for column names.
        if (!hay)
            throw AppError(QStringLiteral("\"%1\" no es una columna que se inserte en %2.").arg(nombre, m.tabla()));
        nombres << nombre;
        valores << expresion;
    }
    // The parts are joined by carriage returns, which the server reads as white space. `resto` has
    // to supply the FROM, the conditions and the closing semicolon.
    return (QStringList{QStringLiteral("INSERT INTO ") + m.tabla() + QLatin1Char('(') +
                            nombres.join(QStringLiteral(", ")) + QLatin1Char(')'),
                        QStringLiteral("SELECT ") + valores.join(QStringLiteral(", "))} +
            resto)
        .join(QLatin1Char('\r'));
}

} // namespace

const ColumnMap<TRVehiculoComprobante>& ColumnasVehiculoComprobante()
{
    using V = TRVehiculoComprobante;
    // Built once, on the first call, and shared from then on. ProcesarVehiculos uses it for the
    // table's name and to validate the columns it inserts.
    static const ColumnMap<V> m(QStringLiteral("VehiculosComprobantes"),
                                {
                                    Col("Id_VehiculoComprobante", &V::IdVehiculoComprobante).clave(),
                                    Col("Id_Vehiculo", &V::IdVehiculo),
                                    Col("Id_Comprobante", &V::IdComprobante),
                                    Col("TipoComprobante", &V::TipoComprobante),
                                    Col("Id_CompDetalle", &V::IdCompDetalle),
                                    Col("Estado", &V::Estado),
                                });
    return m;
}

void ChkLotesDeLineasVivas(const TEditorFacturador& ed)
{
    // With work id 0 there are no work rows to look at.
    if (ed.IdCompTmp() == 0)
        return;
    // After the LEFT JOIN a NULL line id means that the line is gone, while state 22 means that it
    // is still there but deleted. Both cases would leave the lot without a voucher line.
    const QString huerfanas = QStringLiteral("((TD.Id_TmpCompDet IS NULL)OR(TD.Estado = 22))");
    // The work id is tested inside the ON and not in the WHERE: a line of another work id then
    // counts as missing, and the NULL row that reveals the orphan survives. Articles are also
    // joined with LEFT JOIN and IFNULL, so a lot whose article cannot be found is still refused,
    // with an empty description. LIMIT 1 is enough because the first orphan already raises.
    QSqlQuery q = Conexion().query(Lineas(
        {QStringLiteral(
             "SELECT X.Id_Articulo, IFNULL(A.Codigo, '') AS Codigo, IFNULL(A.Descripcion, '') AS Descripcion"),
         QStringLiteral("FROM (SELECT T.Id_Articulo, T.Id_TmpCompDet FROM TMP_CompDetalleLotes AS T"),
         QStringLiteral("      WHERE (T.Id_TmpComp = ") + Tmp(ed) + QLatin1Char(')'), QStringLiteral("      UNION ALL"),
         QStringLiteral("      SELECT S.Id_Articulo, S.Id_TmpCompDet FROM TMP_CompDetalleLotesSeries AS S"),
         QStringLiteral("      WHERE (S.Id_TmpComp = ") + Tmp(ed) + QStringLiteral("))AS X"),
         QStringLiteral("  LEFT JOIN Tmp_ComprobanteDetalle AS TD ON (TD.Id_TmpCompDet = X.Id_TmpCompDet)"),
         QStringLiteral("                                        AND(TD.Id_TmpComp = ") + Tmp(ed) + QLatin1Char(')'),
         QStringLiteral("  LEFT JOIN Articulos AS A ON (A.Id_Articulo = X.Id_Articulo)"),
         QStringLiteral("WHERE ") + huerfanas, QStringLiteral("LIMIT 1;")}));
    if (q.next()) {
        const Fila f(q.record());
        throw ErrorAlUsuario(kLoteSinLinea + (f.s("Codigo") + QLatin1Char(' ') + f.s("Descripcion")).trimmed());
    }
}

void ChkImagenesComprobante(const TEditorFacturador& ed)
{
    if (!ed.EsCompra)
        return;
    // One figure decides for all the waiting scans: the length in bytes of the largest, or 0 when
    // there are none. The limit itself is accepted: 67108864 bytes pass and 67108865 are refused.
    // Rows with a work id of 0 or NULL are ignored here just as in GuardarImagenComprobante.
    const qint64 mayor = Valor<qint64>(QStringLiteral("SELECT IFNULL(MAX(LENGTH(FileBin)), 0) FROM CompsDocTmp "
                                                      "WHERE NOT(IFNULL(IdCompTMP, 0) = 0);"));
    if (mayor > kBytesMaxImagenComprobante)
        throw ErrorAlUsuario(kImagenComprobanteExcedida);
}

void ProcesarArticulos(const TEditorFacturador& ed, const TRComprobante& C, TOperacionEnCurso* op)
{
    // A caller that does not know whether there are lots gets the full treatment; without lot rows
    // the statements simply match nothing.
    ProcesarArticulos(ed, C, op, true);
}

void ProcesarArticulos(const TEditorFacturador& ed, const TRComprobante& C, TOperacionEnCurso* op, bool conLotes)
{
    // Concept editors and an empty work id leave the article master untouched, and the lots as
    // well, because this return comes before their step.
    if (ed.EsConcepto || ed.IdCompTmp() == 0)
        return;
    const QString f = FechaMySqlSTR(C.Fecha);
    // The join conditions shared by the two dating statements. It is left open at the end so that
    // each statement can add its own date condition.
    const QString lineas = Lineas(
        {QStringLiteral("WHERE (A.Id_Articulo = TD.Id_Articulo)AND(TD.Id_TmpComp = ") + Tmp(ed) + QLatin1Char(')'),
         QStringLiteral("      AND NOT(TD.Estado = 22)AND(TD.Id_Articulo <> 0)")});
    // The last operation: only forward, an empty date stays.
    Conexion().exec(Lineas(
        {QStringLiteral("UPDATE ") + NombreTablaArticulos + QStringLiteral(" AS A, Tmp_ComprobanteDetalle AS TD"),
         QStringLiteral("  SET A.FechaUltimaOperacion:= ") + f, lineas,
         QStringLiteral("      AND(A.FechaUltimaOperacion < ") + f + QStringLiteral(");")}));
    if (ed.EsCompra) {
        const QString prov = N(C.IdEmpresa);
        // Unlike the last operation, an empty last-purchase date is filled. The comparison is
        // strict: if the article was last bought on 10 May, another purchase dated 10 May leaves
        // date and supplier as they are, and one dated 11 May replaces all four columns together.
        Conexion().exec(Lineas(
            {QStringLiteral("UPDATE ") + NombreTablaArticulos + QStringLiteral(" AS A, Tmp_ComprobanteDetalle AS TD"),
             QStringLiteral("  SET A.FechaUltimaCompra:= ") + f + QLatin1Char(','),
             QStringLiteral("      A.Id_UltProveedor:= ") + IntMySqlStr(C.IdEmpresa) + QLatin1Char(','),
             QStringLiteral("      A.CodUltProveedor:= GetCodEmpresaXId(") + prov + QStringLiteral("),"),
             QStringLiteral("      A.NomUltProveedor:= GetNombreEmpresaXId(") + prov + QLatin1Char(')'), lineas,
             QStringLiteral("      AND((A.FechaUltimaCompra IS NULL)OR(A.FechaUltimaCompra < ") + f +
                 QStringLiteral("));")}));
        // The lines are loaded and walked only when at least one price option is on; the currency
        // value is then looked up once for the whole voucher.
        if (ed.UpDatePrecioCompra || ed.UpDatePrecioCompraPonderando || ed.UpDatePreciosVenta) {
            const double valorDivisa = GetDivisaValor(ed.DivisaAlFact);
            for (const TRCompDetTmp& d : LineasVivas(ed)) {
                const qint32 art = qint32(d.IdArticulo);
                // The line's unit amount, converted with the voucher currency's value and the
                // line's own rate. It serves both as the plain last cost and as the base of the
                // sale prices.
                const double nuevo =
                    PasarADivisaXCotizaciones(d.ImportePantallaunitario, valorDivisa, d.CotizacionDivisa);
                // The weighted cost wins when both cost options are on.
                if (ed.UpDatePrecioCompraPonderando) {
                    TRArticulo a;
                    // An article that cannot be read enters the weighting with a previous cost of
                    // 0. In the order given in the header this runs before ProcesarStock inserts
                    // the movements of this same purchase, so moving the two calls would change
                    // what the weighting starts from.
                    const double costo = GetRArticulo(ArtOrdXId, art, a) ? a.CostoUltimaCompra : 0;
                    ActualizarCostoArticulo(art, C.IdEmpresa, C.Fecha,
                                            CalcularCostoPonderado(d, GetStockGral(art), costo, valorDivisa));
                } else if (ed.UpDatePrecioCompra) {
                    ActualizarCostoArticulo(art, C.IdEmpresa, C.Fecha, nuevo);
                }
                // Independent of the two cost options: the sale prices are worked out from the
                // line's converted amount even when the cost just written was the weighted one, or
                // when no cost was written.
                if (ed.UpDatePreciosVenta)
                    ActualizaAutoPreciosXNuevoCostoArticulo(art, nuevo);
            }
        }
    }
    if (!conLotes)
        return;
    // The outgoing list is asked first, so a type present in both lists counts as outgoing, the
    // same choice ProcesarStock makes. A type in neither list leaves the lots as they are.
    if (ComprobantesDecStock.contains(C.TipoComprobante))
        CambiarEstadosLotes(ed, kEstadoLoteEgresado, op);
    else if (ComprobantesIncStock.contains(C.TipoComprobante))
        CambiarEstadosLotes(ed, kEstadoLoteDisponible, op);
}

void ProcesarStock(const TEditorFacturador& ed, const TRComprobante& C, const TRCompTmp* cab)
{
    if (ed.EsConcepto || ed.IdCompTmp() == 0)
        return;
    // Flags decided but not written to the work rows: a voucher that moves
    // no stock has no line that does; else each line's flag is had beside
    // its article.
    const bool marcasSinGrabar = cab && cab->MarcasStockSinGrabar;
    // The && above guarantees that `cab` is not null whenever marcasSinGrabar is true, so it can
    // be dereferenced here and further down.
    if (marcasSinGrabar && !cab->AfectoStock)
        return;
    const bool sale = ComprobantesDecStock.contains(C.TipoComprobante);
    if (!sale && !ComprobantesIncStock.contains(C.TipoComprobante))
        return;
    // Only one warehouse takes part, picked by the direction of the voucher. An id of 0 becomes
    // NULL in the movement.
    const QString deposito = N(sale ? ed.IdDepositoOUT : ed.IdDepositoIN);
    const QString id = N(C.IdComprobante);
    // The movement of each line and of each component of a composite line,
    // as one statement: ids of 0 are stored as NULL, a sale takes the
    // quantity off (never NULL), the time is the statement's.
    const auto cantidad = [sale](const QString& c) {
        // ABS makes the outgoing sign independent of the line's: quantities of 3 and -3 both
        // become -3, and NULL becomes 0. Incoming quantities pass unchanged, so a negative one
        // lowers the stock.
        return sale ? QStringLiteral("-ABS(IFNULL(") + c + QStringLiteral(", 0))") : c;
    };
    // The single definition of a stock row, used for both halves of the UNION. Because both come
    // from this list, their columns keep the same order and a column added here reaches both.
    const auto movimiento = [&](const QString& articulo, const QString& entidad, const QString& cant) {
        return QList<ColumnaCopiada>{{QStringLiteral("Id_Articulo"), QStringLiteral("NULLIF(%1, 0)").arg(articulo)},
                                     {QStringLiteral("Id_Entidad"), QStringLiteral("NULLIF(%1, 0)").arg(entidad)},
                                     {QStringLiteral("Id_Deposito"), QStringLiteral("NULLIF(%1, 0)").arg(deposito)},
                                     {QStringLiteral("Id_Despacho"), QStringLiteral("NULL")},
                                     {QStringLiteral("Id_Lote"), QStringLiteral("NULL")},
                                     {QStringLiteral("Id_Serie"), QStringLiteral("NULL")},
                                     {QStringLiteral("Id_Comprobante"), QStringLiteral("NULLIF(%1, 0)").arg(id)},
                                     {QStringLiteral("Stock"), cantidad(cant)},
                                     {QStringLiteral("FechaHora"), QStringLiteral("NOW()")},
                                     {QStringLiteral("Activo"), QStringLiteral("1")},
                                     {QStringLiteral("Estado"), QStringLiteral("20")}};
    };
    // The second SELECT needs the expressions alone: the INSERT takes its column names from the
    // first list and the UNION matches by position. The quantity is the component's amount per
    // unit times the line's total, so 3 per unit on an outgoing line of 4 moves -12.
    QStringList componentes;
    for (const ColumnaCopiada& c : movimiento(QStringLiteral("I.Id_ArtInsumo"), QStringLiteral("TD.Id_Entidad"),
                                              QStringLiteral("(I.Cantidad * TD.CantTotal)")))
        componentes << c.valor;
    // The article beside a line, under names of its own (the key finds at
    // most one).
    const auto articulo = [](const QString& alias, const QString& linea) {
        // Renaming the columns keeps the unqualified Id_Articulo of the first half from becoming
        // ambiguous once Articulos is joined. The LEFT JOIN keeps a line whose article row is not
        // found.
        return QStringLiteral("  LEFT JOIN (SELECT Id_Articulo AS ArtId, ManejaStock AS ArtManejaStock FROM "
                              "Articulos)AS %1 ON (%1.ArtId = %2.Id_Articulo)")
            .arg(alias, linea);
    };
    const TRCompTmp escritas; // flags written: the lines' columns
    const TRCompTmp& marcas = marcasSinGrabar ? *cab : escritas;
    // Type 8 is excluded from the first half and required by the second, so a composite article is
    // not moved itself, only its components, and no line is counted in both. Components must match
    // the line's Id_Entidad and not be in state 22. UNION ALL matters: two identical movements are
    // two rows, and a plain UNION would merge them into one and lose stock.
    ExecuteScriptSQL(
        InsertSelect(
            QStringLiteral("Stock"),
            movimiento(QStringLiteral("Id_Articulo"), QStringLiteral("Id_Entidad"), QStringLiteral("CantTotal")),
            {QStringLiteral("FROM Tmp_ComprobanteDetalle") +
                 (marcasSinGrabar
                      ? QStringLiteral("\r") + articulo(QStringLiteral("Art"), QStringLiteral("Tmp_ComprobanteDetalle"))
                      : QString()),
             QStringLiteral("WHERE (Id_TmpComp = ") + Tmp(ed) + QStringLiteral(")AND ") +
                 LineaAfectaStock(marcas, QString(), QStringLiteral("Art.ArtManejaStock")),
             QStringLiteral("      AND NOT(TipoArticulo = 8)"), QStringLiteral("      AND NOT(Estado = 22)"),
             QStringLiteral("UNION ALL"), QStringLiteral("SELECT ") + componentes.join(QStringLiteral(", ")),
             QStringLiteral("FROM Articulos_Insumos AS I, Tmp_ComprobanteDetalle AS TD") +
                 (marcasSinGrabar ? QStringLiteral("\r") + articulo(QStringLiteral("TA"), QStringLiteral("TD"))
                                  : QString()),
             QStringLiteral("WHERE (I.Id_Articulo = TD.Id_Articulo)AND ") +
                 LineaAfectaStock(marcas, QStringLiteral("TD."), QStringLiteral("TA.ArtManejaStock")),
             QStringLiteral("      AND(TD.Id_TmpComp = ") + Tmp(ed) + QLatin1Char(')'),
             QStringLiteral("      AND(TD.TipoArticulo = 8)"),
             QStringLiteral("      AND(I.Id_Entidad = TD.Id_Entidad)AND NOT(I.Estado = 22)AND NOT(TD.Estado = 22);")}),
        false, false);
}

void ProcesarDespachos(const TEditorFacturador& ed, const TRComprobante& C)
{
    // All three conditions are needed: an import editor, a work id, and a type that brings stock
    // in.
    if (!ed.EsImp || ed.IdCompTmp() == 0 || !ComprobantesIncStock.contains(C.TipoComprobante))
        return;
    QString idDespacho, despacho;
    // These two hold SQL text, not values. In this branch they are column references that take
    // each line's own dispatch; in the next they are literals with the voucher's id and number,
    // equal for all the lines. The same UPDATE serves both.
    if (ed.IdDespachoUnico != 0 && ed.EsMovIntStk) {
        idDespacho = QStringLiteral("TD.Id_Despacho");
        despacho = QStringLiteral("TD.Despacho");
    } else if (ed.TipoFacturador() == TFDespachoAPlaza) {
        idDespacho = N(C.IdComprobante);
        despacho = StrMySqlStr(C.NroComprobante.str());
    } else {
        return;
    }
    // Only lines flagged as imported touch their article, so domestic articles on the same voucher
    // keep their dispatch.
    Conexion().exec(Lineas({QStringLiteral("UPDATE Articulos AS A, Tmp_ComprobanteDetalle AS TD"),
                            QStringLiteral("  SET A.Id_UltDespacho:= ") + idDespacho + QLatin1Char(','),
                            QStringLiteral("      A.Despacho      := ") + despacho,
                            QStringLiteral("WHERE (TD.Id_TmpComp = ") + Tmp(ed) + QLatin1Char(')'),
                            QStringLiteral("      AND TD.EsArticuloImportado"),
                            QStringLiteral("      AND(A.Id_Articulo = TD.Id_Articulo)AND NOT(TD.Estado = 22);")},
                           u"\r"));
}

void ProcesarVehiculos(const TEditorFacturador& ed, const TRComprobante& C, TOperacionEnCurso* op)
{
    if (!ed.ActUsaVehiculos || ed.IdCompTmp() == 0)
        return;
    // When all the lines are deleted there is nothing to link, and neither the links nor the
    // vehicles' states are touched.
    if (Valor<qint64>(QStringLiteral("SELECT COUNT(*) FROM Tmp_ComprobanteDetalle WHERE (Id_TmpComp = ") + Tmp(ed) +
                      QStringLiteral(")AND NOT(Estado = 22);")) == 0)
        return;
    // Copies the final line id onto the work vehicle rows. The voucher's lines must already be
    // written, so that TD.Id_CompDetalle is filled, and this must come before the INSERT at the
    // end, which reads the id from here.
    Conexion().exec(Lineas({QStringLiteral("UPDATE TMP_CompDetalleVehiculos AS TV, Tmp_ComprobanteDetalle AS TD"),
                            QStringLiteral("  SET TV.Id_CompDetalle:= TD.Id_CompDetalle"),
                            QStringLiteral("WHERE (TV.Id_TmpCompDet = TD.Id_TmpCompDet)AND(TV.Id_TmpComp = ") +
                                Tmp(ed) + QStringLiteral(");")},
                           u"\r"));
    // 0 stands for "leave the state alone": the other editor types skip the state change but still
    // get their links.
    int estado = 0;
    switch (ed.TipoFacturador()) {
    case TFFactArticulos:
    case TFRemitoArticulos:
    case TFNPedidoArticulos: estado = 43; break;
    case TFNCreArticulos:
    case TFRemitoCompraArticulos: estado = 33; break;
    default: break;
    }
    // Shared by the three statements below, so each of them has to give TMP_CompDetalleVehiculos
    // the alias TMP.
    const QString deLaTmp = QStringLiteral("WHERE (TMP.Id_TmpComp = ") + Tmp(ed) + QLatin1Char(')');
    if (estado != 0) {
        // Recorded before the UPDATE, while the old state can still be read. Vehicles already in
        // the target state are not recorded.
        RegistrarEstadosEnOperacion(
            op, 'H',
            Lineas({QStringLiteral("SELECT DISTINCT V.Id_Vehiculo AS Id, V.Estado AS Estado, 0 AS Previo"),
                    QStringLiteral("FROM Vehiculos AS V, TMP_CompDetalleVehiculos AS TMP"), deLaTmp,
                    QStringLiteral("      AND(V.Id_Vehiculo = TMP.Id_Vehiculo)AND NOT(V.Estado = ") + N(estado) +
                        QStringLiteral(");")}));
        Conexion().exec(
            Lineas({QStringLiteral("UPDATE Vehiculos AS V, TMP_CompDetalleVehiculos AS TMP"),
                    QStringLiteral("  SET V.Estado     := ") + N(estado), deLaTmp,
                    QStringLiteral("      AND(V.Id_Vehiculo = TMP.Id_Vehiculo)AND NOT(TMP.Id_Vehiculo IS NULL);")},
                   u"\r"));
    }
    // One link for each work row that has a vehicle. Estado is not among the columns, so it takes
    // the table's default and not the 20 of the struct.
    Conexion().exec(InsertSelectDe(ColumnasVehiculoComprobante(),
                                   {{QStringLiteral("Id_Vehiculo"), QStringLiteral("TMP.Id_Vehiculo")},
                                    {QStringLiteral("Id_Comprobante"), N(C.IdComprobante)},
                                    {QStringLiteral("TipoComprobante"), N(C.TipoComprobante)},
                                    {QStringLiteral("Id_CompDetalle"), QStringLiteral("TMP.Id_CompDetalle")}},
                                   {QStringLiteral("  FROM TMP_CompDetalleVehiculos AS TMP"), deLaTmp,
                                    QStringLiteral("        AND NOT(TMP.Id_Vehiculo IS NULL);")}));
}

void ProcesarChequesRechazados(const TEditorFacturador& ed, const TRComprobante& C, TOperacionEnCurso* op)
{
    const int tipo = ed.TipoFacturador();
    if (tipo != TFNDebChequesRech && tipo != TFNDebCompraChequesRech)
        return;
    const bool venta = tipo == TFNDebChequesRech;
    // Only the slots whose work line is still in the voucher.
    QStringList lineas;
    // Slots count from 1, and the same index joins a cheque to its work line in both arrays. A
    // slot lacking either id is empty.
    for (int i = 1; i <= TEditorFacturador::kCantChequesRech; ++i)
        if (ed.AChequesRech[i].IdCheque != 0 && ed.IdTmpCompDetChequeRech[i] != 0)
            lineas << N(ed.IdTmpCompDetChequeRech[i]);
    // This return also protects the query below, since an empty IN() is a syntax error in MySQL.
    if (lineas.isEmpty())
        return;
    // The work lines still present, asked for in one query. The user may have deleted a cheque's
    // line after loading it, and that cheque must not be touched.
    QSet<qint64> vivas;
    QSqlQuery q = Conexion().query(Lineas(
        {QStringLiteral("SELECT Id_TmpCompDet FROM Tmp_ComprobanteDetalle"),
         QStringLiteral("WHERE (Id_TmpComp = ") + Tmp(ed) + QStringLiteral(")AND NOT(Estado = 22)"),
         QStringLiteral("      AND(Id_TmpCompDet IN(") + lineas.join(QLatin1Char(',')) + QStringLiteral("));")}));
    while (q.next())
        vivas.insert(Fila(q.record()).i64("Id_TmpCompDet"));
    std::vector<TRCheque> cheques;
    QStringList ids;
    for (int i = 1; i <= TEditorFacturador::kCantChequesRech; ++i)
        if (ed.AChequesRech[i].IdCheque != 0 && vivas.contains(ed.IdTmpCompDetChequeRech[i])) {
            cheques.push_back(ed.AChequesRech[i]);
            ids << N(ed.AChequesRech[i].IdCheque);
        }
    if (cheques.empty())
        return;
    const QString enIds = QStringLiteral("(") + ids.join(QLatin1Char(',')) + QLatin1Char(')');
    // The state and the portfolio flag (1 or 0) as they stand in the table. All the recordings
    // come before the loop, because UpdateRegCheque and DeleteChequeFromCCEmpre change what they
    // read.
    RegistrarEstadosEnOperacion(op, 'X',
                                QStringLiteral("SELECT Id_Cheque AS Id, Estado, IF(EnCartera, 1, 0) AS Previo "
                                               "FROM Cheques WHERE Id_Cheque IN") +
                                    enIds + QLatin1Char(';'));
    // A sale's note becomes the cheques' outgoing voucher: the one they had
    // (its type and id) is recorded too.
    if (venta)
        RegistrarEstadosEnOperacion(op, 'Y',
                                    QStringLiteral("SELECT Id_Cheque AS Id, IFNULL(CompEgresoTipo, 0) AS Estado, "
                                                   "IFNULL(Id_Comprobante_Egreso, 0) AS Previo "
                                                   "FROM Cheques WHERE Id_Cheque IN") +
                                        enIds + QLatin1Char(';'));
    // Only the cheques' current-account lines not yet withdrawn are recorded; one already in state
    // 22 is left out.
    RegistrarEstadosEnOperacion(op, 'W',
                                QStringLiteral("SELECT Id_CCEmpre AS Id, Estado, 0 AS Previo FROM CCEmpre "
                                               "WHERE (TipoComprobante = ") +
                                    N(TipoCompCheque) +
                                    QStringLiteral(")AND NOT(Estado = 22)AND Id_SubComprobante IN") + enIds +
                                    QLatin1Char(';'));
    // Taken by value on purpose: the changes go to the copy and the vector keeps the cheque as the
    // editor held it. Fields not set below go on with the editor's values.
    for (TRCheque ch : cheques) {
        ch.FechaRechazo = C.Fecha;
        ch.IdComprobanteRechazo = C.IdComprobante;
        ch.EnCartera = !venta;
        ch.Estado = 44;
        if (venta) {
            ch.IdComprobanteEgreso = C.IdComprobante;
            ch.CompEgresoTipo = C.TipoComprobante;
            ch.CompEgresoSuc = C.NroPtoVta.str();
            // Number and concept are cut to 10 and 40 characters; anything longer is lost without
            // notice.
            ch.CompEgresoNro = C.NroComprobante.str().left(10);
            ch.ConceptoEgreso = C.Concepto.str().left(40);
        }
        UpdateRegCheque(ch);
        // A cheque whose current-account line could not be withdrawn stops the whole step. The
        // cheques handled before it are already written by then, so undoing them falls to the
        // caller.
        if (!DeleteChequeFromCCEmpre(ch.IdCheque))
            throw AppError(QStringLiteral("No se anuló en la cuenta corriente el cheque %1").arg(ch.IdCheque));
        // The payment breakdown takes vouchers on both sides, so the cheque is presented as one:
        // its own id, the cheque type, its currency and its amount. The note C is the voucher that
        // it hangs from.
        TRComprobante parte;
        parte.IdComprobante = ch.IdCheque;
        parte.TipoComprobante = TipoCompCheque;
        parte.Estado = 20;
        parte.Divisa = ch.Divisa;
        parte.Total = ch.Importe;
        InsertRegFormaPagoDetalle(C, parte, 4);
    }
}

void GuardarCentroDeCostoCompra(const TEditorFacturador& ed, const TRComprobante& C)
{
    if (!ed.EsCompra || C.IdComprobante == 0)
        return;
    // NULL is read as 0, and 0 means that no cost centre was chosen, in which case no row is
    // written.
    const qint32 sub = qint32(Valor<qint64>(QStringLiteral("SELECT IFNULL(Id_SubCCCpto, 0) FROM Tmp_Comprobante "
                                                           "WHERE (Id_TmpComp = ") +
                                            Tmp(ed) + QStringLiteral(");")));
    if (sub == 0)
        return;
    // The sign is turned on the exact amount and only then converted back to a real: a purchase of
    // 1500 is charged as -1500.
    if (!InsertCajaCentroDeCostosDet(sub, C.IdComprobante, C.IdEmpresa, C.Fecha,
                                     (-ImporteExacto::DesdeReal(C.Total)).real()))
        throw AppError(QStringLiteral("Centro de costos del comprobante %1 no escrito").arg(C.IdComprobante));
}

void GuardarImagenComprobante(const TEditorFacturador& ed, const TRComprobante& C)
{
    if (!ed.EsCompra || C.IdComprobante == 0)
        return;
    // The count and the per-row selects share this text, so the k-th row means the same in both.
    // Rows without a file are neither counted nor stored.
    const QString conScan =
        QStringLiteral("FROM CompsDocTmp WHERE NOT(IFNULL(IdCompTMP, 0) = 0)AND NOT(FileBin IS NULL)");
    const qint64 cant = Valor<qint64>(QStringLiteral("SELECT COUNT(*) ") + conScan + QLatin1Char(';'));
    if (cant == 0)
        return;
    // The underscore goes on before the cut to 11 characters: a code of up to 10 characters keeps
    // it, while a longer one is cut at 11 and loses it.
    const QString empresa = (C.CodigoEmpresa.str() + QLatin1Char('_')).left(11);
    const QString nombre = GetNombreAbrevYNroComprobante(C.IdComprobante);
    // Declared outside the loop and not reset between scans, so numbers already tried are not
    // tried again. If the store holds number 1, the first scan gets 2 and the second starts at 3.
    int numero = 0;
    for (qint64 k = 0; k < cant; ++k) {
        TRComprobanteDoc d;
        d.IdComprobante = C.IdComprobante;
        // The visible name is numbered only when there are several scans, and by position, not by
        // `numero`: the first of two ends in "_1.jpg" even if its file in the store had to take
        // number 2.
        d.FileName =
            empresa + nombre + (cant > 1 ? QStringLiteral("_") + N(k + 1) : QString()) + QStringLiteral(".jpg");
        d.IdUsuario = UsuarioActivo.IdUsuario;
        // The temporary table is the connection's and nothing else writes it
        // meanwhile: its k-th row stays the k-th row. A name the store
        // already holds (another database of the server) is never
        // overwritten: the next number is tried.
        const QString select =
            QStringLiteral("SELECT FileBin ") + conScan + QStringLiteral(" LIMIT ") + N(k) + QStringLiteral(", 1");
        for (int intento = 0;; ++intento) {
            d.FileNameServer = NombreServidorDocComprobante(C.IdComprobante, ++numero, QStringLiteral(".jpg"));
            try {
                // The file content is handed over as a query instead of being read here first.
                GuardarArchivoServidorDeConsulta(d.FileNameServer, select);
                break;
            } catch (const DbError& e) {
                // Only "the file already exists" leads to another number, and only up to the
                // limit; any other error goes straight to the caller, since a new name would not
                // help.
                if (e.nativeCode() != kErrorArchivoServidorExiste || intento >= kIntentosNombreImagen)
                    throw;
            }
        }
        // The row is written after its file, once FileNameServer holds the name that was accepted.
        Conexion().exec(ColumnasComprobanteDoc().insert(d));
    }
    // Reached only when all the scans are stored; an error on the way leaves the temporary table
    // in place.
    Conexion().exec(QStringLiteral("DROP TEMPORARY TABLE IF EXISTS CompsDocTmp;"));
}

} // namespace trv
