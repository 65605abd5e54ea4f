/*
 * Reads, checks and stores the agent concepts of the active company in Entidades_AgentePercRet,
 * and works with the list of points of sale that each concept carries as text. Rows travel through
 * the column map ColumnasAgentePercRet() in both directions, so the SQL here names just the
 * columns it filters or sorts by. A save runs its checks and, for a new concept, its insert under
 * one named lock. Deleting changes the row's state and leaves the row in the table.
 */
#include "taxexports/AgentesPercRet.h"

#include "core/data/Bloqueos.h"
#include "core/data/Consulta.h"
#include "core/data/DataCursor.h"
#include "core/data/DataModule.h"
#include "core/data/Estados.h"
#include "core/data/FiltrosGrals.h"
#include "core/data/LecturaValores.h"
#include "core/data/UsuarioActivo.h"
#include "core/seam/ErrorAlUsuario.h"
#include "core/text/Fechas.h"
#include "core/text/SqlTexto.h"
#include "taxexports/AgentesPercRetColumnas.h"

#include <QHash>
#include <QSqlQuery>
#include <QSqlRecord>
#include <optional>

namespace trv {

namespace {

const QString kCRLF = QStringLiteral("\r\n");
// A range in a stored list ("3-5") is read up to this many ids.
constexpr int kMaximoRango = 1000;

// Gives the filter condition without a table alias, so it fits queries that read from one table.
// The callers choose which states to leave out.
QString DeLaEmpresaActiva(TFiltrosGrals filtros) { return GetFiltrosGralesSQLStr(filtros, QString()); }

// Rows of "Id", "Nombre" and "Grupo".
QList<TItemAgente> Lista(const QString& sql)
{
    // Columns are looked up by name, so each query passed in has to alias its fields to Id, Nombre
    // and Grupo, with a constant 0 where there is no group.
    QList<TItemAgente> items;
    CursorAdelante c(Conexion().MyConnection, sql);
    const ColumnaAdelante id = c.columna("Id");
    const ColumnaAdelante nombre = c.columna("Nombre");
    const ColumnaAdelante grupo = c.columna("Grupo");
    while (c.next())
        items.append({qint32(c.v(id).toInt()), c.v(nombre).toString(), quint8(c.v(grupo).toUInt())});
    return items;
}

} // namespace

quint8 NumeroTipoAgente(const QString& TipoAgente)
{
    if (TipoAgente == kTipoAgentePercepcion)
        return 1;
    if (TipoAgente == kTipoAgenteRetencion)
        return 2;
    return 0;
}

QString TextoTipoAgente(quint8 Numero)
{
    switch (Numero) {
    case 1: return kTipoAgentePercepcion;
    case 2: return kTipoAgenteRetencion;
    default: return QString();
    }
}

// The query is closed first because it belongs to a window and may still hold an earlier result.
// Annulled concepts are listed too, since the filter leaves out just the deleted ones.
void AbrirAgentesPercRet(DataCursor& q)
{
    q.close();
    q.setSql(Lineas({QStringLiteral("SELECT *"), QStringLiteral("FROM Entidades_AgentePercRet"),
                     QStringLiteral("WHERE ") + DeLaEmpresaActiva(TFiltrosGrals{fgIdEnt, fgEEliminado}),
                     QStringLiteral("ORDER BY TipoAgente, Concepto")},
                    kCRLF));
    q.open(Conexion().MyConnection);
}

TRAgentePercRet AgentePercRetDeFila(const QSqlRecord& r)
{
    TRAgentePercRet a;
    ColumnasAgentePercRet().leer(r, a);
    return a;
}

// An id of 0 or one that is not found gives a default record, whose IdAgentePercRet is 0; callers
// can tell by that. The company is not part of the condition.
TRAgentePercRet GetRAgentePercRet(qint32 IdAgentePercRet)
{
    TRAgentePercRet a;
    if (IdAgentePercRet == 0)
        return a;
    QSqlQuery q = Conexion().query(
        Lineas({QStringLiteral("SELECT *"), QStringLiteral("FROM Entidades_AgentePercRet"),
                QStringLiteral("WHERE (Id_AgentePercRet = ") + N(IdAgentePercRet) + QStringLiteral(")")},
               kCRLF));
    if (q.next())
        ColumnasAgentePercRet().leer(q.record(), a);
    return a;
}

QList<TItemAgente> TributosActivos()
{
    return Lista(QStringLiteral("SELECT Id_TipoTributo AS Id, Descripcion AS Nombre, Id_GrupoAFIP AS Grupo\r\n"
                                "FROM vxtables.TiposTributos\r\nWHERE (Activo <> 0)\r\nORDER BY Id_TipoTributo"));
}

QList<TItemAgente> ProvinciasAgente()
{
    return Lista(QStringLiteral("SELECT Id_Provincia AS Id, Provincia AS Nombre, 0 AS Grupo\r\n"
                                "FROM vxtables.Provincias\r\nORDER BY Provincia"));
}

QList<TItemAgente> OrganismosActivos()
{
    return Lista(QStringLiteral("SELECT Id_Organismo AS Id, Nombre, 0 AS Grupo\r\n"
                                "FROM vxtables.Organismos\r\nWHERE (Activo <> 0)\r\nORDER BY Nombre"));
}

QList<TItemAgente> CondicionesIVAAgente()
{
    return Lista(
        QStringLiteral("SELECT Tipo AS Id, Nombre, 0 AS Grupo\r\nFROM vxtables.CondicionesIVAGes\r\nORDER BY Tipo"));
}

// Tax 2 with description "IIBB" and province "Salta" gives "Ret.IIBB de Salta" for a withholding
// and sets the group to 2. Any kind other than the perception text, even an empty one, gets
// "Ret.".
QString ConceptoAgente(const QString& TipoAgente, quint16 IdTipoTributo, const QString& DescTributo,
                       const QString& Provincia, quint8& IdGrupoAFIP)
{
    QString concepto = (TipoAgente == kTipoAgentePercepcion ? QStringLiteral("Perc.") : QStringLiteral("Ret.")) +
                       DescTributo.trimmed();
    switch (IdTipoTributo) {
    case 1:
    case 3:
    case 4: IdGrupoAFIP = 1; break;
    case 2:
        IdGrupoAFIP = 2;
        concepto += QStringLiteral(" de ") + Provincia.trimmed();
        break;
    default: break;
    }
    // The cut matches the 50 characters of the Concepto field, so a long province name may lose
    // its end.
    return concepto.left(50);
}

// Turns the stored text into ids: "3-5,9" gives 3, 4, 5, 9. A part that cannot be read is skipped
// and the rest of the list still counts.
QList<quint16> IdsPtosVta(const QString& IdsPtosVtsNOT)
{
    QList<quint16> ids;
    for (const QString& parte : IdsPtosVtsNOT.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QStringList extremos = parte.trimmed().split(QLatin1Char('-'));
        bool ok1 = false;
        bool ok2 = false;
        const uint desde = extremos.first().trimmed().toUInt(&ok1);
        const uint hasta = extremos.size() == 2 ? extremos.last().trimmed().toUInt(&ok2) : desde;
        // Skipped are parts that are not numbers, have more than one dash, run backwards ("9-3"),
        // pass 65535 or cover over 1000 ids: "1-1000" is read, "1-1001" is not. The limit keeps
        // one mistyped range from filling the list.
        if (!ok1 || extremos.size() > 2 || (extremos.size() == 2 && !ok2) || hasta < desde || hasta > 65535 ||
            hasta - desde >= uint(kMaximoRango))
            continue;
        // The counter is a uint because a quint16 would wrap to 0 after 65535 and the loop would
        // not end. Id 0 is left out, so "0-2" gives 1 and 2.
        for (uint i = desde; i <= hasta; ++i)
            if (i != 0)
                ids.append(quint16(i));
    }
    return ids;
}

// The length is checked on the finished text, comma included, before it is returned; on a refusal
// the caller's list is unchanged.
QString AgregarIdPtoVta(const QString& IdsPtosVtsNOT, quint16 IdPtoVta)
{
    const QString lista = IdsPtosVtsNOT.isEmpty() ? QString::number(IdPtoVta)
                                                  : IdsPtosVtsNOT + QLatin1Char(',') + QString::number(IdPtoVta);
    if (lista.size() > kLargoIdsPtosVtsNOT)
        throw ErrorAlUsuario(QStringLiteral("La lista de puntos de ventas no afectados no admite más de %1 "
                                            "caracteres; no se agregó el punto de venta.")
                                 .arg(kLargoIdsPtosVtsNOT));
    return lista;
}

QString TextoPtosVtaNoAfectados(const QString& IdsPtosVtsNOT)
{
    const QList<quint16> ids = IdsPtosVta(IdsPtosVtsNOT);
    // Without this return an empty list would build "IN ()", which MySQL rejects.
    if (ids.isEmpty())
        return QString();
    QStringList enLista;
    for (quint16 id : ids)
        enLista << N(id);
    // Repeats are removed just for the query; the text below walks ids and so shows a repeated
    // point of sale twice.
    enLista.removeDuplicates();
    QHash<quint16, QString> numeros;
    CursorAdelante c(Conexion().MyConnection,
                     QStringLiteral("SELECT Id_PtoVta, NroPtoVta\r\nFROM PuntosDeVentas\r\nWHERE Id_PtoVta IN (") +
                         enLista.join(QLatin1Char(',')) + QStringLiteral(")"));
    const ColumnaAdelante id = c.columna("Id_PtoVta");
    const ColumnaAdelante nro = c.columna("NroPtoVta");
    while (c.next())
        numeros.insert(quint16(c.v(id).toUInt()), c.v(nro).toString());
    QString texto;
    // The rows come back in no given order, so the text follows the stored list and uses the hash
    // for the numbers. An id without a row adds nothing.
    for (quint16 i : ids)
        if (numeros.contains(i))
            texto += numeros.value(i) + QLatin1Char(';');
    return texto;
}

// Counts rows with the same tax, province and kind. Annulled and deleted concepts do not count, so
// their combination can be assigned again.
bool TributoYaAsignado(const TRAgentePercRet& A)
{
    const qint64 n = Valor<qint64>(
        Lineas({QStringLiteral("SELECT COUNT(*)"), QStringLiteral("FROM Entidades_AgentePercRet"),
                QStringLiteral("WHERE (Id_TipoTributo = ") + IntMySqlStr(A.IdTipoTributo) +
                    QStringLiteral(")AND(Id_Provincia = ") + IntMySqlStr(A.IdProvincia) +
                    QStringLiteral(")AND(TipoAgente = ") + StrMySqlStr(A.TipoAgente) + QStringLiteral(")"),
                QStringLiteral("      AND") + DeLaEmpresaActiva(TFiltrosGrals{fgIdEnt, fgEAnulado, fgEEliminado})},
               kCRLF));
    return n > 0;
}

// The duplicate check asks the database and applies just to new concepts; an edit that takes
// another concept's tax, province and kind is not refused here.
QString RechazoAgentePercRet(const TRAgentePercRet& A, bool Nuevo)
{
    if (Nuevo && TributoYaAsignado(A))
        return kTributoYaAsignado;
    if (A.TipoAgente.isEmpty())
        return kFaltaTipoAgente;
    if (A.IdTipoTributo == 0)
        return kFaltaTributo;
    return QString();
}

void GrabarAgentePercRet(TRAgentePercRet& A)
{
    if (A.IdsPtosVtsNOT.size() > kLargoIdsPtosVtsNOT)
        throw ErrorAlUsuario(QStringLiteral("La lista de puntos de ventas no afectados no admite más de %1 caracteres.")
                                 .arg(kLargoIdsPtosVtsNOT));
    // A text that is neither of the two kinds is stopped here; an empty one passes on to
    // RechazoAgentePercRet(), which gives the same message after the duplicate check.
    if (NumeroTipoAgente(A.TipoAgente) == 0 && !A.TipoAgente.isEmpty())
        throw ErrorAlUsuario(kFaltaTipoAgente);
    const bool nuevo = A.IdAgentePercRet == 0;
    // The check of a new concept and its insert are one for every workstation.
    std::optional<BloqueoNombrado> bloqueo;
    // The optional keeps the lock until the function returns or throws. Released before the
    // insert, two workstations could both pass the check and store the same concept.
    if (nuevo)
        bloqueo.emplace(QStringLiteral("AgentesPercRet"));
    const QString rechazo = RechazoAgentePercRet(A, nuevo);
    if (!rechazo.isEmpty())
        throw ErrorAlUsuario(rechazo);
    // These fields are set on an edit as well: FechaAlta and Usuario then tell of the last save,
    // and an annulled concept becomes active again.
    A.IdEntidad = GetIdEntidadActiva();
    A.FechaAlta = ToTDateTime(GetServerDateTime().date());
    A.Usuario = UsuarioActivo.Usuario;
    A.Estado = EstadoActivo;
    const TDtMod& db = Conexion();
    if (!nuevo) {
        db.exec(ColumnasAgentePercRet().update(A));
        return;
    }
    db.exec(ColumnasAgentePercRet().insert(A));
    // MySQL keeps this value per connection, so it has to be read on the connection of the insert
    // and before another insert there.
    A.IdAgentePercRet = Valor<qint32>(QStringLiteral("SELECT LAST_INSERT_ID()"));
}

// The company condition makes an id of another company change nothing, without an error. Id 0
// returns before any SQL.
void EliminarAgentePercRet(qint32 IdAgentePercRet)
{
    if (IdAgentePercRet == 0)
        return;
    Conexion().exec(Lineas({QStringLiteral("UPDATE Entidades_AgentePercRet"),
                            QStringLiteral("  SET Estado := ") + N(EstadoEliminado),
                            QStringLiteral("WHERE (Id_AgentePercRet = ") + N(IdAgentePercRet) + QStringLiteral(")"),
                            QStringLiteral("      AND") + DeLaEmpresaActiva(TFiltrosGrals{fgIdEnt})},
                           kCRLF));
}

QString PreguntaEliminarAgente(const TRAgentePercRet& A)
{
    return QStringLiteral("Seguro de eliminar Tributo : ") + A.Concepto.str() + QStringLiteral(" ?");
}

} // namespace trv
