/*
 * Reads the withholding regimes and the scale of one regime, each with a single query whose rows
 * are copied into plain structs. Nothing is kept between calls, and a query without rows gives an
 * empty list.
 */
#include "taxexports/RG830.h"

#include "core/data/Consulta.h"
#include "core/data/DataModule.h"
#include "core/data/LecturaValores.h"

#include <QSqlQuery>

namespace trv {

QList<TRRetGanRG830> RegimenesRG830()
{
    // CONCAT gives NULL when one argument is NULL, so IFNULL keeps the code visible for a regime
    // without description: code 19 gives "19 - ". The id settles the order of equal codes.
    const QString sql = Lineas({
        QStringLiteral("SELECT R.*,"),
        QStringLiteral("       CAST(CONCAT(R.Codigo, ' - ', IFNULL(R.Descripcion, '')) AS CHAR(120)) AS CodDesc"),
        QStringLiteral("FROM vxtables.Afip_RetGanRG830 AS R"),
        QStringLiteral("ORDER BY vxtables.CompletarCodigo(R.Codigo), R.Id_RetGanRG830;"),
    });
    QList<TRRetGanRG830> l;
    QSqlQuery q = Conexion().query(sql);
    while (q.next()) {
        const Fila f(q.record());
        TRRetGanRG830 r;
        r.IdRetGanRG830 = int(f.i64("Id_RetGanRG830"));
        r.Codigo = f.s("Codigo");
        r.Conceptos = f.s("Conceptos");
        r.Descripcion = f.s("Descripcion");
        r.CodDesc = f.s("CodDesc");
        r.PorcInscriptos = f.d("PorcInscriptos");
        r.PorcNoInscriptos = f.d("PorcNoInscriptos");
        r.ImporteMinimo = f.d("ImporteMinimo");
        r.Estado = int(f.i64("Estado"));
        l.append(r);
    }
    return l;
}

QList<TREscalaRG830> EscalaRG830(int IdRetGanRG830)
{
    // Id_RG830Escala is matched against the regime's id, while Id_Escala only orders steps that
    // start at the same amount.
    const QString sql = Lineas({
        QStringLiteral("SELECT ImportesDesde, ImportesHasta, Fijo, Porc, Excedente, Estado"),
        QStringLiteral("FROM vxtables.Afip_RetGanRG830_Escala"),
        QStringLiteral("WHERE (Id_RG830Escala = ") + N(IdRetGanRG830) + QLatin1Char(')'),
        QStringLiteral("ORDER BY ImportesDesde, Id_Escala;"),
    });
    QList<TREscalaRG830> l;
    QSqlQuery q = Conexion().query(sql);
    while (q.next())
        l.append(EscalaRG830DeFila(Fila(q.record())));
    return l;
}

} // namespace trv
