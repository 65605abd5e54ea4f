/*
 * Builds an entity's current-account statement in one currency and serves what its window needs
 * from it: title, balances, line targets, highlights, mail and printed report. Iniciar sets the
 * entity, currency, company and points of sale; FDesde and FHasta must also be set before
 * ArmaQuery does the work. ArmaQuery copies the period's movements into the temporary table CCTMP,
 * reads them back into Query, adds the running balance row by row and ends with the four balances.
 * The line, mail and report methods work on the Query left by the last ArmaQuery. The free
 * functions at the end choose a currency and fill the filter lists.
 */
#include "treasury/CuentaCorrienteMuestra.h"

#include "vouchers/Proveedores.h"

#include "core/messages/Mensajes.h"
#include "core/data/Consulta.h"
#include "core/data/LecturaValores.h"
#include "core/data/DataModule.h"
#include "core/data/Divisas.h"
#include "core/data/ServiciosDataModule.h"
#include "core/reports/ReportePaginas.h"
#include "core/seam/ErrorAlUsuario.h"
#include "core/settings/IniSistema.h"
#include "core/settings/Log.h"
#include "core/text/Decimal.h"
#include "entities/Empresas.h"
#include "treasury/CuentaCorriente.h"
#include "treasury/ReporteCtaCte.h"
#include "vouchers/ComprobantesNroLegal.h"

#include <QRegularExpression>
#include <QSqlQuery>
#include <QSqlRecord>

