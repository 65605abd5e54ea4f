/*
 * Browses and corrects one stored voucher through two header copies, m_cab as edited and m_leida
 * as read, and three temporary work tables. Abrir must succeed first, since it sets the id Editar
 * needs; Editar then fills the work tables from the stored rows and takes the current header as
 * the baseline. During an edit the grid queries read the work tables through FiltroTabla,
 * otherwise the stored ones. Grabar writes the header's changed columns and carries the work rows
 * back in one transaction, then Releer returns to browse mode; Cancelar just restores m_leida. The
 * CAE check, the duplicate check and the list queries take no part in this cycle.
 */
#include "taxexports/ComprobantesABMLIva.h"

#include "core/text/Formatos.h"
#include "core/data/Bloqueos.h"
#include "core/data/Consulta.h"
#include "core/data/DataModule.h"
#include "core/data/FiltrosGrals.h"
#include "core/data/LecturaValores.h"
#include "core/data/ServiciosDataModule.h"
#include "core/data/Usuarios.h"
#include "core/settings/LogFalla.h"
#include "core/text/Decimal.h"
#include "core/text/SqlTexto.h"
#include "core/text/Textos.h"
#include "einvoicing/WsFE.h"
#include "entities/Empresas.h"
#include "printing/FormulariosAFIP.h"
#include "treasury/CuentaCorriente.h"
#include "vouchers/Comprobantes.h"
#include "vouchers/ComprobantesAplicaciones.h"
#include "vouchers/ComprobantesColumnas.h"
#include "vouchers/ComprobantesConsultas.h"
#include "vouchers/ComprobantesLectura.h"
#include "vouchers/ComprobantesNumeracion.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace trv {

