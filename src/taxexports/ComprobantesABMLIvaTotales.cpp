// The form's "Totales" tab: the totals assistant, the VAT rate rows and the
// other-tax rows of the work tables.
#include "core/data/Consulta.h"
#include "core/data/ConsultasImpositivas.h"
#include "core/data/DataModule.h"
#include "core/data/LecturaValores.h"
#include "core/seam/DbError.h"
#include "core/settings/LogFalla.h"
#include "core/text/Decimal.h"
#include "core/text/ImporteExacto.h"
#include "core/text/Numeros.h"
#include "core/text/SqlTexto.h"
#include "taxexports/ComprobantesABMLIva.h"
#include "vouchers/Comprobantes.h"
#include "vouchers/ComprobantesColumnas.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace trv {

namespace {

// Header amounts pass through here before they are added or subtracted, so the arithmetic runs in
// decimal and only the result goes back to double.
ImporteExacto Exacto(double v) { return ImporteExacto::DesdeReal(v); }

// A sum of the work rows cut to cents, summed as exact decimals so the cut
// never meets a binary fraction: 0 without rows.
double Suma(const QString& sql) { return Exacto(Valor<double>(sql)).real(); }

// The percentage as the question shows it: "21", "10,5".
QString TextoPorc(double p) { return DecimalNumber::FromDouble(p).plain(DecimalSeparator()); }

} // namespace

// Hands over the field that ChkAsistente asked to focus and forgets it, so a second call gets
// Ninguno until another check fails.
TCampoABMLIva TComprobanteABMLIva::TomarFoco()
{
    const TCampoABMLIva f = m_foco;
    m_foco = TCampoABMLIva::Ninguno;
    return f;
}

// An empty Tasas means all the rates. Rows marked 22 stay out. The CAST to DECIMAL comes before
// the SUM so that MySQL adds exactly, and TRUNCATE then cuts without rounding: 10.129 becomes
// 10.12.
void TComprobanteABMLIva::GetTotalesFromCompTasasIVATMP(const QList<quint8>& Tasas, double& TotalBaseImp,
                                                        double& TotalImporteIVA) const
{
    TotalBaseImp = 0;
    TotalImporteIVA = 0;
    QStringList sql{QStringLiteral("SELECT TRUNCATE(SUM(CAST(BaseImp AS DECIMAL(30,9))),2)AS TtlBaseImp, "
                                   "TRUNCATE(SUM(CAST(ImporteIVA AS DECIMAL(30,9))),2)AS TtlImporteIVA"),
                    QStringLiteral("FROM ") + m_tablas.TasasIVA, QStringLiteral("WHERE NOT(Estado = 22)")};
    // Rates 4 and 5 add AND(Id_TasaIVA IN(4,5)). An empty IN() would be a syntax error, hence the
    // test.
    if (!Tasas.isEmpty()) {
        QStringList ids;
        for (quint8 t : Tasas)
            ids << N(t);
        sql << QStringLiteral("       AND(Id_TasaIVA IN(") + ids.join(QLatin1Char(',')) + QStringLiteral("))");
    }
    sql << QStringLiteral("GROUP BY Id_Comprobante");
    // Rows added here and rows copied from the voucher carry the same
    // voucher id, so the grouping gives one row.
    QSqlQuery q = Conexion().query(Lineas(sql));
    SumaExacta base;
    SumaExacta iva;
    // With GROUP BY, a table without live rows gives no record at all, so the loop does not run
    // and both totals end at 0.
    while (q.next()) {
        const Fila f(q.record());
        base.Sumar(f.d("TtlBaseImp"));
        iva.Sumar(f.d("TtlImporteIVA"));
    }
    TotalBaseImp = base.Real();
    TotalImporteIVA = iva.Real();
}

