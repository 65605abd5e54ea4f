/*
 * Keeps the notes of one article in memory with a small state machine, and reads, stores or builds
 * SQL for its additional description and its replacement articles. Abrir loads the notes and
 * returns to Navegando; Nuevo and Editar leave that state, and Publicar or Cancelar bring it back.
 * Writes go straight to the database and are followed by a fresh Abrir, so the list shows what the
 * table holds. The replacement functions only return SQL text, and both lists start from the same
 * column block.
 */
#include "articles/ArticulosNotas.h"

#include "articles/ArticulosMuestra.h"
#include "core/data/Consulta.h"
#include "core/data/DataModule.h"
#include "core/data/FiltrosGrals.h"
#include "core/data/UsuarioActivo.h"
#include "core/data/Usuarios.h"
#include "core/text/SqlTexto.h"
#include "core/text/SqlTextoExacto.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace trv {

// Reloading discards a pending note: the state returns to Navegando and Texto is emptied.
void TNotasArticulo::Abrir()
{
    m_notas.clear();
    m_estado = Estado::Navegando;
    Texto.clear();
    DataCursor q(Lineas({QStringLiteral("SELECT Id_ArtMensaje, Fecha, Mensaje, Id_Usuario"),
                         QStringLiteral("FROM Articulos_Mensajes"),
                         QStringLiteral("WHERE (Id_Articulo = %1)AND NOT(Estado = 22)").arg(N(m_idArt)),
                         QStringLiteral("ORDER BY Fecha, Id_ArtMensaje;")}));
    q.open(Conexion().MyConnection);
    for (int r = 0; r < q.recordCount(); ++r) {
        const Fila f(q.record(r));
        m_notas << TNotaArticulo{f.i64("Id_ArtMensaje"), VariantAQDate(f.v("Fecha")), f.s("Mensaje"),
                                 qint32(f.i64("Id_Usuario"))};
    }
    // The last index is size - 1: 2 for three notes, and -1 for none, which Actual turns into a
    // null pointer.
    m_pos = int(m_notas.size()) - 1;
}

// The pointer refers to an element of m_notas and is no longer valid once Abrir has reloaded the
// list.
const TNotaArticulo* TNotasArticulo::Actual() const
{
    return m_pos >= 0 && m_pos < m_notas.size() ? &m_notas[m_pos] : nullptr;
}

void TNotasArticulo::Mover(int Posicion)
{
    // While a note is pending the position must not change, because Publicar updates the note at
    // m_pos. The empty check also keeps qBound from receiving an upper limit of -1, below its
    // lower one.
    if (m_estado != Estado::Navegando || m_notas.isEmpty())
        return;
    // Out-of-range positions are clamped: with three notes, 9 becomes 2 and -4 becomes 0.
    m_pos = qBound(0, Posicion, int(m_notas.size()) - 1);
}

QString TNotasArticulo::TextoCantidad() const
{
    return m_notas.isEmpty() ? QStringLiteral("No Posee Notas ") : QStringLiteral("Posee %1 Notas").arg(m_notas.size());
}

QString TNotasArticulo::TituloMensaje() const
{
    if (m_estado == Estado::Nuevo)
        return QStringLiteral("Mensajes Nuevo");
    if (m_notas.isEmpty())
        return QStringLiteral("Sin mensajes");
    // m_pos is 0-based, so position 1 of three notes reads "Mensaje 2 de 3"; an edited note keeps
    // this title.
    return QStringLiteral("Mensaje %1 de %2").arg(m_pos + 1).arg(m_notas.size());
}

void TNotasArticulo::Nuevo()
{
    if (m_estado != Estado::Navegando)
        return;
    // m_pos stays where it was, so Cancelar returns to the note shown before.
    m_estado = Estado::Nuevo;
    Texto.clear();
}

void TNotasArticulo::Editar()
{
    // This check guarantees at least one note, and Abrir and Mover keep m_pos in range, so
    // Actual() isn't null below.
    if (!EditaHabilitado())
        return;
    m_estado = Estado::Editando;
    Texto = Actual()->Mensaje;
}