namespace {

// The stored tables behind the work tables, passed to CopiaDeTabla, Acarreo and FiltroTabla.
// AcarreoDetalle spells ComprobantesDetalles out in its own text, so a renamed lines table has to
// be changed there too.
const QString kTasasGuardadas = QStringLiteral("ComprobantesTasasIVA");
const QString kOtrosGuardados = QStringLiteral("ComprobantesFacturasOtrosTributos");
const QString kDetalleGuardado = QStringLiteral("ComprobantesDetalles");

// "DROP ... IF EXISTS", "CREATE TEMPORARY TABLE" from the stored rows of the
// voucher, three lines each.
QStringList CopiaDeTabla(const QString& trabajo, const QString& guardada, qint32 id)
{
    // The DROP comes first because a previous edit in the same slot leaves its table behind. Rows
    // already in state 22 are not copied, so a work row in state 22 is one removed during this
    // edit. A row whose Estado is NULL is not copied either, as NOT(NULL = 22) is not true in SQL.
    return {QStringLiteral("DROP TEMPORARY TABLE IF EXISTS ") + trabajo + QLatin1Char(';'),
            QStringLiteral("CREATE TEMPORARY TABLE ") + trabajo, QStringLiteral("  SELECT * FROM ") + guardada,
            QStringLiteral("  WHERE (Id_Comprobante = ") + N(id) + QStringLiteral(")AND NOT(Estado = 22);")};
}

// The carry of a rates or other-taxes work table: the voucher id, the state
// of the copied rows, the rows added in the window.
QStringList Acarreo(const QString& trabajo, const QString& guardada, const QString& alias, const QString& clave,
                    qint32 id)
{
    // The order matters: stored rows are matched by key first, then the negative keys become 0,
    // then the rows with key 0 are inserted. Stored rows get nothing but their Estado back, so a
    // removed row ends as 22 in the stored table. A row added and removed in the same edit has key
    // 0 and state 22 and is never inserted. Several rows can hold 0 at once because CREATE TABLE
    // ... SELECT makes no unique key in MySQL. SELECT * fits the stored table because the work
    // table was created from its columns.
    return {QStringLiteral("UPDATE ") + trabajo, QStringLiteral("  SET Id_Comprobante:= ") + N(id) + QLatin1Char(';'),
            QStringLiteral("UPDATE ") + guardada + QStringLiteral(" AS ") + alias + QStringLiteral(", ") + trabajo +
                QStringLiteral(" AS TMP"),
            QStringLiteral("  SET ") + alias + QStringLiteral(".Estado:= TMP.Estado"),
            QStringLiteral("WHERE (") + alias + QLatin1Char('.') + clave + QStringLiteral(" = TMP.") + clave +
                QStringLiteral(");"),
            // Rows added in the window carry keys below zero: they become new rows.
            QStringLiteral("UPDATE ") + trabajo, QStringLiteral("  SET ") + clave + QStringLiteral(":= 0"),
            QStringLiteral("WHERE (") + clave + QStringLiteral(" < 0);"), QStringLiteral("INSERT INTO ") + guardada,
            QStringLiteral("  SELECT * FROM ") + trabajo,
            QStringLiteral("  WHERE NOT(Estado = 22)AND ((") + clave + QStringLiteral(" = 0)OR(") + clave +
                QStringLiteral(" IS NULL));")};
}

// Same steps as Acarreo, but a stored line also gets its article, description, quantity and price
// back, not just its state. A further column made editable in the lines has to be added to this
// SET list, or its change stays in the work table and is lost on saving.
QStringList AcarreoDetalle(const QString& trabajo, qint32 id)
{
    // Lines added in the window take the voucher's id here, whatever they held before, so the
    // final INSERT attaches them to this voucher.
    return {QStringLiteral("UPDATE ") + trabajo,
            QStringLiteral("  SET Id_Comprobante:= ") + N(id) + QLatin1Char(';'),
            QStringLiteral("UPDATE ComprobantesDetalles AS V, ") + trabajo + QStringLiteral(" AS TMP"),
            QStringLiteral("  SET V.Id_Articulo          := TMP.Id_Articulo,"),
            QStringLiteral("      V.CodigoArticulo       := TMP.CodigoArticulo,"),
            QStringLiteral("      V.CodigoArticuloExtenso:= TMP.CodigoArticuloExtenso,"),
            QStringLiteral("      V.DescripcionArticulo  := TMP.DescripcionArticulo,"),
            QStringLiteral("      V.Cantidad             := TMP.Cantidad,"),
            QStringLiteral("      V.Precio               := TMP.Precio,"),
            QStringLiteral("      V.Estado               := TMP.Estado"),
            QStringLiteral("WHERE (V.Id_Venta = TMP.Id_Venta);"),
            QStringLiteral("UPDATE ") + trabajo,
            QStringLiteral("  SET Id_Venta:= 0"),
            QStringLiteral("WHERE (Id_Venta < 0);"),
            QStringLiteral("INSERT INTO ComprobantesDetalles"),
            QStringLiteral("  SELECT * FROM ") + trabajo,
            QStringLiteral("  WHERE NOT(Estado = 22)AND(Id_Venta = 0);")};
}

// Stored rows first, then those added in the window in the order added.
QString OrdenDeAlta(const QString& clave)
{
    // The comparison yields 0 for stored keys and 1 for those below zero, and ABS then sorts
    // within both groups. Keys 15, -2, 12, -1 come out as 12, 15, -1, -2.
    return QStringLiteral("ORDER BY (") + clave + QStringLiteral(" < 0), ABS(") + clave + QLatin1Char(')');
}

// Runs a two-column list query; codigo and texto are the column names as the query returns them.
// Extra stays empty, which is why PuntosDeVenta builds its own list.
QList<TItemListaABMLIva> Lista(const QString& sql, const char* codigo, const char* texto)
{
    QList<TItemListaABMLIva> l;
    QSqlQuery q = Conexion().query(sql);
    while (q.next()) {
        const Fila f(q.record());
        l.append({f.i64(codigo), f.s(texto), QString()});
    }
    return l;
}

} // namespace