namespace trv {

namespace {

bool IniSi(const char* clave) { return LeerINIBool(SeccionIniSistema(), QLatin1String(clave)); }

QString FechaCorta(TDateTime f) { return ToQDate(f).toString(QStringLiteral("dd-MM-yy")); }

// The legal number of a voucher's point of sale and number columns of
// alias a: point of sale on four digits, "-", number on eight, longer ones
// kept whole.
QString NumeroLegal(const QString& a)
{
    // LPAD cuts a text longer than its target length, so the IFs below keep longer numbers away
    // from it. Point of sale '3' and number '1234' give '0003-00001234', a point of sale '12345'
    // stays whole, and NULL columns count as empty text and come out as '0000-00000000'.
    const QString p = QStringLiteral("IFNULL(TRIM(%1.NroPtoVta), '')").arg(a);
    const QString n = QStringLiteral("IFNULL(TRIM(%1.NroComprobante), '')").arg(a);
    return QStringLiteral("CONCAT(IF(CHAR_LENGTH(%1) >= 4, %1, LPAD(%1, 4, '0')), '-', "
                          "IF(CHAR_LENGTH(%2) > 8, %2, LPAD(%2, 8, '0')))")
        .arg(p, n);
}

} // namespace

QString ListaIdsCtaCte(const QString& ids)
{
    const QString t = ids.trimmed();
    // An empty list returns before the check, and the callers read it as no restriction, not as a
    // list that matches nothing.
    if (t.isEmpty())
        return QString();
    if (!EsListaIdsSQL(t))
        throw SqlTextoRechazado(ids);
    return t;
}

QString SignoSaldoCtaCte(double saldo)
{
    if (saldo > 0)
        return QStringLiteral("Deudor");
    if (saldo < 0)
        return QStringLiteral("Acreedor");
    return QString();
}

QString NombreArchivoDeTitulo(const QString& titulo)
{
    QString s = titulo;
    static const QRegularExpression prohibidos(QStringLiteral("[/\\\\:*?\"<>|\\x00-\\x1f]"));
    s.replace(prohibidos, QStringLiteral("_"));
    // One pass is not enough: "...." becomes ".." after the first replacement and "." only after
    // the second. With the steps around it, "../a:b" goes through ".._a_b" and "._a_b" to "_a_b".
    while (s.contains(QStringLiteral("..")))
        s.replace(QStringLiteral(".."), QStringLiteral("."));
    s = s.trimmed();
    while (s.startsWith(QLatin1Char('.')))
        s.remove(0, 1);
    // A title made only of dots or blanks has nothing left at this point, so it gets the fixed
    // name.
    return s.isEmpty() ? QStringLiteral("Cuenta Corriente") : s;
}

// Prepares the model but runs no statement query and leaves the dates alone. Any earlier choice of
// companies and points of sale is dropped.
void TCuentaCorrienteMuestra::Iniciar(const TREmpresa& Empresa, char Div)
{
    E = Empresa;
    SetDivisa(Div);
    IdsEntidadesIN = GetIdEntidadActivaStr();
    IdsPtosVtsIN.clear();
    LeerAjustes();
    PtosVtas.clear();
    for (const TPuntoDeVentaItem& p : GetPuntosDeVentaEmpresaActiva())
        PtosVtas << TPtoVtaFiltroCtaCte{p.IdPtoVta, p.NroPtoVta, p.Descripcion, true};
    TodosLosPtosVtas = true;
}

void TCuentaCorrienteMuestra::LeerAjustes()
{
    // This replaces a name set by AplicarFiltroEntidades, so a call made after the filter puts the
    // active company back in the title while IdsEntidadesIN keeps the filtered list.
    NomEntidad = Valor<QString>(QStringLiteral("SELECT NombreFantasia FROM Entidades WHERE Id_Entidad = ") +
                                N(GetIdEntidadActiva()) + QLatin1Char(';'));
    MuestraSaldoComprobanteEnCtaCte = IniSi("MuestraSaldoComprobanteEnCtaCte");
    EsFerbis = IniSi("EsFerbis");
    EsBrisel = IniSi("EsBrisel");
    FiltraPorPuntosDeVentas = IniSi("FiltraPorPuntosDeVentasEnCtaCte");
}

// Only the code and its texts change here. The rows and balances stay in the previous currency
// until ArmaQuery runs again.
void TCuentaCorrienteMuestra::SetDivisa(char Div)
{
    CodDivisa = Div;
    Divisa = GetDivisaAbrev(Div);
    DivisaNombre = GetDivisaNombre(Div);
}

void TCuentaCorrienteMuestra::ActualizarPtosVtas()
{
    // The list is rebuilt from the check marks each time, so a value written directly into
    // IdsPtosVtsIN does not survive ArmaQuery. With 3 and 7 checked it becomes "3,7"; with none
    // checked it is empty, which CondicionLineas takes as every point of sale.
    QStringList ids;
    if (!TodosLosPtosVtas)
        for (const TPtoVtaFiltroCtaCte& p : PtosVtas)
            if (p.Marcado)
                ids << QString::number(p.IdPtoVta);
    IdsPtosVtsIN = ids.join(QLatin1Char(','));
}

// The WHERE clause shared by the listed rows and the opening balance, which keeps both on the same
// set of movements. It has no closing semicolon because ArmaQuery appends its own date condition
// to it. A list that is not made of ids raises SqlTextoRechazado before any SQL is run.
QString TCuentaCorrienteMuestra::CondicionLineas(const QString& a) const
{
    const QString ents = ListaIdsCtaCte(IdsEntidadesIN);
    const QString ptos = ListaIdsCtaCte(IdsPtosVtsIN);
    QStringList l{QStringLiteral("WHERE (") + a + QStringLiteral(".Id_Empresa = ") + N(E.IdEmpresa) + QLatin1Char(')'),
                  QStringLiteral("  AND(") + a + QStringLiteral(".Divisa = ") + DivisaMySqlStr(CodDivisa) +
                      QLatin1Char(')'),
                  QStringLiteral("  AND NOT(") + a + QStringLiteral(".Estado IN (3, 22))")};
    if (!ents.isEmpty())
        l << QStringLiteral("  AND(") + a + QStringLiteral(".Id_Entidad IN (") + ents + QStringLiteral("))");
    if (!ptos.isEmpty())
        l << QStringLiteral("  AND(") + a + QStringLiteral(".Id_PtoVta IN (") + ptos + QStringLiteral("))");
    return Lineas(l);
}

void TCuentaCorrienteMuestra::ArmaQuery()
{
    // Must come before CondicionLineas, which reads the list this call rebuilds.
    ActualizarPtosVtas();
    const QString cond = CondicionLineas(QStringLiteral("C"));
    // The rows are inserted already sorted, so the auto-increment Orden records their place and
    // the later select only has to follow it. Id_CCEmpre settles ties between movements with equal
    // date, type and number. The left joins keep movements whose type, voucher or user is not
    // found; without a voucher SaldoCbte is 0. A temporary table lasts as long as its connection,
    // hence the DROP before each build.
    const QString script = Lineas(
        {QStringLiteral("DROP TEMPORARY TABLE IF EXISTS CCTMP;"),
         QStringLiteral("CREATE TEMPORARY TABLE CCTMP (Orden INT NOT NULL AUTO_INCREMENT PRIMARY KEY)"),
         QStringLiteral("SELECT C.Id_Comprobante, C.Id_SubComprobante, C.Fecha, C.TipoComprobante, C.NroComprobante,"),
         QStringLiteral("       T.Nombre AS TipoSTR,"),
         // A movement without its voucher shows its own number.
         QStringLiteral("       IF(V.Id_Comprobante IS NULL, ") + NumeroLegal(QStringLiteral("C")) +
             QStringLiteral(",") + NumeroLegal(QStringLiteral("V")) + QStringLiteral(") AS NumeroSTR,"),
         QStringLiteral("       C.Concepto, C.Importe, C.Importe AS SaldoComprobante,"),
         QStringLiteral("       IFNULL(V.Saldo, 0) AS SaldoCbte, C.Id_Usuario, U.Usuario"),
         QStringLiteral("FROM CCEmpre AS C"),
         QStringLiteral("  LEFT JOIN TiposComprobantes AS T ON (T.Tipo = C.TipoComprobante)"),
         QStringLiteral("  LEFT JOIN Comprobantes AS V ON (V.Id_Comprobante = C.Id_Comprobante)"),
         QStringLiteral("  LEFT JOIN Usuarios AS U ON (U.Id_Usuario = C.Id_Usuario)"), cond,
         QStringLiteral("  AND(C.Fecha BETWEEN ") + FechaMySqlSTR(DateOf(FDesde)) + QStringLiteral(" AND ") +
             FechaMySqlSTR(DateOf(FHasta)) + QLatin1Char(')'),
         QStringLiteral("ORDER BY C.Fecha, TipoSTR, NumeroSTR, C.Id_CCEmpre;")});
    // The table has to exist before Query opens, and on the same connection, since MySQL shows a
    // temporary table only to the connection that created it.
    ExecuteScriptSQL(script, LeerIniQueryDebug(), false);

    // Where the running balance starts: the same companies and points of
    // sale, before the period.
    const QString inicial = Valor<QString>(
        Lineas({QStringLiteral("SELECT CAST(IFNULL(SUM(CAST(C.Importe AS DECIMAL(30,9))), 0) AS CHAR) AS Result"),
                QStringLiteral("FROM CCEmpre AS C"), cond,
                QStringLiteral("  AND(C.Fecha < ") + FechaMySqlSTR(DateOf(FDesde)) + QStringLiteral(");")}));
    // The sum travels as text so that it reaches ImporteExacto without passing through a double.
    // With no earlier movements the query gives 0; an empty text is also taken as zero.
    SaldoInicial = inicial.isEmpty() ? ImporteExacto() : ImporteExacto::DesdeTexto(inicial);

    // With the setting on, the column shows what remains on the voucher; otherwise it shows the
    // movement's own amount.
    const QString saldoCbte =
        MuestraSaldoComprobanteEnCtaCte ? QStringLiteral("SaldoCbte") : QStringLiteral("SaldoComprobante");
    // An amount of 150 shows as 150 under Debe and NULL under Haber, and -40 as NULL and 40. Rows
    // with a zero or NULL amount are left out, which cannot change the running balance. Saldo is
    // only a placeholder here: the loop below overwrites it in every row.
    const QString sql = Lineas(
        {QStringLiteral("SELECT Id_Comprobante, Id_SubComprobante, Fecha, TipoComprobante, NroComprobante, TipoSTR,"),
         QStringLiteral("       NumeroSTR, Concepto, ") + saldoCbte + QStringLiteral(" AS SaldoComprobante, ") +
             saldoCbte + QStringLiteral(" AS SaldoComprobanteAcum,"),
         QStringLiteral("       IF(Importe > 0, Importe, NULL) AS Debe, IF(Importe < 0, -Importe, NULL) AS Haber,"),
         QStringLiteral("       Importe AS Saldo, Usuario, Importe, SaldoCbte"), QStringLiteral("FROM CCTMP"),
         QStringLiteral("WHERE (IFNULL(Importe, 0) <> 0)"), QStringLiteral("ORDER BY Orden;")});
    QueryDebug(QStringLiteral("FrmCtaCteEmpresa"), QStringLiteral("MyQCtaCte"), sql);
    Query.close();
    Query.setSql(sql);
    Query.open(Conexion().MyConnection);

    // From an opening balance of 100, rows of 50 and -30 show 150 and then 120. The result depends
    // on the row order, so any change to the sorting changes the figures shown on each line.
    ImporteExacto saldo = SaldoInicial;
    // The accumulated voucher balances start a hair above zero, as they
    // always did.
    ImporteExacto acum = ImporteExacto::DesdeUnidades(100);
    // The same object builds many statements, so vouchers of the previous one must not stay
    // marked.
    m_comprobantesConSaldo.clear();
    for (int i = 0; i < Query.recordCount(); ++i) {
        const QSqlRecord& r = Query.record(i);
        saldo += ImporteExacto::DesdeReal(r.value(QStringLiteral("Importe")).toDouble());
        Query.setValue(i, QStringLiteral("Saldo"), saldo.real());
        // With the setting off, SaldoComprobanteAcum keeps the value from the select, the row's
        // own amount, and is not accumulated.
        if (MuestraSaldoComprobanteEnCtaCte) {
            acum += ImporteExacto::DesdeReal(r.value(QStringLiteral("SaldoComprobante")).toDouble());
            Query.setValue(i, QStringLiteral("SaldoComprobanteAcum"), acum.real());
        }
        // Collected whatever the setting says, because LineaResaltada looks vouchers up in this
        // set.
        if (r.value(QStringLiteral("SaldoCbte")).toDouble() > 0)
            m_comprobantesConSaldo.insert(r.value(QStringLiteral("Id_Comprobante")).toInt());
    }
    // Leaves the cursor on the last row, the latest movement; record numbers start at 0.
    if (Query.recordCount() > 0)
        Query.setRecNo(Query.recordCount() - 1);

    CalcularSaldos();
}

// The first three figures split the movements by date without overlap: before FDesde, from FDesde
// to FHasta with both days included, and after FHasta. STtl is not their sum but a separate read
// of the kept balances.
void TCuentaCorrienteMuestra::CalcularSaldos()
{
    const qint32 id = E.IdEmpresa;
    SAnt = GetSaldoCtaCteDeEmpresaAnteriorAFecha_v50(IdsEntidadesIN, id, CodDivisa, FDesde);
    SPer = GetSaldoCtaCteDeEmpresaEntreFecha_v50(IdsEntidadesIN, id, CodDivisa, FDesde, FHasta);
    SPos = GetSaldoCtaCteDeEmpresaPoseriorAFecha_v50(IdsEntidadesIN, id, CodDivisa, FHasta);
    STtl = GetSaldoCtaCteDeEmpresa_v50(IdsEntidadesIN, id, CodDivisa);
}

void TCuentaCorrienteMuestra::AplicarFiltroEntidades(const QString& IdEntidad, TDateTime Desde, TDateTime Hasta)
{
    // Checked before any member changes, so a refused list leaves the current statement and its
    // filter as they were.
    const QString ids = ListaIdsCtaCte(IdEntidad);
    FDesde = Desde;
    FHasta = Hasta;
    IdsEntidadesIN = ids;
    // A single matching company gives its own name to the title. An empty list means every company
    // and, like a list matching several, gets the combined name.
    if (!ids.isEmpty() && GetCountWhereINFromTable(QStringLiteral("Entidades"), QStringLiteral("Id_Entidad"), ids) == 1)
        NomEntidad = GetRazonSocialEntidad(ids.section(QLatin1Char(','), 0, 0).trimmed().toLongLong());
    else
        NomEntidad = kEmpresasCombinadas;
    ArmaQuery();
}

QString TCuentaCorrienteMuestra::Titulo() const
{
    QString t =
        NomEntidad + QStringLiteral(" - Cuenta Corriente en ") + DivisaNombre + QStringLiteral(" de ") + GetCodNom(E);
    if (!EsSinPeriodo(FDesde, FHasta))
        t += QStringLiteral(" - Periodo ") + FechaCorta(FDesde) + QStringLiteral(" al ") + FechaCorta(FHasta);
    return t;
}

QStringList TCuentaCorrienteMuestra::EtiquetasSaldos() const
{
    // The order must match TextosSaldos, since labels and values are paired by position.
    return {QStringLiteral("Saldo anterior al ") + FechaCorta(FDesde) + QStringLiteral(" : "),
            QStringLiteral("Saldo del periodo : "),
            QStringLiteral("Saldo posterior al ") + FechaCorta(FHasta) + QStringLiteral(" : "),
            QStringLiteral("Saldo Total Cta.Cte.: ")};
}

QString TCuentaCorrienteMuestra::TextoImporte(double v) const
{
    return Divisa + QLatin1Char(' ') + FormatFloat(QStringLiteral("#,##0.00"), v);
}

QStringList TCuentaCorrienteMuestra::TextosSaldos() const
{
    return {TextoImporte(SAnt), TextoImporte(SPer), TextoImporte(SPos), TextoImporte(STtl)};
}

TDestinoLineaCtaCte TCuentaCorrienteMuestra::DestinoLinea(int fila) const { return DestinoLineaCtaCte(Query, fila); }

// A free function so that both statement models resolve a line in the same way. A row out of range
// returns the default target, which opens nothing.
TDestinoLineaCtaCte DestinoLineaCtaCte(const DataCursor& q, int fila)
{
    TDestinoLineaCtaCte d;
    if (fila < 0 || fila >= q.recordCount())
        return d;
    const QSqlRecord& r = q.record(fila);
    if (r.value(QStringLiteral("TipoComprobante")).toInt() == kTipoCheque) {
        d.tipo = TDestinoLineaCtaCte::Cheque;
        d.Id = r.value(QStringLiteral("Id_SubComprobante")).toInt();
    } else {
        d.tipo = TDestinoLineaCtaCte::Comprobante;
        d.Id = r.value(QStringLiteral("Id_Comprobante")).toInt();
    }
    // A NULL id reads as 0, so a movement without its voucher or cheque id ends here and opens
    // nothing.
    if (d.Id == 0)
        d.tipo = TDestinoLineaCtaCte::Nada;
    return d;
}

bool TCuentaCorrienteMuestra::LineaResaltada(int fila, bool seleccionada) const
{
    if (fila < 0 || fila >= Query.recordCount())
        return false;
    const QSqlRecord& r = Query.record(fila);
    // This mark holds even on the selected line, while the type 90 mark below gives way to the
    // selection.
    if (EsFerbis && m_comprobantesConSaldo.contains(r.value(QStringLiteral("Id_Comprobante")).toInt()))
        return true;
    return EsBrisel && !seleccionada && r.value(QStringLiteral("TipoComprobante")).toInt() == 90;
}

void TCuentaCorrienteMuestra::EnviarPorEMail(ReporteQr& QR) const
{
    // An unbuilt statement has no rows either, so ArmaQuery must have run first. Both refusals
    // come before anything is handed to the mail.
    if (Query.isEmpty())
        throw ErrorAlUsuario(kInformeSinResultado);
    if (E.EMail.str().trimmed().isEmpty())
        throw ErrorAlUsuario(kSinEMailPara + E.Nombre.str());
    ProveedorImpresion().EnviarCuentaCorriente(QR, E, FDesde, FHasta);
}

void TCuentaCorrienteMuestra::ArmarReporte(ReporteQr& QR)
{
    TDatosReporteCtaCte d;
    d.Titulo = Titulo();
    // The report gets a pointer to Query, not a copy, and the callback below writes into this
    // object. Both must stay alive and unchanged while the report uses them.
    d.Datos = &Query;
    d.SaldoInicial = SAnt;
    d.ConPeriodo = true;
    d.FDesde = FDesde;
    d.FHasta = FHasta;
    d.SAnt = SAnt;
    d.SPos = SPos;
    d.STtl = STtl;
    d.Totales = [this](double reng, double debe, double haber) {
        SaldoReng = reng;
        SaldoAlDebe = debe;
        SaldoAlHaber = haber;
    };
    ArmarReporteCtaCte(QR, d);
}

QList<TFilaSaldoDivisa> FilasSaldosDivisas(const TARCtaCteSaldos& A)
{
    QList<TFilaSaldoDivisa> filas;
    for (int i = TARCtaCteSaldos::low(); i <= TARCtaCteSaldos::high(); ++i) {
        const TRCtaCteSaldos& s = A[i];
        // No count comes with the array, so all its entries are walked and a zero balance is what
        // drops one.
        if (s.Saldo == 0)
            continue;
        const char cod = s.Divisa == 0 ? 'P' : s.Divisa;
        TFilaSaldoDivisa f;
        f.Cod = cod;
        f.Nombre = GetDivisaNombre(cod);
        f.Signo = GetDivisaAbrev(cod);
        f.Saldo = f.Signo + QLatin1Char(' ') + FormatFloat(QStringLiteral("0.00"), s.Saldo);
        filas << f;
    }
    return filas;
}

char DivisaCtaCte(qint32 IdEmp, const std::function<char(const TARCtaCteSaldos&)>& ElegirDivisa, bool& SinMovimientos)
{
    TARCtaCteSaldos A;
    const quint8 n = GetSaldosGralesCtaCtaDeEmpresa_v50(IdEmp, A);
    // Tells apart the two cases that return 0: an entity without balances, and a chooser that
    // picked nothing or was not supplied.
    SinMovimientos = n == 0;
    if (n == 0)
        return 0;
    // The balances are stored from entry 1, so a single one is always there. The count includes
    // zero balances, which FilasSaldosDivisas would leave out of the chooser.
    if (n == 1)
        return A[1].Divisa;
    return ElegirDivisa ? ElegirDivisa(A) : char(0);
}

namespace {

// The statement must name its columns Id and Nombre. "Todas" comes first with id 0 and is present
// even when the query returns no rows.
QList<TItemFiltro> Items(const QString& sql)
{
    QList<TItemFiltro> l{TItemFiltro{0, QStringLiteral("Todas")}};
    QSqlQuery q = Conexion().query(sql);
    while (q.next()) {
        const Fila f(q.record());
        l << TItemFiltro{f.i64("Id"), f.s("Nombre")};
    }
    return l;
}

} // namespace

QList<TItemFiltro> EntidadesFiltro(const QString& IdsEntsIn)
{
    const QString ids = ListaIdsCtaCte(IdsEntsIn);
    QStringList l{QStringLiteral("SELECT Id_Entidad AS Id, NombreFantasia AS Nombre"), QStringLiteral("FROM Entidades"),
                  QStringLiteral("WHERE (Estado = 20)")};
    if (!ids.isEmpty())
        l << QStringLiteral("  AND(Id_Entidad IN (") + ids + QStringLiteral("))");
    l << QStringLiteral("ORDER BY Id_Entidad;");
    return Items(Lineas(l));
}

QList<TItemFiltro> SucursalesFiltro(qint64 IdEnt, const QString& IdsSucsIn)
{
    // For the superuser the list is dropped without being checked. The conditions on company and
    // state still apply to that user.
    const QString ids = EsSuperuser() ? QString() : ListaIdsCtaCte(IdsSucsIn);
    QStringList l{QStringLiteral("SELECT Id_Sucursal AS Id, TituloPantalla AS Nombre"),
                  QStringLiteral("FROM Sucursales"), QStringLiteral("WHERE (Estado = 20)"),
                  QStringLiteral("  AND(Id_Entidad = ") + N(IdEnt) + QLatin1Char(')')};
    if (!ids.isEmpty())
        l << QStringLiteral("  AND(Id_Sucursal IN (") + ids + QStringLiteral("))");
    l << QStringLiteral("ORDER BY Id_Sucursal;");
    return Items(Lineas(l));
}

} // namespace trv
