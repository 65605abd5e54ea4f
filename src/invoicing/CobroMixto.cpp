/*
 * Keeps the split payment of a voucher being edited as rows of TMP_CompCobroMixto under the
 * editor's work id, and tells what is applied, what remains and what surcharge the cards add.
 * Those rows are the shared state: TCobroMixto inserts, raises or marks them, and the sums and
 * texts read them afresh through GetItemsCobroMixto, so a change shows at the next call. Amounts
 * travel as doubles in the items and are turned into ImporteExacto before they are added or
 * compared. Once the items stand, AddArtRecargoCobroMixto puts the branch's surcharge article into
 * the voucher if they carry a surcharge.
 */
#include "invoicing/CobroMixto.h"

#include "articles/Articulos.h"
#include "core/text/Formatos.h"
#include "core/data/Consulta.h"
#include "core/data/DataModule.h"
#include "core/text/Decimal.h"
#include "core/text/SqlTexto.h"
#include "invoicing/FactAux.h"
#include "invoicing/FactColExit.h"
#include "invoicing/GrillaFact.h"
#include "treasury/CuentaCorriente.h"
#include "vouchers/TComprobantes.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace trv {

namespace {

// The mark Eliminar writes and DelTrabajo filters out. Rows are inserted here with state 20, so a
// new state for live rows must differ from 22.
constexpr int kEstadoItemBorrado = 22;
constexpr quint8 kTipoNotaPedido = 6;

QVariant CampoSucursalActiva(const char* campo) { return Conexion().MyTSucursales.value(QLatin1String(campo)); }

// An amount "0.00" with the workstation's decimal separator.
QString Fmt(ImporteExacto v) { return FormatFloat(QStringLiteral("0.00"), v.real()); }
QString Fmt(double v) { return FormatFloat(QStringLiteral("0.00"), v); }

// An exact amount as it stands in a statement: its decimal digits.
QString Lit(ImporteExacto v) { return v.texto(); }

// The condition of the rows of a work id that are not removed.
QString DelTrabajo(qint64 IdCompTmp, const QString& alias = QString())
{
    // The alias is needed where the table is joined with others that may have the same column
    // names. For work id 15 and alias M the text is "(M.Id_CompTmp = 15)AND NOT(M.Estado = 22)".
    // It has no outer parentheses, so callers may add to it with AND but would have to wrap it
    // before an OR. A row whose Estado is NULL fails the condition too.
    const QString p = alias.isEmpty() ? QString() : alias + QLatin1Char('.');
    return QStringLiteral("(%1Id_CompTmp = %2)AND NOT(%1Estado = %3)").arg(p, N(IdCompTmp)).arg(kEstadoItemBorrado);
}

// The kinds of voucher that may take the surcharge article; AgregarEfectivo accepts credit notes
// besides these.
bool EsPedidoOFactura(quint8 tipo) { return tipo == kTipoNotaPedido || FacturasDeVenta.contains(tipo); }

// The VAT percentage of the branch's card-surcharge article; 0 when it has
// none or is missing.
double PorcIvaArticuloRecargo()
{
    // An unset article id comes out as 0 and spares the lookup. The caller can't tell a missing
    // article from one with a 0 rate, and doesn't need to: AgregarTarjetaCredito refuses both.
    const qint64 id = VariantAEntero(CampoSucursalActiva("Id_ArtTarjetaRecargo"));
    TRArticulo a;
    if (id == 0 || !GetRArticulo(ArtOrdXId, QVariant(id), a))
        return 0;
    return a.PorcentajeAlicuotaIVA;
}

// A card item of amount `v` inserted from its plan. With `conIva` the amount
// includes VAT at `porcIva`: the interest is charged on the net and the
// customer pays the surcharge with that VAT; without it (debit) the interest
// is charged on the whole amount, without VAT.
void InsertarItemTarjeta(qint64 IdCompTmp, quint8 tipo, qint64 IdPlan, ImporteExacto v, bool conIva, double porcIva)
{
    // The casts give the amount and the rate an exact decimal type, so the server works the
    // interest without binary rounding, and the divisions below keep the nine decimals and more.
    const QString valor = QStringLiteral("CAST(%1 AS DECIMAL(30,9))").arg(Lit(v));
    const QString iva = QStringLiteral("CAST(%1 AS DECIMAL(30,9))").arg(Lit(ImporteExacto::DesdeReal(porcIva)));
    // The net: the amount without the VAT at the article's rate, cut to cents
    // (as the instalments window takes it); the whole amount for a debit card.
    const QString neto = conIva ? QStringLiteral("TRUNCATE(Y.V / (1 + Y.P / 100), 2)") : QStringLiteral("Y.V");
    // Example for a credit card: 1210.00 at 21 % VAT gives a net N of 1000.00; a plan with 10 %
    // interest gives a surcharge of 100, and the total is 1210 + 100 + 21 = 1331. For a debit card
    // N is the whole amount: 1000.00 at 10 % gives a surcharge of 100. A plan without interest
    // counts as 0 %.
    const QString rec = QStringLiteral("(CAST(IFNULL(L.PorcInteres, 0) AS DECIMAL(30,9)) * X.N / 100)");
    // The VAT term needs no case for debit cards: X.P is 0 there, so it drops out and the total is
    // the amount plus the bare surcharge.
    const QString total = QStringLiteral("(X.V + %1 + %1 * X.P / 100)").arg(rec);
    // Each pair is a target column and the SQL expression that fills it; L is the plan's row and X
    // the computed amounts. GREATEST and IFNULL make a plan with no or 0 instalments count as one,
    // so the instalment is the whole total instead of a division by zero.
    QList<ColumnaCopiada> c{
        {QStringLiteral("Id_CompTmp"), N(IdCompTmp)},
        {QStringLiteral("Id_Entidad"), N(GetIdEntidadActiva())},
        {QStringLiteral("TipoMovCaja"), N(tipo)},
        {QStringLiteral("Id_TarjetaPlan"), QStringLiteral("L.Id_TarjetaPlan")},
        {QStringLiteral("Id_Tarjeta"), QStringLiteral("L.Id_Tarjeta")},
        {QStringLiteral("NroPlan"), QStringLiteral("L.NroPlan")},
        {QStringLiteral("Cuotas"), QStringLiteral("L.Cuotas")},
        {QStringLiteral("Importe"), QStringLiteral("X.V")},
        {QStringLiteral("PorcInteres"), QStringLiteral("L.PorcInteres")},
        {QStringLiteral("ImporteRecargo"), rec},
        {QStringLiteral("TotalConRecargo"), total},
        {QStringLiteral("ImporteCuota"), total + QStringLiteral(" / GREATEST(IFNULL(L.Cuotas, 1), 1)")},
        {QStringLiteral("Estado"), QStringLiteral("20")},
    };
    // The inner select Y names the amount and the rate, and X adds the net N, because a select
    // list can't use an alias defined in that same list. X is a single row, so the cross join
    // yields one item per plan row found, and none if the plan id doesn't exist.
    Conexion().exec(
        InsertSelect(QStringLiteral("TMP_CompCobroMixto"), c,
                     {QStringLiteral("FROM TarjetasPlanes AS L"),
                      QStringLiteral("  CROSS JOIN (SELECT Y.V, Y.P, %1 AS N FROM (SELECT %2 AS V, %3 AS P) AS Y) AS X")
                          .arg(neto, valor, conIva ? iva : QStringLiteral("CAST(0 AS DECIMAL(30,9))")),
                      QStringLiteral("WHERE (L.Id_TarjetaPlan = %1)").arg(N(IdPlan))}));
}

} // namespace

