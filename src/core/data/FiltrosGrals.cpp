/*
 * Builds the condition text for a set of general filters from the active company, branch, point of
 * sale and seller, and places it in a query. The work on SQL lines splits the query into clauses,
 * joins them again with the filter after WHERE and before GROUP BY, and cuts the result back into
 * lines. The cursor overload wraps this around the cursor's SQL text. Everything is plain
 * concatenation, so blanks and line breaks at the joints matter.
 */
#include "core/data/FiltrosGrals.h"

#include "core/data/DataCursor.h"
#include "core/data/DataModule.h"
#include "core/data/RegistroEmpresa.h"
#include "core/data/UsuarioActivo.h"
#include "core/text/SqlTexto.h"

#include <QRegularExpression>

namespace trv {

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
    // Estado 20 already excludes 3 and 22, so the other two state filters are skipped when this
    // one is set.
    if (f.contains(fgEActivo)) {
        s += QStringLiteral(" (") + a + QStringLiteral("Estado = 20)");
    } else {
        if (f.contains(fgEAnulado))
            s += QStringLiteral(" NOT(") + a + QStringLiteral("Estado = 3)");
        if (f.contains(fgEEliminado)) {
            if (f.contains(fgEAnulado))
                s += kAnd;
            s += QStringLiteral(" NOT(") + a + QStringLiteral("Estado = 22)");
        }
    }
    // True once a condition has been written, so the next one needs AND. With fgEActivo and
    // fgIdSuc, alias "f" and branch 3, the text becomes " (f.Estado = 20)AND(f.Id_Sucursal = 3)".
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
    // CR LF comes first in the pattern so that the pair counts as one break, not two.
    static const QRegularExpression breaks(QStringLiteral("\r\n|\r|\n"));
    QStringList lines = sql.split(breaks);
    // A text of "a" and a line break splits into "a" and an empty line, which is dropped; an empty
    // text keeps its single empty line.
    if (lines.size() > 1 && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

TClausulasSQL SepararClausulasSQL(const QStringList& SQL)
{
    TClausulasSQL c;
    c.Select = GetSELECTFromQuery(SQL);
    c.From = GetFROMFromQuery(SQL);
    c.Where = GetWHEREFromQuery(SQL);
    c.GroupBy = GetGROUPBYFromQuery(SQL);
    c.Having = GetHAVINGFromQuery(SQL);
    c.Order = GetORDERFromQuery(SQL);
    c.Limit = GetLIMITFromQuery(SQL);
    return c;
}

namespace {

bool EsBlanco(const QString& s) { return s.trimmed().isEmpty(); }

bool TerminaEnSalto(const QString& s) { return s.endsWith(QLatin1Char('\r')) || s.endsWith(QLatin1Char('\n')); }

} // namespace

QString JuntarClausulasSQL(const TClausulasSQL& c, const QString& Insertado)
{
    QString s;
    for (const QString* part : {&c.Select, &c.From, &c.Where})
        if (!EsBlanco(*part))
            s += *part;
    if (!EsBlanco(Insertado)) {
        if (TerminaEnSalto(s) && (Insertado.startsWith(QLatin1Char('\r')) || Insertado.startsWith(QLatin1Char('\n'))))
            s += Insertado.mid(1);
        else
            s += Insertado;
    }
    for (const QString* part : {&c.GroupBy, &c.Having, &c.Order, &c.Limit})
        if (!EsBlanco(*part))
            s += *part;
    return s;
}

void SetFiltrosGralesSQL(TFiltrosGrals FiltrosGrals, const QString& Alias, QStringList& SQL)
{
    if (SQL.isEmpty())
        return;
    const TClausulasSQL c = SepararClausulasSQL(SQL);
    // The lone CR is a line break to SQLLineas(), so a new WHERE starts its own line, while an
    // existing clause is continued with AND.
    QString filtro = c.Where.isEmpty() ? QStringLiteral("\rWHERE ") : QStringLiteral("  AND");
    filtro += GetFiltrosGralesSQLStr(FiltrosGrals, Alias);
    // Ends the filter's line, so a GROUP BY or ORDER BY that follows starts on a new one.
    filtro += QLatin1Char('\r');
    SQL = SQLLineas(JuntarClausulasSQL(c, filtro));
}

void SetFiltrosGralesSQL(TFiltrosGrals FiltrosGrals, const QString& Alias, DataCursor& Query)
{
    QStringList lines = SQLLineas(Query.sql());
    SetFiltrosGralesSQL(FiltrosGrals, Alias, lines);
    // Whatever line breaks the text had, it goes back with LF alone.
    Query.setSql(lines.join(QLatin1Char('\n')));
}

} // namespace trv