void TNotasArticulo::Publicar(bool ConUsuarioActivo)
{
    if (m_estado == Estado::Navegando)
        return;
    qint64 id = 0;
    if (m_estado == Estado::Nuevo) {
        // Date, state and the article's code come from the table's defaults.
        Conexion().exec(InsertValores(QStringLiteral("Articulos_Mensajes"),
                                      {{QStringLiteral("Id_Articulo"), N(m_idArt)},
                                       {QStringLiteral("Mensaje"), StrMySqlStrExactoONull(Texto)},
                                       {QStringLiteral("Id_Usuario"), N(UsuarioActivo.IdUsuario)}}));
        // MySQL keeps this value per connection and the next insert replaces it, so it is read
        // right after the INSERT.
        id = Valor<qint64>(QStringLiteral("SELECT LAST_INSERT_ID() AS Result;"));
    } else {
        const TNotaArticulo& n = m_notas[m_pos];
        // The id is copied because n refers into m_notas, which Abrir clears below.
        id = n.Id;
        QStringList l{QStringLiteral("UPDATE Articulos_Mensajes"),
                      QStringLiteral("   SET Mensaje = %1").arg(StrMySqlStrExactoONull(Texto))};
        // Without the flag an edited note keeps its author; a new one is stored under the active
        // user either way.
        if (ConUsuarioActivo)
            l << QStringLiteral("     , Id_Usuario = %1").arg(N(UsuarioActivo.IdUsuario));
        l << QStringLiteral("WHERE (Id_ArtMensaje = %1);").arg(N(id));
        Conexion().exec(Lineas(l));
    }
    Abrir();
    // Abrir stands on the last note, and the posted one may lie elsewhere in date order, so it is
    // looked up by id. If it isn't in the reloaded list, the last note stays current.
    for (int i = 0; i < m_notas.size(); ++i)
        if (m_notas[i].Id == id)
            m_pos = i;
}

void TNotasArticulo::Cancelar()
{
    m_estado = Estado::Navegando;
    Texto.clear();
}

void TNotasArticulo::Eliminar()
{
    const TNotaArticulo* n = Actual();
    if (m_estado != Estado::Navegando || !n)
        return;
    // The row stays in the table and only its state changes. n is used before Abrir, which empties
    // the list it points into and then stands on the last remaining note.
    Conexion().exec(Lineas({QStringLiteral("UPDATE Articulos_Mensajes SET Estado = 22"),
                            QStringLiteral("WHERE (Id_ArtMensaje = %1);").arg(N(n->Id))}));
    Abrir();
}

void GetDescripcionAdicional(qint32 IdArt, QString& Renglon1, QString& Renglon2, QString& Renglon3)
{
    // Cleared before any exit, so id 0 or an article not found returns empty lines instead of the
    // caller's old text.
    Renglon1.clear();
    Renglon2.clear();
    Renglon3.clear();
    if (IdArt == 0)
        return;
    DataCursor q(Lineas({QStringLiteral("SELECT DescripcionAdicional1, DescripcionAdicional2, DescripcionAdicional3"),
                         QStringLiteral("FROM Articulos WHERE (Id_Articulo = %1);").arg(N(IdArt))}));
    q.open(Conexion().MyConnection);
    if (q.isEmpty())
        return;
    const Fila f(q.record(0));
    Renglon1 = f.s("DescripcionAdicional1");
    Renglon2 = f.s("DescripcionAdicional2");
    Renglon3 = f.s("DescripcionAdicional3");
}

void GuardarDescripcionAdicional(qint32 IdArt, const QString& Renglon1, const QString& Renglon2,
                                 const QString& Renglon3)
{
    if (IdArt == 0)
        return;
    // left() counts UTF-16 units and returns shorter texts whole. All three columns are
    // overwritten, so the caller must pass the unchanged lines too.
    Conexion().exec(
        Lineas({QStringLiteral("UPDATE Articulos"),
                QStringLiteral("   SET DescripcionAdicional1 = %1").arg(StrMySqlStrExactoONull(Renglon1.left(80))),
                QStringLiteral("     , DescripcionAdicional2 = %1").arg(StrMySqlStrExactoONull(Renglon2.left(40))),
                QStringLiteral("     , DescripcionAdicional3 = %1").arg(StrMySqlStrExactoONull(Renglon3.left(40))),
                QStringLiteral("WHERE (Id_Articulo = %1);").arg(N(IdArt))}));
}

