/*
 * Checks and shapes the parts of a legal number and lists the points of sale it can be issued
 * from. The three list functions differ only in their WHERE: each builds a statement and hands it
 * to LeerPuntosDeVenta, which turns rows into TPuntoDeVentaItem. An item chosen from them can go
 * to ProxNroCompPtoVta, which proposes a number from the vouchers already stored.
 */
#include "vouchers/ComprobantesNroLegal.h"

#include "core/data/Consulta.h"
#include "core/data/DataModule.h"
#include "core/data/FiltrosGrals.h"
#include "core/data/RegistroEmpresa.h"
#include "core/data/Usuarios.h"
#include "core/seam/ErrorAlUsuario.h"
#include "core/text/SqlTexto.h"
#include "core/text/Textos.h"
#include "vouchers/ComprobantesNumeracion.h"

#include <QRegularExpression>
#include <QSqlQuery>
#include <QSqlRecord>

namespace trv {

namespace {

// The pattern is anchored so the whole text must fit; unanchored, "12a" would pass as digits
// because part of it matches.
bool Coincide(const QString& s, const QString& patron)
{
    return QRegularExpression(QRegularExpression::anchoredPattern(patron)).match(s).hasMatch();
}

QList<TPuntoDeVentaItem> LeerPuntosDeVenta(const QString& sql)
{
    QList<TPuntoDeVentaItem> r;
    QSqlQuery q = Conexion().query(sql);
    while (q.next()) {
        const Fila f(q.record());
        // The braces fill TPuntoDeVentaItem by position: reordering its text fields would swap
        // values with no compile error.
        r.append({qint32(f.i64("Id_PtoVta")), f.s("NroPtoVta"), f.s("Descripcion"), f.s("Metodo")});
    }
    return r;
}

// Holds no WHERE, so the callers add their own, using the alias P. The method comes from a
// subquery, which keeps a point of sale whose class has no row.
QString SelectPicker()
{
    return Lineas({QStringLiteral("SELECT *,"),
                   QStringLiteral("       (SELECT C.MetodoEmision FROM PuntosDeVentas_clases AS C "
                                  "WHERE(C.Id_PtoVtaClase = P.Id_PtoVtaClase))AS Metodo"),
                   QStringLiteral("FROM PuntosDeVentas AS P")});
}

} // namespace

QString CompletarNroSuc(const QString& NroSuc)
{
    // Padding an empty text would give "0000", hence the separate case; "12" gives "0012".
    if (NroSuc.isEmpty())
        return QStringLiteral("0001");
    return CompletarIzq(NroSuc, 4, QLatin1Char('0'));
}

QString NroCompSinCerosIzq(const QString& NroComp) { return SinCaracterIzq(QLatin1Char('0'), NroComp); }

bool EsSoloDigitos(const QString& s) { return Coincide(s, QStringLiteral("[0-9]+")); }

bool EsDigitosOMayusculas(const QString& s) { return Coincide(s, QStringLiteral("[0-9A-Z]*")); }

// The hyphen is escaped to stand for itself: bare, it would make a range from blank to ".", which
// includes the single quote.
bool EsTextoNroLegal(const QString& s) { return Coincide(s, QStringLiteral("[ \\-.0-9A-Z_a-z]*")); }

QList<TPuntoDeVentaItem> GetPuntosDeVentaEmpresaActiva()
{
    // Always the active company's, whatever the user's own filters; an
    // annulled point of sale takes no new voucher.
    return LeerPuntosDeVenta(
        Lineas({QStringLiteral("SELECT *,"), QStringLiteral("       CONCAT(NroPtoVta, ' - ', Descripcion)AS NroYDesc"),
                QStringLiteral("FROM PuntosDeVentas"),
                QStringLiteral("WHERE (Id_Entidad = ") + N(GetIdEntidadActiva()) + QStringLiteral(")AND") +
                    GetFiltrosUsuarioActivoSQLStr({fgEAnulado, fgEEliminado, fgNotIdPtoVta}, QString()),
                QStringLiteral("ORDER BY NroPtoVta")}));
}

qint32 PtoVtaInicialNroComp(qint32 IdPtoVta) { return IdPtoVta != 0 ? IdPtoVta : GetIdPtoVtaGral(); }

// Proposes without reserving: the numerator is not touched. The proposal is one above the highest
// number or range end stored, so 120 with a range up to 125 gives "126", and no vouchers give "1".
QString ProxNroCompPtoVta(quint8 TipoComprobante, const TPuntoDeVentaItem& PtoVta, bool PorNroPtoVta)
{
    if (TipoComprobante == 0)
        return {};
    if (PorNroPtoVta)
        return GetProxNroComprobanteEnTablaXNroPtoVta(PtoVta.NroPtoVta, TipoComprobante);
    return GetProxNroComprobanteEnTabla(quint16(PtoVta.IdPtoVta), TipoComprobante);
}

// Unlike GetPuntosDeVentaEmpresaActiva, this does not ask for annulled ones to be left out.
QList<TPuntoDeVentaItem> GetPuntosDeVentasEmpresa(qint64 IdEnt, const SetOfTipoComprobante& SoCPtoVta)
{
    QStringList sql{SelectPicker(),
                    QStringLiteral("WHERE (P.Id_Entidad = ") + N(IdEnt) + QStringLiteral(") AND ") +
                        GetFiltrosUsuarioActivoSQLStr({fgNotIdPtoVta, fgEEliminado}, QStringLiteral("P"))};
    // An empty set must skip the condition, since "IN()" is not valid SQL.
    if (!SoCPtoVta.isEmpty()) {
        QStringList clases;
        for (int c : SoCPtoVta.members())
            clases << N(c);
        sql << QStringLiteral("   AND(P.Id_PtoVtaClase IN(") + clases.join(QLatin1Char(',')) + QStringLiteral("))");
    }
    sql << QStringLiteral("ORDER BY NroPtoVta");
    return LeerPuntosDeVenta(Lineas(sql));
}

// Only the ids select here: no company, user or deleted filter is applied. Rows come by number,
// not in the order of the list, and a repeated id gives one row.
QList<TPuntoDeVentaItem> GetPuntosDeVentasXIds(const QString& WhereIdIN)
{
    // The list comes from the caller: rebuilt from the numbers it holds, so
    // nothing else reaches the statement.
    const QString lista = WhereIdIN.trimmed();
    if (lista.isEmpty())
        return {};
    QStringList ids;
    for (const QString& parte : lista.split(QLatin1Char(','))) {
        const QString id = parte.trimmed();
        // An empty piece fails as well, so "1,,2" is refused whole. Nine digits at most keep the
        // id within 32 bits.
        if (!EsSoloDigitos(id) || id.size() > 9)
            throw ErrorAlUsuario(QStringLiteral("Lista de puntos de venta inválida."));
        ids << N(id.toLongLong());
    }
    return LeerPuntosDeVenta(Lineas(
        {SelectPicker(), QStringLiteral("WHERE (P.Id_PtoVta IN(") + ids.join(QLatin1Char(',')) + QStringLiteral("))"),
         QStringLiteral("ORDER BY NroPtoVta")}));
}

} // namespace trv