TVerificadorCAE& VerificadorCAE()
{
    // Returned by reference, so assigning to the result replaces the check for the whole process.
    // An empty function may be put here: ComprobarCAE treats it as a refusal.
    static TVerificadorCAE v = [](const TRComprobante& C, const TPreguntasPantalla& P) { return CheckCAE(C, P); };
    return v;
}

TInspectoresAbiertos& FrmsABMLIvaAbiertos()
{
    // One registry shared by the whole process, created on the first call.
    static TInspectoresAbiertos abiertos;
    return abiertos;
}

TTablasTrabajoABMLIva TablasTrabajoDeSlot(int Slot)
{
    // Slot 0 gives CompTasasIVATMP1, CompOTTMP1 and CompDetTMP1. Two live objects with the same
    // slot on one connection would drop and refill each other's tables, so a slot must belong to
    // one window at a time.
    const QString n = QString::number(Slot + 1);
    return {QStringLiteral("CompTasasIVATMP") + n, QStringLiteral("CompOTTMP") + n, QStringLiteral("CompDetTMP") + n};
}

TComprobanteABMLIva::TComprobanteABMLIva(int Slot) : m_slot(Slot), m_tablas(TablasTrabajoDeSlot(Slot))
{
    // Both copies start blank and equal, so no column counts as changed before a voucher is read.
    VaciarRComp(m_cab);
    VaciarRComp(m_leida);
}

TComprobanteABMLIva::~TComprobanteABMLIva() { BorrarTablasTrabajo(); }

void TComprobanteABMLIva::BorrarTablasTrabajo() noexcept
{
    // A window that was only browsed never created tables and sends no statement.
    if (!m_tablasCreadas)
        return;
    // This runs from the destructor and is noexcept, so a database error has to end here in the
    // log; letting it out would terminate the program. The data module is tested first because it
    // may already be gone when the window closes.
    try {
        if (ExisteDataModule())
            Conexion().exec(QStringLiteral("DROP TEMPORARY TABLE IF EXISTS ") + m_tablas.TasasIVA +
                            QStringLiteral(", ") + m_tablas.OtrosTributos + QStringLiteral(", ") + m_tablas.Detalle +
                            QLatin1Char(';'));
        m_tablasCreadas = false;
    } catch (const std::exception& e) {
        LogFalla(QStringLiteral("Tablas de trabajo de ABM de Comprobantes"), e);
    }
}

bool TComprobanteABMLIva::Abrir(qint32 IdComp)
{
    // Cleared before the read, so after a failed open the id is 0 and Editar does nothing. The
    // header of the voucher shown before stays in m_cab in that case.
    m_id = 0;
    m_enEdicion = false;
    TRComprobante c;
    if (IdComp == 0 || !GetRComprobante(IdComp, c))
        return false;
    m_id = IdComp;
    m_cab = c;
    m_leida = c;
    // Judged once on opening; Releer does not work it out again.
    m_modificable = !EsComprobanteFEAutorizada(IdComp) && !EsComprobanteFiscal(IdComp);
    return true;
}

void TComprobanteABMLIva::Releer()
{
    TRComprobante c;
    // When the row can't be read the old header stays, but edit mode ends all the same. m_tocado
    // needs no reset here: Modificado ignores it outside edit mode and Editar clears it.
    if (GetRComprobante(m_id, c)) {
        m_cab = c;
        m_leida = c;
    }
    m_enEdicion = false;
}

QString TComprobanteABMLIva::Titulo() const
{
    return GetNombreTipoComp(m_cab.TipoComprobante) + QLatin1Char(' ') + m_cab.NroPtoVta.str() + QLatin1Char('-') +
           m_cab.NroComprobante.str();
}

// A header change is found later by comparing with m_leida. Call this after Editar: a change made
// before it would become part of the baseline, and Grabar would not write it.
TRComprobante& TComprobanteABMLIva::CambiarCab() { return m_cab; }

