/*
 * Writes, corrects, deletes and reads the current-account movements of companies in CCEmpre, and
 * answers balance queries. A voucher enters through InsertRegCtaCte, which either calls a stored
 * routine or inserts a record computed here, depending on an INI switch; later changes to the
 * voucher are carried over by UpdateRegCtaCteXRComp. Both computed paths share DatosDelComprobante
 * and ConSigno, so a movement is in the company's currency and its sign follows the voucher type.
 * Undated balances come from CCEmpreInxSaldos, while dated ones add up the movements themselves.
 */
#include "treasury/CuentaCorriente.h"

#include "core/data/Consulta.h"
#include "core/data/DataModule.h"
#include "core/data/Divisas.h"
#include "core/data/FiltrosGrals.h"
#include "core/data/LecturaValores.h"
#include "core/data/ServiciosDataModule.h"
#include "core/data/UsuarioActivo.h"
#include "core/seam/AppError.h"
#include "core/settings/IniSistema.h"
#include "core/settings/Log.h"
#include "core/text/Numeros.h"
#include "core/text/SqlTexto.h"
#include "core/text/Textos.h"
#include "entities/Empresas.h"
#include "treasury/CuentasColumnas.h"
#include "vouchers/Comprobantes.h"
#include "vouchers/ComprobantesLectura.h"
#include "vouchers/ComprobantesSentencias.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>

