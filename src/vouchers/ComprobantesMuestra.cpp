/*
 * Builds, runs and words the voucher list. LeerMuestra is the way in: it cleans the filter's id
 * list or, when that is empty, looks the ids up from the dates, company, types and states;
 * ArmaQMuestra then turns the filter into the statement, and the result is copied by column name
 * into TFilaMuestra rows. The id list and the searched name arrive as text, so they pass through
 * LimpiarListaIdsMuestra and PatronNombreMuestra before they enter the SQL. The message for an
 * empty result and the saving of an observation stand apart from that path.
 */
#include "vouchers/ComprobantesMuestra.h"

#include "core/data/Consulta.h"
#include "core/data/DataModule.h"
#include "core/data/FiltrosGrals.h"
#include "core/data/Usuarios.h"
#include "core/seam/ErrorAlUsuario.h"
#include "core/settings/IniSistema.h"
#include "core/text/SqlTexto.h"
#include "vouchers/Comprobantes.h"
#include "vouchers/ComprobantesAplicaciones.h"
#include "vouchers/ComprobantesInspector.h"
#include "vouchers/TComprobantes.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace trv {

// Looks at the characters, not at their order: "(,1)" passes, and the cleaning drops its empty
// piece. An empty text passes too, which lets LeerMuestra treat it as "no list given".
bool EsListaIdsMuestra(const QString& Ids)
{
    // isDigit also accepts the digits of other scripts; the limit of 128 keeps this to 0-9.
    for (QChar c : Ids)
        if (!(c.isDigit() && c.unicode() < 128) && c != QLatin1Char(',') && c != QLatin1Char('(') &&
            c != QLatin1Char(')') && c != QLatin1Char(' '))
            return false;
    return true;
}

QString LimpiarListaIdsMuestra(const QString& Ids)
{
    if (!EsListaIdsMuestra(Ids))
        throw ErrorAlUsuario(QStringLiteral("La lista de comprobantes no es válida."));
    QStringList ids;
    // Blank pieces are dropped, so "(1, 2,,3)" gives "1,2,3" and "()" gives an empty text. A stray
    // comma left in would break the IN (...) of the statement.
    for (const QString& p : QString(Ids).remove(QLatin1Char('(')).remove(QLatin1Char(')')).split(QLatin1Char(',')))
        if (!p.trimmed().isEmpty())
            ids << p.trimmed();
    return ids.join(QLatin1Char(','));
}

QString PatronNombreMuestra(const QString& Nombre)
{
    // "|" is the escape character of the pattern: the literal builder keeps
    // it, while it turns a backslash into "/".
    QString t = Nombre.trimmed();
    // The bar is doubled first: done last, it would also double the bars put before "%" and "_".
    // "A_5%" becomes "A|_5|%", and between its signs "%A|_5|%%".
    t.replace(QLatin1Char('|'), QStringLiteral("||"));
    t.replace(QLatin1Char('%'), QStringLiteral("|%"));
    t.replace(QLatin1Char('_'), QStringLiteral("|_"));
    return StrMySqlStr(QLatin1Char('%') + t + QLatin1Char('%'));
}