QStringList TComprobanteABMLIva::ColumnasCambiadas() const
{
    QStringList cambiadas;
    for (const Columna<TRComprobante>& c : ColumnasComprobante().entradas()) {
        // Columns that an UPDATE may not set are skipped. The map may name a column more than
        // once; once found changed it is not listed again, whatever the case of its name.
        if (!c.actualiza || cambiadas.contains(c.nombre, Qt::CaseInsensitive))
            continue;
        // Values are compared as the SQL text that would be written, so a difference that the
        // literal does not show does not count as a change.
        if (c.literal(m_cab) != c.literal(m_leida))
            cambiadas << c.nombre;
    }
    return cambiadas;
}

bool TComprobanteABMLIva::Modificado() const { return m_enEdicion && (m_tocado || !ColumnasCambiadas().isEmpty()); }

bool TComprobanteABMLIva::EsTipoVentaB(quint8 Tipo)
{
    return Tipo == 13 || Tipo == 16 || Tipo == 19 || Tipo == 27 || Tipo == 32 || Tipo == 35;
}

bool TComprobanteABMLIva::EsVentaB() const { return EsTipoVentaB(m_cab.TipoComprobante); }

// True for every type outside the purchase set, including types that belong to no set.
bool TComprobanteABMLIva::PtoVtaEnLista(quint8 Tipo) { return !ComprobantesDeCompra.contains(Tipo); }

bool TComprobanteABMLIva::HastaVisible(quint8 Tipo) { return Tipo == 2 || ComprobantesModeloB.contains(Tipo); }

void TComprobanteABMLIva::Editar()
{
    if (m_id == 0)
        return;
    // The three copies go into one script, so the work tables start from the stored rows whatever
    // an earlier cancelled edit left in them.
    QStringList script = CopiaDeTabla(m_tablas.TasasIVA, kTasasGuardadas, m_id);
    script += CopiaDeTabla(m_tablas.OtrosTributos, kOtrosGuardados, m_id);
    script += CopiaDeTabla(m_tablas.Detalle, kDetalleGuardado, m_id);
    // Set before the script runs: if it fails halfway, the destructor still drops the tables
    // already made, and IF EXISTS covers the others.
    m_tablasCreadas = true;
    ExecuteScriptSQL(script.join(QLatin1Char('\r')), false, false);
    // Reached only when the script did not throw, so a failed copy leaves the form in browse mode
    // with its baseline untouched.
    m_leida = m_cab;
    m_enEdicion = true;
    m_tocado = false;
}

void TComprobanteABMLIva::Cancelar()
{
    // Restoring the header is enough, because work rows don't reach the stored tables before
    // Grabar. Back in browse mode FiltroTabla ignores whatever the work tables still hold.
    m_cab = m_leida;
    m_enEdicion = false;
}