namespace trv {

namespace {

const QString kErrorGuardar = QStringLiteral("Error al guardar Cta.Cte, Comuniquese con el Dpto. de Soporte.");
// InsertRegCtaCte compares against this text to recognise a failed reading back, so the throw and
// the comparison must keep using the same constant.
const QString kErrorGuardarIni =
    QStringLiteral("Error al guardar Cta.Cte, Comuniquese con el Dpto. de Soporte.Cod.INI");
const QString kSinId = QStringLiteral("Parametro debe tener cargo el campo Id");

// How many times the old path writes a movement whose reading back fails
// before it gives up.
constexpr int kIntentosInsertCtaCte = 3;


bool IniSi(const char* clave) { return LeerINIBool(SeccionIniSistema(), QLatin1String(clave)); }

// The sign rule for amounts computed here. Inserting and updating both go through it, so a
// corrected movement keeps the direction it was entered with as long as its type is the same.
double ConSigno(quint16 tipo, double importe) { return EsTipoCtaCteInvertido(tipo) ? InvertirSigno(importe) : importe; }

// The one movement the statement selects, read into the cleared record.
bool LeerUno(const QString& where, TRCtaCte& R)
{
    // Without a data module the caller's record stays untouched; past this point it is cleared, so
    // a search that finds nothing leaves it blank.
    if (!ExisteDataModule())
        return false;
    R = TRCtaCte();
    const ColumnMap<TRCtaCte>& mapa = ColumnasCtaCte();
    // If several movements match, the lowest Id_CCEmpre is taken, which keeps the answer the same
    // from one call to the next. The column list and the reading below come from the same map and
    // so stay in step.
    QSqlQuery q = Conexion().query(
        Lineas({QStringLiteral("SELECT ") + mapa.listaLectura(), QStringLiteral("FROM ") + mapa.tabla(),
                QStringLiteral("WHERE ") + where, QStringLiteral("ORDER BY Id_CCEmpre"), QStringLiteral("LIMIT 1;")}));
    if (!q.next())
        return false;
    mapa.leer(q.record(), R);
    return true;
}

// The company-list condition of the balance queries, checked first.
QString CondicionEntidades(const QString& IdsEntsIn)
{
    // A blank list means no condition, not an empty result. Other text is pasted straight into the
    // statement, so anything that is not a list of ids throws before a query is built; 3,7 becomes
    // AND(Id_Entidad IN (3,7)).
    if (IdsEntsIn.trimmed().isEmpty())
        return QString();
    if (!EsListaIdsSQL(IdsEntsIn))
        throw SqlTextoRechazado(IdsEntsIn);
    return QStringLiteral("AND(Id_Entidad IN (") + IdsEntsIn.trimmed() + QStringLiteral("))");
}

double ValorRealV50(const QString& sql)
{
    // Handed to QueryDebug before it runs, so that a statement which then fails has already been
    // passed on.
    QueryDebug(QStringLiteral("DtModCuentas_v50"), QStringLiteral("MyQReal"), sql);
    return Valor<double>(sql);
}

// The sum of the movements neither annulled nor deleted of the entity in the
// currency, within the date condition.
double SumaMovimientos(const QString& IdsEntsIn, qint32 IdEmp, char CodDivisa, const QString& condFecha)
{
    const QString ents = CondicionEntidades(IdsEntsIn);
    // SUM over no rows gives NULL, and IFNULL makes that a zero balance. The date condition
    // arrives in its own parentheses but without AND, whereas the entity condition brings its AND
    // along.
    QStringList l{QStringLiteral("SELECT IFNULL(SUM(Importe), 0) AS Result"), QStringLiteral("FROM CCEmpre"),
                  QStringLiteral("WHERE (Id_Empresa = ") + QString::number(IdEmp) + QLatin1Char(')'),
                  QStringLiteral("  AND") + condFecha,
                  QStringLiteral("  AND(Divisa = ") + DivisaMySqlStr(CodDivisa) + QLatin1Char(')')};
    if (!ents.isEmpty())
        l << QStringLiteral("  ") + ents;
    l << QStringLiteral("  AND") + GetFiltrosGralesSQLStr({fgEEliminado, fgEAnulado}, QString()) + QLatin1Char(';');
    return ValorRealV50(Lineas(l));
}

bool InsertPorRutina(const TRComprobante& C)
{
    // A cheque's movement belongs to the voucher's entity: the routine
    // takes the cheque alone.
    QString sql =
        C.TipoComprobante == 96 ? QStringLiteral("CALL InsertChqCtaCte(") : QStringLiteral("CALL InsertCtaCte(");
    // The arguments are positional: voucher, subvoucher and, except for type 96, the company.
    // Their order and number must match the routine being called.
    sql += IntMySqlStr(C.IdComprobante) + QStringLiteral(", ") + IntMySqlStr(C.IdSubComprobante);
    if (C.TipoComprobante != 96)
        sql += QStringLiteral(", ") + IntMySqlStr(C.IdEmpresa);
    sql += QStringLiteral(");");
    QueryDebug(QStringLiteral("DtModCuentas"), QStringLiteral("MySptCtaCte"), sql);
    Conexion().exec(sql);
    // There is no false result here: a failure leaves as an exception, which InsertRegCtaCte turns
    // into its own message.
    return true;
}

bool InsertCalculado(const TRComprobante& C)
{
    // The loop has no end condition of its own; it leaves by one of the returns or by the throw on
    // the last attempt. The record is built anew each time, so the currency value is also looked
    // up again.
    for (int intento = 1;; ++intento) {
        Conexion().exec(ColumnasCtaCte().insert(ArmarRCtaCteDeComprobante(C)));
        // With the switch off, one insert that does not throw counts as success and nothing is
        // read back.
        if (!IniSi("ChkInsertCtaCte"))
            return true;
        TRCtaCte leido;
        if (GetRCtaCte(C.IdComprobante, leido))
            return true;
        AgregaLOG(kErrorGuardarIni + QStringLiteral(" (intento %1)").arg(intento));
        // Attempts 1 and 2 are logged and repeated; attempt 3 is logged and then throws.
        if (intento >= kIntentosInsertCtaCte)
            throw AppError(kErrorGuardarIni);
    }
}

} // namespace

bool EsTipoCtaCteInvertido(quint16 TipoComprobante)
{
    // Tested before narrowing to eight bits: 352 would otherwise become 96 and be inverted by
    // mistake.
    if (TipoComprobante > 255)
        return false;
    // The type sets are searched with an eight-bit value. Types in neither the cases nor those two
    // sets keep their sign.
    const quint8 t = quint8(TipoComprobante);
    switch (t) {
    case 96:
    case 99:
    case 102:
    case 107:
    case 112:
    case 127: return true;
    default: return ComprobantesDeCompra.contains(t) || Recibos.contains(t);
    }
}

// What a movement takes from its voucher as it stands: the voucher's
// place, number, date and entity, in the entity's currency at its value now.
static void DatosDelComprobante(const TRComprobante& C, TRCtaCte& R)
{
    R.TipoComprobante = C.TipoComprobante;
    R.IdEntidad = C.IdEntidad;
    R.IdSucursal = C.IdSucursal;
    R.IdPtoVta = C.IdPtoVta;
    R.NroPtoVta = C.NroPtoVta.str();
    // Only the first 10 characters are kept; a longer number loses its end.
    R.NroComprobante = C.NroComprobante.str().left(10);
    R.Fecha = C.Fecha;
    R.IdEmpresa = C.IdEmpresa;
    R.CodigoEmpresa = C.CodigoEmpresa.str();
    R.NombreEmpresa = C.NombreEmpresa.str();
    // The currency must be set before the next line, which looks up its value. It is the company's
    // currency, not the voucher's, so both callers have to convert the total themselves.
    R.Divisa = GetDivisaDeEmpresa(C.IdEmpresa);
    R.Cotizacion = GetDivisaValor(R.Divisa);
}

TRCtaCte ArmarRCtaCteDeComprobante(const TRComprobante& C)
{
    TRCtaCte R;
    DatosDelComprobante(C, R);
    R.IdComprobante = C.IdComprobante;
    R.IdSubComprobante = C.IdSubComprobante;
    // A voucher without currency is in the branch's.
    const char divisaComp = C.Divisa != 0 ? C.Divisa : GetCodDivisaDefault();

    // Number of decimals used for every truncation of the amount below.
    const quint8 cd = quint8(GetCDDef());
    // In the same currency the total is only truncated. Otherwise the conversion uses the rate
    // stored in the voucher for its side and the current value for the company's side, so the
    // amount agrees with the Cotizacion saved in the movement.
    double importe = R.Divisa == divisaComp
                         ? TruncadoTest(C.Total, cd)
                         : TruncadoTest(PasarADivisaXCotizaciones(C.Total, C.CotizacionDivisa, R.Cotizacion), cd);
    // The sign is applied after conversion, so the amounts converted above are still those of the
    // voucher.
    R.Importe = TruncadoTest(ConSigno(R.TipoComprobante, importe), cd);

    // A voucher without a concept gets one made of the abbreviated type name, the point of sale
    // and the number, so the movement can still be recognised in a listing.
    R.Concepto = !C.Concepto.isEmpty() ? C.Concepto.str()
                                       : QString(GetNombreAbrevTipoComp(C.TipoComprobante) + QLatin1Char(' ') +
                                                 CompletarPtoVtaYNroCompStr(C.NroPtoVta.str(), C.NroComprobante.str()));
    R.Estado = 20;
    R.IdUsuario = UsuarioActivo.IdUsuario;
    R.Conciliado = false;
    return R;
}

bool InsertRegCtaCte(const TRComprobante& C)
{
    try {
        // The switch picks who computes the movement: InsertCalculado does it here, while
        // InsertPorRutina passes only ids and leaves the rest to the database.
        return IniSi("UsaOldFuncInsertCtaCte") ? InsertCalculado(C) : InsertPorRutina(C);
    } catch (const DbError& e) {
        // The detail goes to the log only; the caller receives the general message.
        AgregaLOG(kErrorGuardar + QLatin1Char(' ') + e.text());
        throw AppError(kErrorGuardar);
    } catch (const AppError& e) {
        // InsertCalculado has already logged this one, so it passes through unchanged. Any other
        // AppError is logged and replaced by the general message.
        if (e.text() == kErrorGuardarIni)
            throw;
        AgregaLOG(kErrorGuardar + QLatin1Char(' ') + e.text());
        throw AppError(kErrorGuardar);
    }
}

void UpdateRegCtaCteXRComp(const TRComprobante& C)
{
    // Id 0 must not reach the statement: its WHERE would match any movement stored with voucher id
    // 0.
    if (C.IdComprobante == 0)
        throw AppError(kSinId);
    TRCtaCte R;
    DatosDelComprobante(C, R);
    // Copied as it stands, even when empty; the text made of type and number is built only when
    // inserting.
    R.Concepto = C.Concepto.str();
    // Converts with PasarADivisa from the two currency codes, not with the rate stored in the
    // voucher as ArmarRCtaCteDeComprobante does.
    R.Importe = ConSigno(C.TipoComprobante, PasarADivisa(C.Total, C.Divisa, R.Divisa));
    R.Conciliado = false;
    R.IdUsuario = UsuarioActivo.IdUsuario;

    const ColumnMap<TRCtaCte>& m = ColumnasCtaCte();
    QStringList set;
    // Only these columns are written. R is a partly filled record, so adding a column here
    // requires filling its field above, or its default value would overwrite the stored one.
    // Estado and the voucher ids are left out and keep what the table holds.
    for (const char* col : {"TipoComprobante", "Id_Entidad", "Id_Sucursal", "Id_PtoVta", "NroPtoVta", "NroComprobante",
                            "Fecha", "Id_Empresa", "CodigoEmpresa", "NombreEmpresa", "Divisa", "Cotizacion", "Concepto",
                            "Importe", "Conciliado", "Id_Usuario"})
        set << QLatin1String(col) + QStringLiteral(":= ") + m.literal(R, QLatin1String(col));
    Conexion().exec(
        Lineas({QStringLiteral("UPDATE CCEmpre"), QStringLiteral("  SET ") + set.join(QStringLiteral(",\n      ")),
                QStringLiteral("WHERE (Id_Comprobante = ") + QString::number(C.IdComprobante) + QStringLiteral(");")}));
}

void UpdateRegCtaCte(const TRCtaCte& RCtaCte)
{
    // The record goes to the update as the caller filled it, with no conversion or sign change, so
    // the amount must already carry its final sign.
    if (RCtaCte.IdCtaCte == 0)
        throw AppError(kSinId);
    Conexion().exec(ColumnasCtaCte().update(RCtaCte));
}

void CambiarConceptoCtaCte(qint32 IdComp, const QString& NuevoConcepto)
{
    // The concept is free text and has to go through QuotedStrMySql, since a bare apostrophe would
    // end the literal. Every movement of the voucher gets the new text; an id without movements
    // changes nothing.
    Conexion().exec(
        Lineas({QStringLiteral("UPDATE CCEmpre"), QStringLiteral("  SET Concepto:= ") + QuotedStrMySql(NuevoConcepto),
                QStringLiteral("WHERE (Id_Comprobante = ") + QString::number(IdComp) + QStringLiteral(");")}));
}

bool DeleteRegCtaCte(qint32 IdComp, bool BorradoFisico, quint8 EstadoAE)
{
    // Zero and negative ids return false without running a statement.
    if (IdComp <= 0)
        return false;
    return Intentar([&] {
        return EjecutarSentencia(SentenciaBorrarOMarcar(QStringLiteral("CCEmpre"), QStringLiteral("Id_Comprobante"),
                                                        IdComp, BorradoFisico, EstadoAE, QStringLiteral(";")));
    });
}

bool DeleteRegCtaCteXSubComp(qint32 IdSubComp, bool BorradoFisico, quint8 EstadoAE)
{
    // Same guard and same statement builder as DeleteRegCtaCte, but the rows are found by
    // subvoucher.
    if (IdSubComp <= 0)
        return false;
    return Intentar([&] {
        return EjecutarSentencia(SentenciaBorrarOMarcar(QStringLiteral("CCEmpre"), QStringLiteral("Id_SubComprobante"),
                                                        IdSubComp, BorradoFisico, EstadoAE, QStringLiteral(";")));
    });
}

bool GetRCtaCte(qint32 IdComp, TRCtaCte& RCtaCte)
{
    // Returns before LeerUno can clear the record, so with id 0 it keeps its earlier contents;
    // callers must rely on the result, not on a blank record.
    if (IdComp == 0)
        return false;
    return LeerUno(QStringLiteral("(Id_Comprobante = ") + QString::number(IdComp) + QLatin1Char(')'), RCtaCte);
}

bool GetRCtaCteXIdCCEmpre(qint32 IdCCEmpre, TRCtaCte& RCtaCte)
{
    // Searches by the movement's own id, so at most the one movement can be meant even when a
    // voucher has several.
    if (IdCCEmpre == 0)
        return false;
    return LeerUno(QStringLiteral("(Id_CCEmpre = ") + QString::number(IdCCEmpre) + QLatin1Char(')'), RCtaCte);
}

bool GetRCtaCteXIdSubComp(qint32 IdSubComp, TRCtaCte& RCtaCte)
{
    if (IdSubComp == 0)
        return false;
    return LeerUno(QStringLiteral("(Id_SubComprobante = ") + QString::number(IdSubComp) + QLatin1Char(')'), RCtaCte);
}

// Returns the statement without its closing semicolon; GetSaldoCtaCteDeEmpresa adds it before
// running. Unlike the _v50 form, it has no currency condition.
QString SentenciaSaldoCtaCteDeEmpresa(qint32 IdEmp)
{
    // The active entity's condition, written as the general filters write
    // it (without their other values, which the balance does not use).
    const QString where = QStringLiteral("WHERE (Id_Emp = ") + QString::number(IdEmp) +
                          QStringLiteral(")AND(Id_Entidad = ") + QString::number(GetIdEntidadActiva()) +
                          QLatin1Char(')');
    // An empty sum is a zero balance (what vxtables.IfNullZero gives,
    // without calling a routine of another schema).
    return Lineas(
        {QStringLiteral("SELECT IFNULL(SUM(Saldo), 0) AS Result"), QStringLiteral("FROM CCEmpreInxSaldos"), where});
}

double GetSaldoCtaCteDeEmpresa(qint32 IdEmp)
{
    return Valor<double>(SentenciaSaldoCtaCteDeEmpresa(IdEmp) + QLatin1Char(';'));
}

// The entities come from the caller's list instead of the active one, and a blank list covers them
// all. A malformed list throws here, before anything runs. The semicolon is again left to the
// caller.
QString SentenciaSaldoCtaCteDeEmpresa_v50(const QString& IdsEntsIn, qint32 IdEmp, char CodDivisa)
{
    const QString ents = CondicionEntidades(IdsEntsIn);
    QStringList l{QStringLiteral("SELECT IFNULL(SUM(Saldo), 0) AS Result"), QStringLiteral("FROM CCEmpreInxSaldos"),
                  QStringLiteral("WHERE (Id_Emp = ") + QString::number(IdEmp) + QLatin1Char(')'),
                  QStringLiteral("  AND(Divisa = ") + DivisaMySqlStr(CodDivisa) + QLatin1Char(')')};
    if (!ents.isEmpty())
        l << QStringLiteral("  ") + ents;
    return Lineas(l);
}

double GetSaldoCtaCteDeEmpresa_v50(const QString& IdsEntsIn, qint32 IdEmp, char CodDivisa)
{
    return ValorRealV50(SentenciaSaldoCtaCteDeEmpresa_v50(IdsEntsIn, IdEmp, CodDivisa) + QLatin1Char(';'));
}

// DateOf drops the time and the comparison is strict, so the day of FHasta stays out: a value of
// 15 March at 18:00 adds up movements dated before 15 March.
double GetSaldoCtaCteDeEmpresaAnteriorAFecha_v50(const QString& IdsEntsIn, qint32 IdEmp, char CodDivisa,
                                                 TDateTime FHasta)
{
    return SumaMovimientos(IdsEntsIn, IdEmp, CodDivisa,
                           QStringLiteral("(Fecha < ") + FechaMySqlSTR(DateOf(FHasta)) + QLatin1Char(')'));
}

// Strict as well: movements dated on the day of FDesde are not counted.
double GetSaldoCtaCteDeEmpresaPoseriorAFecha_v50(const QString& IdsEntsIn, qint32 IdEmp, char CodDivisa,
                                                 TDateTime FDesde)
{
    return SumaMovimientos(IdsEntsIn, IdEmp, CodDivisa,
                           QStringLiteral("(Fecha > ") + FechaMySqlSTR(DateOf(FDesde)) + QLatin1Char(')'));
}

// BETWEEN includes both ends. For movements dated by day, the balance before FDesde, this one and
// the balance after FHasta therefore cover every date once, with no day counted twice.
double GetSaldoCtaCteDeEmpresaEntreFecha_v50(const QString& IdsEntsIn, qint32 IdEmp, char CodDivisa, TDateTime FDesde,
                                             TDateTime FHasta)
{
    return SumaMovimientos(IdsEntsIn, IdEmp, CodDivisa,
                           QStringLiteral("(Fecha BETWEEN ") + FechaMySqlSTR(DateOf(FDesde)) + QStringLiteral(" AND ") +
                               FechaMySqlSTR(DateOf(FHasta)) + QLatin1Char(')'));
}

quint8 GetSaldosGralesCtaCtaDeEmpresa_v50(qint32 IdEmp, TARCtaCteSaldos& ARCtaCteSaldos)
{
    // Emptied first, so a return of 0 also means that no earlier balances remain in the array.
    ARCtaCteSaldos = TARCtaCteSaldos();
    if (!ExisteDataModule() || IdEmp == 0)
        return 0;
    QSqlQuery q = Conexion().query(
        Lineas({QStringLiteral("SELECT Id_Entidad, Divisa, Saldo"), QStringLiteral("FROM CCEmpreInxSaldos"),
                QStringLiteral("WHERE (Id_Emp = ") + QString::number(IdEmp) + QLatin1Char(')'),
                QStringLiteral("  AND(Id_Entidad = ") + QString::number(GetIdEntidadActiva()) + QLatin1Char(')'),
                QStringLiteral("  AND NOT(Estado = 22);")}));
    int n = 0;
    // Slots are filled from 1, so two rows occupy 1 and 2 and the result is 2. The bound is tested
    // before fetching, which keeps ++n from passing high(); rows beyond it are not read.
    while (n < TARCtaCteSaldos::high() && q.next()) {
        TRCtaCteSaldos& s = ARCtaCteSaldos[++n];
        const Fila f(q.record());
        s.IdEntidad = f.i64("Id_Entidad");
        // Taken from the parameter because the query filters by company and does not select that
        // column.
        s.IdEmpresa = IdEmp;
        s.Divisa = f.letra("Divisa", ' ');
        s.Saldo = f.d("Saldo");
    }
    return quint8(n);
}

} // namespace trv