// ---- Items and sums -----------------------------------------------------------------

QList<TRCobroMixtoItem> GetItemsCobroMixto(qint64 IdCompTmp)
{
    // Work id 0 means there is no work in hand, and gives an empty list without a query. The outer
    // joins keep items that have no card, plan or bank; their names come back as empty texts, as
    // does the code of a card no longer active. Ordering by the row id makes the items come in the
    // order they were added.
    QList<TRCobroMixtoItem> r;
    if (IdCompTmp == 0)
        return r;
    // The kinds' short names are read once per kind, not per item.
    const QString sql = Lineas({
        QStringLiteral("SELECT M.*, IFNULL(T.CodigoTarjeta, '') AS CodTarjeta, IFNULL(K.ModoPago, '') AS ModoPago,"),
        QStringLiteral("       IFNULL(LEFT(L.Descripcion, 40), '') AS DescripcionPlan,"),
        QStringLiteral("       IFNULL(E.Codigo, '') AS CodBanco"),
        QStringLiteral("FROM TMP_CompCobroMixto AS M"),
        QStringLiteral("  LEFT JOIN Tarjetas AS T ON (T.ID_Tarjeta = M.Id_Tarjeta) AND T.Activo"),
        QStringLiteral("  LEFT JOIN TarjetasPlanes AS L ON (L.Id_TarjetaPlan = M.Id_TarjetaPlan)"),
        QStringLiteral("  LEFT JOIN Empresas AS E ON (E.Id_Empresa = M.Id_Banco)"),
        QStringLiteral("  LEFT JOIN (SELECT Q.t, GetNombreAbrevTipoMovCaja(Q.t) AS ModoPago"),
        QStringLiteral("             FROM (SELECT DISTINCT TipoMovCaja AS t FROM TMP_CompCobroMixto"),
        QStringLiteral("                   WHERE %1) AS Q) AS K ON (K.t = M.TipoMovCaja)").arg(DelTrabajo(IdCompTmp)),
        QStringLiteral("WHERE %1").arg(DelTrabajo(IdCompTmp, QStringLiteral("M"))),
        QStringLiteral("ORDER BY M.Id_CompCMixto"),
    });
    QSqlQuery q = Conexion().query(sql);
    while (q.next()) {
        const Fila f(q.record());
        TRCobroMixtoItem i;
        i.IdCompCMixto = f.i64("Id_CompCMixto");
        i.IdCompTmp = f.i64("Id_CompTmp");
        i.IdEntidad = f.i64("Id_Entidad");
        i.TipoMovCaja = quint8(f.i64("TipoMovCaja"));
        i.IdTarjetaPlan = f.i64("Id_TarjetaPlan");
        i.IdTarjeta = f.i64("Id_Tarjeta");
        i.NroPlan = qint32(f.i64("NroPlan"));
        i.Cuotas = qint32(f.i64("Cuotas"));
        i.Importe = f.d("Importe");
        i.PorcInteres = f.d("PorcInteres");
        i.ImporteRecargo = f.d("ImporteRecargo");
        i.ImporteCuota = f.d("ImporteCuota");
        i.TotalConRecargo = f.d("TotalConRecargo");
        i.IdBanco = f.i64("Id_Banco");
        i.CodTarjeta = f.s("CodTarjeta");
        i.ModoPago = f.s("ModoPago");
        i.DescripcionPlan = f.s("DescripcionPlan");
        i.CodBanco = f.s("CodBanco");
        r.append(i);
    }
    return r;
}