// IdTributo 0 adds up all the live perceptions, another value just that tax. Rows flagged
// EsCptoNoGravado are left to GetTotalCptoNoGravado, so no row can enter both sums and
// CalcularTotales may add the two.
double TComprobanteABMLIva::GetTotalPerc(quint8 IdTributo) const
{
    QString where = QStringLiteral("WHERE NOT(Estado = 22)AND NOT EsCptoNoGravado");
    if (IdTributo != 0)
        where += QStringLiteral(" AND(Id_Tributo = ") + N(IdTributo) + QLatin1Char(')');
    return Suma(Lineas({QStringLiteral("SELECT TRUNCATE(SUM(CAST(Importe AS DECIMAL(30,9))),2)AS Result"),
                        QStringLiteral("FROM ") + m_tablas.OtrosTributos, where}));
}

double TComprobanteABMLIva::GetTotalCptoNoGravado(quint8 IdTributo) const
{
    QString where = QStringLiteral("WHERE NOT(Estado = 22)AND EsCptoNoGravado");
    if (IdTributo != 0)
        where += QStringLiteral(" AND(Id_Tributo = ") + N(IdTributo) + QLatin1Char(')');
    // There is no GROUP BY here, so a table without matching rows still answers with one record,
    // whose SUM is NULL.
    return Suma(Lineas({QStringLiteral("SELECT TRUNCATE(SUM(CAST(Importe AS DECIMAL(30,9))),2)AS Result"),
                        QStringLiteral("FROM ") + m_tablas.OtrosTributos, where}));
}

// Serves both as the gate before a tax row is asked for and as the refresh after one changes. With
// the assistant off it returns true and leaves the header's totals as typed. With it on, it needs
// a starting amount, Total for the E, B and C models and SubTotal for the others; at zero it says
// so, sets m_foco and returns false.
bool TComprobanteABMLIva::ChkAsistente(const TPreguntasABMLIva& P)
{
    if (!m_asistente)
        return true;
    const quint8 tipo = m_cab.TipoComprobante;
    if (ComprobantesModeloE.contains(tipo) || ComprobantesModeloB.contains(tipo) ||
        ComprobantesModeloC.contains(tipo)) {
        if (m_cab.Total == 0) {
            P.Info(kDebeCompletarTotal);
            m_foco = TCampoABMLIva::Total;
            return false;
        }
    } else if (m_cab.SubTotal == 0) {
        P.Info(kDebeCompletarSubTotal);
        m_foco = TCampoABMLIva::SubTotal;
        return false;
    }
    CalcularTotales();
    return true;
}

// Derives the header from SubTotal and the work rows. With SubTotal 1000, a base of 800 with 168
// of VAT, 30 of perceptions and 20 of untaxed concepts, NetoGravado is 800, NetoNoGravado 200 and
// Total 168 + 1000 + 30 + 20 = 1218.
void TComprobanteABMLIva::CalcularTotales()
{
    if (!m_enEdicion)
        return;
    // Here the user gives the Total and the net is worked back from it: 1210 / 1.21 makes a
    // SubTotal of 1000, stored as the base of one row of rate 5. The null Confirma keeps the tax
    // from being asked for. This has to precede the sums below, which read that row.
    if (EsVentaB() && TasasIVA().isEmpty()) {
        m_cab.SubTotal = TruncadoTest(m_cab.Total / 1.21, 2);
        InsAlicuotaIVA(5, m_cab.SubTotal, 0, nullptr);
    }
    double b = 0;
    double v = 0;
    GetTotalesFromCompTasasIVATMP({}, b, v);
    const double p = GetTotalPerc(0);
    const double c = GetTotalCptoNoGravado(0);
    m_cab.NetoGravado = b;
    m_cab.NetoNoGravado = (Exacto(m_cab.SubTotal) - Exacto(b)).real();
    m_cab.IVA = v;
    m_cab.Total = (Exacto(v) + Exacto(m_cab.SubTotal) + Exacto(p) + Exacto(c)).real();
}

