/*
 * Builds and runs the SQL that clears or changes the temporary rows of one editor, with the work
 * id from ed.IdCompTmp() as the common key. Single updates of the lines go through UpdateLineas,
 * while changes that span several statements go through EnTransaccion. The work id must stay the
 * same until the old rows are gone, which is why CancelarComprobante deletes before it asks for a
 * new one.
 */
#include "invoicing/FactAuxTrabajo.h"

#include "core/data/Bloqueos.h"
#include "core/data/Consulta.h"
#include "core/data/DataModule.h"
#include "core/seam/AppError.h"
#include "core/seam/ErrorAlUsuario.h"
#include "core/text/Conjuntos.h"
#include "invoicing/FactTmpDatos.h"
#include "vouchers/TComprobantes.h"

#include <QRegularExpression>
#include <QStringList>

namespace trv {

namespace {

// The condition comes wrapped in parentheses so a caller can append AND(...) straight after it;
// work id 12 gives (Id_TmpComp = 12).
QString DeLaTmp(const TEditorFacturador& ed) { return QStringLiteral("(Id_TmpComp = %1)").arg(N(ed.IdCompTmp())); }

// `set` goes into the statement as raw SQL, so callers pass only fixed column names and numbers.
void UpdateLineas(const TEditorFacturador& ed, const QString& set)
{
    Conexion().exec(Lineas({QStringLiteral("UPDATE TMP_ComprobanteDetalle"), QStringLiteral("  SET ") + set,
                            QStringLiteral("WHERE %1;").arg(DeLaTmp(ed))}));
}

void EnTransaccion(const QStringList& sentencias)
{
    // An exception from any statement leaves the block before Confirmar, so the earlier ones are
    // not confirmed either.
    Transaccion t;
    for (const QString& s : sentencias)
        Conexion().exec(s);
    t.Confirmar();
}

} // namespace

void BorrarDetalle(const TEditorFacturador& ed)
{
    Conexion().exec(QStringLiteral("DELETE FROM TMP_ComprobanteDetalle WHERE %1;").arg(DeLaTmp(ed)));
}

void EliminaTMPS(const TEditorFacturador& ed, TComprobanteTmp& f)
{
    const QString id = N(ed.IdCompTmp());
    // The mixed-collection table names its key Id_CompTmp, while the other six use Id_TmpComp.
    EnTransaccion({QStringLiteral("DELETE FROM Tmp_ComprobanteDetalle WHERE (Id_TmpComp = %1);").arg(id),
                   QStringLiteral("DELETE FROM TMP_CompDetalleLotes WHERE (Id_TmpComp = %1);").arg(id),
                   QStringLiteral("DELETE FROM TMP_CompDetalleLotesSeries WHERE (Id_TmpComp = %1);").arg(id),
                   QStringLiteral("DELETE FROM Tmp_Comprobante WHERE (Id_TmpComp = %1);").arg(id),
                   QStringLiteral("DELETE FROM TMP_TasasIVA WHERE (Id_TmpComp = %1);").arg(id),
                   QStringLiteral("DELETE FROM Tmp_CompOtrosTributos WHERE (Id_TmpComp = %1);").arg(id),
                   QStringLiteral("DELETE FROM TMP_CompCobroMixto WHERE (Id_CompTmp = %1);").arg(id)});
    // Emptied only after the transaction is confirmed: if a delete throws, `f` keeps its contents.
    f = TComprobanteTmp();
}

void EliminaDetsTMP(const TEditorFacturador& ed, const TSetOfByte& SoBTipoArticulos)
{
    QString sql = QStringLiteral("DELETE FROM TMP_ComprobanteDetalle WHERE %1").arg(DeLaTmp(ed));
    // An empty set leaves the filter out, so it deletes every line of the work id instead of none.
    if (SoBTipoArticulos.any())
        sql += QStringLiteral("AND(TipoArticulo IN (%1))").arg(SetOfToStrIN(SoBTipoArticulos));
    Conexion().exec(sql + QLatin1Char(';'));
}

void CambiarPtoVtaDetalle(const TEditorFacturador& ed, quint16 IdPtoVta)
{
    if (IdPtoVta != 0)
        UpdateLineas(ed, QStringLiteral("Id_PtoVta:= %1").arg(IdPtoVta));
}

void SetDetalleTodosPendientes(const TEditorFacturador& ed, quint8 TipoCabecera, bool BajaStockSoloConRemito)
{
    const quint8 t = TipoCabecera;
    // The sales invoice is the only type that depends on the flag: with BajaStockSoloConRemito
    // false its lines keep the Pendiente they had.
    const bool pendientes = t == TipoNotaPedido || t == TipoPresupuestoCompra || t == 114 || t == TipoOrdenTrabajo ||
                            Remitos.contains(t) || (FacturasDeVenta.contains(t) && BajaStockSoloConRemito);
    if (pendientes)
        UpdateLineas(ed, QStringLiteral("Pendiente:= Cantidad"));
}

void SetDetalleTodosPuedeSuperarCantidades(const TEditorFacturador& ed, bool Puede)
{
    UpdateLineas(ed, QStringLiteral("PuedeSuperarCantidad:= %1").arg(Puede ? 1 : 0));
}

// Calling it again after Cantidad has changed replaces the earlier CantidadOriginal.
void SetDetalleCantidadOriginalFromCantidad(const TEditorFacturador& ed)
{
    UpdateLineas(ed, QStringLiteral("CantidadOriginal:= Cantidad"));
}

bool EsListaIdsLotes(const QString& s)
{
    // Each id takes 1 to 19 digits, the length of the largest qint64. "12,34" matches; an empty
    // text, "12," and "1, 2" do not.
    static const QRegularExpression re(QStringLiteral("^[0-9]{1,19}(,[0-9]{1,19})*$"));
    return re.match(s).hasMatch();
}

void InsertLotaSeries(const TEditorFacturador& ed, qint64 IdTmpCompDet, const QString& IdsLotesIN,
                      const QString& IdsLotesSeriesIN)
{
    if (IdTmpCompDet == 0)
        return;
    // Both lists are checked before any SQL is built, because they are pasted into the IN clauses
    // as text.
    for (const QString& lista : {IdsLotesIN, IdsLotesSeriesIN})
        if (!lista.isEmpty() && !EsListaIdsLotes(lista))
            throw ErrorAlUsuario(kListaIdsInvalida.arg(lista.left(60)));
    const QString tmp = N(ed.IdCompTmp());
    const QString det = N(IdTmpCompDet);
    QStringList s;
    // An empty list leaves the line's existing lots alone. With "7,9" the old lots go and one row
    // comes in for each of those ids found in Articulos_Lotes; a repeated id adds no second row,
    // since IN only tests membership.
    if (!IdsLotesIN.isEmpty())
        s << QStringLiteral("DELETE FROM TMP_CompDetalleLotes WHERE (Id_TmpComp = %1)AND(Id_TmpCompDet = %2);")
                 .arg(tmp, det)
          << InsertSelect(
                 QStringLiteral("TMP_CompDetalleLotes"),
                 {{QStringLiteral("Id_TmpComp"), tmp},
                  {QStringLiteral("Id_TmpCompDet"), det},
                  {QStringLiteral("Id_Lote"), QStringLiteral("Id_Lote")},
                  {QStringLiteral("Lote"), QStringLiteral("Lote")},
                  {QStringLiteral("Id_Articulo"), QStringLiteral("Id_Articulo")}},
                 {QStringLiteral("FROM Articulos_Lotes"), QStringLiteral("WHERE (Id_Lote IN (%1));").arg(IdsLotesIN)});
    if (!IdsLotesSeriesIN.isEmpty())
        s << QStringLiteral("DELETE FROM TMP_CompDetalleLotesSeries WHERE (Id_TmpComp = %1)AND(Id_TmpCompDet = %2);")
                 .arg(tmp, det)
          << InsertSelect(QStringLiteral("TMP_CompDetalleLotesSeries"),
                          {{QStringLiteral("Id_TmpComp"), tmp},
                           {QStringLiteral("Id_TmpCompDet"), det},
                           {QStringLiteral("Id_Lote"), QStringLiteral("Id_Lote")},
                           {QStringLiteral("Id_LoteSerie"), QStringLiteral("Id_LoteSerie")},
                           {QStringLiteral("NroSerie"), QStringLiteral("NroSerie")},
                           {QStringLiteral("Id_Articulo"), QStringLiteral("Id_Articulo")}},
                          {QStringLiteral("FROM Articulos_LotesSeries"),
                           QStringLiteral("WHERE (Id_LoteSerie IN (%1));").arg(IdsLotesSeriesIN)});
    EnTransaccion(s);
}

void CancelarComprobante(TEditorFacturador& ed, TComprobanteTmp& f, bool Inicializa)
{
    // Must come before InsertNuevoTMP, as the deletes use the editor's current work id.
    EliminaTMPS(ed, f);
    ed.InicializoComp = false;
    if (Inicializa) {
        ed.InsertNuevoTMP();
        CargarComprobanteTmp(ed.IdCompTmp(), f);
    }
}

} // namespace trv
