/*
 * Builds the queries behind the cheque lists, reads their rows and works out the totals and
 * colours shown with them. Three functions each fill a TConsultaChequesMuestra from the same
 * column list and the same filter on live cheques; its Sql then goes to LeerChequesMuestra, and
 * the rows read go to the totals and the colour. Those last two take the current moment as a
 * parameter and share one test for the deposit date, so passing both the same Ahora keeps them in
 * agreement.
 */
#include "treasury/ChequesMuestra.h"

#include "core/data/Consulta.h"
#include "core/data/DataModule.h"
#include "core/data/FiltrosGrals.h"
#include "core/data/LecturaValores.h"
#include "core/text/ImporteExacto.h"
#include "core/text/SqlTexto.h"
#include "entities/Empresas.h"
#include "treasury/ChequesABM.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>

namespace trv {

namespace {

// LeerChequesMuestra looks these columns up by name, so an alias changed here must change there
// too. NroInternoNumerico exists for sorting: as text "100" comes before "99", as a number after
// it, and a NULL counts as 0.
const QString kColumnas = QStringLiteral(
    "SELECT Id_Cheque, NroInterno, IF(NroInterno IS NULL, 0, CAST(NroInterno AS UNSIGNED)) AS NroInternoNumerico,\n"
    "  NroCheque, RecibidoDe, FechaDeposito, Importe, CodigoBanco, FechaRecibido, Estado, EsElectronico, EnCartera,\n"
    "  IF(NoALaOrden, 'X', ' ') AS NoALaOrdenSTR, IF(EnCartera, 'Sí', ' ') AS EnCarteraSTR,\n"
    "  IF(EsElectronico, 'Sí', ' ') AS EsElectronicoSTR\n"
    "FROM Cheques");

// Joined straight after "WHERE" or "  AND", so the text has to bring its own leading space or
// parenthesis.
QString Vigentes() { return GetFiltrosGralesSQLStr({fgIdEnt, fgEAnulado, fgEEliminado}, QString()); }

QString FechaTexto(TDateTime f) { return ToQDateTime(f).date().toString(QStringLiteral("dd/MM/yyyy")); }

// {12, 0, 15} gives "  AND NOT(Id_Cheque IN (12,15))". With no ids left the whole condition is
// dropped, because MySQL rejects an empty IN (). It starts with AND, so it must follow another
// condition.
QString SinIds(const QList<qint32>& NotIds)
{
    const QString ids = IdsSeparadosPorComa(NotIds);
    return ids.isEmpty() ? QString() : QStringLiteral("  AND NOT(Id_Cheque IN (") + ids + QStringLiteral("))");
}

} // namespace

QString IdsSeparadosPorComa(const QList<qint32>& Ids)
{
    QStringList l;
    for (qint32 id : Ids)
        if (id != 0)
            l << QString::number(id);
    return l.join(QLatin1Char(','));
}

// The filters add up with AND. The order of the blocks matters for the title: the portfolio and
// company blocks assign it, the later one winning, and the date blocks append to it, so a date
// block moved above them would lose its text.
TConsultaChequesMuestra ConsultaChequesMuestra(bool FiltraEnCartera, bool FiltraXFechaRecibido,
                                               bool FiltraXFechaDeposito, bool FiltraXEmpresa,
                                               bool FiltraXEntregadosDeTerceros, const TREmpresa& E, TDateTime FDesde,
                                               TDateTime FHasta)
{
    TConsultaChequesMuestra c;
    c.MensajeVacio = QStringLiteral("Consulta sin Resultado.");
    c.MuestraFechaRecibido = FiltraXEmpresa;
    QStringList sql{kColumnas, QStringLiteral("WHERE") + Vigentes()};
    if (FiltraEnCartera) {
        c.Titulo = QStringLiteral("Cheques en Cartera");
        c.FiltraEnCartera = c.MuestraTotales = true;
        sql << QStringLiteral("  AND EnCartera");
    }
    const QString id = N(E.IdEmpresa);
    if (FiltraXEmpresa) {
        // The outer parentheses hold the OR together; without them AND would bind first and the
        // cheques handed to the company would escape the other filters.
        sql << QStringLiteral("  AND ((Id_RecibidoDe = ") + id + QStringLiteral(")OR(Id_EntregadoA = ") + id +
                   QStringLiteral("))");
        c.Titulo = QStringLiteral("Cheques de la Empresa ") + GetCodNom(E);
    }
    if (FiltraXEntregadosDeTerceros) {
        // "Today" is the server's date here, not the workstation's.
        sql << QStringLiteral("  AND NOT(EnCartera)AND(FechaDeposito >= CURDATE())AND(Id_RecibidoDe = ") + id +
                   QStringLiteral(")");
        c.Titulo = QStringLiteral("Cheques de la Empresa ") + GetCodNom(E) + QStringLiteral(" Entregados a 3ros.");
    }
    if (FiltraXFechaRecibido) {
        // BETWEEN takes in both ends, and a FDesde later than FHasta matches nothing. The deposit
        // filter below uses the same two dates.
        sql << QStringLiteral("  AND (FechaRecibido BETWEEN ") + FechaMySqlSTR(FDesde) + QStringLiteral(" AND ") +
                   FechaMySqlSTR(FHasta) + QStringLiteral(")");
        c.Titulo +=
            QStringLiteral(" Recibidos del ") + FechaTexto(FDesde) + QStringLiteral(" al ") + FechaTexto(FHasta);
    }
    if (FiltraXFechaDeposito) {
        sql << QStringLiteral("  AND (FechaDeposito BETWEEN ") + FechaMySqlSTR(FDesde) + QStringLiteral(" AND ") +
                   FechaMySqlSTR(FHasta) + QStringLiteral(")");
        c.Titulo +=
            QStringLiteral(" Fecha Deposito del ") + FechaTexto(FDesde) + QStringLiteral(" al ") + FechaTexto(FHasta);
    }
    // A deposit date filter on its own does not count here: that list, like the unfiltered one, is
    // sorted by internal number.
    const bool porFecha = FiltraEnCartera || FiltraXEmpresa || FiltraXFechaRecibido || FiltraXEntregadosDeTerceros;
    sql << (porFecha ? QStringLiteral("ORDER BY FechaDeposito;") : QStringLiteral("ORDER BY NroInternoNumerico;"));
    c.Sql = Lineas(sql);
    return c;
}

TConsultaChequesMuestra ConsultaChequesEnCarteraMultiSel(const QList<qint32>& NotIds)
{
    TConsultaChequesMuestra c;
    c.Titulo = QStringLiteral("Cheques en Cartera");
    c.FiltraEnCartera = c.MuestraTotales = c.EsMultiSel = true;
    c.MensajeVacio = QStringLiteral("Sin cheques en cartera disponibles");
    QStringList sql{kColumnas, QStringLiteral("WHERE (EnCartera)")};
    const QString sin = SinIds(NotIds);
    if (!sin.isEmpty())
        sql << sin;
    sql << QStringLiteral("  AND") + Vigentes() << QStringLiteral("ORDER BY FechaDeposito;");
    c.Sql = Lineas(sql);
    return c;
}

// Recibidos switches the wording, the company column and the sort date together. The query does
// not ask whether a cheque is already rejected.
TConsultaChequesMuestra ConsultaChequesRechazados(bool Recibidos, const TREmpresa& E, const QList<qint32>& NotIds)
{
    TConsultaChequesMuestra c;
    const QString quien = Recibidos ? QStringLiteral("recibidos de ") : QStringLiteral("entregados a ");
    c.Titulo = QStringLiteral("Cheques ") + quien + E.Nombre.str();
    c.MensajeVacio = QStringLiteral("Sin cheques ") + quien + E.Nombre.str() + QStringLiteral(" disponibles");
    c.MuestraTotales = true;
    QStringList sql{
        kColumnas, QStringLiteral("WHERE") + Vigentes(),
        (Recibidos ? QStringLiteral("  AND (Id_RecibidoDe = ") : QStringLiteral("  AND (Id_EntregadoA = ")) +
            N(E.IdEmpresa) + QStringLiteral(")")};
    const QString sin = SinIds(NotIds);
    if (!sin.isEmpty())
        sql << sin;
    sql << (Recibidos ? QStringLiteral("ORDER BY FechaRecibido;") : QStringLiteral("ORDER BY FechaEgreso;"));
    c.Sql = Lineas(sql);
    return c;
}

// Keeps the order of the query; no rows give an empty list.
QList<TFilaChequeMuestra> LeerChequesMuestra(const QString& Sql)
{
    QList<TFilaChequeMuestra> l;
    QSqlQuery q = Conexion().query(Sql);
    while (q.next()) {
        const Fila f(q.record());
        TFilaChequeMuestra r;
        r.IdCheque = qint32(f.i64("Id_Cheque"));
        r.NroInterno = f.s("NroInterno");
        r.NroInternoNumerico = f.i64("NroInternoNumerico");
        r.NroCheque = f.s("NroCheque");
        r.RecibidoDe = f.s("RecibidoDe");
        r.FechaDeposito = f.fecha("FechaDeposito");
        r.Importe = f.d("Importe");
        r.CodigoBanco = f.s("CodigoBanco");
        r.FechaRecibido = f.fecha("FechaRecibido");
        r.Estado = quint8(f.i64("Estado"));
        r.EsElectronico = f.b("EsElectronico");
        r.EnCartera = f.b("EnCartera");
        r.NoALaOrdenSTR = f.s("NoALaOrdenSTR");
        r.EnCarteraSTR = f.s("EnCarteraSTR");
        r.EsElectronicoSTR = f.s("EsElectronicoSTR");
        l << r;
    }
    return l;
}

bool ChequeADepositarHoy(TDateTime FechaDeposito, TDateTime Ahora)
{
    // Dates count in days and the time of day takes part: with Ahora at 45000.5 the range is
    // 44970.5 to 45000.5, so a cheque dated 45000 is in and one dated 44970 is out. An unset date
    // (0) is out.
    return FechaDeposito >= Ahora - 30 && FechaDeposito <= Ahora;
}

// Portfolio cheques of 100 due today, 50 rejected and 30 due next week give a count of 3, a total
// of 130, and 1 cheque of 100 to deposit today.
TTotalesChequesMuestra TotalesChequesMuestra(const QList<TFilaChequeMuestra>& Filas, TDateTime Ahora)
{
    TTotalesChequesMuestra t;
    SumaExacta cartera, hoy;
    for (const TFilaChequeMuestra& f : Filas) {
        if (!f.EnCartera)
            continue;
        ++t.EnCarteraCant;
        // Must stay after the count, which includes rejected cheques, and before the sums, which
        // do not.
        if (f.Estado == EstadoChequeRechazado)
            continue;
        cartera.Sumar(f.Importe);
        if (ChequeADepositarHoy(f.FechaDeposito, Ahora)) {
            ++t.ADepoHoyCant;
            hoy.Sumar(f.Importe);
        }
    }
    t.EnCarteraImporteTotal = cartera.Real();
    t.ADepoHoyImporteTotal = hoy.Real();
    return t;
}

TColorFilaCheque ColorFilaCheque(const TFilaChequeMuestra& F, TDateTime Ahora)
{
    // Tested first, so a rejected cheque stays black even when its deposit date is in range.
    // EnCartera is not looked at: a cheque already handed over can be orange and yet be missing
    // from the totals.
    if (F.Estado == EstadoChequeRechazado)
        return TColorFilaCheque::Negro;
    if (ChequeADepositarHoy(F.FechaDeposito, Ahora))
        return TColorFilaCheque::Naranja;
    return TColorFilaCheque::Normal;
}

} // namespace trv