TResultadoGrabarABMLIva TComprobanteABMLIva::Grabar(const TPreguntasPantalla& Preguntas)
{
    TResultadoGrabarABMLIva r;
    if (!m_enEdicion)
        return r;
    // A refusal here returns without message or focus, as the question has already spoken to the
    // user.
    if (!CheckFechaEnCompsPeriodoActivo(m_cab.FechaLibroIVA, Preguntas))
        return r;
    const quint8 tipo = m_cab.TipoComprobante;
    // The company's data is required just for type 28 and the model A types; other types may be
    // saved without CUIT, name or address.
    if (tipo == 28 || ComprobantesModeloA.contains(tipo)) {
        if (SoloNumerosEnteros(m_cab.NroCUIT.str()).isEmpty())
            return {false, QStringLiteral("Debe completar Nro. de CUIT"), TCampoABMLIva::Cuit};
        if (m_cab.NombreEmpresa.str().trimmed().isEmpty())
            return {false, QStringLiteral("Debe completar Nombre / Razón Social."), TCampoABMLIva::Nombre};
        if (m_cab.DireccionEmpresa.str().trimmed().isEmpty())
            return {false, QStringLiteral("Debe completar Dirección."), TCampoABMLIva::Direccion};
    }
    // Only a total of exactly 0 is refused; a negative one passes.
    if (m_cab.Total == 0)
        return {false, QStringLiteral("Debe completar Total del Comprobante."), TCampoABMLIva::Total};
    if (m_cab.NroComprobante.str().trimmed().isEmpty())
        return {false, QStringLiteral("Debe completar Número de Comprobante."), TCampoABMLIva::Numero};

    {
        // From here to Confirmar nothing is final. An exception skips Confirmar, Releer and the
        // end of edit mode, so the user's changes stay in the window and can be saved again.
        Transaccion t;
        // Naming just the changed columns leaves the others out of the UPDATE, so a value stored
        // by someone else in an untouched column survives. With no changed column no header UPDATE
        // is sent, yet the carries still run.
        const QStringList cambiadas = ColumnasCambiadas();
        if (!cambiadas.isEmpty())
            Conexion().exec(ColumnasComprobante().update(m_cab, cambiadas));
        QStringList script =
            Acarreo(m_tablas.TasasIVA, kTasasGuardadas, QStringLiteral("I"), QStringLiteral("Id_CompTasasIVA"), m_id);
        script += Acarreo(m_tablas.OtrosTributos, kOtrosGuardados, QStringLiteral("O"),
                          QStringLiteral("Id_OtroTributo"), m_id);
        script += AcarreoDetalle(m_tablas.Detalle, m_id);
        ExecuteScriptSQL(script.join(QLatin1Char('\r')), false, false);
        // Must follow the header update and the carries, since it gets only the id and has to find
        // the corrected rows already stored.
        CopiarComprobanteACalc(m_id);
        TRComprobante guardado;
        // The current account is updated from the row as stored, read again inside the
        // transaction, and not from the edited copy.
        if (GetRComprobante(m_id, guardado))
            UpdateRegCtaCteXRComp(guardado);
        t.Confirmar();
    }
    // After the commit, so that both header copies match the stored row; this is also what ends
    // edit mode.
    Releer();
    r.Grabado = true;
    return r;
}

TResultadoAnulacion TComprobanteABMLIva::Eliminar(const TPreguntasPantalla& Preguntas)
{
    TResultadoAnulacion r = AnularEliminarComprobante(m_id, &Preguntas, false, 22);
    // Done whatever the answer was: even when the user declines the deletion, the header is read
    // again and a running edit ends with its unsaved changes dropped.
    Releer();
    return r;
}

QString TComprobanteABMLIva::FiltroTabla(const QString& tablaGuardada, const QString& tablaTrabajo,
                                         const QString& extra) const
{
    // The work table holds rows of this voucher alone, so no id filter is needed. extra is
    // appended straight after a closing parenthesis and must therefore begin with AND.
    if (m_enEdicion)
        return Lineas({QStringLiteral("FROM ") + tablaTrabajo, QStringLiteral("WHERE NOT(Estado = 22)") + extra});
    return Lineas({QStringLiteral("FROM ") + tablaGuardada, QStringLiteral("WHERE (Id_Comprobante = ") + N(m_id) +
                                                                QStringLiteral(")AND NOT(Estado = 22)") + extra});
}

QList<TFilaTasaABMLIva> TComprobanteABMLIva::TasasIVA() const
{
    QList<TFilaTasaABMLIva> l;
    // The rate's description is not a column of the table: a function in the database supplies it
    // for the rate id.
    QSqlQuery q = Conexion().query(Lineas(
        {QStringLiteral("SELECT *,"), QStringLiteral("       GetDescripcionTasaIVA(Id_TasaIVA)AS DescTasaIVA"),
         FiltroTabla(kTasasGuardadas, m_tablas.TasasIVA, QString()), OrdenDeAlta(QStringLiteral("Id_CompTasasIVA"))}));
    while (q.next()) {
        const Fila f(q.record());
        TFilaTasaABMLIva t;
        t.IdCompTasasIVA = f.i64("Id_CompTasasIVA");
        t.IdTasaIVA = quint8(f.i64("Id_TasaIVA"));
        t.PorcIVA = f.d("PorcIVA");
        t.DescTasaIVA = f.s("DescTasaIVA");
        t.ImpNoGrabado = f.d("ImpNoGrabado");
        t.BaseImp = f.d("BaseImp");
        t.ImporteIVA = f.d("ImporteIVA");
        t.Estado = quint8(f.i64("Estado"));
        l.append(t);
    }
    return l;
}

