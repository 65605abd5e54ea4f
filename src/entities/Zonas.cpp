/*
 * Lists, checks, stores and deletes zones through SQL text and the column mapping of the zone
 * record. GrabarZona updates or inserts depending on whether IdZona is set, and an insert first
 * asks ExisteZonaXCod under a named lock. Deleting only changes the row's state.
 */
#include "entities/Zonas.h"

#include "core/data/Bloqueos.h"
#include "core/data/Consulta.h"
#include "core/data/DataCursor.h"
#include "core/data/DataModule.h"
#include "core/data/Estados.h"
#include "core/data/FiltrosGrals.h"
#include "core/seam/ErrorAlUsuario.h"
#include "core/text/SqlTexto.h"
#include "core/text/Textos.h"
#include "entities/EmpresasColumnas.h"

#include <QSqlRecord>

namespace trv {

namespace {

const QString kCRLF = QStringLiteral("\r\n");

// The list and the code check share this condition, so the code of an annulled or deleted zone is
// free for a new one.
QString DeLaEmpresaActiva()
{
    return GetFiltrosGralesSQLStr(TFiltrosGrals{fgIdEnt, fgEAnulado, fgEEliminado}, QString());
}

} // namespace

void AbrirZonas(DataCursor& q)
{
    q.close();
    q.setSql(Lineas({QStringLiteral("SELECT *"), QStringLiteral("FROM Zonas"),
                     QStringLiteral("WHERE ") + DeLaEmpresaActiva(), QStringLiteral("ORDER BY Id_Zona")},
                    kCRLF));
    q.open(Conexion().MyConnection);
}

TRZona ZonaDeFila(const QSqlRecord& r)
{
    TRZona z;
    ColumnasZona().leer(r, z);
    return z;
}

bool ExisteZonaXCod(const QString& Codigo)
{
    // Whether a value came back decides, not what it contains.
    const QVariant v =
        Valor<QVariant>(Lineas({QStringLiteral("SELECT Codigo"), QStringLiteral("FROM Zonas"),
                                QStringLiteral("WHERE (Codigo = ") + StrMySqlStr(Codigo) + QStringLiteral(")"),
                                QStringLiteral("      AND") + DeLaEmpresaActiva(), QStringLiteral("LIMIT 1")},
                               kCRLF));
    return v.isValid();
}

QString TextoZonaExistente(const QString& Codigo)
{
    return QStringLiteral("Código \"") + Codigo + QStringLiteral("\" Existente.");
}

void GrabarZona(TRZona& Z)
{
    // Both texts are normalised in the caller's record before the branch, so the check sees the
    // code exactly as it will be stored.
    Z.Codigo = Z.Codigo.str().toUpper();
    Z.Descripcion = PrimerLetraMayuscula(Z.Descripcion.str());
    const TDtMod& db = Conexion();
    if (Z.IdZona != 0) {
        // Only these two columns are written; other changes in Z do not reach the row.
        db.exec(ColumnasZona().update(Z, {QStringLiteral("Codigo"), QStringLiteral("Descripcion")}));
        return;
    }
    Z.IdEntidad = GetIdEntidadActiva();
    Z.Estado = EstadoActivo;
    // The check and the insert are one for every workstation.
    BloqueoNombrado bloqueo(QStringLiteral("Zonas"));
    // The lock object stays in scope through the check, the insert and the reading of the id, and
    // a refusal leaves the scope by the throw.
    if (ExisteZonaXCod(Z.Codigo.str()))
        throw ErrorAlUsuario(TextoZonaExistente(Z.Codigo.str()));
    db.exec(ColumnasZona().insert(Z));
    // MySQL keeps this value per connection, so it must be read before another insert on the same
    // one.
    Z.IdZona = Valor<qint64>(QStringLiteral("SELECT LAST_INSERT_ID()"));
}

void EliminarZona(qint64 IdZona)
{
    if (IdZona == 0)
        return;
    // Filtered by owner but not by state, so an annulled zone can be marked deleted as well.
    Conexion().exec(Lineas({QStringLiteral("UPDATE Zonas"), QStringLiteral("  SET Estado := ") + N(EstadoEliminado),
                            QStringLiteral("WHERE (Id_Zona = ") + N(IdZona) + QStringLiteral(")"),
                            QStringLiteral("      AND") + GetFiltrosGralesSQLStr(TFiltrosGrals{fgIdEnt}, QString())},
                           kCRLF));
}

} // namespace trv