namespace {

// Adding in ImporteExacto keeps sums such as 0.10 + 0.20 exact, which the comparisons with the
// voucher's amount rely on. Aplicado and Recargo take in all items; cards and transfers have no
// sum of their own. Recargo is the surcharge before its VAT, which is found only in
// TotalConRecargo.
TSumasCobroMixto Sumas(const QList<TRCobroMixtoItem>& items)
{
    TSumasCobroMixto s;
    for (const TRCobroMixtoItem& i : items) {
        const ImporteExacto imp = ImporteExacto::DesdeReal(i.Importe);
        s.Aplicado += imp;
        s.Recargo += ImporteExacto::DesdeReal(i.ImporteRecargo);
        if (i.TipoMovCaja == kCMixtoCtaCte)
            s.ACtaCte += imp;
        else if (i.TipoMovCaja == kCMixtoSaldoCtaCte)
            s.SaldoDeCtaCte += imp;
        else if (i.TipoMovCaja == kCMixtoEfectivo)
            s.Efectivo += imp;
    }
    return s;
}

// Works on a list already read, so that Estado can ask about several kinds with one query.
bool HayItemDe(const QList<TRCobroMixtoItem>& items, quint8 tipo)
{
    for (const TRCobroMixtoItem& i : items)
        if (i.TipoMovCaja == tipo)
            return true;
    return false;
}

} // namespace