QList<TFilaOtroTributoABMLIva> TComprobanteABMLIva::OtrosTributos(bool Conceptos) const
{
    QList<TFilaOtroTributoABMLIva> l;
    // Perceptions and non-taxed concepts share one table and are told apart by EsCptoNoGravado. A
    // row where that flag is NULL appears in neither list.
    QSqlQuery q = Conexion().query(Lineas(
        {QStringLiteral("SELECT *"),
         FiltroTabla(kOtrosGuardados, m_tablas.OtrosTributos,
                     Conceptos ? QStringLiteral("AND EsCptoNoGravado") : QStringLiteral("AND NOT EsCptoNoGravado")),
         OrdenDeAlta(QStringLiteral("Id_OtroTributo"))}));
    while (q.next()) {
        const Fila f(q.record());
        TFilaOtroTributoABMLIva t;
        t.IdOtroTributo = f.i64("Id_OtroTributo");
        t.IdTributo = quint8(f.i64("Id_Tributo"));
        t.IdProvincia = quint8(f.i64("Id_Provincia"));
        t.Concepto = f.s("Concepto");
        t.BaseImp = f.d("BaseImp");
        t.Porc = f.d("Porc");
        t.Importe = f.d("Importe");
        l.append(t);
    }
    return l;
}

QList<TFilaOtroTributoABMLIva> TComprobanteABMLIva::Percepciones() const { return OtrosTributos(false); }

QList<TFilaOtroTributoABMLIva> TComprobanteABMLIva::ConceptosNoGravados() const { return OtrosTributos(true); }

QList<TFilaDetalleABMLIva> TComprobanteABMLIva::Detalle() const
{
    QList<TFilaDetalleABMLIva> l;
    // The line total is worked out by the query, not read from a column: price 150.50 and quantity
    // 2 give 301. It therefore follows a changed price or quantity without being updated itself.
    QSqlQuery q = Conexion().query(
        Lineas({QStringLiteral("SELECT *,"), QStringLiteral("       (Precio * Cantidad)AS Total"),
                FiltroTabla(kDetalleGuardado, m_tablas.Detalle, QString()), OrdenDeAlta(QStringLiteral("Id_Venta"))}));
    while (q.next()) {
        const Fila f(q.record());
        TFilaDetalleABMLIva t;
        t.IdVenta = f.i64("Id_Venta");
        t.CodigoArticulo = f.s("CodigoArticulo");
        t.DescripcionArticulo = f.s("DescripcionArticulo");
        t.Cantidad = f.d("Cantidad");
        t.Precio = f.d("Precio");
        t.Total = f.d("Total");
        l.append(t);
    }
    return l;
}

void TComprobanteABMLIva::QuitarTasaIVA(qint64 IdCompTasasIVA)
{
    if (!m_enEdicion)
        return;
    // Marks the work row instead of deleting it, because Acarreo needs the row to pass state 22 on
    // to the stored one. The grid stops showing it at once.
    Conexion().exec(Lineas({QStringLiteral("UPDATE ") + m_tablas.TasasIVA, QStringLiteral("  SET Estado:= 22"),
                            QStringLiteral("WHERE (Id_CompTasasIVA = ") + N(IdCompTasasIVA) + QStringLiteral(");")}));
}

QString TComprobanteABMLIva::TextoBalanceo() const
{
    // Gets only the voucher's id, so header changes not yet saved have no effect on the answer.
    // Any difference other than exactly 0 is reported, however small.
    const double dif = GetDifDeBalanceoComprobante(m_id);
    if (dif != 0)
        return QStringLiteral("No balanceado, Dif : ") + TextoImporte(dif);
    return kComprobanteBalanceado;
}

