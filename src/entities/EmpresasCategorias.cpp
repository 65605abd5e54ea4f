/*
 * Lists, saves and logically deletes company categories, while protecting the one fixed row. Rows
 * reach the caller through AbrirEmpresasCategorias and become records in EmpresaCategoriaDeFila;
 * saving and deleting both pass through RechazaFija before they touch the table. Deletion only
 * changes Estado, and the listing leaves such rows out by its filter.
 */
#include "entities/EmpresasCategorias.h"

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

QString NombreCategoria(qint32 IdCategoria)
{
    return Valor<QString>(
        Lineas({QStringLiteral("SELECT Categoria AS Result"), QStringLiteral("FROM Empresas_Categorias"),
                QStringLiteral("WHERE (Id_Categoria = ") + N(IdCategoria) + QStringLiteral(")")},
               kCRLF));
}

// The name is looked up in the table rather than taken from the caller's record, so giving the
// fixed row another name in the record does not lift the refusal. Id 0 has no stored row yet and
// skips the query.
void RechazaFija(qint32 IdCategoria)
{
    if (IdCategoria != 0 && EsCategoriaFija(NombreCategoria(IdCategoria)))
        throw ErrorAlUsuario(QStringLiteral("La categoría \"") + kSinCategoria +
                             QStringLiteral("\" no se modifica ni se elimina."));
}

} // namespace

void AbrirEmpresasCategorias(DataCursor& q)
{
    q.close();
    q.setSql(Lineas({QStringLiteral("SELECT *"), QStringLiteral("FROM Empresas_Categorias"),
                     QStringLiteral("WHERE ") + GetFiltrosGralesSQLStr(TFiltrosGrals{fgEEliminado}, QString()),
                     QStringLiteral("ORDER BY Id_Categoria")},
                    kCRLF));
    q.open(Conexion().MyConnection);
}

TREmpresaCategoria EmpresaCategoriaDeFila(const QSqlRecord& r)
{
    TREmpresaCategoria c;
    ColumnasEmpresaCategoria().leer(r, c);
    return c;
}

// Spaces at the ends are ignored but case and accents count: " Sin Categoría " matches, "sin
// categoría" does not.
bool EsCategoriaFija(const QString& Categoria) { return Categoria.trimmed() == kSinCategoria; }

void GrabarEmpresaCategoria(TREmpresaCategoria& C)
{
    // Runs before the record is altered, so a refusal leaves the caller's C as it was.
    RechazaFija(C.IdCategoria);
    C.Categoria = PrimerLetraMayuscula(C.Categoria.str());
    C.IdEntidad = GetIdEntidadActiva();
    C.Estado = EstadoActivo;
    const TDtMod& db = Conexion();
    if (C.IdCategoria != 0) {
        // FechaHoraAlta is not in this list, nor in the insert's.
        db.exec(ColumnasEmpresaCategoria().update(C, {QStringLiteral("Id_Entidad"), QStringLiteral("Categoria"),
                                                      QStringLiteral("Observacion"), QStringLiteral("Estado")}));
        return;
    }
    db.exec(ColumnasEmpresaCategoria().insert(C, {QStringLiteral("Id_Entidad"), QStringLiteral("Categoria"),
                                                  QStringLiteral("Observacion"), QStringLiteral("Estado")}));
    C.IdCategoria = Valor<qint32>(QStringLiteral("SELECT LAST_INSERT_ID()"));
}

void EliminarEmpresaCategoria(qint32 IdCategoria)
{
    if (IdCategoria == 0)
        return;
    RechazaFija(IdCategoria);
    Conexion().exec(
        Lineas({QStringLiteral("UPDATE Empresas_Categorias"), QStringLiteral("  SET Estado := ") + N(EstadoEliminado),
                QStringLiteral("WHERE (Id_Categoria = ") + N(IdCategoria) + QStringLiteral(")")},
               kCRLF));
}

} // namespace trv