// Each call runs the query again, and so do the getters below. Code that needs several sums of the
// same moment should call this once and keep the result.
TSumasCobroMixto GetSumasCobroMixto(qint64 IdCompTmp) { return Sumas(GetItemsCobroMixto(IdCompTmp)); }
double GetImporteAplicadoCobroMixto(qint64 IdCompTmp) { return GetSumasCobroMixto(IdCompTmp).Aplicado.real(); }
double GetImporteFinalConRecargoCobroMixto(qint64 IdCompTmp)
{
    return GetSumasCobroMixto(IdCompTmp).FinalConRecargo().real();
}
double GetImporteRecargoCobroMixto(qint64 IdCompTmp) { return GetSumasCobroMixto(IdCompTmp).Recargo.real(); }
double GetImporteACtaCteCobroMixto(qint64 IdCompTmp) { return GetSumasCobroMixto(IdCompTmp).ACtaCte.real(); }
double GetImporteSaldoDeCtaCteCobroMixto(qint64 IdCompTmp)
{
    return GetSumasCobroMixto(IdCompTmp).SaldoDeCtaCte.real();
}
double GetImporteEfectivoCobroMixto(qint64 IdCompTmp) { return GetSumasCobroMixto(IdCompTmp).Efectivo.real(); }

// ---- Texts ---------------------------------------------------------------------------

QString ArmaDescripcionCobroMixto(qint64 IdCompTmp, bool SoloMovsConRecargos)
{
    // One buffer per kind fixes the order of the text whatever the order of the rows: cash,
    // credit, debit, transfers, balance, account. Entries end in "|" except the account's, which
    // comes last, for example "Efvo: 100.00|T.Cred.:TC1 en 3 PAGOS.|CtaCte: 50.00". Cash and
    // account are assigned, not appended, as the window offers each of them once.
    QString efvo, cred, deb, transf, saldo, ctacte;
    for (const TRCobroMixtoItem& i : GetItemsCobroMixto(IdCompTmp)) {
        // In this mode the text is made of credit-card items alone, and it adds the plan's
        // description and the amount that the full text leaves out.
        if (SoloMovsConRecargos) {
            if (i.TipoMovCaja == kCMixtoTarjetaCredito)
                cred += QStringLiteral("T.Cred.:") + i.CodTarjeta + QLatin1Char('-') + i.DescripcionPlan +
                        QStringLiteral(" : ") + Fmt(i.Importe) + QStringLiteral(" en ") + QString::number(i.Cuotas) +
                        QStringLiteral(" PAGOS.|");
            continue;
        }
        switch (i.TipoMovCaja) {
        case kCMixtoEfectivo: efvo = QStringLiteral("Efvo: ") + Fmt(i.Importe) + QLatin1Char('|'); break;
        case kCMixtoTarjetaCredito:
            cred += QStringLiteral("T.Cred.:") + i.CodTarjeta + QStringLiteral(" en ") + QString::number(i.Cuotas) +
                    QStringLiteral(" PAGOS.|");
            break;
        case kCMixtoTarjetaDebito: deb += QStringLiteral("T.Deb: ") + i.CodTarjeta + QLatin1Char('|'); break;
        case kCMixtoTransferencia: transf += QStringLiteral("Transf.: ") + i.CodBanco + QLatin1Char('|'); break;
        case kCMixtoSaldoCtaCte: saldo += QStringLiteral("Sld.CtaCte:saldo|"); break;
        case kCMixtoCtaCte: ctacte = QStringLiteral("CtaCte: ") + Fmt(i.Importe); break;
        default: break;
        }
    }
    return efvo + cred + deb + transf + saldo + ctacte;
}

std::optional<TRecargoCobroMixto> RecargoCobroMixtoDelEditor(const TEditorFacturador& ed)
{
    // No work id gives no value at all, which differs from a value with an empty text and a
    // surcharge of 0, the result for a work without card items.
    if (ed.IdCompTmp() == 0)
        return std::nullopt;
    return TRecargoCobroMixto{ArmaDescripcionCobroMixto(ed.IdCompTmp(), true),
                              GetImporteRecargoCobroMixto(ed.IdCompTmp())};
}

// ---- Editor steps ----------------------------------------------------------------------

