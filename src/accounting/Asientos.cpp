/*
 * Stores and reads accounting entries, each made of a header, its debit and credit lines and its
 * links to vouchers, and runs the editor that builds them. The opening methods fill the editor's
 * Cabecera and Lineas, the line methods change them in memory, and Terminar passes them to
 * InsertAsiento or UpdateAsiento depending on EsMuestra. Both writers work inside a transaction
 * and complete each line with the entry's id, date, entity and year. A line marked with Estado 22
 * stays in its table but is no longer read as part of the entry. In the editor, a line counts for
 * totals and saving only when Inicializo is set.
 */
#include "accounting/Asientos.h"

#include "accounting/Contab.h"
#include "core/data/Bloqueos.h"
#include "core/data/Consulta.h"
#include "core/data/DataModule.h"
#include "core/data/LecturaValores.h"
#include "core/data/ServiciosDataModule.h"
#include "core/seam/DbError.h"
#include "core/seam/ErrorAlUsuario.h"
#include "core/settings/IniSistema.h"
#include "core/settings/LogFalla.h"
#include "core/text/Decimal.h"
#include "core/text/Fechas.h"
#include "core/text/ImporteExacto.h"
#include "core/text/SqlTexto.h"
#include "vouchers/ComprobantesAplicaciones.h"
#include "vouchers/ComprobantesLectura.h"

#include <QLocale>
#include <QSqlQuery>
#include <QSqlRecord>