// Returns false only when the tax prompt is missing or cancelled, and then nothing has been
// inserted. A null Confirma skips the prompt and takes the computed tax. A DbError is not caught
// here and goes up to the caller.
bool TComprobanteABMLIva::InsAlicuotaIVA(quint8 IdTasaIVA, double BaseImp, double ImpNoGrabado,
                                         const TPreguntasABMLIva* Confirma)
{
    double porc = 0;
    double iva = 0;
    // Rates up to 3 are stored with percentage and tax at 0 and without a prompt, even when
    // Confirma is given.
    if (IdTasaIVA > 3) {
        porc = GetPorcTasaIva(IdTasaIVA);
        iva = GetPorc(BaseImp, porc);
        if (Confirma) {
            if (!Confirma->PedirImporte || !Confirma->PedirImporte(kImporteDeIVA, iva))
                return false;
        }
    }
    const qint64 clave = ClaveNueva(m_tablas.TasasIVA, QStringLiteral("Id_CompTasasIVA"));
    Conexion().exec(QStringLiteral("INSERT INTO ") + m_tablas.TasasIVA +
                    QStringLiteral("(Id_CompTasasIVA, Id_Comprobante, Id_TasaIVA, PorcIVA, BaseImp, ImpNoGrabado, "
                                   "ImporteIVA, Estado)VALUES\n") +
                    QString(27, QLatin1Char(' ')) + QLatin1Char('(') + N(clave) + QStringLiteral(", ") +
                    IntMySqlStr(m_id) + QStringLiteral(", ") + N(IdTasaIVA) + QLatin1Char(',') +
                    RealMySqlStr(quint8(CDecDB), porc) + QLatin1Char(',') + RealMySqlStr(quint8(CDecDB), BaseImp) +
                    QLatin1Char(',') + RealMySqlStr(quint8(CDecDB), ImpNoGrabado) + QLatin1Char(',') +
                    RealMySqlStr(quint8(CDecDB), iva) + QStringLiteral(",20);"));
    m_tocado = true;
    return true;
}

// ClaveNueva is called inside the try, so a failure to read the key is logged and shown just like
// a failed INSERT.
bool TComprobanteABMLIva::InsertROtrosTributosTMP(const TROtrosTributos& OT, const TPreguntasABMLIva& P)
{
    try {
        const ColumnMap<TROtrosTributos>& m = ColumnasOtrosTributos();
        const qint64 clave = ClaveNueva(m_tablas.OtrosTributos, QStringLiteral("Id_OtroTributo"));
        Conexion().exec(QStringLiteral("INSERT INTO ") + m_tablas.OtrosTributos + QStringLiteral("(Id_OtroTributo, ") +
                        m.listaInsert(QStringLiteral("\n")) + QStringLiteral(")VALUES\n(") + N(clave) +
                        QLatin1Char(',') + m.valoresInsert(OT) + QStringLiteral(");"));
    } catch (const DbError& e) {
        LogFalla(kErrorGrabarOtrosTributos, e);
        P.Err(kErrorGrabarOtrosTributos);
        return false;
    }
    m_tocado = true;
    return true;
}

// Asks for a net and then for a rate, over and over until a row is tried or the user cancels. With
// the assistant on, n is the amount offered and r the most that may still be taxed; without it r
// is not used and the whole SubTotal is offered.
void TComprobanteABMLIva::NuevaTasaIVA(const TPreguntasABMLIva& P)
{
    if (!m_enEdicion)
        return;
    ImporteExacto n = Exacto(m_cab.SubTotal).abs();
    ImporteExacto r;
    if (m_asistente && !ChkAsistente(P))
        return;
    // The remaining net the rates leave untaxed; false when they tax it all.
    const auto restante = [&]() {
        if (!m_asistente)
            return true;
        double b = 0;
        double v = 0;
        GetTotalesFromCompTasasIVATMP({}, b, v);
        // With SubTotal 1000 and 600 already in the rate rows, r is 400, and that becomes the next
        // amount offered.
        r = (Exacto(m_cab.SubTotal).abs() - Exacto(b)).abs();
        // Shown without decimals: under half a peso nothing is left to tax.
        if (r.redondeado(0).esCero()) {
            P.Info(kAlicuotasGravanTodo);
            return false;
        }
        n = r;
        return true;
    };
    if (!restante())
        return;
    for (;;) {
        double neto = n.real();
        if (!P.PedirImporte || !P.PedirImporte(kIndiqueNetoGravado, neto))
            return;
        // The sign is dropped, so a typed -300 is taken as 300, in line with the absolute SubTotal
        // it is compared with.
        n = Exacto(neto).abs();
        // With 400 left, 450 is refused; calling restante again puts n back to 400 for the next
        // prompt.
        if (m_asistente && n > r) {
            P.Info(kGravadoSuperaSubtotal);
            if (!restante())
                return;
            continue;
        }
        quint8 tasa = 5;
        if (!P.ElegirTasaIVA || !P.ElegirTasaIVA(kAlicuotaDeIVA, tasa))
            return;
        bool repetida = false;
        for (const TFilaTasaABMLIva& t : TasasIVA())
            repetida = repetida || t.IdTasaIVA == tasa;
        // Each rate may be used once per voucher. Going round again keeps the typed net in n, so
        // the prompt offers it anew.
        if (repetida) {
            P.Info(kAlicuotaYaAsignada);
            continue;
        }
        // Rate 1 carries its amount as untaxed: 200 is stored with BaseImp 0 and ImpNoGrabado 200.
        // The base sum therefore does not grow, and CalcularTotales keeps those 200 within
        // NetoNoGravado.
        const double base = tasa == 1 ? 0.0 : n.real();
        const double noGravado = tasa == 1 ? n.real() : 0.0;
        if (InsAlicuotaIVA(tasa, base, noGravado, &P))
            ChkAsistente(P);
        return;
    }
}