bool UsaCobroMixtoAlFacturar() { return VariantABool(CampoSucursalActiva("UsaCobroMixtoAlFacturar")); }

bool EsPagoTotalEnEfectivo(qint64 IdCompTmp, double TotalFinal)
{
    // Both sides are rounded to cents first, so a total of 100.004 matches a cash item of 100.00.
    // Any other kind of item leaves the cash short of the total and gives false.
    return ImporteExacto::DesdeReal(TotalFinal).redondeado(2) == GetSumasCobroMixto(IdCompTmp).Efectivo.redondeado(2);
}

void ClearTablaTMPCompCobroMixto(qint64 IdCompTmp)
{
    if (!UsaCobroMixtoAlFacturar())
        return;
    // Deletes the rows for good, including those Eliminar had marked as removed.
    Conexion().exec(QStringLiteral("DELETE FROM TMP_CompCobroMixto\rWHERE (Id_CompTmp = %1);").arg(N(IdCompTmp)));
}

void InsertCobroMixtoXParam(qint64 IdCompTmp, const TRFormaPago& FormaPago, double Importe)
{
    // A payment form without a cash movement kind can't become an item, so nothing is written.
    if (IdCompTmp == 0 || FormaPago.TipoMovCaja == 0)
        return;
    const QString v = Lit(ImporteExacto::DesdeReal(Importe));
    // The entity is taken from the voucher's work row, not from the active one; without that row
    // the select is empty and nothing is inserted. Existing items are not looked for, so a second
    // call adds a second row. The total equals the amount because this way carries no surcharge.
    Conexion().exec(InsertSelect(
        QStringLiteral("TMP_CompCobroMixto"),
        {{QStringLiteral("Id_CompTmp"), N(IdCompTmp)},
         {QStringLiteral("Id_Entidad"), QStringLiteral("C.Id_Entidad")},
         {QStringLiteral("TipoMovCaja"), IntMySqlStr(FormaPago.TipoMovCaja)},
         {QStringLiteral("Id_Banco"), Int64MySqlStr(FormaPago.IdBanco)},
         {QStringLiteral("Importe"), v},
         {QStringLiteral("TotalConRecargo"), v},
         {QStringLiteral("Estado"), QStringLiteral("20")}},
        {QStringLiteral("FROM Tmp_Comprobante AS C"), QStringLiteral("WHERE (C.Id_TmpComp = %1)").arg(N(IdCompTmp))}));
}

bool LlevaArtRecargoCobroMixto(const TEditorFacturador& ed, quint8 Tipo)
{
    // The order matters for cost: the items are queried only when the branch's setting and the
    // voucher type already allow a surcharge.
    return UsaCobroMixtoAlFacturar() && EsPedidoOFactura(Tipo) && !GetSumasCobroMixto(ed.IdCompTmp()).Recargo.esCero();
}

// Returns true only when the article's line was accepted and posted; false covers both "no
// surcharge to charge" and "article not usable". It does not look for a surcharge line already in
// the grid, so each successful call adds one.
bool AddArtRecargoCobroMixto(TGrdFact& g)
{
    if (!LlevaArtRecargoCobroMixto(g.ed, g.f.Cab.Tipo))
        return false;
    const qint64 idArt = VariantAEntero(CampoSucursalActiva("Id_ArtTarjetaRecargo"));
    TRArticulo a;
    if (idArt == 0 || !GetRArticulo(ArtOrdXId, QVariant(idArt), a))
        return false;
    // The line is entered as if the code had been typed: the code column is current, a line is
    // appended and flagged as changed, and then the column's exit handler runs. The handler works
    // on that state, so it has to come last.
    g.IrAColumna(ColCodigoArticulo);
    g.Agregar();
    g.Linea().IdArticulo = a.IdArticulo;
    g.Linea().CodigoArticulo = a.Codigo.str();
    g.SetCambioDBGrid(true);
    DBGrdFactOnColExitDefault(g);
    // The handler may leave the grid without the line or with another article in it. The line
    // still in edit is then cancelled so that no half-filled line stays in the voucher.
    if (!g.HayLineas() || g.Linea().IdArticulo != a.IdArticulo) {
        if (g.EnEdicion())
            g.Cancelar();
        return false;
    }
    g.CalcularComprobante();
    g.Post();
    InicRegsCompTasaIvaTMP(g.ed);
    return true;
}