namespace trv {

namespace {

// A list of voucher ids as the links take it: digits separated by commas.
QStringList IdsDeLista(const QString& IdsComp)
{
    // An empty text is a valid list of no vouchers, but an empty piece is not: "12, 15" gives 12
    // and 15, while "12,,15" throws, as do zero, negatives and letters.
    QStringList ids;
    if (IdsComp.isEmpty())
        return ids;
    for (const QString& p : IdsComp.split(QLatin1Char(','))) {
        bool ok = false;
        const qint64 id = p.trimmed().toLongLong(&ok);
        if (!ok || id <= 0)
            throw SqlTextoRechazado(QStringLiteral("Asiento: lista de comprobantes no válida"));
        // The text is rebuilt from the parsed number, so "007" becomes "7" and what the callers
        // join into their SQL is made of digits only.
        ids << QString::number(id);
    }
    return ids;
}

// The links of a new entry, with each voucher's type read before the tables
// are locked (the look-up reads tables the lock does not hold).
std::vector<TRAsientoComprobante> Vinculos(const QStringList& ids)
{
    std::vector<TRAsientoComprobante> v;
    // With no ids the query would contain "IN ()", which the server rejects as a syntax error.
    if (ids.isEmpty())
        return v;
    // The ids can be joined into the text because IdsDeLista has reduced them to numbers. Links
    // come from the rows found, so an id without a voucher gives none and a repeated id adds no
    // second one.
    QSqlQuery q = Conexion().query(QStringLiteral("SELECT Id_Comprobante, GetTipoComprobante(Id_Comprobante) AS Tipo\n"
                                                  "FROM Comprobantes\nWHERE Id_Comprobante IN (") +
                                   ids.join(QLatin1Char(',')) + QStringLiteral(")\nORDER BY Id_Comprobante;"));
    while (q.next()) {
        const Fila f(q.record());
        TRAsientoComprobante r;
        r.IdComp = f.i64("Id_Comprobante");
        r.TipoComp = quint8(f.i64("Tipo"));
        v.push_back(r);
    }
    return v;
}

// Cuts an amount to two decimals without rounding, so 2.999 counts as 2.99. The totals add these
// exact values instead of the doubles.
ImporteExacto Exacto(double v) { return ImporteExacto::DesdeDecimal(DecimalNumber::FromDouble(v).truncated(2)); }

} // namespace

QString MsjCuentaNoImputable(const QString& Codigo, const QString& Descripcion)
{
    return QStringLiteral("La cuenta ") + Codigo + QStringLiteral(" - ") + Descripcion +
           QStringLiteral(", no es imputable.");
}

// Writes a new entry with its lines and links, returns its id and leaves its number in Nro. The
// entity, year and number of Cabecera are ignored: the active entity and year and the next free
// number take their place.
qint32 InsertAsiento(const TRAsiento& Cabecera, const std::vector<TRAsientoDet>& Lineas, const QString& IdsComp,
                     qint32& Nro)
{
    AbrirTablaContabDatos();
    const qint32 idDatos = DtModContab->Datos.IdContabDato;
    // Done before the transaction opens, so a malformed list throws while no table is locked and
    // no number has been taken.
    std::vector<TRAsientoComprobante> vinculos = Vinculos(IdsDeLista(IdsComp));
    qint32 id = 0;
    {
        // The number is read, used and advanced under the same write lock as
        // the entry is written: a second workstation waits for the next one.
        Transaccion t(QStringLiteral("ContabDatos WRITE, ContabAsientos WRITE, ContabAsientosDetalle WRITE, "
                                     "ContabRAsientosComprobantes WRITE"));
        // Read from the table and not from DtModContab->Datos, since another workstation may have
        // advanced it after that copy was loaded.
        Nro = qint32(Valor<qint64>(QStringLiteral("SELECT ProxNroAsiento FROM ContabDatos WHERE (Id_ContabDato = ") +
                                   N(idDatos) + QStringLiteral(");")));
        TRAsiento a = Cabecera;
        a.IdAsiento = 0;
        a.IdEntidad = GetIdEntidadActiva();
        a.IdEjercicio = IdEjercicioActivo;
        a.NroAsiento = Nro;
        Conexion().exec(ColumnasContabAsientos().insert(
            a, {QStringLiteral("Id_Entidad"), QStringLiteral("Id_Ejercicio"), QStringLiteral("Fecha"),
                QStringLiteral("NroAsiento"), QStringLiteral("Concepto"), QStringLiteral("Divisa"),
                QStringLiteral("CotizacionDivisa")}));
        // Must be read before the lines are inserted, because that insert would replace the value
        // with an id of its own. The server keeps it per connection, so inserts from other
        // workstations do not affect it.
        id = qint32(Valor<qint64>(QStringLiteral("SELECT LAST_INSERT_ID();")));
        std::vector<TRAsientoDet> filas;
        // Each line is taken by value, which leaves the caller's untouched while the copy gets the
        // header's keys and date. The date is repeated in each line, so both tables have to be
        // written together.
        for (TRAsientoDet d : Lineas) {
            d.IdAsientoDet = 0;
            d.IdEntidad = a.IdEntidad;
            d.IdEjercicio = a.IdEjercicio;
            d.Fecha = a.Fecha;
            d.IdAsiento = id;
            filas.push_back(d);
        }
        if (!filas.empty())
            Conexion().exec(ColumnasContabAsientosDetalle().insert(filas));
        // Vinculos ran before the entry had an id, so the links receive it only now.
        for (TRAsientoComprobante& v : vinculos)
            v.IdAsiento = id;
        if (!vinculos.empty())
            Conexion().exec(ColumnasContabRAsientosComprobantes().insert(vinculos));
        // Advances the counter under the same lock that covered its reading: if 57 was read, the
        // entry carries 57 and the table is left at 58.
        Conexion().exec(
            QStringLiteral("UPDATE ContabDatos\r  SET ProxNroAsiento = ProxNroAsiento + 1\rWHERE (Id_ContabDato = ") +
            N(idDatos) + QStringLiteral(");"));
        t.Confirmar();
    }
    // The copy in memory moves only after the confirmation, so an insert that throws leaves it as
    // it was.
    DtModContab->Datos.ProxNroAsiento = Nro + 1;
    return id;
}

// Replaces the date, concept, currency and rate of a stored entry, and all its lines. The number,
// entity and year in the stored header are not written. Throws ErrorAlUsuario when the stored
// entry belongs to a year that is not active.
void UpdateAsiento(const TRAsiento& Cabecera, const std::vector<TRAsientoDet>& Lineas)
{
    AbrirTablaContabDatos();
    Transaccion t;
    // The entry as stored, held until the change is written: one of a year
    // that is not active stays as it is.
    Valor<qint64>(QStringLiteral("SELECT COUNT(*) FROM ContabAsientos WHERE (Id_Asiento = ") + N(Cabecera.IdAsiento) +
                  QStringLiteral(") FOR UPDATE;"));
    // Checked after the row is held, so the answer still stands when the change is written. No
    // screen is passed; the refusal travels as an exception for the caller to show.
    if (!ChkAsientoEnEjercicioActivo(Cabecera.IdAsiento, false)) {
        // The stored entry is read again because the message has to give its stored date, while
        // Cabecera may already carry the new one.
        TRAsiento guardado;
        GetRAsiento(Cabecera.IdAsiento, guardado);
        throw ErrorAlUsuario(MsjFechaFueraDelEjercicio(guardado.Fecha));
    }
    Conexion().exec(
        ColumnasContabAsientos().update(Cabecera, {QStringLiteral("Fecha"), QStringLiteral("Concepto"),
                                                   QStringLiteral("Divisa"), QStringLiteral("CotizacionDivisa")}));
    // The old lines are retired, not deleted or matched one by one with the new ones. This has to
    // come before the insert below, or the new lines would be selected by the same WHERE and
    // retired too.
    Conexion().exec(QStringLiteral("UPDATE ContabAsientosDetalle\r  SET Estado = 22\rWHERE (Id_Asiento = ") +
                    N(Cabecera.IdAsiento) + QStringLiteral(") AND (Estado <> 22);"));
    std::vector<TRAsientoDet> filas;
    for (TRAsientoDet d : Lineas) {
        d.IdAsientoDet = 0;
        d.IdEntidad = Cabecera.IdEntidad;
        d.IdEjercicio = Cabecera.IdEjercicio;
        d.Fecha = Cabecera.Fecha;
        d.IdAsiento = Cabecera.IdAsiento;
        filas.push_back(d);
    }
    if (!filas.empty())
        Conexion().exec(ColumnasContabAsientosDetalle().insert(filas));
    t.Confirmar();
}

// Resets A before anything else, so on false the caller holds an empty record and not the previous
// one. Id 0 stands for no entry and is answered without a query.
bool GetRAsiento(qint32 IdAsiento, TRAsiento& A)
{
    A = TRAsiento{};
    if (IdAsiento == 0)
        return false;
    QSqlQuery q = Conexion().query(ColumnasContabAsientos().selectPorClave(IdAsiento));
    if (!q.next())
        return false;
    ColumnasContabAsientos().leer(q.record(), A);
    return true;
}

// ---- The editor ------------------------------------------------------------------

namespace {

// Reads the live lines of an entry in the order of their ids. Each one comes back with Inicializo
// set, since it already has its account.
std::vector<TLineaAsiento> LeerLineas(qint32 IdAsiento)
{
    std::vector<TLineaAsiento> v;
    QSqlQuery q = Conexion().query(
        Lineas({QStringLiteral("SELECT Id_CuentaContab, GetCodigoCuentaContab(Id_CuentaContab) AS CodigoCta,"),
                QStringLiteral("       GetDescripcionCuentaContab(Id_CuentaContab) AS DescripcionCta,"),
                QStringLiteral("       ValorDebe, ValorHaber"), QStringLiteral("FROM ContabAsientosDetalle"),
                QStringLiteral("WHERE (Id_Asiento = ") + N(IdAsiento) + QStringLiteral(") AND (Estado <> 22)"),
                QStringLiteral("ORDER BY Id_AsientoDet;")}));
    while (q.next()) {
        const Fila f(q.record());
        TLineaAsiento l;
        l.IdCuentaContab = qint32(f.i64("Id_CuentaContab"));
        l.CodigoCta = f.s("CodigoCta");
        l.DescripcionCta = f.s("DescripcionCta");
        l.ValorDebe = f.d("ValorDebe");
        l.ValorHaber = f.d("ValorHaber");
        l.Inicializo = true;
        v.push_back(l);
    }
    return v;
}

TLineaAsiento LineaDeCuenta(const TRCuentaContable& c)
{
    TLineaAsiento l;
    l.IdCuentaContab = c.IdCuentaContab;
    l.CodigoCta = c.Codigo;
    l.DescripcionCta = c.Descripcion;
    l.Inicializo = true;
    return l;
}

} // namespace

// Prepares a new entry from one proposed by the caller, along with the vouchers it comes from.
// Returns false when no line with an account is left, so there is nothing to show.
bool TEditorAsiento::AbrirXParam(const TAsientoConDetalle& A, const QString& IdsComp)
{
    AbrirTablaContabDatos();
    EsMuestra = false;
    XParam = true;
    Editando = false;
    ConfirmaNuevoAsiento = false;
    IdsCompProc = IdsComp;
    // Starts from an empty header and copies field by field, so the id and number of the proposed
    // entry do not come along.
    Cabecera = TRAsiento{};
    Cabecera.IdEntidad = A.A.IdEntidad;
    Cabecera.IdEjercicio = A.A.IdEjercicio;
    Cabecera.Fecha = A.A.Fecha;
    Cabecera.Concepto = A.A.Concepto;
    Cabecera.Divisa = A.A.Divisa;
    Cabecera.CotizacionDivisa = A.A.CotizacionDivisa;
    // With exactly one voucher, the company's name is added to the concept. The 44 extra
    // characters are the 4 of " de " plus up to 40 of the name: a concept of 20 characters ends
    // with 64 at most. The limit of 120 below applies with or without a voucher.
    if (!IdsComp.isEmpty() && GetCantidadComprobantesWIdsIN(IdsComp) == 1) {
        TRComprobante c;
        if (GetRComprobante(IdsComp.toInt(), c))
            Cabecera.Concepto = (Cabecera.Concepto + QStringLiteral(" de ") + c.NombreEmpresa.str())
                                    .left(Cabecera.Concepto.size() + 44);
    }
    Cabecera.Concepto = Cabecera.Concepto.left(120);
    Lineas.clear();
    for (const TRAsientoDet& d : A.AAD) {
        if (d.IdCuentaContab == 0)
            continue;
        TLineaAsiento l;
        l.IdCuentaContab = d.IdCuentaContab;
        l.CodigoCta = GetCodigoCuenta(d.IdCuentaContab);
        l.DescripcionCta = GetDescripcionCuenta(d.IdCuentaContab);
        l.ValorDebe = d.ValorDebe;
        l.ValorHaber = d.ValorHaber;
        l.Inicializo = true;
        Lineas.push_back(l);
    }
    return HayLineas();
}

// Loads a stored entry to be shown or changed. False covers both an entry that is not found and
// one with no live lines.
bool TEditorAsiento::AbrirMuestra(qint32 IdAsiento)
{
    AbrirTablaContabDatos();
    EsMuestra = true;
    XParam = false;
    Editando = false;
    // Emptied so that ComprobantesProcesados looks up this entry's vouchers instead of answering
    // with those of the one opened before.
    IdsCompProc.clear();
    if (!GetRAsiento(IdAsiento, Cabecera))
        return false;
    Lineas = LeerLineas(IdAsiento);
    return HayLineas();
}

void TEditorAsiento::Nuevo()
{
    AbrirTablaContabDatos();
    Cabecera = TRAsiento{};
    Cabecera.IdEntidad = GetIdEntidadActiva();
    Cabecera.IdEjercicio = IdEjercicioActivo;
    // The day comes from the server's clock, so workstations with different clocks propose the
    // same date; the time of day is dropped.
    Cabecera.Fecha = DateOf(ToTDateTime(GetServerDateTime()));
    Cabecera.Divisa = 'P';
    Cabecera.CotizacionDivisa = 1;
    Lineas.clear();
    Editando = true;
}

QString TEditorAsiento::Titulo() const
{
    if (EsMuestra)
        return QStringLiteral("Composición del Asiento Nro.") + QString::number(Cabecera.NroAsiento);
    if (!Cabecera.Concepto.isEmpty())
        return Cabecera.Concepto;
    return QStringLiteral("Ingreso de Asientos Contables");
}

// Checks the code typed in a line and gives the line its account. On refusal a line that already
// had an account keeps it, and one that had none is removed.
bool TEditorAsiento::SalirColumnaCuenta(int Fila, const QString& Codigo, const TPreguntasPantalla& P)
{
    if (!LineaValida(Fila))
        return false;
    // A reference into the vector, which the erase in cancelar invalidates. That is why each call
    // to cancelar is returned at once and l is not used afterwards.
    TLineaAsiento& l = Lineas[size_t(Fila)];
    const auto cancelar = [&](const QString& msj) {
        P.Aviso(MsgKind::Error, msj);
        if (!l.Inicializo)
            Lineas.erase(Lineas.begin() + Fila);
        return false;
    };
    // Only digits make a code: a letter would be read as another account.
    const QString codigo = Codigo.trimmed();
    // isDigit also accepts the digits of other scripts, hence the limit to codes below 128. "1101"
    // passes, while "11O1" with a letter is refused before the account is looked up.
    bool soloDigitos = !codigo.isEmpty();
    for (QChar c : codigo)
        soloDigitos = soloDigitos && c.isDigit() && c.unicode() < 128;
    TRCuentaContable cta;
    if (!soloDigitos || !GetRCuentaContable(CtaOrdXCodigo, codigo, cta))
        return cancelar(MsjCuentasExistentes);
    if (!cta.Imputable)
        return cancelar(MsjCuentaNoImputable(cta.Codigo, cta.Descripcion));
    // Typing the same account again leaves the line alone. With another account the amounts are
    // kept, and they are saved first because assigning LineaDeCuenta overwrites the whole line.
    if (!l.Inicializo || l.IdCuentaContab != cta.IdCuentaContab) {
        const double debe = l.Inicializo ? l.ValorDebe : 0;
        const double haber = l.Inicializo ? l.ValorHaber : 0;
        l = LineaDeCuenta(cta);
        l.ValorDebe = debe;
        l.ValorHaber = haber;
    }
    // Proposes the side where the account usually has its balance: 'H' gives Haber, and any other
    // value gives Debe.
    Lado = cta.SaldoHabitual == 'H' ? TLadoAsiento::Haber : TLadoAsiento::Debe;
    return true;
}

int TEditorAsiento::AgregarLineaVacia()
{
    Lineas.push_back(TLineaAsiento{});
    return int(Lineas.size()) - 1;
}

// A line holds an amount on one side only, so a nonzero debit clears the credit. Zero clears
// nothing: with a credit of 100, setting the debit to 0 keeps the 100, and setting it to 50 leaves
// 50 and 0. SetHaber mirrors this.
void TEditorAsiento::SetDebe(int Fila, double Valor)
{
    if (!LineaValida(Fila))
        return;
    Lineas[size_t(Fila)].ValorDebe = Valor;
    if (Valor != 0)
        Lineas[size_t(Fila)].ValorHaber = 0;
}

void TEditorAsiento::SetHaber(int Fila, double Valor)
{
    if (!LineaValida(Fila))
        return;
    Lineas[size_t(Fila)].ValorHaber = Valor;
    if (Valor != 0)
        Lineas[size_t(Fila)].ValorDebe = 0;
}

// Adds a line for an account picked by id. Outside editing, or with an unknown id, it returns
// false without a message; only an account that takes no entries is explained to the user. The
// same account may be added more than once.
bool TEditorAsiento::AgregarCuenta(qint32 IdCuenta, const TPreguntasPantalla& P)
{
    TRCuentaContable cta;
    if (!Editando || !GetRCuentaContable(CtaOrdXId, IdCuenta, cta))
        return false;
    if (!cta.Imputable) {
        P.Aviso(MsgKind::Error, MsjCuentaNoImputable(cta.Codigo, cta.Descripcion));
        return false;
    }
    IdUltCtaConsultada = cta.IdCuentaContab;
    Lineas.push_back(LineaDeCuenta(cta));
    Lado = cta.SaldoHabitual == 'H' ? TLadoAsiento::Haber : TLadoAsiento::Debe;
    return true;
}

bool TEditorAsiento::EliminarLinea(int Fila, const TPreguntasPantalla& P)
{
    if (!LineaValida(Fila))
        return false;
    if (!P.PedirConfirmacion(QStringLiteral("Elimina el Ítem asignado con la cuenta ") +
                             Lineas[size_t(Fila)].CodigoCta + QStringLiteral(" ?.")))
        return false;
    Lineas.erase(Lineas.begin() + Fila);
    return true;
}

bool TEditorAsiento::ElegirLado(int Fila, TLadoAsiento L)
{
    if (!LineaValida(Fila) || !Lineas[size_t(Fila)].Inicializo)
        return false;
    Lado = L;
    return true;
}

// Adds exact amounts and converts to double only at the end, so 0.10 and 0.20 give 0.30 with no
// binary remainder gathered along the way.
double TEditorAsiento::TotalDebe() const
{
    ImporteExacto t;
    for (const TLineaAsiento& l : Lineas)
        if (l.Inicializo)
            t += Exacto(l.ValorDebe);
    return t.real();
}

double TEditorAsiento::TotalHaber() const
{
    ImporteExacto t;
    for (const TLineaAsiento& l : Lineas)
        if (l.Inicializo)
            t += Exacto(l.ValorHaber);
    return t.real();
}

// The locale is fixed so that totals look the same whatever the workstation's settings: 1234.5 is
// shown as 1.234,50.
QString TEditorAsiento::FormatoTotal(double Valor)
{
    static const QLocale argentina(QLocale::Spanish, QLocale::Argentina);
    return FormatFloat(QStringLiteral("#,##0.00"), Valor, argentina);
}

bool TEditorAsiento::HayLineas() const
{
    for (const TLineaAsiento& l : Lineas)
        if (l.Inicializo)
            return true;
    return false;
}

// Takes only the account and the two amounts. The ids, date, entity and year stay unset because
// InsertAsiento and UpdateAsiento fill them from the header.
std::vector<TRAsientoDet> TEditorAsiento::LineasParaGrabar() const
{
    std::vector<TRAsientoDet> v;
    for (const TLineaAsiento& l : Lineas) {
        if (!l.Inicializo || l.IdCuentaContab == 0)
            continue;
        TRAsientoDet d;
        d.IdCuentaContab = l.IdCuentaContab;
        d.ValorDebe = l.ValorDebe;
        d.ValorHaber = l.ValorHaber;
        v.push_back(d);
    }
    return v;
}

// Checks, asks and then saves. Returns true only once the entry is stored; on a refusal or a
// handled error Editando is left as it was, so the user can correct the entry and try again.
bool TEditorAsiento::Terminar(const TPreguntasPantalla& P)
{
    AbrirTablaContabDatos();
    // A stored entry of a year that is not active is not changed, whatever
    // date it is given now.
    if (EsMuestra && !ChkAsientoEnEjercicioActivo(Cabecera.IdAsiento, true, &P))
        return false;
    // Looks at the date the entry will have, while the check above looks at the stored entry. A
    // stored entry has to pass both, so it cannot be moved into or out of the active year.
    if (!ChkFechaEnPeriodoEjecicioActivo(Cabecera.Fecha, true, &P))
        return false;
    if (EsMuestra) {
        if (!P.PedirConfirmacion(QStringLiteral("Desea guardar la cambios realizados en el Asiento ") +
                                 QString::number(Cabecera.NroAsiento) + QStringLiteral("?.")))
            return false;
    } else if (ConfirmaNuevoAsiento && !P.PedirConfirmacion(MsjNuevoAsiento)) {
        return false;
    }
    try {
        if (EsMuestra) {
            UpdateAsiento(Cabecera, LineasParaGrabar());
        } else {
            qint32 nro = 0;
            // The id is kept in IdUltAsientoGenerado, and the number in the message is looked up
            // from it, so nro only receives the output argument.
            IdUltAsientoGenerado = InsertAsiento(Cabecera, LineasParaGrabar(), IdsCompProc, nro);
            P.Aviso(MsgKind::Information, QStringLiteral("Asiento Nro. ") +
                                              QString::number(GetNroAsiento(IdUltAsientoGenerado)) +
                                              QStringLiteral(", generado con exíto."));
        }
        Editando = false;
        return true;
    } catch (const DbError& e) {
        // A database failure is logged as well as shown. A refusal meant for the user, such as the
        // one UpdateAsiento throws, is only shown, and as information.
        LogFalla(QStringLiteral("Grabar Asiento"), e);
        P.Aviso(MsgKind::Error, e.text());
        return false;
    } catch (const ErrorAlUsuario& e) {
        P.Aviso(MsgKind::Information, e.text());
        return false;
    }
}

bool TEditorAsiento::Eliminar(const TPreguntasPantalla& P)
{
    // An id of 0 means the entry has not been stored, so there is nothing to delete.
    if (Cabecera.IdAsiento == 0)
        return false;
    AbrirTablaContabDatos();
    if (!ChkAsientoEnEjercicioActivo(Cabecera.IdAsiento, true, &P))
        return false;
    if (!P.PedirConfirmacion(QStringLiteral("Seguro de eliminar  el Asiento ") + QString::number(Cabecera.NroAsiento) +
                             QStringLiteral("?.")))
        return false;
    return EliminarAsiento(Cabecera.IdAsiento);
}

bool TEditorAsiento::CopiarDe(qint32 IdAsiento)
{
    // Read into a separate record first, so an entry that is not found leaves the editor's header
    // and lines unchanged. When it is found, its lines replace the current ones.
    TRAsiento otro;
    if (IdAsiento == 0 || !GetRAsiento(IdAsiento, otro))
        return false;
    // The copy brings what the entry says, never whose it is: a later save
    // must not overwrite the entry copied.
    Cabecera.Fecha = otro.Fecha;
    Cabecera.Concepto = otro.Concepto;
    Cabecera.Divisa = otro.Divisa;
    Cabecera.CotizacionDivisa = otro.CotizacionDivisa;
    Lineas = LeerLineas(IdAsiento);
    return true;
}

bool TEditorAsiento::Salir(const TPreguntasPantalla& P)
{
    if (Editando && !P.PedirConfirmacion(MsjCancelarOperacion))
        return false;
    Editando = false;
    return true;
}

QString TEditorAsiento::ComprobantesProcesados(const TPreguntasPantalla& P)
{
    // Asks the database only when the list is still empty, and keeps the answer in IdsCompProc,
    // where ComprobantesSinBalancear finds it.
    if (IdsCompProc.isEmpty())
        GetCompIdsDelAsiento(Cabecera.IdAsiento, IdsCompProc);
    if (IdsCompProc.isEmpty())
        P.Aviso(MsgKind::Information, MsjAsientoSinComprobantes);
    return IdsCompProc;
}

// Works only from IdsCompProc and does not look the vouchers up. For an entry opened with
// AbrirMuestra, ComprobantesProcesados has to run first to fill the list.
QString TEditorAsiento::ComprobantesSinBalancear(const TPreguntasPantalla& P)
{
    if (IdsCompProc.isEmpty()) {
        P.Aviso(MsgKind::Information, MsjAsientoSinComprobantes);
        return QString();
    }
    const QStringList ids = IdsDeLista(IdsCompProc);
    // The trv:: prefix is needed because the member Lineas hides the function of that name here.
    // The filter is in HAVING because MySQL does not accept a column alias in WHERE.
    QSqlQuery q = Conexion().query(
        trv::Lineas({QStringLiteral("SELECT Id_Comprobante, ChkComprobanteBalancea(Id_Comprobante) AS DifBalancea"),
                     QStringLiteral("FROM Comprobantes"),
                     QStringLiteral("WHERE Id_Comprobante IN (") + ids.join(QLatin1Char(',')) + QStringLiteral(")"),
                     QStringLiteral("HAVING DifBalancea <> 0;")}));
    // Stays empty when no voucher has a difference, so the result is then an empty text, the same
    // as when there are no vouchers; only the latter case shows a notice.
    QStringList sin;
    while (q.next())
        sin << QString::number(Fila(q.record()).i64("Id_Comprobante"));
    return sin.join(QLatin1Char(','));
}

} // namespace trv
