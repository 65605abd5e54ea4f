/*
 * Works on the accounting of the active company over one in-memory module that holds its settings
 * row and active fiscal year. Opening the settings reads the row, creates it when it does not
 * exist and then loads the fiscal year. The account code routines take their levels and mask from
 * that row, while the date checks and the deletion of entries rely on the year loaded with it.
 * Some routines read the row again on each call and others reuse what is already open, so the
 * module's contents can change between calls. The account picker and the hooks for companies and
 * annulments are installed at run time by the functions that set or register them.
 */
#include "accounting/Contab.h"

#include "core/data/Bloqueos.h"
#include "core/data/Consulta.h"
#include "core/data/DataModule.h"
#include "core/data/FiltrosGrals.h"
#include "core/data/ServiciosDataModule.h"
#include "core/seam/AppError.h"
#include "core/seam/DbError.h"
#include "core/settings/IniSistema.h"
#include "core/settings/LogFalla.h"
#include "core/text/SqlTexto.h"
#include "entities/Empresas.h"
#include "vouchers/ComprobantesAnulacion.h"

#include <QSet>
#include <QSqlQuery>
#include <QSqlRecord>

#include <optional>

namespace trv {

namespace {
// The object behind DtModContab. Taking the pointer away does not destroy it, so its state is
// still there if the pointer is set back.
TDtModContab g_dtModContab;

// The active company's rows that are not deleted.
QString DeLaEmpresa(const QString& alias = QString()) { return GetFiltrosGralesSQLStr({fgIdEnt, fgEEliminado}, alias); }

// Leaves d untouched when no row is found. Should the company have several rows, the lowest id
// wins, so repeated reads settle on the same one.
bool LeerDatos(TRContabDatos& d)
{
    QSqlQuery q = Conexion().query(Lineas({QStringLiteral("SELECT ") + ColumnasContabDatos().listaLectura(),
                                           QStringLiteral("FROM ContabDatos"), QStringLiteral("WHERE ") + DeLaEmpresa(),
                                           QStringLiteral("ORDER BY Id_ContabDato"), QStringLiteral("LIMIT 1;")}));
    if (!q.next())
        return false;
    d = TRContabDatos{};
    ColumnasContabDatos().leer(q.record(), d);
    return true;
}

// Turns a null module pointer into an AppError. Routines that must answer without the module test
// DtModContab themselves before they get here.
TDtModContab& Modulo()
{
    if (!DtModContab)
        throw AppError(QStringLiteral("El módulo de contabilidad no existe."));
    return *DtModContab;
}

// The settings row, opened when it is not yet.
const TRContabDatos& Datos()
{
    // The reference returned points into the module, so a later AbrirTablaContabDatos changes what
    // the caller sees through it. An open row is reused without a query, and changes made by other
    // workstations do not show until it is read again.
    TDtModContab& m = Modulo();
    if (!m.DatosAbiertos)
        AbrirTablaContabDatos();
    return m.Datos;
}

TSelectorCuentaContable& Selector()
{
    // Built on first use, so a picker can be set whatever the initialization order of other units.
    // It is empty until SetSelectorCuentaContable runs.
    static TSelectorCuentaContable s;
    return s;
}

// The kind of assignment of a company by its class; 0 for a class without one.
qint32 TipoImputacionDeClase(char Clase)
{
    // Both the assignment of an account and the count of a company's assignments go through this
    // mapping, so a kind changed here changes for both. Rows already stored under the old kind
    // would no longer be counted.
    switch (Clase) {
    case 'B': return 31;
    case 'C': return 20;
    case 'P':
    case 'E': return 21;
    default: return 0;
    }
}

} // namespace

TDtModContab* DtModContab = &g_dtModContab;
quint16 IdEjercicioActivo = 0;

// ---- Settings -----------------------------------------------------------------

bool InicContabDatos()
{
    if (!DtModContab)
        return false;
    try {
        TRContabDatos d;
        d.IdEntidad = GetIdEntidadActiva();
        // Only Id_Entidad is named in the insert; the id and the remaining settings come from the
        // server, which is why the row has to be read back afterwards.
        Conexion().exec(ColumnasContabDatos().insert(d, {QStringLiteral("Id_Entidad")}));
        return true;
    } catch (const DbError& e) {
        LogFalla(QStringLiteral("InicContabDatos"), e);
        return false;
    }
}

void AbrirTablaContabDatos(const TPreguntasPantalla* Avisos)
{
    TDtModContab& m = Modulo();
    // Closed first, so that an exception further down leaves the module marked as not open and the
    // next use tries again.
    m.DatosAbiertos = false;
    TRContabDatos d;
    if (!LeerDatos(d)) {
        // One attempt to make the row, then the error: a company whose row
        // cannot be made is told so instead of being tried again for ever.
        BloqueoNombrado bloqueo(QStringLiteral("ContabDatos"));
        // The row is looked for again under the lock, because another workstation may have made it
        // since the first read. Only if it is still absent is it inserted, and then read back to
        // obtain its id and defaults.
        if (!LeerDatos(d) && (!InicContabDatos() || !LeerDatos(d)))
            throw AppError(MsjContabDatosNoCreados);
    }
    // The module's record is replaced only once a row was really read; a failure above leaves the
    // previous values in place.
    m.Datos = d;
    m.DatosAbiertos = true;
    // The result is ignored on purpose of the flow: a company without an active fiscal year still
    // has its settings open.
    ChkEjercioActivo(Avisos);
}

bool UsaAsientosAutomaticos()
{
    // Opens the row again instead of using Datos(), so a setting changed at another workstation
    // takes effect at once. No Avisos are passed, so a company without a fiscal year is not told
    // about it here.
    AbrirTablaContabDatos();
    return Modulo().Datos.GeneraAsientosAuto;
}

bool PreguntaImputacionCtaNuevoObjeto()
{
    AbrirTablaContabDatos();
    return Modulo().Datos.PreguntaImputacionCtaNuevoObjeto;
}

qint64 GetProxNroAsiento()
{
    // Reading does not advance the number; SetProxNroAsiento does that in a call of its own.
    AbrirTablaContabDatos();
    return Modulo().Datos.ProxNroAsiento;
}

void SetProxNroAsiento()
{
    // Only the id is taken from the row in memory. The sum is done by the server on the stored
    // value, since the number held here may be out of date.
    const qint32 id = Datos().IdContabDato;
    Conexion().exec(
        QStringLiteral("UPDATE ContabDatos\r  SET ProxNroAsiento = ProxNroAsiento + 1\rWHERE (Id_ContabDato = ") +
        N(id) + QStringLiteral(");"));
    // Read into a local record first, so that the module keeps its row if none comes back.
    TRContabDatos d;
    if (LeerDatos(d))
        Modulo().Datos = d;
}

// ---- Account codes --------------------------------------------------------------

int GetLargoCodCuentas()
{
    AbrirTablaContabDatos();
    // A mask such as "#.##.###" gives 6: the points are shown but do not count as part of the
    // code.
    return LargoCodigoMascara(Modulo().Datos.MaskCuenta);
}

QString FormatCuenta(const QString& Codigo)
{
    return AplicarMascaraCuenta(Codigo, Datos().MaskCuenta, SeparadorFechaPuesto(), SeparadorHoraPuesto());
}

// With levels of 1, 2 and 3 digits, "102003" splits into 1, 2 and 3.
TACuentasInt CodCuentaToACtsInt(const QString& Codigo) { return CodCuentaToACtsInt(Datos(), Codigo); }

// The way back: 1, 2 and 3 on levels of 1, 2 and 3 digits join as "1", "02" and "003", that is
// "102003".
QString ACtsIntToCodCuentaStr(const TACuentasInt& A) { return ACtsIntToCodCuentaStr(Datos(), A); }

bool IncCodigoCuenta(QString& Codigo, int Nivel, const TPreguntasPantalla* Avisos)
{
    return IncCodigoCuenta(Datos(), Codigo, Nivel, Avisos);
}

bool ExisteCuenta(const QString& Codigo)
{
    if (Codigo.isEmpty())
        return false;
    QSqlQuery q =
        Conexion().query(Lineas({QStringLiteral("SELECT Codigo"), QStringLiteral("FROM ContabCuentas"),
                                 QStringLiteral("WHERE (Codigo = ") + StrMySqlStr(Codigo) + QStringLiteral(")"),
                                 QStringLiteral("  AND ") + DeLaEmpresa() + QLatin1Char(';')}));
    // The server compares by the column's collation, which can treat different texts as equal, for
    // instance in upper and lower case. Each row is therefore compared again, and only an
    // identical code counts.
    while (q.next())
        if (Fila(q.record()).s("Codigo") == Codigo)
            return true;
    return false;
}

bool SugerirProxNroCuenta(const QString& Codigo, int Nivel, QString& Cod, const TPreguntasPantalla* Avisos)
{
    const TRContabDatos& d = Datos();
    // The codes in use, read once: the steps below look in them.
    QSet<QString> usados;
    QSqlQuery q = Conexion().query(Lineas({QStringLiteral("SELECT Codigo"), QStringLiteral("FROM ContabCuentas"),
                                           QStringLiteral("WHERE ") + DeLaEmpresa() + QLatin1Char(';')}));
    while (q.next())
        usados.insert(Fila(q.record()).s("Codigo"));
    // Each step starts from the code the previous one produced, so the search moves forward from
    // Codigo and never proposes Codigo itself.
    Cod = Codigo;
    // Bounds the search by the values the level can hold: a two-digit level has a maximum of 99
    // and gets at most 100 steps. A level below 1 is measured as level 1, the one IncCodigoCuenta
    // steps in that case. The sum is done in 64 bits so that adding 1 cannot overflow.
    const qint64 pasos = qint64(MaximoValorNivel(d, qMax(Nivel, 1))) + 1;
    for (qint64 k = 0; k < pasos; ++k) {
        // When the level runs out, IncCodigoCuenta has already emptied Cod and told the reason, so
        // there is nothing to tidy up here.
        if (!IncCodigoCuenta(d, Cod, Nivel, Avisos))
            return false;
        if (!usados.contains(Cod))
            return true;
    }
    Cod.clear();
    return false;
}

int GetCantidadSubCuentas(qint32 IdCuenta)
{
    if (IdCuenta == 0)
        return 0;
    // Each level refers to a column Id_CCPadre1, Id_CCPadre2 and so on; the bound keeps the query
    // from naming columns beyond kMaxPadresCuenta. With no levels the SUM would have nothing
    // inside it, hence the early return.
    const int niveles = qBound(0, int(Datos().PCCantidadNiveles), kMaxPadresCuenta);
    if (niveles == 0)
        return 0;
    // Each comparison is worth 1 or 0 in MySQL, so adding them counts the accounts below this one.
    // For account 7 and two levels the terms are (IFNULL(Id_CCPadre1, 0) = 7) +
    // (IFNULL(Id_CCPadre2, 0) = 7). Without the inner IFNULL, one NULL ancestor would make the
    // whole row's sum NULL and the account would not be counted.
    QStringList suma;
    for (int n = 1; n <= niveles; ++n)
        suma << QStringLiteral("(IFNULL(Id_CCPadre%1, 0) = %2)").arg(n).arg(IdCuenta);
    // SUM over no rows is NULL, which the outer IFNULL turns into 0.
    return int(Valor<qint64>(Lineas(
        {QStringLiteral("SELECT IFNULL(SUM(") + suma.join(QStringLiteral(" + ")) + QStringLiteral("), 0) AS CantCtas"),
         QStringLiteral("FROM ContabCuentas"), QStringLiteral("WHERE (Estado <> 22);")})));
}

QString GetCodigoCuenta(qint32 IdCuenta)
{
    // Id 0 stands for no account, and its code still has full length: "000000" for a mask with six
    // "#".
    if (IdCuenta == 0)
        return QString(GetLargoCodCuentas(), QLatin1Char('0'));
    return Valor<QString>(QStringLiteral("SELECT GetCodigoCuentaContab(") + N(IdCuenta) + QStringLiteral(");"));
}

QString GetDescripcionCuenta(qint32 IdCuenta)
{
    if (IdCuenta == 0)
        return QString();
    return Valor<QString>(QStringLiteral("SELECT GetDescripcionCuentaContab(") + N(IdCuenta) + QStringLiteral(");"));
}

bool GetRCuentaContable(TCuentasOrdenadasX BuscarX, const QVariant& Valor, TRCuentaContable& Cta)
{
    // Cleared before the search, so a caller that ignores a false result does not go on with the
    // account of an earlier call.
    Cta = TRCuentaContable{};
    QString condicion;
    switch (BuscarX) {
    case CtaOrdXId:
        condicion = QStringLiteral("(Id_CuentaContab = ") + N(VariantAEntero(Valor)) + QLatin1Char(')');
        break;
    case CtaOrdXCodigo: {
        const int largo = GetLargoCodCuentas();
        // For a code length of 6, "11" is looked up as "110000" and "11000012" is cut to "110000".
        // This lets a user give only the leading levels of a code.
        const QString codigo = VariantATexto(Valor).leftJustified(largo, QLatin1Char('0'), true);
        condicion = QStringLiteral("(Codigo = ") + StrMySqlStr(codigo) + QStringLiteral(") AND ") + DeLaEmpresa();
        break;
    }
    case CtaOrdXDescripcion:
        condicion = QStringLiteral("(Descripcion = ") + StrMySqlStr(VariantATexto(Valor)) + QStringLiteral(") AND ") +
                    DeLaEmpresa();
        break;
    }
    const QString sql = Lineas({QStringLiteral("SELECT ") + ColumnasContabCuentas().listaLectura(),
                                QStringLiteral("FROM ContabCuentas"), QStringLiteral("WHERE ") + condicion,
                                QStringLiteral("LIMIT 1;")});
    // The parameter Valor hides the query helper of the same name inside this function.
    QSqlQuery q = Conexion().query(sql);
    if (!q.next())
        return false;
    ColumnasContabCuentas().leer(q.record(), Cta);
    return true;
}

// ---- Fiscal years ------------------------------------------------------------------

bool ChkEjercioActivo(const TPreguntasPantalla* Avisos)
{
    // Read as text and then converted: anything that is not a number, the empty text included,
    // becomes 0 and counts as no active year.
    const qint32 id = Valor<QString>(Lineas({QStringLiteral("SELECT CAST(Id_EjercicioActivo AS CHAR(20))"),
                                             QStringLiteral("FROM ContabDatos"),
                                             QStringLiteral("WHERE ") + DeLaEmpresa(), QStringLiteral("LIMIT 1;")}))
                          .toInt();
    // Assigned before the test for 0, so a company without an active year leaves 0 here and not
    // the id of the year read before.
    IdEjercicioActivo = quint16(id);
    if (id == 0) {
        if (Avisos)
            Avisos->Aviso(MsgKind::Error, MsjSinEjercicios);
        return false;
    }
    TREjercicioContable e;
    QSqlQuery q = Conexion().query(ColumnasContabEjercicios().selectPorClave(id));
    if (q.next())
        ColumnasContabEjercicios().leer(q.record(), e);
    Modulo().Ejercicio = e;
    return true;
}

qint32 GetIdEjercicioActivo()
{
    // Refreshes the settings row only. IdEjercicioActivo and the module's Ejercicio keep what
    // ChkEjercioActivo last read, and a company without a row does not get one here.
    TRContabDatos d;
    if (LeerDatos(d)) {
        Modulo().Datos = d;
        Modulo().DatosAbiertos = true;
    }
    return d.IdEjercicioActivo;
}

QString GetPeriodoEjercicioStr(qint32 IdEjercicio)
{
    return Valor<QString>(QStringLiteral("SELECT Periodo FROM ContabEjercicios WHERE (Id_Ejercicio = ") +
                          N(IdEjercicio) + QStringLiteral(") LIMIT 1;"));
}

void SetFechasPeriodoEjecicioActivo(TDateTime& FechaDesde, TDateTime& FechaHasta)
{
    // Takes the year as it stands in the module and opens nothing, so ChkEjercioActivo must have
    // loaded it before, directly or through AbrirTablaContabDatos.
    const TREjercicioContable& e = Modulo().Ejercicio;
    FechaDesde = e.FDesde;
    FechaHasta = e.FHasta;
}

bool ChkFechaEnPeriodoEjecicioActivo(TDateTime Fecha, bool EmiteMsj, const TPreguntasPantalla* Avisos)
{
    if (FechaVacia(Fecha))
        return false;
    const TREjercicioContable& e = Modulo().Ejercicio;
    // The time of day is dropped before comparing. With a year ending on 31/12 at midnight, an
    // entry of 31/12 at 18:30 would otherwise fall outside it.
    const TDateTime dia = DateOf(Fecha);
    if (e.FDesde <= dia && dia <= e.FHasta)
        return true;
    if (EmiteMsj && Avisos)
        Avisos->Aviso(MsgKind::Information, MsjFechaFueraDelEjercicio(dia));
    return false;
}

QString MsjFechaFueraDelEjercicio(TDateTime Fecha)
{
    return ToQDate(DateOf(Fecha)).toString(QStringLiteral("dd/MM/yyyy")) + MsjFueraDelPeriodo +
           Modulo().Ejercicio.Periodo;
}

bool ChkAsientoEnEjercicioActivo(qint32 IdAsiento, bool EmiteMsj, const TPreguntasPantalla* Avisos)
{
    if (IdAsiento == 0)
        return false;
    // Opening the settings also loads the fiscal year, which both comparisons below need.
    if (!Modulo().DatosAbiertos)
        AbrirTablaContabDatos();
    QSqlQuery q =
        Conexion().query(QStringLiteral("SELECT Fecha, Id_Ejercicio FROM ContabAsientos WHERE (Id_Asiento = ") +
                         N(IdAsiento) + QStringLiteral(") LIMIT 1;"));
    if (!q.next())
        return false;
    const Fila f(q.record());
    const TDateTime fecha = f.fecha("Fecha");
    // An entry of another fiscal year stays as that year closed it, whatever
    // its date says.
    if (f.i64("Id_Ejercicio") == IdEjercicioActivo && ChkFechaEnPeriodoEjecicioActivo(fecha, false))
        return true;
    // An entry of another year and a date outside the period both end here. The inner date check
    // is called without a message, so the user is told once.
    if (EmiteMsj && Avisos)
        Avisos->Aviso(MsgKind::Information, MsjFechaFueraDelEjercicio(fecha));
    return false;
}

// ---- Entries ------------------------------------------------------------------------

qint32 GetUltIdAsiento()
{
    // There is no condition on the state, so entries marked as deleted count too.
    return qint32(
        Valor<qint64>(QStringLiteral("SELECT Id_Asiento FROM ContabAsientos ORDER BY Id_Asiento DESC LIMIT 1;")));
}

qint32 GetNroAsiento(qint32 IdAsiento)
{
    if (IdAsiento == 0)
        return 0;
    return qint32(Valor<qint64>(QStringLiteral("SELECT NroAsiento FROM ContabAsientos WHERE (Id_Asiento = ") +
                                N(IdAsiento) + QStringLiteral(") LIMIT 1;")));
}

bool EliminarAsiento(qint32 IdAsiento)
{
    if (IdAsiento == 0 || !DtModContab)
        return false;
    try {
        // Checked before the transaction starts and inside the try, so a database error during the
        // check also ends as a logged false.
        if (!ChkAsientoEnEjercicioActivo(IdAsiento, false))
            return false;
        // The entry, its lines and its links go together: an entry deleted
        // whose links stayed active would keep its vouchers blocked.
        Transaccion t;
        // The three tables share the column Id_Asiento, so one statement serves them all. The rows
        // stay stored with state 22, which other queries here leave out.
        for (const char* tabla : {"ContabAsientos", "ContabAsientosDetalle", "ContabRAsientosComprobantes"})
            Conexion().exec(QStringLiteral("UPDATE ") + QLatin1String(tabla) +
                            QStringLiteral("\r  SET Estado = 22\rWHERE (Id_Asiento = ") + N(IdAsiento) +
                            QStringLiteral(");"));
        // An update that throws leaves the block before this point, so the transaction ends
        // unconfirmed and none of the three changes remains.
        t.Confirmar();
        return true;
    } catch (const DbError& e) {
        LogFalla(QStringLiteral("EliminarAsiento"), e);
        return false;
    }
}

// ---- Entries and vouchers -------------------------------------------------------------

void InsertRelacionAsientoComprobante(qint32 IdAsiento, const QString& IdsCompIN)
{
    if (IdsCompIN.isEmpty())
        return;
    // The list goes into the SQL text as it is, without quoting, so it has to be checked character
    // by character first. Comparing with '0' to '9' admits only those ten digits, whereas
    // QChar::isDigit would also accept digits of other scripts.
    bool valida = true;
    for (QChar c : IdsCompIN)
        valida = valida && ((c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char(','));
    // Digits and commas alone are not enough: "5,,7", ",5" and "5," each give an empty piece and
    // would break the IN list.
    valida = valida && !IdsCompIN.split(QLatin1Char(',')).contains(QString());
    if (!valida)
        throw SqlTextoRechazado(QStringLiteral("InsertRelacionAsientoComprobante: lista de comprobantes no válida"));
    // The links are selected from Comprobantes and not built from the list itself. An id without a
    // voucher therefore adds no link, and an id written twice, as in "5,5", adds only one.
    const QString sql =
        InsertSelect(ColumnasContabRAsientosComprobantes().tabla(),
                     {{QStringLiteral("Id_Asiento"), N(IdAsiento)},
                      {QStringLiteral("Id_Comp"), QStringLiteral("Id_Comprobante")},
                      {QStringLiteral("TipoComp"), QStringLiteral("GetTipoComprobante(Id_Comprobante)")}},
                     {QStringLiteral("FROM Comprobantes"),
                      QStringLiteral("WHERE Id_Comprobante IN (") + IdsCompIN + QStringLiteral(")"),
                      QStringLiteral("ORDER BY Id_Comprobante;")},
                     u"\n");
    ExecuteScriptSQL(sql, LeerIniQueryDebug(), false);
}

bool ComprobanteTieneAsientoAsignado(qint32 IdComp)
{
    if (!DtModContab)
        return false;
    try {
        return Valor<QString>(QStringLiteral("SELECT CAST(COUNT(*) AS CHAR(20)) FROM ContabRAsientosComprobantes\r"
                                             "WHERE (Id_Comp = ") +
                              N(IdComp) + QStringLiteral(") AND (Estado = 20);")) != QLatin1String("0");
    } catch (const std::exception& e) {
        // Every std::exception is caught, not just DbError, so other standard failures in the
        // look-up also answer false.
        LogFalla(QStringLiteral("ComprobanteTieneAsientoAsignado"), e);
        return false;
    }
}

void GetCompIdsDelAsiento(qint32 IdAsiento, QString& IdsCompIN)
{
    // Emptied first, so that a list from an earlier call does not survive the return for id 0.
    IdsCompIN.clear();
    if (IdAsiento == 0)
        return;
    QSqlQuery q = Conexion().query(QStringLiteral("SELECT Id_Comp FROM ContabRAsientosComprobantes\r"
                                                  "WHERE (Id_Asiento = ") +
                                   N(IdAsiento) + QStringLiteral(") AND (Estado <> 22);"));
    QStringList ids;
    while (q.next())
        ids << QString::number(Fila(q.record()).i64("Id_Comp"));
    // Gives text such as "5,7,9", the form InsertRelacionAsientoComprobante accepts. The query
    // sets no order, so callers should not count on one.
    IdsCompIN = ids.join(QLatin1Char(','));
}

// ---- Account assignments ----------------------------------------------------------------

void InsertImputacionContable(qint32 IdGrupoImputacionContab, qint32 IdTipoImputContab, qint64 IdObjeto,
                              const QString& Codigo, const QString& Descripcion, quint8 NroCta, qint64 IdCta)
{
    TRImputacionContable r;
    r.IdEntidad = GetIdEntidadActiva();
    r.IdGrupoImputacionContab = IdGrupoImputacionContab;
    r.IdTipoImputContab = IdTipoImputContab;
    r.IdObjeto = IdObjeto;
    r.Codigo = Codigo;
    r.Descripcion = Descripcion;
    // The record and this list are filled in step, because only the columns named here go into the
    // insert. A field set in r without its column would be lost silently.
    QStringList columnas{QStringLiteral("Id_Entidad"),
                         QStringLiteral("Id_GrupoImputacionContab"),
                         QStringLiteral("Id_TipoImputContab"),
                         QStringLiteral("Id_Objeto"),
                         QStringLiteral("Codigo"),
                         QStringLiteral("Descripcion")};
    if (IdCta != 0) {
        // The account goes into exactly one column: NroCta 4 with IdCta 120 writes
        // Id_CuentaContabAper = 120 and does not name the other four account columns.
        switch (NroCta) {
        case 2:
            r.IdCuentaContab2 = IdCta;
            columnas << QStringLiteral("Id_CuentaContab2");
            break;
        case 3:
            r.IdCuentaContab3 = IdCta;
            columnas << QStringLiteral("Id_CuentaContab3");
            break;
        case 4:
            r.IdCuentaContabAper = IdCta;
            columnas << QStringLiteral("Id_CuentaContabAper");
            break;
        case 5:
            r.IdCuentaContabCierre = IdCta;
            columnas << QStringLiteral("Id_CuentaContabCierre");
            break;
        default:
            r.IdCuentaContab1 = IdCta;
            columnas << QStringLiteral("Id_CuentaContab1");
            break;
        }
    }
    ExecuteScriptSQL(ColumnasContabImputacion().insert(r, columnas), LeerIniQueryDebug(), false);
}

int GetCantidadImputacionContables(qint32 IdTipoImputContab, qint64 IdObjeto)
{
    if (!DtModContab)
        return 0;
    return Valor<QString>(
               Lineas({QStringLiteral("SELECT CAST(COUNT(*) AS CHAR(80))"), QStringLiteral("FROM ContabImputacion"),
                       QStringLiteral("WHERE ") + DeLaEmpresa(),
                       QStringLiteral("  AND (Id_TipoImputContab = ") + N(IdTipoImputContab) + QStringLiteral(")"),
                       QStringLiteral("  AND (Id_Objeto = ") + N(IdObjeto) + QStringLiteral(");")}))
        .toInt();
}

int GetIdCuentaContableObjeto(qint32 IdTipoImputContab, qint64 IdObjeto)
{
    // What comes back is a count, so it must not be used as the id of an account.
    return GetCantidadImputacionContables(IdTipoImputContab, IdObjeto);
}

// Replaces the picker set before; an empty function takes it away, and selection then answers 0.
void SetSelectorCuentaContable(TSelectorCuentaContable selector) { Selector() = std::move(selector); }

quint8 SeleccionarCuentaContable(const QString& Titulo, qint32& IdCuenta, bool SoloImputables)
{
    return Selector() ? Selector()(Titulo, IdCuenta, SoloImputables) : 0;
}

bool ImputarCuentaContableAEmpresa(qint32 IdEmpresa, const TPreguntasPantalla* Avisos)
{
    if (IdEmpresa == 0)
        return false;
    TREmpresa e;
    if (!GetREmpresa(EmpOrdXId, IdEmpresa, e))
        return false;
    // The class is settled before the picker opens, so the user is not asked to choose an account
    // that could not be assigned.
    const qint32 tipo = TipoImputacionDeClase(e.Clase);
    if (tipo == 0) {
        if (Avisos)
            Avisos->Aviso(MsgKind::Error, MsjClaseSinImputacion);
        return false;
    }
    if (!Selector())
        return false;
    qint32 cuenta = 0;
    // Only 1 goes on to write; cancelled (2) and not shown (0) both end without an assignment. The
    // last argument limits the choice to postable accounts.
    if (Selector()(QStringLiteral("Imputar Cuenta a ") + e.Nombre.str(), cuenta, true) != 1)
        return false;
    // A customer with id 15 and chosen account 120 is written as group 2, kind 20, object 15, with
    // 120 in the first account column.
    InsertImputacionContable(tipo == 31 ? 3 : 2, tipo, IdEmpresa, e.Codigo.str(), e.Nombre.str(), 1, cuenta);
    return true;
}

int GetCantidadImputacionesEmpresa(qint32 IdEmpresa)
{
    TREmpresa e;
    // The id is tested first, so company 0 costs no query.
    if (IdEmpresa == 0 || !GetREmpresa(EmpOrdXId, IdEmpresa, e))
        return 0;
    const qint32 tipo = TipoImputacionDeClase(e.Clase);
    return tipo == 0 ? 0 : GetCantidadImputacionContables(tipo, IdEmpresa);
}

void InstalarImputacionContableEmpresas(const TPreguntasPantalla& Avisos)
{
    // Static, so the object handed to the registry outlives this call. Installing again destroys
    // the previous one and builds the new one in the same storage, with the new Avisos.
    static std::optional<TContabilidadEmpresas> contabilidad;
    contabilidad.emplace(Avisos);
    Proveedor<TProveedorContabilidadEmpresas>::Registrar(*contabilidad);
}

void InstalarAnulacionContabilidad()
{
    // Takes the hooks as they are, changes one and stores them all again. Starting from an empty
    // set would drop the hooks that other subsystems had installed.
    TAnulacionOtrosSubsistemas h = AnulacionOtrosSubsistemas();
    h.ComprobanteTieneAsientoAsignado = [](qint32 IdComp) { return ComprobanteTieneAsientoAsignado(IdComp); };
    SetAnulacionOtrosSubsistemas(h);
}

} // namespace trv