// ---- The window's working ----------------------------------------------------------------

TCobroMixto::TCobroMixto(const TEditorFacturador& ed, quint8 TipoComprobante, double Importe)
    : m_idCompTmp(ed.IdCompTmp()), m_idEntidad(GetIdEntidadActiva()), m_idEmpresa(ed.Emp.IdEmpresa),
      m_tipoComprobante(TipoComprobante), m_tieneCtaCte(ed.Emp.CuentaCC), m_importe(ImporteExacto::DesdeReal(Importe))
{
    // Without a current account the balance isn't queried, and Estado offers neither the account
    // nor its balance as a way to pay.
    if (!m_tieneCtaCte) {
        m_textoEstado = kCMixtoSinCuentaCorriente;
        return;
    }
    // A negative balance is in the customer's favour.
    const ImporteExacto saldo = ImporteExacto::DesdeReal(GetSaldoCtaCteDeEmpresa(m_idEmpresa));
    // A balance of -250 becomes 250 of usable credit in m_saldoCC, while 250 owed by the customer
    // is merely shown. It is read once here and serves as the limit in AgregarSaldo for as long as
    // the object lives.
    if (saldo.negativo()) {
        m_saldoCC = saldo.abs();
        m_textoEstado = QStringLiteral("Saldo Cta.Cte (A favor) de ") + ed.Emp.Nombre + QStringLiteral(" : ") +
                        TextoImporte(m_saldoCC.real());
    } else {
        m_textoEstado = QStringLiteral("Saldo de Cta.Cte : ") + TextoImporte(saldo.real());
    }
}

// Cash, account and balance can be added once each, so their flags go off when such an item exists
// and come back when it is removed. Cards and transfers have no flag because they may be repeated.
// The methods that add the three single kinds check these flags again themselves.
TEstadoCobroMixto TCobroMixto::Estado() const
{
    const QList<TRCobroMixtoItem> items = Items();
    // Can be negative if more was applied than the voucher's amount. A rest of 0.004 rounds to
    // 0.00 and may be accepted; 0.01 over or under may not.
    const ImporteExacto resta = m_importe - Sumas(items).Aplicado;
    TEstadoCobroMixto e;
    e.Eliminar = !items.isEmpty();
    e.Efectivo = !HayItemDe(items, kCMixtoEfectivo);
    e.CtaCte = m_tieneCtaCte && !HayItemDe(items, kCMixtoCtaCte);
    e.Saldo = !m_saldoCC.esCero() && !HayItemDe(items, kCMixtoSaldoCtaCte);
    if (e.Saldo)
        e.HintSaldo = QStringLiteral("Saldo a favor : ") + Fmt(m_saldoCC);
    // What the window shows, with the amounts' separators.
    e.Importe = TextoImporte(m_importe.real());
    e.Restan = TextoImporte(resta.real());
    // The items must match the amount to the cent.
    e.Aceptar = resta.redondeado(2).esCero();
    return e;
}

// Asks for an amount of at most what remains, in whole cents. Zero is the one answer for "nothing
// to add": already covered, no question available, cancelled, or zero or less typed. Callers have
// to stop on it.
ImporteExacto TCobroMixto::PedirImporte(const TPreguntasCobroMixto& p) const
{
    const ImporteExacto resta = m_importe - GetSumasCobroMixto(m_idCompTmp).Aplicado;
    const ImporteExacto propuesta = resta.redondeado(2);
    // The second test catches what the first lets through: a rest below half a cent, such as
    // 0.004, and a negative one.
    if (resta.esCero() || propuesta <= ImporteExacto()) {
        p.Pantalla.Aviso(MsgKind::Information, kCMixtoYaAplicado);
        return {};
    }
    if (!p.PedirImporte)
        return {};
    // Asks again after an amount that is too high; the way out is a valid amount or cancelling.
    for (;;) {
        const std::optional<double> v = p.PedirImporte(QStringLiteral("Importe"), propuesta);
        if (!v)
            return {};
        // Cut, not rounded, before the comparison: with 50.00 remaining, 50.009 becomes 50.00 and
        // passes, while 50.01 is refused.
        const ImporteExacto x = ImporteExacto::DesdeReal(*v).truncado(2);
        if (x > propuesta) {
            p.Pantalla.Aviso(MsgKind::Information, kCMixtoSuperiorA + Fmt(propuesta));
            continue;
        }
        return x.negativo() ? ImporteExacto() : x;
    }
}

