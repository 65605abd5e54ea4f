/*
 * Edits the list of supplies an article is made of, on a temporary copy that reaches
 * Articulos_Insumos when it is saved. An editor is opened first, which loads the article and fills
 * the copy; additions, quantity changes and removals then alter the copy, set DoChange and reread
 * the list. Saving writes the copy back in one transaction and makes a fresh one. The cycle check
 * and the costed tree read the saved table, so pending edits do not show in them. A slot number
 * taken from a shared pool gives each editor its own table names on the connection.
 */
#include "articles/ArticulosInsumosABM.h"

#include "articles/Articulos.h"
#include "core/data/Bloqueos.h"
#include "core/data/Consulta.h"
#include "core/data/DataModule.h"
#include "core/data/ServiciosDataModule.h"
#include "core/data/UsuarioActivo.h"
#include "core/seam/ErrorAlUsuario.h"
#include "core/settings/LogFalla.h"
#include "core/text/Decimal.h"
#include "core/text/SqlTexto.h"

#include <QSet>
#include <QSqlQuery>
#include <QSqlRecord>

#include <array>
#include <cmath>

namespace trv {

namespace {

// Slots in use, shared by the whole process. Element 0 is never handed out, because 0 is the
// answer for no free slot.
std::array<bool, kMaxEditoresInsumos + 1>& Ranuras()
{
    static std::array<bool, kMaxEditoresInsumos + 1> r{};
    return r;
}

// The columns of a working row, as Articulos_Insumos names them.
const QStringList& ColumnasInsumoTrabajo()
{
    // The copy is created from this list and Guardar derives its INSERT from it. The UPDATE in
    // Guardar and the row built by Agregar name their columns by hand, so a new column has to be
    // added there too.
    static const QStringList c{
        QStringLiteral("Id_Insumo"),    QStringLiteral("Id_Entidad"), QStringLiteral("Id_Articulo"),
        QStringLiteral("Id_ArtInsumo"), QStringLiteral("Cantidad"),   QStringLiteral("Orden"),
        QStringLiteral("Id_Usuario"),   QStringLiteral("LastUpdate"), QStringLiteral("Estado")};
    return c;
}

// Above this a quantity is no count of units the table should hold.
constexpr double kCantidadMaximaInsumo = 1e12;

// The quantity as SQL text, cut to two decimals: 1.239 goes in as 1.23. NaN, infinities and
// magnitudes from 1e12 up throw before any statement is built; zero and negative quantities pass.
QString CantidadSql(double Cantidad)
{
    if (!std::isfinite(Cantidad) || std::fabs(Cantidad) >= kCantidadMaximaInsumo)
        throw ErrorAlUsuario(QStringLiteral("La cantidad indicada no es válida."));
    return RealMySqlStr(2, Cantidad);
}

} // namespace

// Hands out the lowest free slot, from 1 to kMaxEditoresInsumos, or 0 when all are taken. With 1
// and 3 in use the result is 2.
int TomarRanuraEditorInsumos()
{
    auto& r = Ranuras();
    for (int i = 1; i <= kMaxEditoresInsumos; ++i)
        if (!r[i]) {
            r[i] = true;
            return i;
        }
    return 0;
}

// Numbers out of range, 0 included, are ignored, so the result of a failed
// TomarRanuraEditorInsumos may be passed here. Release the slot after its editor is destroyed: the
// destructor drops tables by slot number and would take those of a new editor holding the same
// one.
void LiberarRanuraEditorInsumos(int Ranura)
{
    if (Ranura >= 1 && Ranura <= kMaxEditoresInsumos)
        Ranuras()[Ranura] = false;
}

int RanurasEditorInsumosTomadas()
{
    int n = 0;
    for (int i = 1; i <= kMaxEditoresInsumos; ++i)
        n += Ranuras()[i] ? 1 : 0;
    return n;
}

QString TituloComposicion(const TRArticulo& A)
{
    return QStringLiteral("Composición de ") + A.Codigo.str() + QStringLiteral(" - ") + A.Descripcion.str();
}

QString TextoInsumoYaAsignado(const QString& Codigo, const QString& Descripcion)
{
    return QStringLiteral("El Articulo ") + Codigo + QStringLiteral(" - ") + Descripcion +
           QStringLiteral(" ya se encuentra asignado.");
}

QString PreguntaEliminarInsumo(const QString& Descripcion)
{
    return QStringLiteral("Seguro de eliminar el Insumo ") + Descripcion + QStringLiteral("?");
}

QString TextoInsumoCiclico(const QString& CodInsumo, const QString& CodArticulo)
{
    // Both values go in with one arg call, so a code that itself contains %1 or %2 is not
    // substituted again.
    return QStringLiteral("El Articulo %1 no puede ser insumo de %2: %2 forma parte de su composición.")
        .arg(CodInsumo, CodArticulo);
}

// A compound article accepts plain articles as supplies as well as services and supplies; a plain
// article accepts just the last two. Other types get the empty set.
TSOBTiposArticulos TiposInsumoPermitidos(quint8 TipoArticulo)
{
    switch (TipoArticulo) {
    case TTipoArtArticulo: return SetOfByte({TTipoArtServicio, TTipoArtInsumo});
    case TTipoArtCompuesto: return SetOfByte({TTipoArtArticulo, TTipoArtServicio, TTipoArtInsumo});
    default: return {};
    }
}

TEditorInsumos::TEditorInsumos(qint32 IdArticulo, int Ranura) : m_idArt(IdArticulo), m_ranura(Ranura) {}

TEditorInsumos::~TEditorInsumos()
{
    // Both queries are closed before their tables are dropped. An exception leaving a destructor
    // would end the program, so a failed drop is logged instead. The slot stays taken.
    try {
        Lista.close();
        Arbol.close();
        Conexion().exec(QStringLiteral("DROP TEMPORARY TABLE IF EXISTS %1, %2;").arg(TablaTrabajo(), TablaArbol()));
    } catch (const std::exception& e) {
        LogFalla(QStringLiteral("Editor de insumos %1").arg(m_ranura), e);
    }
}

// Slot 3 works on InsumosTMP3 and TreeTMP3.
QString TEditorInsumos::TablaTrabajo() const { return QStringLiteral("InsumosTMP%1").arg(m_ranura); }
QString TEditorInsumos::TablaArbol() const { return QStringLiteral("TreeTMP%1").arg(m_ranura); }

// Copies the article's rows except the deleted ones (Estado 22); annulled rows (3) come along.
// CREATE ... SELECT carries over neither keys nor auto-increment, which lets several new rows hold
// Id_Insumo 0 at once. Whatever the previous copy held is lost.
void TEditorInsumos::CrearTrabajo()
{
    Conexion().exec(QStringLiteral("DROP TEMPORARY TABLE IF EXISTS %1;").arg(TablaTrabajo()));
    Conexion().exec(Lineas({QStringLiteral("CREATE TEMPORARY TABLE %1").arg(TablaTrabajo()),
                            QStringLiteral("SELECT ") + ColumnasInsumoTrabajo().join(QStringLiteral(", ")),
                            QStringLiteral("FROM Articulos_Insumos"),
                            QStringLiteral("WHERE (Id_Articulo = %1)AND NOT(Estado = 22);").arg(N(m_idArt))}));
}

// Must run before the other operations: the titles and the cycle message use m_art, and the edits
// need the work table. Calling it again discards unsaved changes.
void TEditorInsumos::Abrir()
{
    GetRArticulo(ArtOrdXId, m_idArt, m_art);
    CrearTrabajo();
    DoChange = false;
    LeerLista();
}

void TEditorInsumos::LeerLista()
{
    Lista.close();
    // The LEFT JOIN keeps a supply on the list, with blank code and description, when its article
    // row is missing. TieneInsumos looks at the saved table, where annulled rows do not count.
    Lista.setSql(Lineas(
        {QStringLiteral(
             "SELECT T.Id_ArtInsumo, IFNULL(A.Codigo, '') AS Codigo, IFNULL(A.Descripcion, '') AS Descripcion,"),
         QStringLiteral(
             "       T.Cantidad, vxtables.GetDescripcionUnidadDeMedida(GetIdUnidadMedidaArticulo(T.Id_ArtInsumo))"),
         QStringLiteral("       AS Unidad,"),
         QStringLiteral("       EXISTS(SELECT 1 FROM Articulos_Insumos AS S WHERE (S.Id_Articulo = T.Id_ArtInsumo)"),
         QStringLiteral("              AND NOT(S.Estado IN (3, 22))) AS TieneInsumos"),
         QStringLiteral("FROM %1 AS T").arg(TablaTrabajo()),
         QStringLiteral("     LEFT JOIN Articulos AS A ON (A.Id_Articulo = T.Id_ArtInsumo)"),
         QStringLiteral("WHERE NOT(T.Estado = 22)"), QStringLiteral("ORDER BY T.Orden, T.Id_Insumo, A.Codigo;")}));
    Lista.open(Conexion().MyConnection);
}

// Rows marked deleted are skipped, so a supply removed in this session can be added again. An
// annulled row still counts as assigned.
bool TEditorInsumos::YaAsignado(qint32 IdArtInsumo) const
{
    return Valor<qint64>(
               Lineas({QStringLiteral("SELECT COUNT(*) AS Result FROM %1").arg(TablaTrabajo()),
                       QStringLiteral("WHERE (Id_ArtInsumo = %1)AND NOT(Estado = 22);").arg(N(IdArtInsumo))})) > 0;
}

// Gives the rejection text, or an empty string when the supply is acceptable. It walks down from
// the proposed supply looking for the edited article: with article 5 being edited and 8 proposed,
// if 8 contains 9 and 9 contains 5, the first read finds 9 and the second finds 5, which rejects
// 8.
QString TEditorInsumos::RechazoInsumo(qint32 IdArtInsumo) const
{
    const QString propio = m_art.Codigo.str();
    auto rechazo = [&] { return TextoInsumoCiclico(GetCodigoArticulo(IdArtInsumo), propio); };
    if (IdArtInsumo == m_idArt)
        return rechazo();
    // The supply's own tree, one level at a time, as the table holds it.
    QSet<qint64> vistos{IdArtInsumo};
    QList<qint64> nivel{IdArtInsumo};
    // One query per level, whatever its width. The level limit bounds the walk on deep
    // compositions.
    for (int n = 0; n <= MaxNivelesInsumos && !nivel.isEmpty(); ++n) {
        QStringList ids;
        for (qint64 id : nivel)
            ids << N(id);
        QSqlQuery q = Conexion().query(Lineas(
            {QStringLiteral("SELECT DISTINCT Id_ArtInsumo FROM Articulos_Insumos"),
             QStringLiteral("WHERE Id_Articulo IN (%1)AND NOT(Estado IN (3, 22));").arg(ids.join(QLatin1Char(',')))}));
        nivel.clear();
        while (q.next()) {
            const qint64 id = VariantAEntero(q.record().value(QStringLiteral("Id_ArtInsumo")));
            if (id == m_idArt)
                return rechazo();
            // An article already seen is not expanded again, so shared supplies cost one read and
            // a loop already in the table cannot keep the walk going.
            if (!vistos.contains(id)) {
                vistos.insert(id);
                nivel << id;
            }
        }
    }
    return {};
}

// All checks come before the insert, and each failure throws with the copy and DoChange unchanged.
void TEditorInsumos::Agregar(qint32 IdArtInsumo, double Cantidad)
{
    const QString cantidad = CantidadSql(Cantidad);
    if (YaAsignado(IdArtInsumo)) {
        TRArticulo i;
        GetRArticulo(ArtOrdXId, IdArtInsumo, i);
        throw ErrorAlUsuario(TextoInsumoYaAsignado(i.Codigo.str(), i.Descripcion.str()));
    }
    const QString ciclo = RechazoInsumo(IdArtInsumo);
    if (!ciclo.isEmpty())
        throw ErrorAlUsuario(ciclo);
    // One past the highest position, deleted rows included; 1 on an empty copy. The insert caps it
    // at 65535, and rows beyond that share the position.
    const qint64 orden =
        Valor<qint64>(QStringLiteral("SELECT IFNULL(MAX(Orden), 0) + 1 AS Result FROM %1;").arg(TablaTrabajo()));
    // Id_Insumo 0 marks a row the real table does not have yet; Guardar tells inserts from updates
    // by it.
    Conexion().exec(InsertValores(TablaTrabajo(), {{QStringLiteral("Id_Insumo"), QStringLiteral("0")},
                                                   {QStringLiteral("Id_Entidad"), N(GetIdEntidadActiva())},
                                                   {QStringLiteral("Id_Articulo"), N(m_idArt)},
                                                   {QStringLiteral("Id_ArtInsumo"), N(IdArtInsumo)},
                                                   {QStringLiteral("Cantidad"), cantidad},
                                                   {QStringLiteral("Orden"), N(qMin<qint64>(orden, 65535))},
                                                   {QStringLiteral("Id_Usuario"), N(UsuarioActivo.IdUsuario)},
                                                   {QStringLiteral("LastUpdate"), QStringLiteral("NOW()")},
                                                   {QStringLiteral("Estado"), QStringLiteral("20")}}));
    DoChange = true;
    LeerLista();
}

// An invalid quantity throws while the statement is being built, before anything is changed.
void TEditorInsumos::CambiarCantidad(qint32 IdArtInsumo, double Cantidad)
{
    Conexion().exec(Lineas({QStringLiteral("UPDATE %1 SET Cantidad = %2").arg(TablaTrabajo(), CantidadSql(Cantidad)),
                            QStringLiteral("WHERE (Id_ArtInsumo = %1)AND NOT(Estado = 22);").arg(N(IdArtInsumo))}));
    DoChange = true;
    LeerLista();
}

// The row is marked, not removed, because Guardar needs it to carry Estado 22 to the real table. A
// row added and removed without saving in between has Id_Insumo 0 and is never inserted.
void TEditorInsumos::Eliminar(qint32 IdArtInsumo)
{
    Conexion().exec(Lineas({QStringLiteral("UPDATE %1 SET Estado = 22").arg(TablaTrabajo()),
                            QStringLiteral("WHERE (Id_ArtInsumo = %1);").arg(N(IdArtInsumo))}));
    DoChange = true;
    LeerLista();
}

void TEditorInsumos::Guardar()
{
    const QString t = TablaTrabajo();
    {
        // Updates and inserts are confirmed together. If either throws, the copy is not rebuilt
        // and DoChange keeps its value, so the edits remain in the editor.
        Transaccion tr;
        Conexion().exec(Lineas(
            {QStringLiteral("UPDATE Articulos_Insumos AS I"),
             QStringLiteral("     JOIN %1 AS T ON (T.Id_Insumo = I.Id_Insumo)").arg(t),
             QStringLiteral("   SET I.Id_Entidad = T.Id_Entidad, I.Id_Articulo = T.Id_Articulo,"),
             QStringLiteral("       I.Id_ArtInsumo = T.Id_ArtInsumo, I.Cantidad = T.Cantidad, I.Orden = T.Orden,"),
             QStringLiteral("       I.Id_Usuario = T.Id_Usuario, I.Estado = T.Estado"),
             QStringLiteral("WHERE NOT(T.Id_Insumo = 0);")}));
        // Id_Insumo is left out so that the 0 marker is not written as an id; LastUpdate is left
        // to the table as well.
        QList<ColumnaCopiada> cols;
        for (const QString& c : ColumnasInsumoTrabajo())
            if (c != QStringLiteral("Id_Insumo") && c != QStringLiteral("LastUpdate"))
                cols << ColumnaCopiada{c};
        Conexion().exec(
            InsertSelect(QStringLiteral("Articulos_Insumos"), cols,
                         {QStringLiteral("FROM %1").arg(t), QStringLiteral("WHERE (Id_Insumo = 0)AND NOT(Estado = 22)"),
                          QStringLiteral("ORDER BY Orden;")},
                         u"\n"));
        tr.Confirmar();
    }
    // The working copy starts again from what the table now holds.
    CrearTrabajo();
    // Cleared after the rebuild, which replaces the 0 markers with the real ids. Without that
    // rebuild a second save would insert the same new rows again.
    DoChange = false;
    LeerLista();
}

// Costs the saved composition for one unit and opens it as an indented list. False means there is
// no tree to show, yet Arbol is still opened, on an empty table.
bool TEditorInsumos::ArmarArbol(const TPreguntasPantalla& Avisos)
{
    const QString t = TablaArbol();
    Arbol.close();
    Conexion().exec(QStringLiteral("DROP TEMPORARY TABLE IF EXISTS %1;").arg(t));
    Conexion().exec(
        Lineas({QStringLiteral("CREATE TEMPORARY TABLE %1 (").arg(t),
                QStringLiteral("  Id_ProduccionArtsIns BIGINT NOT NULL AUTO_INCREMENT,"),
                QStringLiteral("  Id_Produccion BIGINT NULL, Id_Articulo BIGINT NULL, Id_ArtInsumo BIGINT NULL,"),
                QStringLiteral("  Orden VARCHAR(80) NULL, Nivel TINYINT UNSIGNED NULL,"),
                QStringLiteral("  CantidadOriIns DOUBLE NULL, Cantidad DOUBLE NULL, Id_Unidad SMALLINT NULL,"),
                QStringLiteral("  CostoUnit DOUBLE NULL, CostoXCantidad DOUBLE NULL, TieneInsumos TINYINT NULL,"),
                QStringLiteral("  Estado TINYINT UNSIGNED NOT NULL DEFAULT 20,"),
                QStringLiteral("  PRIMARY KEY (Id_ProduccionArtsIns)) ENGINE=InnoDB;")}));
    double costo = 0;
    TARInsumos nodos{};
    bool ok = false;
    try {
        // A tree too deep or too large is reported through Avisos and gives false; an exception is
        // logged and treated the same way. Errors from the statements outside this block reach the
        // caller.
        ok = GetArbolDeInsumos(m_idArt, 1, costo, nodos, Avisos);
    } catch (const std::exception& e) {
        // The tree stays empty when it cannot be computed.
        ok = false;
        LogFalla(QStringLiteral("Árbol de insumos del artículo %1").arg(m_idArt), e);
    }
    if (ok) {
        QStringList filas;
        for (const TRInsumo& n : nodos) {
            // The array has a fixed size, and the entries past the last node keep article 0.
            if (n.IdArtInsumo == 0)
                continue;
            filas << QStringLiteral("(%1, %2, %3, %4, %5, %6, %7, %8, %9)")
                         .arg(StrMySqlStr(n.Orden.str()), N(m_idArt), N(n.IdArtInsumo), RealMySqlStr(6, n.Cantidad),
                              RealMySqlStr(6, n.Cantidad), RealMySqlStr(6, n.CostoUnit),
                              RealMySqlStr(6, n.CostoXCantidad), N(n.TieneInsumos ? 1 : 0), N(n.Nivel));
        }
        if (!filas.isEmpty())
            Conexion().exec(QStringLiteral("INSERT INTO %1(Orden, Id_Articulo, Id_ArtInsumo, CantidadOriIns, Cantidad, "
                                           "CostoUnit, CostoXCantidad, TieneInsumos, Nivel)\nVALUES\n")
                                .arg(t) +
                            filas.join(QStringLiteral(",\n")) + QLatin1Char(';'));
    }
    // Depth shows as dashes: none on level 1, two on level 3. A node's Orden begins with its
    // parent's, so text order puts the parent ahead of its supplies.
    Arbol.setSql(Lineas(
        {QStringLiteral("SELECT CONCAT(REPEAT('-', GREATEST(IFNULL(T.Nivel, 1) - 1, 0)), ' ', IFNULL(A.Codigo, ''),"),
         QStringLiteral("              ' - ', IFNULL(A.Descripcion, '')) AS ArbolInsumos,"),
         QStringLiteral("       T.Id_ArtInsumo, T.Cantidad,"),
         QStringLiteral(
             "       vxtables.GetDescripcionUnidadDeMedida(GetIdUnidadMedidaArticulo(T.Id_ArtInsumo)) AS Unidad,"),
         QStringLiteral("       T.CostoUnit, T.CostoXCantidad, T.TieneInsumos, T.Nivel"),
         QStringLiteral("FROM %1 AS T").arg(t),
         QStringLiteral("     LEFT JOIN Articulos AS A ON (A.Id_Articulo = T.Id_ArtInsumo)"),
         QStringLiteral("ORDER BY T.Orden;")}));
    Arbol.open(Conexion().MyConnection);
    return ok;
}

QString TEditorInsumos::TituloPrecios() const
{
    return QStringLiteral("Precios del Articulo Compuesto : ") + m_art.Codigo.str() + QStringLiteral(" - ") +
           m_art.Descripcion.str();
}

// One line per price type, name and formatted price, separated by carriage returns with none at
// the end.
QString TEditorInsumos::TextoPrecios() const
{
    QStringList l;
    const QString cdp = GetCDPStr();
    for (quint8 tipo : kTiposPrecioCompuesto)
        l << GetNombrePrecio(tipo) + QStringLiteral(" : ") +
                 FormatFloat(cdp, GetPrecioArticuloCompuesto(m_idArt, tipo));
    return l.join(QLatin1Char('\r'));
}

} // namespace trv