QString ArmaQMuestra(const TFiltroMuestra& F, bool UsaObservaciones)
{
    // SinBalancear and Observaciones keep their alias in both variants, so LeerMuestra reads the
    // same columns whichever is chosen. DiasAlVenc counts days only in state 2: a due date five
    // days ahead gives 5, one three days past gives -3, and other states give 0.
    QStringList sql{
        QStringLiteral("SELECT Id_Comprobante,"),
        QStringLiteral("       GetNombreAbrevComprobante(F.TipoComprobante)AS TipoAbreviado,"),
        QStringLiteral("       ") + SqlNroLegal(QStringLiteral("F.NroPtoVta"), QStringLiteral("F.NroComprobante")) +
            QStringLiteral("AS NroComprobanteLegal,"),
        QStringLiteral("       F.Fecha,"),
        QStringLiteral("       F.Vence,"),
        QStringLiteral("       F.Id_Empresa,"),
        QStringLiteral("       F.CodigoEmpresa,"),
        QStringLiteral("       F.NombreEmpresa,"),
        QStringLiteral("       0 AS CantComp,"),
        QStringLiteral("       F.Total,"),
        F.EsSinBalancear ? QStringLiteral("       ChkComprobanteBalancea(F.Id_Comprobante)AS SinBalancear,")
                         : QStringLiteral("       F.Total AS SinBalancear,"),
        QStringLiteral("       F.Saldo,"),
        QStringLiteral("       F.Estado,"),
        QStringLiteral(
            "       ROUND(CAST(IF((F.Estado = 2), DATEDIFF(Vence, CURDATE()),0.00)AS DECIMAL))AS DiasAlVenc,"),
        QStringLiteral("       GetDiasCondicionesPagoFromComprobante(F.Id_Comprobante)AS DiasCondPago,"),
        UsaObservaciones ? QStringLiteral("       GetObsFromComprobante(Id_Comprobante)AS Observaciones,")
                         : QStringLiteral("       ' 'AS Observaciones,"),
        QStringLiteral("       GetNombreEstado(F.Estado)AS EstadoSTR"),
        QStringLiteral("FROM Comprobantes AS F"),
        QStringLiteral("WHERE(Id_Comprobante IN (") + LimpiarListaIdsMuestra(F.WIdsCompIn) + QStringLiteral("))")};
    // The "F" here is the alias given in FROM; the two have to change together.
    SetFiltrosUsuarioActivoSQL({fgIdEnt, fgIdSuc, fgNotIdPtoVta, fgIdVendedor, fgEEliminado}, QStringLiteral("F"), sql);
    // A name of blanks alone adds no condition. The ESCAPE character must stay the one
    // PatronNombreMuestra writes.
    if (!F.WhereNombreLike.trimmed().isEmpty())
        sql << QStringLiteral(" AND(F.NombreEmpresa LIKE ") + PatronNombreMuestra(F.WhereNombreLike) +
                   QStringLiteral(" ESCAPE '|')");
    sql << QStringLiteral("ORDER BY Fecha, Id_Comprobante, TipoAbreviado, NroComprobanteLegal;");
    return Lineas(sql);
}

bool IdComprobanteVisible()
{
    // A superuser gets true without the setting being read.
    return EsSuperuser() || LeerINIBool(SeccionIniSistema(), QStringLiteral("MuestraIdCompEnCompras"));
}

bool UsaObservacionEnComprobantes()
{
    return Valor<bool>(QStringLiteral("SELECT UsaObservacionEnComprobantes FROM Sucursales WHERE (Id_Sucursal = ") +
                       N(GetIdSucursalActiva()) + QStringLiteral(")"));
}

// F is changed: the ids found are written back to WIdsCompIn. A second call with the same F reads
// those ids again and ignores new dates, types or states unless the list is emptied first.
QList<TFilaMuestra> LeerMuestra(TFiltroMuestra& F)
{
    QList<TFilaMuestra> filas;
    F.WIdsCompIn = LimpiarListaIdsMuestra(F.WIdsCompIn);
    if (F.WIdsCompIn.isEmpty()) {
        QString ids;
        if (GetWhereInIdsComprobantes(F.FDesde, F.FHasta, F.IdEmpresa, 0, F.SoTipos, F.SoEstados, ids))
            F.WIdsCompIn = LimpiarListaIdsMuestra(ids);
    }
    // "IN ()" is not valid in MySQL, so an empty list has to leave before the statement is built.
    if (F.WIdsCompIn.isEmpty())
        return filas;
    // The branch's setting is asked once and holds for the whole list.
    const QString sql = ArmaQMuestra(F, UsaObservacionEnComprobantes());
    QSqlQuery q = Conexion().query(sql);
    while (q.next()) {
        const Fila f(q.record());
        TFilaMuestra r;
        r.IdComprobante = qint32(f.i64("Id_Comprobante"));
        r.TipoAbreviado = f.s("TipoAbreviado");
        r.NroComprobanteLegal = f.s("NroComprobanteLegal");
        r.Fecha = f.fecha("Fecha");
        r.Vence = f.fecha("Vence");
        r.IdEmpresa = qint32(f.i64("Id_Empresa"));
        r.CodigoEmpresa = f.s("CodigoEmpresa");
        r.NombreEmpresa = f.s("NombreEmpresa");
        r.Total = f.d("Total");
        r.SinBalancear = f.d("SinBalancear");
        r.Saldo = f.d("Saldo");
        r.Estado = quint8(f.u("Estado"));
        r.DiasAlVenc = qint32(f.i64("DiasAlVenc"));
        r.DiasCondPago = qint32(f.i64("DiasCondPago"));
        r.Observaciones = f.s("Observaciones");
        r.EstadoSTR = f.s("EstadoSTR");
        filas.append(r);
    }
    return filas;
}