// Stores an item of a kind that has no card or bank, keeping one row per kind. A zero from
// PedirImporte ends here as false, so callers may pass it on unchecked.
bool TCobroMixto::SumarOInsertar(quint8 tipo, ImporteExacto v)
{
    if (v <= ImporteExacto())
        return false;
    // With an item of 100 present, adding 50 makes its amount and its total 150. The IFNULL in
    // that update matters because NULL + 50 would stay NULL.
    const bool hay = HayItemDe(Items(), tipo);
    if (hay) {
        // The other kinds' total is their amount: both grow together.
        Conexion().exec(Lineas(
            {QStringLiteral("UPDATE TMP_CompCobroMixto"), QStringLiteral("  SET Importe = Importe + %1,").arg(Lit(v)),
             QStringLiteral("      TotalConRecargo = IFNULL(TotalConRecargo, 0) + %1").arg(Lit(v)),
             QStringLiteral("WHERE %1 AND (TipoMovCaja = %2);").arg(DelTrabajo(m_idCompTmp)).arg(int(tipo))},
            u"\r"));
    } else {
        Conexion().exec(
            InsertValores(QStringLiteral("TMP_CompCobroMixto"), {{QStringLiteral("Id_CompTmp"), N(m_idCompTmp)},
                                                                 {QStringLiteral("Id_Entidad"), N(m_idEntidad)},
                                                                 {QStringLiteral("TipoMovCaja"), N(tipo)},
                                                                 {QStringLiteral("Importe"), Lit(v)},
                                                                 {QStringLiteral("TotalConRecargo"), Lit(v)},
                                                                 {QStringLiteral("Estado"), QStringLiteral("20")}}));
    }
    return true;
}

// The row is written after every question is answered, so cancelling at any step leaves the items
// as they were.
bool TCobroMixto::AgregarTarjetaCredito(const TPreguntasCobroMixto& p)
{
    const ImporteExacto v = PedirImporte(p);
    if (v.esCero() || !p.ElegirPlan)
        return false;
    const std::optional<qint64> plan = p.ElegirPlan(false);
    if (!plan || *plan == 0)
        return false;
    // A rate of 0 would make the net equal to the whole amount and leave the surcharge without
    // VAT, so the item is refused instead of being stored with wrong figures.
    const double iva = PorcIvaArticuloRecargo();
    if (iva == 0) {
        p.Pantalla.Aviso(MsgKind::Error, kCMixtoIva0);
        return false;
    }
    InsertarItemTarjeta(m_idCompTmp, kCMixtoTarjetaCredito, *plan, v, true, iva);
    return true;
}

// The true passed to ElegirPlan asks for debit plans. The surcharge article's rate is not needed
// here, so a branch without that article can still take debit cards.
bool TCobroMixto::AgregarTarjetaDebito(const TPreguntasCobroMixto& p)
{
    const ImporteExacto v = PedirImporte(p);
    if (v.esCero() || !p.ElegirPlan)
        return false;
    const std::optional<qint64> plan = p.ElegirPlan(true);
    if (!plan || *plan == 0)
        return false;
    InsertarItemTarjeta(m_idCompTmp, kCMixtoTarjetaDebito, *plan, v, false, 0);
    return true;
}

bool TCobroMixto::AgregarTransferencia(const TPreguntasCobroMixto& p)
{
    const ImporteExacto v = PedirImporte(p);
    if (v.esCero() || !p.ElegirBanco)
        return false;
    const std::optional<qint64> banco = p.ElegirBanco();
    if (!banco || *banco == 0)
        return false;
    // A new row each time, not SumarOInsertar, which joins items by kind alone: two transfers to
    // different banks have to stay apart.
    Conexion().exec(
        InsertValores(QStringLiteral("TMP_CompCobroMixto"), {{QStringLiteral("Id_CompTmp"), N(m_idCompTmp)},
                                                             {QStringLiteral("Id_Entidad"), N(m_idEntidad)},
                                                             {QStringLiteral("TipoMovCaja"), N(kCMixtoTransferencia)},
                                                             {QStringLiteral("Id_Banco"), N(*banco)},
                                                             {QStringLiteral("Importe"), Lit(v)},
                                                             {QStringLiteral("TotalConRecargo"), Lit(v)},
                                                             {QStringLiteral("Estado"), QStringLiteral("20")}}));
    return true;
}