bool TComprobanteABMLIva::BuscarEmpresaXCodigo(const QString& Codigo, TREmpresa& E)
{
    return GetREmpresa(EmpOrdXCodigo, Codigo, E);
}

void TComprobanteABMLIva::AsignarEmpresa(const TREmpresa& E)
{
    // In a purchase the company is also the issuer, so both ids must move together. For other
    // types IdEmisor keeps its value.
    if (ComprobantesDeCompra.contains(m_cab.TipoComprobante))
        m_cab.IdEmisor = E.IdEmpresa;
    m_cab.IdEmpresa = E.IdEmpresa;
    m_cab.CodigoEmpresa = E.Codigo.str();
    m_cab.NombreEmpresa = E.Nombre.str();
    m_cab.NroCUIT = E.CUIT.str();
    m_cab.IdPaisEmpresa = E.IdPais;
    m_cab.ProvinciaEmpresa = E.Provincia.str();
    m_cab.LocalidadEmpresa = E.Localidad.str();
    m_cab.DireccionEmpresa = E.Direccion.str();
    m_cab.CodigoProvincia = E.CodigoProvincia;
    m_cab.CodCondIva = E.CodCondIVA;
    m_cab.TipoDoc = E.TipoDocumento;
}

QString TComprobanteABMLIva::ControlNumero() const
{
    const quint8 tipo = m_cab.TipoComprobante;
    // An empty number is not searched for; Grabar refuses it on its own. Grabar does not run this
    // duplicate check, so the caller has to ask for it.
    if (!ComprobantesDeVenta.contains(tipo) || m_cab.NroComprobante.str().isEmpty())
        return QString();
    // The voucher being edited is left out: its own number is no duplicate.
    const qint64 otro = Valor<qint64>(Lineas(
        {QStringLiteral("SELECT Id_Comprobante AS Result"), QStringLiteral("FROM Comprobantes"),
         QStringLiteral("WHERE ") + GetFiltrosGralesSQLStr({fgIdEnt, fgEEliminado}, QString()),
         QStringLiteral("      AND(TipoComprobante = ") + N(tipo) + QStringLiteral(")AND(Id_PtoVta = ") +
             N(m_cab.IdPtoVta) + QStringLiteral(")"),
         QStringLiteral("      AND(TRIM(LEADING '0' FROM NroComprobante) = ") +
             StrMySqlStrEspecial(SinCaracterIzq(QLatin1Char('0'), m_cab.NroComprobante.str()), QStringLiteral("''")) +
             QStringLiteral(")AND NOT(Id_Comprobante = ") + N(m_id) + QLatin1Char(')'),
         QStringLiteral("LIMIT 1")}));
    // An id of 0 is taken as no match, since no stored voucher is opened under 0 either. Both
    // numbers are compared without leading zeros, so 1234 finds a stored 00001234.
    if (otro == 0)
        return QString();
    return QStringLiteral("Ya exite el comprobante ") + GetNombreTipoComp(tipo) + QStringLiteral(" : ") +
           ArmaPtoVtaYNroComp(GetNroPtoVta(quint16(m_cab.IdPtoVta)), m_cab.NroComprobante.str());
}

TRComprobante TComprobanteABMLIva::RegistroCheckCAE() const
{
    TRComprobante c;
    // The record starts blank and receives just the fields below, so the check and the printed
    // sheet get no other header data. Values come from m_cab and include unsaved edits.
    VaciarRComp(c);
    c.Fecha = m_cab.Fecha;
    c.NroPtoVta = m_cab.NroPtoVta;
    c.NroComprobante = m_cab.NroComprobante;
    c.TipoComprobante = m_cab.TipoComprobante;
    c.NroCUIT = m_cab.NroCUIT;
    c.Total = m_cab.Total;
    c.CAIE = m_cab.CAIE;
    return c;
}

