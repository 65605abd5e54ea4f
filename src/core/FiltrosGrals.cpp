/*
 * Builds a piece of an SQL condition from a set of flags and the active company, branch, point of
 * sale and seller, and splits SQL text into lines. The piece has no AND at either end, and is
 * empty when no flag is asked, so the caller must join it to its own conditions accordingly.
 */
#include "core/FiltrosGrals.h"

#include "core/DataCursor.h"
#include "core/DataModule.h"
#include "core/TUsuarios.h"

#include <QRegularExpression>

namespace trv {

// "c" becomes "c." and "c." stays; an empty alias stays empty, which leaves the columns
// unqualified.
QString AliasConPunto(const QString& alias)
{
    if (alias.isEmpty() || alias.endsWith(QLatin1Char('.')))
        return alias;
    return alias + QLatin1Char('.');
}

QString GetFiltrosGralesSQLStr(TFiltrosGrals f, const QString& Alias)
{
    // The four values are read at every call, whichever flags are asked.
    const QString idEnt = QString::number(GetIdEntidadActiva());
    const QString idSuc = QString::number(GetIdSucursalActiva());
    const QString idPtoVta = QString::number(GetIdPtoVtaGral());
    const QString idVendedor = QString::number(UsuarioActivo.IdEmpVendedor);
    const QString a = AliasConPunto(Alias);
    const QString kAnd = QStringLiteral("AND");

    QString s;
    // The active state makes the two exclusions pointless, so they are skipped when it is asked.
    // With alias "c", fgEActivo and fgIdSuc on branch 2 give " (c.Estado = 20)AND(c.Id_Sucursal =
    // 2)".
    if (f.contains(fgEActivo)) {
        s += QStringLiteral(" (") + a + QStringLiteral("Estado = 20)");
    } else {
        if (f.contains(fgEAnulado))
            s += QStringLiteral(" NOT(") + a + QStringLiteral("Estado = 3)");
        if (f.contains(fgEEliminado)) {
            if (f.contains(fgEAnulado))
                s += kAnd;
            // The leading space keeps AND and NOT apart as two words.
            s += QStringLiteral(" NOT(") + a + QStringLiteral("Estado = 22)");
        }
    }
    // True once some condition has been written, so the next one needs AND before it.
    bool antes = f.contains(fgEActivo) || f.contains(fgEAnulado) || f.contains(fgEEliminado);
    if (f.contains(fgIdVendedor)) {
        if (antes)
            s += kAnd;
        s += QStringLiteral("(") + a + QStringLiteral("Id_Vendedor = ") + idVendedor + QStringLiteral(")");
    }
    antes = antes || f.contains(fgIdVendedor);
    if (f.contains(fgIdPtoVta)) {
        if (antes)
            s += kAnd;
        s += QStringLiteral("(") + a + QStringLiteral("Id_PtoVta = ") + idPtoVta + QStringLiteral(")");
    }
    antes = antes || f.contains(fgIdPtoVta);
    if (f.contains(fgIdSuc)) {
        if (antes)
            s += kAnd;
        s += QStringLiteral("(") + a + QStringLiteral("Id_Sucursal = ") + idSuc + QStringLiteral(")");
    }
    antes = antes || f.contains(fgIdSuc);
    if (f.contains(fgIdEnt)) {
        if (antes)
            s += kAnd;
        s += QStringLiteral("(") + a + QStringLiteral("Id_Entidad = ") + idEnt + QStringLiteral(")");
    }
    return s;
}

QStringList SQLLineas(const QString& sql)
{
    // CR LF is tried first so that it counts as one break, not two. Blank lines are kept.
    static const QRegularExpression breaks(QStringLiteral("\r\n|\r|\n"));
    return sql.split(breaks);
}

} // namespace trv