bool TCobroMixto::AgregarCtaCte(const TPreguntasCobroMixto& p)
{
    // Checked before asking, so the user isn't made to type an amount that could not be added.
    if (!Estado().CtaCte)
        return false;
    return SumarOInsertar(kCMixtoCtaCte, PedirImporte(p));
}

bool TCobroMixto::AgregarSaldo(const TPreguntasCobroMixto& p)
{
    if (!Estado().Saldo)
        return false;
    // Two limits apply: PedirImporte holds the amount to what remains, and this loop holds it to
    // the credit. With 300 remaining and a credit of 200, 250 passes the first and is refused by
    // the second, and the question comes again.
    for (;;) {
        const ImporteExacto v = PedirImporte(p);
        if (v.esCero())
            return false;
        if (v > m_saldoCC) {
            p.Pantalla.Aviso(MsgKind::Information, QStringLiteral("Importe (") + Fmt(v) +
                                                       QStringLiteral(")indicado no puede ser mayor al saldo de "
                                                                      "Cte.Cte.(") +
                                                       Fmt(m_saldoCC) + QLatin1Char(')'));
            continue;
        }
        return SumarOInsertar(kCMixtoSaldoCtaCte, v);
    }
}

bool TCobroMixto::AgregarEfectivo(const TPreguntasCobroMixto& p, double& EfectivoRecibido)
{
    if (!Estado().Efectivo)
        return false;
    const quint8 t = m_tipoComprobante;
    // Other voucher types take no cash item, even though Estado may show cash as available.
    if (!(t == kTipoNotaPedido || FacturasDeVenta.contains(t) || NotasDeCredito.contains(t)))
        return false;
    ImporteExacto v;
    // Invoices of a branch with PreguntaVuelto go through the change window, which replaces
    // PedirImporte; the checks on what remains are therefore repeated here. In the other case
    // EfectivoRecibido is left as the caller passed it.
    if (VariantABool(CampoSucursalActiva("PreguntaVuelto")) && FacturasDeVenta.contains(t)) {
        const ImporteExacto resta = m_importe - GetSumasCobroMixto(m_idCompTmp).Aplicado;
        const ImporteExacto propuesta = resta.redondeado(2);
        if (resta.esCero() || propuesta <= ImporteExacto()) {
            p.Pantalla.Aviso(MsgKind::Information, kCMixtoYaAplicado);
            return false;
        }
        if (!p.Vuelto)
            return false;
        const std::optional<double> r = p.Vuelto(m_idEmpresa, !m_tieneCtaCte, propuesta.real(), EfectivoRecibido);
        if (!r)
            return false;
        // The result is cut to cents and capped at what remains: with 80.00 remaining, a result of
        // 100 is stored as 80.00, and 50.559 as 50.55. Without the cap the items could exceed the
        // voucher's amount.
        v = std::min(ImporteExacto::DesdeReal(*r).truncado(2), propuesta);
    } else {
        v = PedirImporte(p);
    }
    return SumarOInsertar(kCMixtoEfectivo, v);
}

// Marks the row instead of deleting it; reads through DelTrabajo then pass it over, which frees
// its amount and its kind. The work id in the condition keeps an id from another work from being
// touched, and id 0, no row chosen, does nothing.
void TCobroMixto::Eliminar(qint64 IdCompCMixto)
{
    if (IdCompCMixto == 0)
        return;
    Conexion().exec(QStringLiteral("UPDATE TMP_CompCobroMixto\r  SET Estado = %1\rWHERE (Id_CompCMixto = %2)AND "
                                   "(Id_CompTmp = %3);")
                        .arg(kEstadoItemBorrado)
                        .arg(N(IdCompCMixto), N(m_idCompTmp)));
}

} // namespace trv