namespace {

bool OpcionSucursalReemplazos(const char* campo)
{
    return VariantABool(Conexion().MyTSucursales.value(QLatin1String(campo)));
}

// The columns both lists share, from Articulos as A.
QStringList ColumnasReemplazo()
{
    // The replacement lists use PrecioVenta1 whatever price type is active.
    const QString precio = QStringLiteral("A.PrecioVenta1");
    // The taxed price refers to the alias T, so each query built on these columns has to join
    // TasasIva as T.
    const QString final = OpcionSucursalReemplazos("MuestraPreciosConImps")
                              ? SqlPrecioConIVA(precio, QStringLiteral("A"), QStringLiteral("T"))
                              : QStringLiteral("IFNULL(%1, 0)").arg(precio);
    // The last item ends in a comma, so the caller must append at least one more column before its
    // FROM.
    return {
        QStringLiteral("SELECT A.Id_Articulo, A.Codigo, A.Descripcion, A.Rubro, IFNULL(A.PrecioVenta1, 0) AS Precio,"),
        QStringLiteral("       %1 AS PrecioFinal, GetNombreAbrDivisa(A.Divisa) AS DivisaSimbolo,").arg(final),
        OpcionSucursalReemplazos("UsaMarcasEnArticulos")
            ? QStringLiteral("       GetMarcaArticulo(A.Id_Articulo) AS Marca,")
            : QStringLiteral("       '' AS Marca,"),
        QStringLiteral("       GetStockGral(%1, A.Id_Articulo) AS Stock,").arg(N(GetIdEntidadActiva()))};
}

} // namespace

QString ConsultaMaestrosReemplazo(qint32 IdArtMaster)
{
    QStringList l = ColumnasReemplazo();
    l << QStringLiteral("       GetNombreEstado(A.Estado) AS EstadoSTR,")
      << QStringLiteral("       (SELECT COUNT(*) FROM Articulos_Relaciones AS R")
      << QStringLiteral("         WHERE (R.Id_ArtMaestro = A.Id_Articulo)AND NOT(R.Estado = 22)) AS CantRelaciones")
      << QStringLiteral("FROM Articulos AS A")
      << QStringLiteral("     LEFT JOIN TasasIva T ON (T.Id_TasaIVA = A.Id_TasaIVA)");
    // A given id is fetched without the user's filters, so a deleted article or one of another
    // entity is returned as well.
    if (IdArtMaster != 0)
        l << QStringLiteral("WHERE (A.Id_Articulo = %1);").arg(N(IdArtMaster));
    else
        l << QStringLiteral("WHERE ") + GetFiltrosUsuarioActivoSQLStr({fgIdEnt, fgEEliminado}, QStringLiteral("A"))
          << QStringLiteral("ORDER BY A.Descripcion;");
    return Lineas(l);
}

QString ConsultaReemplazos(qint32 IdArtMaestro)
{
    QStringList l = ColumnasReemplazo();
    // The rows come from the relations, so an article related twice appears twice, each with its
    // own Id_ArtRelacion. The inner join leaves out relations whose article no longer exists.
    l << QStringLiteral("       R.Id_ArtRelacion") << QStringLiteral("FROM Articulos_Relaciones AS R")
      << QStringLiteral("     JOIN Articulos AS A ON (A.Id_Articulo = R.Id_ArtRelacionado)")
      << QStringLiteral("     LEFT JOIN TasasIva T ON (T.Id_TasaIVA = A.Id_TasaIVA)")
      << QStringLiteral("WHERE (R.Id_ArtMaestro = %1)AND NOT(R.Estado = 22)").arg(N(IdArtMaestro))
      << QStringLiteral("ORDER BY A.Descripcion, R.Id_ArtRelacion;");
    return Lineas(l);
}

QString TituloReemplazos(const QString& Codigo, const QString& Descripcion)
{
    return QStringLiteral("Reemplazos de ( ") + Codigo + QStringLiteral(" - ") + Descripcion + QStringLiteral(" )");
}

} // namespace trv