QString MensajeSinComprobantes(const SetOfTipoComprobante& SoTipos, const SetOfEstadoComprobante& SoEstados)
{
    QString tipos;
    // The sets are compared whole, so a selection must equal a named group to get its name; the
    // name of a single type is the last resort. Other mixtures leave the text empty.
    if (SoTipos.isEmpty())
        tipos = QStringLiteral("Comprobantes");
    else if (SoTipos == Presupuestos)
        tipos = QStringLiteral("Presupuestos");
    else if (SoTipos == ComprobantesDeVenta)
        tipos = QStringLiteral("Comprobantes de Venta");
    else if (SoTipos == NotasDeCredito + NotasDeCreditoCompra)
        tipos = QStringLiteral("Notas de Credito");
    else if (SoTipos == ComprobantesDeCompra)
        tipos = QStringLiteral("Comprobantes de Compra");
    else if (SoTipos == Remitos)
        tipos = QStringLiteral("Remitos");
    else if (SoTipos.count() == 1)
        tipos = GetNombreTipoComp(quint16(SoTipos.members().first()));

    QString estado;
    // One state gives its own name, whatever it is. Of several, only the six listed count and the
    // last match in that order wins: 1 and 3 together show the name of 3.
    if (SoEstados.count() == 1) {
        estado = GetNombreEstado(quint8(SoEstados.members().first()));
    } else if (!SoEstados.isEmpty()) {
        for (int e : {1, 2, 8, 3, 35, 36})
            if (SoEstados.contains(e))
                estado = GetNombreEstado(quint8(e));
    }
    QString m = QStringLiteral("No se encuentran \"") + tipos + QLatin1Char(' ');
    if (!estado.isEmpty())
        m += estado + QLatin1Char('"');
    return m;
}

// No ids give an empty text, which LeerMuestra as WIdsCompIn reads as "use the filter", not as
// "show nothing".
QString UnirIdsMuestra(const QList<qint32>& Ids)
{
    QStringList l;
    for (qint32 id : Ids)
        l << N(id);
    return l.join(QLatin1Char(','));
}

QString TituloObservacion(const TFilaMuestra& Fila)
{
    return QStringLiteral("Observacion de ") + Fila.TipoAbreviado + QLatin1Char(' ') + Fila.NroComprobanteLegal;
}

void GuardarObservacionComprobante(qint32 IdComp, const QString& Texto)
{
    // Stored as typed: the value is bound, so quotes and backslashes stay.
    const QString sql = Lineas({QStringLiteral("UPDATE ComprobantesCalc"), QStringLiteral("SET Observaciones:= ?"),
                                QStringLiteral("WHERE (Id_Comp = ") + N(IdComp) + QStringLiteral(");")},
                               u"\r");
    // The parameter fills the only "?"; the id is a number and is written straight into the text.
    Conexion().queryBound(sql, {Texto.left(kLargoObservacionMuestra)});
}

} // namespace trv