void TComprobanteABMLIva::EliminarTasaIVA(const TFilaTasaABMLIva& Fila, const TPreguntasABMLIva& P)
{
    if (!m_enEdicion || !P.Si(QStringLiteral("Seguro de eliminar la Alicuota de IVA ") + TextoPorc(Fila.PorcIVA)))
        return;
    // Marking comes before the check, because the recalculation skips only rows that already have
    // Estado 22.
    MarcarEliminado(m_tablas.TasasIVA, QStringLiteral("Id_CompTasasIVA"), Fila.IdCompTasasIVA);
    ChkAsistente(P);
}

// The proposed base is the taxed net: SubTotal 1000 less NetoNoGravado 200 gives 800. Callers run
// ChkAsistente first so that, with the assistant on, NetoNoGravado is up to date.
TROtrosTributos TComprobanteABMLIva::OtroTributoDeCab(bool Concepto) const
{
    TROtrosTributos ot;
    ot.BaseImp = (Exacto(m_cab.SubTotal) - Exacto(m_cab.NetoNoGravado)).real();
    ot.EsCptoNoGravado = Concepto;
    return ot;
}

namespace {

// The header's part of a new other-tax row.
void CompletarDeCab(const TRComprobante& c, TROtrosTributos& ot, bool Concepto)
{
    ot.IdEntidad = c.IdEntidad;
    ot.IdSucursal = c.IdSucursal;
    ot.IdPtoVta = c.IdPtoVta;
    ot.IdComp = c.IdComprobante;
    ot.TipoCompCertif = c.TipoComprobante;
    ot.IdEmpresa = c.IdEmpresa;
    ot.Fecha = c.Fecha;
    ot.EsCptoNoGravado = Concepto;
}

} // namespace

// The three header amounts are read anew from the rows instead of being adjusted, so the same call
// serves after an addition and after a deletion.
void TComprobanteABMLIva::RecalcularPercepcionesCab()
{
    m_cab.ImpRetPercIngBrutos = GetTotalPerc(2);
    m_cab.ImpRetPercGanancias = GetTotalPerc(4);
    m_cab.ImpRetPercIVA = GetTotalPerc(3);
}