bool TComprobanteABMLIva::ComprobarCAE(const TPreguntasImpresion& Preguntas, QString& PdfEscrito) const
{
    // Emptied first, so a path from an earlier check can't be mistaken for the result when this
    // one returns false.
    PdfEscrito.clear();
    if (m_cab.CAIE.str().trimmed().isEmpty()) {
        Preguntas.Aviso(MsgKind::Information, kSinCAE);
        return false;
    }
    const TRComprobante c = RegistroCheckCAE();
    const TVerificadorCAE& verificar = VerificadorCAE();
    if (!verificar || !verificar(c, Preguntas))
        return false;
    // Comes after the agency's answer, so a refused code never leads to choosing a sheet.
    if (!DeterminarTipoFormAFIP(kAFIPFormChkCAE, Preguntas))
        return false;
    TAROtrosTributos ot;
    VaciarAROtrosTributos(ot);
    // The sheet is kept as a PDF, never sent to a printer.
    ImprimirAFIPForm(kAFIPFormChkCAE, 0, QString(), ot, c, true, PdfEscrito, Preguntas);
    return true;
}

QList<TItemListaABMLIva> TComprobanteABMLIva::PuntosDeVenta()
{
    QList<TItemListaABMLIva> l;
    // Extra carries the bare number, so callers need not cut it out of a text such as "3 -
    // Centro". CONCAT gives NULL in MySQL when either part is NULL, so a point of sale without
    // description has no joined text.
    QSqlQuery q = Conexion().query(
        Lineas({QStringLiteral("SELECT *,"), QStringLiteral("       CONCAT(NroPtoVta, ' - ', Descripcion)AS NroYDesc"),
                QStringLiteral("FROM PuntosDeVentas"),
                QStringLiteral("WHERE ") + GetFiltrosUsuarioActivoSQLStr({fgIdEnt, fgEEliminado}, QString()),
                QStringLiteral("ORDER BY NroPtoVta;")}));
    while (q.next()) {
        const Fila f(q.record());
        l.append({f.i64("Id_PtoVta"), f.s("NroYDesc"), f.s("NroPtoVta")});
    }
    return l;
}

QList<TItemListaABMLIva> TComprobanteABMLIva::TiposComprobante()
{
    return Lista(QStringLiteral("SELECT Tipo, Nombre FROM TiposComprobantes ORDER BY Nombre"), "Tipo", "Nombre");
}

QList<TItemListaABMLIva> TComprobanteABMLIva::Estados(quint8 Tipo)
{
    // States belong to one voucher type, so the list has to be read again when the header's type
    // changes. State 99 is never offered.
    return Lista(Lineas({QStringLiteral("SELECT EstadoTipo, EstadoNombre"), QStringLiteral("FROM EstadosComprobantes"),
                         QStringLiteral("WHERE NOT(EstadoTipo = 99)AND(Tipo = ") + N(Tipo) + QLatin1Char(')'),
                         QStringLiteral("ORDER BY EstadoTipo")}),
                 "EstadoTipo", "EstadoNombre");
}

QList<TItemListaABMLIva> TComprobanteABMLIva::CondicionesIVA()
{
    // No ORDER BY here, nor in TiposDocumento: the entries come in whatever order the server
    // returns them, so callers should look them up by code and not by position.
    return Lista(QStringLiteral("SELECT * \nFROM vxtables.CondicionesIVAGes\nWHERE Activo"), "Tipo", "Nombre");
}

QList<TItemListaABMLIva> TComprobanteABMLIva::Provincias()
{
    return Lista(QStringLiteral("SELECT * \nFROM vxtables.provincias\nORDER BY Provincia"), "Id_Provincia",
                 "Provincia");
}

QList<TItemListaABMLIva> TComprobanteABMLIva::TiposDocumento()
{
    return Lista(QStringLiteral("SELECT *\nFROM vxtables.TipoDocumentos\nWHERE Activo"), "Codigo", "Descripcion");
}

} // namespace trv
