/*
 * Shows a statement of movements handed over in an array instead of read from the ledger. Llenar
 * writes the used entries to the temporary table CCTmp, shaped like CCEmpre, and ArmaQuery reads
 * them back with type and user names and adds a running balance that starts at zero. Llenar must
 * return true before ArmaQuery is called, on the same connection, and E must be set because the
 * currency shown comes from it. Line targets and the printed report use the same functions as the
 * ledger statement.
 */
#include "treasury/CuentaCorrienteMuestraTMP.h"

#include "core/data/Consulta.h"
#include "core/data/DataModule.h"
#include "core/data/Divisas.h"
#include "core/data/ServiciosDataModule.h"
#include "core/settings/IniSistema.h"
#include "core/settings/Log.h"
#include "core/settings/LogFalla.h"
#include "core/text/ImporteExacto.h"
#include "core/text/SqlTexto.h"
#include "entities/Empresas.h"
#include "treasury/ReporteCtaCte.h"
#include "vouchers/ComprobantesLectura.h"

#include <QSqlRecord>
#include <QStringList>

namespace trv {

namespace {

// A text as given, quoted so nothing in it closes the literal; empty: NULL.
QString TextoExacto(const QString& s) { return s.isEmpty() ? QStringLiteral("NULL") : QuotedStrMySql(s); }

// The values must keep the order of the column list in Llenar's INSERT. Empty texts go in as NULL,
// dates lose their time of day, and a currency of 0 or blank is stored as 'P'.
QString Tupla(const TRCtaCte& c)
{
    const QString divisa = c.Divisa == 0 || c.Divisa == ' ' ? QStringLiteral("'P'") : DivisaMySqlStr(c.Divisa);
    return QLatin1Char('(') +
           QStringList{IntMySqlStr(c.IdComprobante),        IntMySqlStr(c.IdSubComprobante),
                       IntMySqlStr(c.TipoComprobante),      TextoExacto(c.NroPtoVta.str()),
                       TextoExacto(c.NroComprobante.str()), FechaMySqlSTR(DateOf(c.Fecha)),
                       TextoExacto(c.Concepto.str()),       divisa,
                       RealMySqlStr(2, c.Cotizacion),       RealMySqlStr(2, c.Importe)}
               .join(QStringLiteral(", ")) +
           QLatin1Char(')');
}

} // namespace

// An entry counts as used when its IdEmpresa is not 0, the same test Llenar applies, so this is
// the number of rows Llenar inserts. Gaps are allowed: with only entries 1 and 3 filled the result
// is 2.
int ElementosUsados(const TARCtaCte& A)
{
    int n = 0;
    for (int i = TARCtaCte::low(); i <= TARCtaCte::high(); ++i)
        if (A[i].IdEmpresa != 0)
            ++n;
    return n;
}

bool TCuentaCorrienteMuestraTMP::Llenar(const TARCtaCte& A)
{
    QStringList tuplas;
    for (int i = TARCtaCte::low(); i <= TARCtaCte::high(); ++i)
        if (A[i].IdEmpresa != 0)
            tuplas << Tupla(A[i]);
    // Returns before touching the database, so a CCTmp from an earlier call would still be there.
    // The result has to be checked before ArmaQuery.
    if (tuplas.isEmpty())
        return false;
    // LIKE copies the column definitions and indexes of CCEmpre but none of its rows. Columns
    // missing from the INSERT, such as Id_Usuario, take their defaults.
    const QString script =
        Lineas({QStringLiteral("DROP TEMPORARY TABLE IF EXISTS CCTmp;"),
                QStringLiteral("CREATE TEMPORARY TABLE CCTmp LIKE CCEmpre;"),
                QStringLiteral("INSERT INTO CCTmp (Id_Comprobante, Id_SubComprobante, TipoComprobante, NroPtoVta, "
                               "NroComprobante, Fecha, Concepto, Divisa, Cotizacion, Importe) VALUES"),
                tuplas.join(QStringLiteral(",\n")) + QLatin1Char(';')});
    // A database error is logged and reported as false; other exceptions reach the caller.
    try {
        ExecuteScriptSQL(script, LeerIniQueryDebug(), false);
    } catch (const DbError& e) {
        LogFalla(QStringLiteral("CCTmp"), e);
        return false;
    }
    return true;
}

void TCuentaCorrienteMuestraTMP::ArmaQuery()
{
    // The casts turn the number texts into integers before padding: '7' and '123' give
    // '0007-00000123', and the NULLs stored for empty texts give '0000-00000000'. Zero amounts are
    // not filtered out here.
    const QString sql = Lineas(
        {QStringLiteral("SELECT C.Id_Comprobante, C.Id_SubComprobante, C.Fecha, C.TipoComprobante, C.NroComprobante,"),
         QStringLiteral("       T.Nombre AS TipoSTR,"),
         QStringLiteral("       CONCAT(LPAD(IFNULL(CAST(C.NroPtoVta AS UNSIGNED), 0), 4, '0'), '-',"),
         QStringLiteral("              LPAD(IFNULL(CAST(C.NroComprobante AS UNSIGNED), 0), 8, '0')) AS NumeroSTR,"),
         QStringLiteral("       C.Concepto, IF(C.Importe > 0, C.Importe, NULL) AS Debe,"),
         QStringLiteral(
             "       IF(C.Importe < 0, -C.Importe, NULL) AS Haber, C.Importe AS Saldo, U.Usuario, C.Importe"),
         QStringLiteral("FROM CCTmp AS C"),
         QStringLiteral("  LEFT JOIN TiposComprobantes AS T ON (T.Tipo = C.TipoComprobante)"),
         QStringLiteral("  LEFT JOIN Usuarios AS U ON (U.Id_Usuario = C.Id_Usuario)"),
         QStringLiteral("ORDER BY C.Fecha, C.Id_CCEmpre;")});
    QueryDebug(QStringLiteral("FrmCtaCteEmpresaTMP"), QStringLiteral("MyQCtaCte"), sql);
    Query.close();
    Query.setSql(sql);
    Query.open(Conexion().MyConnection);
    // There is no earlier period to carry over: amounts of 100 and -30 show balances of 100 and
    // 70.
    ImporteExacto saldo;
    for (int i = 0; i < Query.recordCount(); ++i) {
        saldo += ImporteExacto::DesdeReal(Query.record(i).value(QStringLiteral("Importe")).toDouble());
        Query.setValue(i, QStringLiteral("Saldo"), saldo.real());
    }
    Query.first();
    // Neither this abbreviation nor the running balance looks at the rows' Divisa, so the
    // movements given to Llenar are expected to share the entity's currency.
    Divisa = GetDivisaAbrev(GetDivisaDeEmpresa(E.IdEmpresa));
}

TDestinoLineaCtaCte TCuentaCorrienteMuestraTMP::DestinoLinea(int fila) const { return DestinoLineaCtaCte(Query, fila); }

bool TCuentaCorrienteMuestraTMP::LineaResaltada(int fila, bool seleccionada) const
{
    if (seleccionada || fila < 0 || fila >= Query.recordCount())
        return false;
    // The type is tested first so that the setting is read only for lines of type 90, not for
    // every line drawn.
    return Query.record(fila).value(QStringLiteral("TipoComprobante")).toInt() == 90 &&
           LeerINIBool(SeccionIniSistema(), QStringLiteral("EsBrisel"));
}

void TCuentaCorrienteMuestraTMP::ArmarReporte(ReporteQr& QR)
{
    // No period or opening balance is passed, so those fields keep their defaults. Titulo is used
    // as it stands and must be set beforehand. The report reads Query in place, so it must not be
    // rebuilt meanwhile.
    TDatosReporteCtaCte d;
    d.Titulo = Titulo;
    d.Datos = &Query;
    d.Totales = [this](double reng, double debe, double haber) {
        SaldoReng = reng;
        SaldoAlDebe = debe;
        SaldoAlHaber = haber;
    };
    ArmarReporteCtaCte(QR, d);
}

} // namespace trv