// The row is checked for repetition after the dialog, since tax and province are known only then.
// Any refusal or cancellation up to that point leaves table and header perceptions untouched.
void TComprobanteABMLIva::NuevaPercepcion(const TPreguntasABMLIva& P)
{
    if (!m_enEdicion || !ChkAsistente(P))
        return;
    TROtrosTributos ot = OtroTributoDeCab(false);
    if (!P.PedirPercepcion || !P.PedirPercepcion(ot))
        return;
    // A perception is repeated when tax and province both match a live row. IFNULL lets a stored
    // NULL province match 0; a plain comparison with NULL would never count it. A deleted
    // perception can be entered again, as rows marked 22 are left out.
    const QString repetida =
        Lineas({QStringLiteral("SELECT COUNT(*)AS Result"), QStringLiteral("FROM ") + m_tablas.OtrosTributos,
                QStringLiteral("WHERE NOT(Estado = 22)AND NOT EsCptoNoGravado AND(Id_Tributo = ") + N(ot.IdTributo) +
                    QStringLiteral(")AND(IFNULL(Id_Provincia, 0) = ") + N(ot.IdProv) + QLatin1Char(')')});
    if (Valor<qint64>(repetida) > 0) {
        P.Info(kPercepcionYaAsignada);
        return;
    }
    // Runs after the dialog, so the header's keys, date and kind replace whatever the dialog left
    // in those fields.
    CompletarDeCab(m_cab, ot, false);
    if (!InsertROtrosTributosTMP(ot, P))
        return;
    RecalcularPercepcionesCab();
    ChkAsistente(P);
}

void TComprobanteABMLIva::EliminarPercepcion(const TFilaOtroTributoABMLIva& Fila, const TPreguntasABMLIva& P)
{
    if (!m_enEdicion || !P.Si(QStringLiteral("Seguro de eliminar la Percepción ") + Fila.Concepto))
        return;
    MarcarEliminado(m_tablas.OtrosTributos, QStringLiteral("Id_OtroTributo"), Fila.IdOtroTributo);
    RecalcularPercepcionesCab();
    // The total follows the perceptions left.
    ChkAsistente(P);
}

// Unlike NuevaPercepcion, this takes the same concept more than once. Only tax 1 has a header
// field of its own to refresh here; the others reach the header through the Total, when
// ChkAsistente recalculates it.
void TComprobanteABMLIva::NuevoConceptoNoGravado(const TPreguntasABMLIva& P)
{
    if (!m_enEdicion || !ChkAsistente(P))
        return;
    TROtrosTributos ot = OtroTributoDeCab(true);
    if (!P.PedirConcepto || !P.PedirConcepto(ot))
        return;
    CompletarDeCab(m_cab, ot, true);
    if (!InsertROtrosTributosTMP(ot, P))
        return;
    if (ot.IdTributo == 1)
        m_cab.ImpRetPercImpInternos = GetTotalCptoNoGravado(1);
    ChkAsistente(P);
}

void TComprobanteABMLIva::EliminarConceptoNoGravado(const TFilaOtroTributoABMLIva& Fila, const TPreguntasABMLIva& P)
{
    if (!m_enEdicion || !P.Si(QStringLiteral("Seguro de eliminar ") + Fila.Concepto))
        return;
    MarcarEliminado(m_tablas.OtrosTributos, QStringLiteral("Id_OtroTributo"), Fila.IdOtroTributo);
    // The internal taxes are those of the concepts left.
    if (Fila.IdTributo == 1)
        m_cab.ImpRetPercImpInternos = GetTotalCptoNoGravado(1);
    ChkAsistente(P);
}

// Takes the lowest key, caps it at 0 and subtracts one: an empty table or keys 12 and 40 give -1,
// and with -1 present the next is -2. Deleted rows stay in the table and still count, so their
// keys are not handed out again.
qint64 TComprobanteABMLIva::ClaveNueva(const QString& Tabla, const QString& Clave) const
{
    // Rows added in the window take keys below zero, one each, so every one
    // of them can be told from the others until the save gives it its id.
    return Valor<qint64>(QStringLiteral("SELECT LEAST(IFNULL(MIN(") + Clave +
                         QStringLiteral("), 0), 0) - 1 AS Result") + QStringLiteral(" FROM ") + Tabla);
}

// The row is kept with Estado 22, the mark the sums filter out. A DbError passes to the caller,
// and m_tocado is then not set.
void TComprobanteABMLIva::MarcarEliminado(const QString& Tabla, const QString& Clave, qint64 Id)
{
    Conexion().exec(Lineas({QStringLiteral("UPDATE ") + Tabla, QStringLiteral("  SET Estado:= 22"),
                            QStringLiteral("WHERE(") + Clave + QStringLiteral(" = ") + N(Id) + QLatin1Char(')')}));
    m_tocado = true;
}

} // namespace trv
