/*
 * Builds journal entries out of vouchers and sees one through to its save. A build describes the
 * parts of the vouchers as queries, then runs them in order, converts amounts to the company's
 * currency, merges rows and fills the free lines of the entry. A part without an account stops the
 * build with a message and a record of what is missing. The single-voucher path uses that record
 * to offer an assignment and builds again, then hands the result to the entry editor and makes
 * sure the voucher is linked. The lines pass through a temporary table of the shared connection,
 * so builds on it must not overlap.
 */
#include "accounting/AsientosAutomaticos.h"

#include "accounting/Contab.h"
#include "core/data/Consulta.h"
#include "core/data/DataModule.h"
#include "core/data/LecturaValores.h"
#include "core/data/Divisas.h"
#include "core/data/ServiciosDataModule.h"
#include "core/settings/ArchivosTexto.h"
#include "core/settings/IniSistema.h"
#include "core/settings/LogFalla.h"
#include "core/settings/ProgramFolder.h"
#include "core/text/Decimal.h"
#include "core/text/ImporteExacto.h"
#include "core/text/PorcentajeExacto.h"
#include "entities/Proveedores.h"
#include "entities/Empresas.h"
#include "vouchers/ComprobantesConsultas.h"

#include <QFile>
#include <QHash>
#include <QSqlQuery>
#include <QSqlRecord>

#include <algorithm>
#include <optional>
#include <vector>

namespace trv {

TProveedorEditorAsientos& ProveedorEditorAsientos() { return Proveedor<TProveedorEditorAsientos>::Actual(); }

// The default has no editor to show, so it raises. AsientaComprobante does not catch this: where
// no editor is provided, its caller gets the exception and not a false, and accounts assigned
// during the attempt stay assigned.
quint8 TProveedorEditorAsientos::EditorAsiento(const TAsientoConDetalle&, const QString&, qint32&)
{
    throw ErrorNoDisponible(QStringLiteral("Asientos Contables"));
}

namespace {

// One part of the vouchers that becomes lines: the query gives, per voucher
// (Id_Comprobante) and group, IdCta (NULL when the part has no account),
// Importe (exact decimal text), Clave (what tells the groups apart) and the
// columns its message reads.
struct TFuente {
    // Must return rows per voucher even when grouping by account, because Armar looks up the rate
    // and settles the cents voucher by voucher before it merges them.
    QString sql;
    bool debe = false;     // the side its rows take
    bool sinCeros = false; // a zero amount adds no line
    // Called for a row whose account is missing, with that same row, so the query has to select
    // the columns read here as well as the fixed ones. The same holds for falta.
    std::function<QString(const Fila&)> mensaje;
    std::function<TFaltaCuentaAsiento(const Fila&)> falta;
};

// The ids of the list, checked: they are written into the queries.
QString ListaIds(const QString& IdsComp)
{
    QStringList ids;
    // An empty element fails the number test too, so "12,,15" or a trailing comma is refused as a
    // whole, while " 12, 15" becomes "12,15". Rebuilding the text from the parsed numbers means
    // nothing typed by the caller reaches the SQL as it came.
    for (const QString& p : IdsComp.split(QLatin1Char(','))) {
        bool ok = false;
        const qint64 id = p.trimmed().toLongLong(&ok);
        if (!ok || id <= 0)
            throw SqlTextoRechazado(QStringLiteral("Asiento automático: lista de comprobantes no válida"));
        ids << QString::number(id);
    }
    return ids.join(QLatin1Char(','));
}

QString Comprobante(const Fila& f) { return GetNombreAbrevYNroComprobante(qint32(f.i64("Id_Comprobante"))); }

QString MsjEmpresa(const Fila& f)
{
    return QStringLiteral("La Empresa \"") + GetCodigoYNombreEmpresa(qint32(f.i64("Id_Empresa"))) +
           QStringLiteral("\" en el comprobante \n") + Comprobante(f) +
           QStringLiteral(", no posee Cuenta asignada para la operación correspondiente.");
}

// An objeto of 0 means there is nothing specific to assign an account to. Ofrecer relies on that
// to tell a voucher without lines from an article without account.
TFaltaCuentaAsiento FaltaDeFila(TParteSinCuenta parte, const Fila& f, qint64 objeto = 0)
{
    TFaltaCuentaAsiento r;
    r.Parte = parte;
    r.IdComprobante = qint32(f.i64("Id_Comprobante"));
    r.IdObjeto = objeto;
    return r;
}

// The script of the lines is kept for whoever debugs the queries, only when
// asked, beside the program and for its owner alone.
void GuardarDebugSql(const QString& script)
{
    if (!LeerIniQueryDebug())
        return;
    // A debugging aid must not stop an entry: a failure to write the file is logged and the build
    // goes on.
    try {
        const QString archivo = ProgramFolder() + QStringLiteral("debug.sql");
        QFile::remove(archivo);
        EscribirArchivoDirecto(archivo, script.toUtf8(), true, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    } catch (const std::exception& e) {
        LogFalla(QStringLiteral("debug.sql"), e);
    }
}

// The rate of each voucher of the list that is in another currency than
// the company's; a voucher in the company's currency is not in it. A
// voucher in another currency without a rate stops the build.
bool CotizacionesDe(const QString& ids, QHash<qint64, ImporteExacto>& cot, QString& MError, TFaltaCuentaAsiento* F)
{
    // Armar runs this before the parts, so a missing rate is reported ahead of a missing account.
    // A voucher absent from the map has its amounts taken unchanged; that is why those in the
    // local currency, or with no currency set, are skipped and not stored with rate 1.
    const char local = GetCodDivisaDefault();
    QSqlQuery q = Conexion().query(
        QStringLiteral("SELECT Id_Comprobante, Divisa, CotizacionDivisa FROM Comprobantes WHERE Id_Comprobante IN (") +
        ids + QStringLiteral(");"));
    while (q.next()) {
        const Fila f(q.record());
        const char divisa = f.letra("Divisa", 0);
        if (divisa == 0 || divisa == local)
            continue;
        const ImporteExacto c = ImporteExacto::DesdeReal(f.d("CotizacionDivisa"));
        // Zero and negative rates are refused alike, since multiplying by them would wipe out the
        // voucher's amounts or turn their sign.
        if (c <= ImporteExacto()) {
            MError = QStringLiteral("El comprobante \n") + Comprobante(f) + QStringLiteral(", en ") +
                     GetDivisaNombre(divisa) + QStringLiteral(", no posee Cotización.\n") +
                     MsjImposibleGenerarElAsiento;
            if (F)
                *F = FaltaDeFila(TParteSinCuenta::Cotizacion, f);
            return false;
        }
        cot.insert(f.i64("Id_Comprobante"), c);
    }
    return true;
}

// An amount in the company's currency: the amount times the rate, cut to
// cents.
ImporteExacto EnPesos(ImporteExacto importe, ImporteExacto cotizacion)
{
    // The rate as a percentage is the rate times 100, exact.
    return PorcentajeDe(importe, ImporteExacto::DesdeUnidades(cotizacion.unidades() * 100), true).truncado(2);
}

// A row of a part: its voucher, group, account and side, its amount in the
// voucher's currency and in the company's.
struct TRenglonFuente {
    // Position of the part in the list. Grouping compares it, so rows of different parts stay
    // apart even when key and account coincide.
    int fuente = 0;
    QString clave;
    qint64 comp = 0;
    qint64 cta = 0;
    bool debe = false;
    // Kept unconverted because AjustarCentavos has to total the original amounts and apply the
    // rate once to the sum.
    ImporteExacto origen;
    ImporteExacto pesos;
};

// The cents the cuts left in a voucher in another currency: each side's
// total is its amount in the voucher's currency times the rate, cut to
// cents; what its lines lack of it goes to its largest line.
void AjustarCentavos(std::vector<TRenglonFuente>& rs, const QHash<qint64, ImporteExacto>& cot)
{
    // Example at a rate of 1.5: three debits of 0.33 convert to 0.49 each, 1.47 together, while a
    // credit of 0.99 converts to 1.48. The debit total, 0.99 times 1.5, is also cut to 1.48, so
    // the missing 0.01 goes to one debit, which becomes 0.50, and both sides agree. Amounts and
    // rates are not negative here, so the correction is zero or positive.
    for (auto it = cot.cbegin(); it != cot.cend(); ++it) {
        for (const bool debe : {true, false}) {
            ImporteExacto origen, pesos;
            TRenglonFuente* mayor = nullptr;
            for (TRenglonFuente& r : rs) {
                if (r.comp != it.key() || r.debe != debe)
                    continue;
                origen += r.origen;
                pesos += r.pesos;
                // The strict comparison keeps the first of several equal lines, which makes the
                // choice depend on the order of the rows and not vary within a run. The pointer
                // stays valid because the vector does not grow in this function.
                if (!mayor || r.pesos > mayor->pesos)
                    mayor = &r;
            }
            if (mayor)
                mayor->pesos += EnPesos(origen, it.value()) - pesos;
        }
    }
}

// Runs the parts in order, then writes and regroups the lines. False, with
// MError and what is missing, at the first part without account.
bool Armar(const QList<TFuente>& fuentes, const QString& ids, bool ordenVentas, bool guardaScript,
           TAsientoConDetalle& A, QString& MError, TFaltaCuentaAsiento* F)
{
    // The steps depend on their order: rates first, then rows with their conversion, then the
    // cents per voucher, and after that the merge across vouchers. Merging earlier would lose the
    // voucher that the cents are settled by.
    QHash<qint64, ImporteExacto> cot;
    if (!CotizacionesDe(ids, cot, MError, F))
        return false;
    std::vector<TRenglonFuente> renglones;
    for (int i = 0; i < fuentes.size(); ++i) {
        const TFuente& fu = fuentes[i];
        QSqlQuery q = Conexion().query(fu.sql);
        while (q.next()) {
            const Fila f(q.record());
            // Text that does not parse as a number, an empty one included, counts as zero. The
            // sign is dropped as well: the side comes from the part, so -50.00 and 50.00 give the
            // same line.
            DecimalNumber leido;
            if (!DecimalNumber::Parse(f.s("Importe").trimmed(), leido))
                leido = DecimalNumber();
            const ImporteExacto imp = ImporteExacto::DesdeDecimal(leido).abs().truncado(2);
            // Tested before the account, so that a part with nothing to post does not stop the
            // entry for lack of one. Parts that leave sinCeros off need an account even for a zero
            // amount.
            if (fu.sinCeros && imp.esCero())
                continue;
            if (f.v("IdCta").isNull() || f.i64("IdCta") == 0) {
                MError = fu.mensaje(f) + QLatin1Char('\n') + MsjImposibleGenerarElAsiento;
                if (F)
                    *F = fu.falta(f);
                return false;
            }
            TRenglonFuente r;
            r.fuente = i;
            r.comp = f.i64("Id_Comprobante");
            r.cta = f.i64("IdCta");
            // The account is part of the key because a query may give one group several accounts.
            // Article 15 on account 340 gives "15|340"; when grouping by account the first half is
            // empty and the key is "|340".
            r.clave = f.s("Clave") + QLatin1Char('|') + QString::number(r.cta);
            r.debe = fu.debe;
            r.origen = imp;
            const auto c = cot.constFind(r.comp);
            // The converted amount is cut row by row here; what the cuts lose is put back by
            // AjustarCentavos once the rows have been read.
            r.pesos = c == cot.cend() ? imp : EnPesos(imp, c.value());
            renglones.push_back(r);
        }
    }
    AjustarCentavos(renglones, cot);
    // The vouchers' rows of one group make one tuple, in the order met.
    std::vector<TRenglonFuente> grupos;
    // The voucher is left out of the comparison on purpose, so the same article or company in two
    // vouchers adds up to one tuple. Only pesos is summed, as origen has no use after the cents
    // are settled.
    for (const TRenglonFuente& r : renglones) {
        auto g = std::find_if(grupos.begin(), grupos.end(), [&](const TRenglonFuente& x) {
            return x.fuente == r.fuente && x.clave == r.clave && x.debe == r.debe;
        });
        if (g == grupos.end())
            grupos.push_back(r);
        else
            g->pesos += r.pesos;
    }
    QStringList tuplas;
    for (const TRenglonFuente& g : grupos) {
        const QString valor = g.pesos.texto();
        // A tuple fills one side and leaves the other NULL, not 0. The regrouping and the order of
        // the lines below both depend on that NULL.
        tuplas << QStringLiteral("(%1, %2, %3)")
                      .arg(N(g.cta), g.debe ? valor : QStringLiteral("NULL"), g.debe ? QStringLiteral("NULL") : valor);
    }
    // A temporary table lasts as long as its connection, so the one of an earlier build may still
    // be there. Dropping it keeps its rows out of this entry.
    Conexion().exec(QStringLiteral("DROP TEMPORARY TABLE IF EXISTS AsientosDetTMP;"));
    Conexion().exec(QStringLiteral("CREATE TEMPORARY TABLE AsientosDetTMP (\n"
                                   "  IdTmp INTEGER NOT NULL AUTO_INCREMENT PRIMARY KEY,\n"
                                   "  IdCta BIGINT NULL,\n"
                                   "  ValorDebe DECIMAL(20,9) NULL,\n"
                                   "  ValorHaber DECIMAL(20,9) NULL\n"
                                   ") ENGINE=MEMORY;"));
    // With nothing to post the build still succeeds and leaves the entry as it came, so callers
    // have to check for lines themselves.
    if (tuplas.isEmpty())
        return true;
    const QString script = QStringLiteral("INSERT INTO AsientosDetTMP(IdCta, ValorDebe, ValorHaber)VALUES\n") +
                           tuplas.join(QStringLiteral(",\n")) + QLatin1Char(';');
    if (guardaScript)
        GuardarDebugSql(script);
    Conexion().exec(script);
    // MySQL sorts NULL first in ascending order. Ordering by TtlHaber therefore puts the debit
    // lines ahead of the credits, and ordering by TtlDebe puts the credits ahead.
    const QString orden =
        ordenVentas ? QStringLiteral("ORDER BY TtlHaber, TtlDebe;") : QStringLiteral("ORDER BY TtlDebe, TtlHaber;");
    // ValorDebe is NULL in credit rows and NULLs group together, so the credits of an account
    // become one line. Debits join when their amounts are equal: 100, 100 and 50 on one account
    // give a line of 200 and another of 50. Debits and credits of the same account stay on
    // separate lines.
    QSqlQuery q = Conexion().query(
        Lineas({QStringLiteral("SELECT IdCta, SUM(ValorDebe) AS TtlDebe, SUM(ValorHaber) AS TtlHaber"),
                QStringLiteral("FROM AsientosDetTMP"), QStringLiteral("GROUP BY IdCta, ValorDebe"), orden}));
    struct TReg {
        qint32 cta;
        double debe, haber;
    };
    std::vector<TReg> regs;
    while (q.next()) {
        const Fila f(q.record());
        regs.push_back({qint32(f.i64("IdCta")), f.d("TtlDebe"), f.d("TtlHaber")});
    }
    // The entry has a set of line slots, and one with account 0 is free. The count is compared
    // before the first line is written, so an entry that does not fit is left untouched. Falta is
    // not filled here: no account would mend this.
    int libres = 0;
    for (const TRAsientoDet& d : A.AAD)
        libres += d.IdCuentaContab == 0 ? 1 : 0;
    if (int(regs.size()) > libres) {
        MError = MsjDemasiadasLineas;
        return false;
    }
    size_t libre = 0;
    for (const TReg& r : regs) {
        // Needs no check of the upper bound, because the count above proved there are enough free
        // slots. Lines that already had an account are stepped over and kept.
        while (A.AAD[libre].IdCuentaContab != 0)
            ++libre;
        TRAsientoDet& d = A.AAD[libre];
        d.IdCuentaContab = r.cta;
        d.ValorDebe = r.debe;
        d.ValorHaber = r.haber;
    }
    return true;
}

// The rows of each voucher, by group: the given columns, or the account.
QString Agrupado(bool Agrupa, const QString& porDefecto)
{
    // The voucher always leads the grouping. The columns passed here have to match those given to
    // ClaveDeGrupo for the same part, or one key would stand for several groups.
    return QStringLiteral("GROUP BY Id_Comprobante, ") + (Agrupa ? QStringLiteral("IdCta") : porDefecto);
}

// What tells the groups of one part apart besides the account.
QString ClaveDeGrupo(bool Agrupa, const QString& porDefecto)
{
    // CONCAT_WS joins the columns with a bar and skips NULLs, so tribute 3 with province 5 gives
    // "3|5" and with no province "3". Grouped by account the key is empty, since the account that
    // Armar appends is then enough.
    return Agrupa ? QStringLiteral("'' AS Clave")
                  : QStringLiteral("CAST(CONCAT_WS('|', ") + porDefecto + QStringLiteral(") AS CHAR) AS Clave");
}

// An exact decimal of a DOUBLE column: the server's float sums cut cents.
QString Dec(const QString& expr) { return QStringLiteral("CAST(") + expr + QStringLiteral(" AS DECIMAL(30,9))"); }

} // namespace

bool ArmaAsientoCompraVentas(quint8 TipoAsientoAuto, bool Agrupa, const QString& IdsComp,
                             const SetOfTipoComprobante& SoTipos, TAsientoConDetalle& AsientoConDetalle,
                             QString& MError, TFaltaCuentaAsiento* Falta)
{
    MError.clear();
    if (Falta)
        *Falta = TFaltaCuentaAsiento{};
    // An empty list is a success without lines. It has to be caught before ListaIds, which would
    // refuse it.
    if (IdsComp.trimmed().isEmpty())
        return true;
    const QString ids = ListaIds(IdsComp);
    const bool compras = TipoAsientoAuto == AsientoAutoCompras;
    // The sets are compared as a whole, so SoTipos must be exactly the one
    // TipoAsientoDeComprobante gives for invoices and debit notes. Another set, even a single type
    // out of it, is handled as a credit note and swaps the sides.
    const bool directo =
        compras ? SoTipos == FacturasDeCompra + NotasDeDebitoCompra : SoTipos == FacturasDeVenta + NotasDeDebito;
    // Purchases debit what was bought and credit the supplier; sales the
    // other way round; a credit note reverses its kind.
    const bool conceptosAlDebe = compras == directo;
    const QString emp = N(GetIdEntidadActiva());
    const QString en = QStringLiteral("Id_Comprobante IN (") + ids + QStringLiteral(")");
    const QString sufijo = compras ? QStringLiteral("Compra") : QStringLiteral("Venta");

    QList<TFuente> fuentes;
    // Articles and services.
    {
        TFuente f;
        f.debe = conceptosAlDebe;
        f.sinCeros = true;
        // The article's own account wins and the company's default concept account fills in when
        // it has none, so this part stops only when both are missing. Amounts are summed first and
        // cut afterwards: 10.509 twice gives 21.01.
        f.sql = Lineas(
            {QStringLiteral("SELECT Id_Comprobante, Id_Articulo, MIN(CodigoArticulo) AS CodigoArticulo, ") +
                 ClaveDeGrupo(Agrupa, QStringLiteral("Id_Articulo")) + QLatin1Char(','),
             QStringLiteral("  IFNULL(GetIdCuenta") + sufijo +
                 QStringLiteral("Articulo(Id_Entidad, Id_Articulo), GetIdCtaDefCptos") + sufijo +
                 QStringLiteral("(Id_Entidad)) AS IdCta,"),
             QStringLiteral("  CAST(TRUNCATE(ABS(SUM(") +
                 Dec(QStringLiteral(
                     "vxtables.PasarAPositivo(Cantidad) * AplicarDescuentosVenta(Precio, Descuento, DescuentoTotal)")) +
                 QStringLiteral(")), 2) AS CHAR) AS Importe"),
             QStringLiteral("FROM ComprobantesDetalles"),
             QStringLiteral("WHERE ") + en + QStringLiteral(" AND (Estado <> 22)"),
             Agrupado(Agrupa, QStringLiteral("Id_Articulo")) + QLatin1Char(';')});
        f.mensaje = [](const Fila& r) {
            return QStringLiteral("El Artículo/Servicio (") + r.s("CodigoArticulo").trimmed() +
                   QStringLiteral(") del comprobante \n") + Comprobante(r) +
                   QStringLiteral(", no posee Cuenta asignada.");
        };
        f.falta = [compras](const Fila& r) {
            // The article id and the purchase flag travel with the gap, because Ofrecer needs both
            // to choose which of the article's accounts to assign.
            TFaltaCuentaAsiento x = FaltaDeFila(TParteSinCuenta::Articulo, r, r.i64("Id_Articulo"));
            x.Compras = compras;
            x.Codigo = r.s("CodigoArticulo").trimmed();
            return x;
        };
        fuentes << f;
    }
    // A voucher without lines (entered by its totals, as the VAT book takes
    // it): its net, taxed and not, on the company's default concept account.
    {
        TFuente f;
        f.debe = conceptosAlDebe;
        f.sinCeros = true;
        // The NOT EXISTS is the complement of the filter in the articles part: a voucher with at
        // least one line not deleted goes there, the others come here, so no net is posted twice.
        // A voucher whose lines are all deleted counts as one without lines.
        f.sql = Lineas(
            {QStringLiteral("SELECT Id_Comprobante, ") + ClaveDeGrupo(Agrupa, QStringLiteral("0")) + QLatin1Char(','),
             QStringLiteral("  GetIdCtaDefCptos") + sufijo + QStringLiteral("(Id_Entidad) AS IdCta,"),
             QStringLiteral("  CAST(TRUNCATE(ABS(SUM(") + Dec(QStringLiteral("IFNULL(NetoGravado, 0)")) +
                 QStringLiteral(" + ") + Dec(QStringLiteral("IFNULL(NetoNoGravado, 0)")) +
                 QStringLiteral(")), 2) AS CHAR) AS Importe"),
             QStringLiteral("FROM Comprobantes C"),
             QStringLiteral("WHERE ") + en +
                 QStringLiteral(" AND NOT EXISTS (SELECT 1 FROM ComprobantesDetalles D WHERE "
                                "D.Id_Comprobante = C.Id_Comprobante AND D.Estado <> 22)"),
             Agrupado(Agrupa, QStringLiteral("Id_Comprobante")) + QLatin1Char(';')});
        f.mensaje = [](const Fila& r) {
            return QStringLiteral("Los conceptos del comprobante \n") + Comprobante(r) +
                   QStringLiteral(", no poseen Cuenta asignada.");
        };
        f.falta = [compras](const Fila& r) {
            // No object id is given, which leaves it 0; Ofrecer then opens the VAT book form on
            // the voucher and does not ask for an article's account.
            TFaltaCuentaAsiento x = FaltaDeFila(TParteSinCuenta::Articulo, r);
            x.Compras = compras;
            return x;
        };
        fuentes << f;
    }
    // VAT per rate.
    {
        TFuente f;
        f.debe = conceptosAlDebe;
        f.sinCeros = true;
        // Here the amounts are cut before they are summed: 10.509 twice gives 21.00. A credit note
        // uses the same account as its invoice and differs in the side. The MIN columns feed the
        // message, since grouping by account may put several rates in one row.
        f.sql = Lineas({QStringLiteral("SELECT Id_Comprobante, MIN(Id_TasaIVA) AS IdTasa, MIN(PorcIVA) AS PorcIVA, ") +
                            ClaveDeGrupo(Agrupa, QStringLiteral("Id_TasaIVA")) + QLatin1Char(','),
                        QStringLiteral("  GetIdCuentaIVA") +
                            (compras ? QStringLiteral("Credito") : QStringLiteral("Debito")) + QStringLiteral("(") +
                            emp + QStringLiteral(", Id_TasaIVA) AS IdCta,"),
                        QStringLiteral("  CAST(SUM(TRUNCATE(ABS(") + Dec(QStringLiteral("ImporteIVA")) +
                            QStringLiteral("), 2)) AS CHAR) AS Importe"),
                        QStringLiteral("FROM ComprobantesTasasIva"),
                        QStringLiteral("WHERE ") + en + QStringLiteral(" AND (Estado <> 22)"),
                        Agrupado(Agrupa, QStringLiteral("Id_TasaIVA")) + QLatin1Char(';')});
        f.mensaje = [](const Fila& r) {
            return QStringLiteral("La tasa de IVA %") + QString::number(r.d("PorcIVA")) +
                   QStringLiteral(" en el comprobante \n") + Comprobante(r) +
                   QStringLiteral(", no posee Cuenta asignada.");
        };
        f.falta = [compras](const Fila& r) {
            TFaltaCuentaAsiento x = FaltaDeFila(TParteSinCuenta::TasaIva, r, r.i64("IdTasa"));
            x.PorcIVA = r.d("PorcIVA");
            x.Compras = compras;
            return x;
        };
        fuentes << f;
    }
    // Perceptions, then the non-taxed concepts.
    for (const bool percepciones : {true, false}) {
        TFuente f;
        f.debe = conceptosAlDebe;
        f.sinCeros = true;
        const QString cuenta = percepciones ? QStringLiteral("GetIdCuentaPerc") + sufijo + QStringLiteral("(") + emp +
                                                  QStringLiteral(", Id_Tributo, Id_Provincia)")
                                            : QStringLiteral("GetIdCuentaCptosNoGravados(") + emp + QStringLiteral(")");
        const QString filtro = percepciones
                                   ? QStringLiteral(" AND (Id_TipoAnticipoTributo = 1) AND (Id_Tributo NOT IN (1, 7))")
                                   : QStringLiteral(" AND (Id_Tributo IN (1, 7))");
        const QString grupo = percepciones ? QStringLiteral("Id_Tributo, Id_Provincia") : QStringLiteral("Id_Tributo");
        f.sql = Lineas({QStringLiteral("SELECT Id_Comprobante, MIN(Concepto) AS Concepto, ") +
                            ClaveDeGrupo(Agrupa, grupo) + QLatin1Char(','),
                        QStringLiteral("  ") + cuenta + QStringLiteral(" AS IdCta,"),
                        QStringLiteral("  CAST(TRUNCATE(SUM(") + Dec(QStringLiteral("Importe")) +
                            QStringLiteral("), 2) AS CHAR) AS Importe"),
                        QStringLiteral("FROM ComprobantesFacturasOtrosTributos"),
                        QStringLiteral("WHERE ") + en + QStringLiteral(" AND (Estado <> 22)") + filtro,
                        Agrupado(Agrupa, grupo) + QLatin1Char(';')});
        const QString cabeza =
            percepciones ? QStringLiteral("El Tributo \"") : QStringLiteral("El Concepto No Gravado \"");
        f.mensaje = [cabeza](const Fila& r) {
            return cabeza + r.s("Concepto").trimmed() + QStringLiteral("\" en el comprobante \n") + Comprobante(r) +
                   QStringLiteral(", no posee Cuenta asignada.");
        };
        const TParteSinCuenta parte = percepciones ? TParteSinCuenta::Percepcion : TParteSinCuenta::NoGravado;
        f.falta = [parte](const Fila& r) { return FaltaDeFila(parte, r); };
        fuentes << f;
    }
    // The counterpart: cash for a cash sale or purchase, else the company.
    {
        TFuente f;
        f.debe = !conceptosAlDebe;
        f.sinCeros = true;
        // The comparison is part of the group because it decides the account: without it, a
        // company's cash vouchers and its credit ones would share a key column while going to
        // different accounts.
        const QString grupo = QStringLiteral("Id_Empresa, (Id_CondicionPago = 1)");
        f.sql = Lineas(
            {QStringLiteral("SELECT Id_Comprobante, Id_Empresa, ") + ClaveDeGrupo(Agrupa, grupo) + QLatin1Char(','),
             QStringLiteral("  IF(Id_CondicionPago = 1, GetIdCuentaCaja(Id_Entidad), GetIdCuenta") +
                 (compras ? QStringLiteral("Proveedor") : QStringLiteral("Cliente")) +
                 QStringLiteral("(Id_Entidad, Id_Empresa)) AS IdCta,"),
             QStringLiteral("  CAST(SUM(TRUNCATE(ABS(") + Dec(QStringLiteral("Total")) +
                 QStringLiteral("), 2)) AS CHAR) AS Importe"),
             QStringLiteral("FROM Comprobantes"), QStringLiteral("WHERE ") + en,
             Agrupado(Agrupa, grupo) + QLatin1Char(';')});
        f.mensaje = &MsjEmpresa;
        f.falta = [](const Fila& r) { return FaltaDeFila(TParteSinCuenta::Empresa, r, r.i64("Id_Empresa")); };
        fuentes << f;
    }
    // Sales list their debits first and purchases their credits first. The script of the lines may
    // be kept for debugging in this build.
    return Armar(fuentes, ids, !compras, true, AsientoConDetalle, MError, Falta);
}

bool ArmaAsientoCobrosPagos(quint8 TipoAsientoAuto, bool Agrupa, const QString& IdsComp,
                            TAsientoConDetalle& AsientoConDetalle, QString& MError, TFaltaCuentaAsiento* Falta)
{
    MError.clear();
    if (Falta)
        *Falta = TFaltaCuentaAsiento{};
    if (IdsComp.trimmed().isEmpty())
        return true;
    const QString ids = ListaIds(IdsComp);
    const bool pagos = TipoAsientoAuto == AsientoAutoPagos;
    // A payment order credits the means and debits the supplier; a
    // collection the other way round.
    const bool mediosAlDebe = !pagos;
    const QString emp = N(GetIdEntidadActiva());
    const QString en = QStringLiteral("(Id_Comprobante IN (") + ids + QStringLiteral("))");
    const QString importe = QStringLiteral("  CAST(SUM(TRUNCATE(") + Dec(QStringLiteral("Importe")) +
                            QStringLiteral(", 2)) AS CHAR) AS Importe");

    // The parts built here do not set sinCeros, so a zero amount whose account is missing still
    // stops the build. The message and the kind of gap are captured by value because the part is
    // used by Armar after this call has returned.
    const auto medio = [&](const QString& tipos, const QString& cuenta, const QString& msj, TParteSinCuenta parte,
                           bool grupoFijo) {
        // One line per means and account; cards, cheques and withholdings
        // keep their means also when grouped.
        const bool porCuenta = Agrupa && !grupoFijo;
        TFuente f;
        f.debe = mediosAlDebe;
        f.sql = Lineas({QStringLiteral("SELECT Id_Comprobante, TipoMovCaja, ") +
                            ClaveDeGrupo(porCuenta, QStringLiteral("TipoMovCaja")) + QLatin1Char(','),
                        QStringLiteral("  ") + cuenta + QStringLiteral(" AS IdCta,"), importe,
                        QStringLiteral("FROM ComprobantesFormaPagoDetalle"),
                        QStringLiteral("WHERE ") + en + QStringLiteral(" AND (TipoMovCaja IN (") + tipos +
                            QStringLiteral(")) AND (Estado <> 22)"),
                        Agrupado(porCuenta, QStringLiteral("TipoMovCaja, IdCta")) + QLatin1Char(';')});
        f.mensaje = [msj](const Fila&) { return msj; };
        f.falta = [parte](const Fila& r) { return FaltaDeFila(parte, r); };
        return f;
    };

    QList<TFuente> fuentes;
    // Cash: only the means not deleted, like every other part.
    fuentes << medio(
        QStringLiteral("3"), QStringLiteral("GetIdCuentaCaja(") + emp + QStringLiteral(")"),
        QStringLiteral("La parte en Efectivo de o los Comprobante/s a procesar, no posee Cuenta asignada."),
        TParteSinCuenta::Efectivo, false);
    // A payment reaches the bank through the issuer of the voucher in Id_ComprobanteModoPago; a
    // collection has it directly in Id_EmpresaModoPago.
    fuentes << medio(QStringLiteral("7"),
                     pagos ? QStringLiteral("GetIdCuentaBanco(") + emp +
                                 QStringLiteral(", GetIdEmisorComprobante(Id_ComprobanteModoPago))")
                           : QStringLiteral("GetIdCuentaBanco(") + emp + QStringLiteral(", Id_EmpresaModoPago)"),
                     QStringLiteral("La parte de Transferencia Bancaria no posee Cuenta asignada."),
                     TParteSinCuenta::Transferencia, false);
    {
        // A collection's card coupons carry no issuer: they wait among the
        // third-party values, as the received cheques do.
        const QString cuenta = pagos ? QStringLiteral("IF(TipoMovCaja = 15, GetIdCuentaBanco(") + emp +
                                           QStringLiteral(", Id_EmpresaModoPago), GetIdCuentaTarjetaCredito(") + emp +
                                           QStringLiteral(", GetIdEmisorComprobante(Id_ComprobanteModoPago)))")
                                     : QStringLiteral("GetIdCuentaChequesRecibidos(") + emp + QStringLiteral(")");
        fuentes << medio(QStringLiteral("6, 15"), cuenta,
                         QStringLiteral("La parte de Tarjeta de Credito no posee Cuenta asignada."),
                         TParteSinCuenta::Tarjeta, true);
    }
    {
        // In a payment, type 4 credits the bank the cheque is drawn on, while type 5 credits the
        // received cheques account, the same one a collection debited when the cheque came in.
        // Paying with a received cheque therefore takes it out of where it was.
        const QString cuenta = pagos ? QStringLiteral("IF(TipoMovCaja = 4, GetIdCuentaBanco(") + emp +
                                           QStringLiteral(", GetIdBcoPropioCheque(Id_ComprobanteModoPago)), "
                                                          "GetIdCuentaChequesRecibidos(") +
                                           emp + QStringLiteral("))")
                                     : QStringLiteral("GetIdCuentaChequesRecibidos(") + emp + QStringLiteral(")");
        fuentes << medio(QStringLiteral("4, 5"), cuenta,
                         QStringLiteral("La parte de Cheques no posee Cuenta asignada."), TParteSinCuenta::Cheques,
                         true);
    }
    {
        // The CASE turns the means into the code the account function expects: 10 gives 3, 11
        // gives 4, 12 gives 2, and 13 falls to the ELSE and gives 5. A new type added to the list
        // below would also get 5 unless it has its own WHEN. The province is passed for type 12
        // alone, with 0 when none is found.
        const QString cuenta =
            (pagos ? QStringLiteral("GetIdCuentaRetPagos(") : QStringLiteral("GetIdCuentaRetCobros(")) + emp +
            QStringLiteral(
                ", CASE TipoMovCaja WHEN 10 THEN 3 WHEN 11 THEN 4 WHEN 12 THEN 2 ELSE 5 END, "
                "IF(TipoMovCaja = 12, IFNULL(GetIdProvinciaFromOtrosTributos(Id_ComprobanteModoPago), 0), 0))");
        fuentes << medio(QStringLiteral("10, 11, 12, 13"), cuenta,
                         QStringLiteral("La parte de Retenciones no posee Cuenta asignada."),
                         TParteSinCuenta::Retenciones, true);
    }
    {
        // The counterpart takes the voucher's Total on the side opposite the means, and comes
        // last, so a means without account is reported before a company without one.
        TFuente f;
        f.debe = !mediosAlDebe;
        f.sql = Lineas({QStringLiteral("SELECT Id_Comprobante, Id_Empresa, ") +
                            ClaveDeGrupo(Agrupa, QStringLiteral("Id_Empresa")) + QLatin1Char(','),
                        QStringLiteral("  GetIdCuenta") +
                            (pagos ? QStringLiteral("Proveedor") : QStringLiteral("Cliente")) +
                            QStringLiteral("(Id_Entidad, Id_Empresa) AS IdCta,"),
                        QStringLiteral("  CAST(SUM(TRUNCATE(") + Dec(QStringLiteral("Total")) +
                            QStringLiteral(", 2)) AS CHAR) AS Importe"),
                        QStringLiteral("FROM Comprobantes"), QStringLiteral("WHERE ") + en,
                        Agrupado(Agrupa, QStringLiteral("Id_Empresa")) + QLatin1Char(';')});
        f.mensaje = &MsjEmpresa;
        f.falta = [](const Fila& r) { return FaltaDeFila(TParteSinCuenta::Empresa, r, r.i64("Id_Empresa")); };
        fuentes << f;
    }
    return Armar(fuentes, ids, !pagos, false, AsientoConDetalle, MError, Falta);
}

namespace {

void AbrirInspector(qint32 IdComp) { ProveedorComprobantes().VerComprobante(IdComp); }

// The picker under the title; accepted, the chosen account. 0 (not shown)
// when the program has none.
quint8 ElegirCuenta(const QString& Titulo, qint32& Cuenta)
{
    // Cleared first, so that a picker left without a choice gives 0, which the callers treat as no
    // account.
    Cuenta = 0;
    return SeleccionarCuentaContable(Titulo, Cuenta, true);
}

} // namespace

namespace {

bool Ofrecer(const TFaltaCuentaAsiento& F, const TPreguntasPantalla* Avisos)
{
    // True tells the caller that an account was assigned and building again makes sense; false
    // ends the attempt. Cases that just open a window for the user to look at or correct the
    // voucher return false, so the entry has to be asked for again afterwards.
    switch (F.Parte) {
    case TParteSinCuenta::Articulo: {
        if (F.IdObjeto == 0) {
            ProveedorImpuestos().FormLibroIva(F.IdComprobante);
            return false;
        }
        QSqlQuery q =
            Conexion().query(QStringLiteral("SELECT Codigo, Descripcion FROM Articulos WHERE (Id_Articulo = ") +
                             N(F.IdObjeto) + QStringLiteral(") LIMIT 1;"));
        if (!q.next())
            return false;
        const Fila art(q.record());
        const QString codigo = art.s("Codigo").trimmed();
        const QString desc = art.s("Descripcion").trimmed();
        qint32 cuenta = 0;
        if (ElegirCuenta(QStringLiteral("Imputar Cuenta a ") + codigo + QStringLiteral(" - ") + desc, cuenta) != 1 ||
            cuenta == 0)
            return false;
        // The purchase account is the first of an article's assignment, the
        // sale account the second.
        InsertImputacionContable(2, 22, F.IdObjeto, codigo, desc, F.Compras ? 1 : 2, cuenta);
        return true;
    }
    case TParteSinCuenta::TasaIva: {
        // A rate's assignment tells output VAT from input VAT by its code.
        const QString porc = QString::number(F.PorcIVA);
        // Copies of the text are edited because remove and replace change the string in place. A
        // purchase rate of 10.5 gives the code "IVAcf105" and the description "IVA CREDITO FISCAL
        // 10,5%"; a sales rate of 21 gives "IVAdf21".
        const QString codigo =
            (F.Compras ? QStringLiteral("IVAcf") : QStringLiteral("IVAdf")) + QString(porc).remove(QLatin1Char('.'));
        const QString desc =
            (F.Compras ? QStringLiteral("IVA CREDITO FISCAL ") : QStringLiteral("IVA DEBITO FISCAL ")) +
            QString(porc).replace(QLatin1Char('.'), QLatin1Char(',')) + QLatin1Char('%');
        qint32 cuenta = 0;
        const quint8 r =
            ElegirCuenta(QStringLiteral("Imputar Cuenta a ") + codigo + QStringLiteral(" - ") + desc, cuenta);
        // 0 means the picker could not be shown, so the voucher is opened instead. A picker the
        // user closed without accepting just ends the attempt.
        if (r == 0) {
            AbrirInspector(F.IdComprobante);
            return false;
        }
        if (r != 1 || cuenta == 0)
            return false;
        InsertImputacionContable(1, 1, F.IdObjeto, codigo, desc, 1, cuenta);
        return true;
    }
    case TParteSinCuenta::Empresa: return ImputarCuentaContableAEmpresa(qint32(F.IdObjeto), Avisos);
    case TParteSinCuenta::Percepcion:
    case TParteSinCuenta::NoGravado:
    case TParteSinCuenta::Transferencia:
    case TParteSinCuenta::Tarjeta:
    case TParteSinCuenta::Cheques:
    case TParteSinCuenta::Retenciones:
    case TParteSinCuenta::Cotizacion: AbrirInspector(F.IdComprobante); return false;
    case TParteSinCuenta::Efectivo:
    case TParteSinCuenta::Ninguna: return false;
    }
    return false;
}

} // namespace

bool OfrecerCuentaFaltante(const TFaltaCuentaAsiento& F, const TPreguntasPantalla* Avisos)
{
    // The window that mends it, when a unit provides it.
    try {
        return Ofrecer(F, Avisos);
    } catch (const ErrorNoDisponible& e) {
        if (Avisos)
            Avisos->Aviso(MsgKind::Information, e.text());
        return false;
    }
}

bool TipoAsientoDeComprobante(quint8 TipoComprobante, quint8& TipoAsientoAuto, SetOfTipoComprobante& SoTipos)
{
    // Tested in this order, a later match replacing an earlier one.
    const int t = TipoComprobante;
    // While this stays false the two output parameters have not been written, so callers must look
    // at the result before using them.
    bool hay = false;
    if (FacturasDeVenta.contains(t) || NotasDeDebito.contains(t) || NotasDeCredito.contains(t)) {
        hay = true;
        TipoAsientoAuto = AsientoAutoVentas;
        // Invoices and debit notes return their joint set, not the voucher's own type.
        // ArmaAsientoCompraVentas compares against this same sum to choose the sides, so the two
        // places have to change together, here and for purchases below.
        SoTipos = NotasDeCredito.contains(t) ? NotasDeCredito : FacturasDeVenta + NotasDeDebito;
    }
    if (FacturasDeCompra.contains(t) || NotasDeDebitoCompra.contains(t) || NotasDeCreditoCompra.contains(t)) {
        hay = true;
        TipoAsientoAuto = AsientoAutoCompras;
        SoTipos = NotasDeCreditoCompra.contains(t) ? NotasDeCreditoCompra : FacturasDeCompra + NotasDeDebitoCompra;
    }
    if (t == 5) {
        hay = true;
        TipoAsientoAuto = AsientoAutoPagos;
        SoTipos = SetOfTipoComprobante{5};
    }
    if (ComprobantesCobros.contains(t)) {
        hay = true;
        TipoAsientoAuto = AsientoAutoCobros;
        SoTipos = SetOfTipoComprobante{t};
    }
    return hay;
}

bool AsientaComprobante(const TRComprobante& C, const TPreguntasPantalla* Avisos)
{
    if (C.IdComprobante == 0)
        return false;
    AbrirTablaContabDatos(Avisos);
    // Guards against posting a voucher twice, before accounts are looked up or the user is asked
    // for anything.
    if (ComprobanteTieneAsientoAsignado(C.IdComprobante)) {
        if (Avisos)
            Avisos->Aviso(MsgKind::Error, QStringLiteral("El comprobante ") + GetNombreAbrevYNroComprobante(C) +
                                              QStringLiteral(", ya se encuentra asentado."));
        return false;
    }
    // Stays empty for a type that has no automatic entry. The build is then skipped, no line is
    // found further down and the result is false without a message.
    std::optional<quint8> tipo;
    SetOfTipoComprobante so;
    quint8 t = 0;
    if (TipoAsientoDeComprobante(C.TipoComprobante, t, so))
        tipo = t;
    const QString idsComp = QString::number(C.IdComprobante);
    TAsientoConDetalle a;
    if (tipo) {
        // Each account the user assigns after a stop lets the entry be built
        // again; a part that stays without one ends the attempt.
        constexpr int kMaxIntentos = 32;
        for (int intento = 1;; ++intento) {
            // Starts from an empty entry on each attempt, so nothing from a stopped build can
            // occupy its line slots.
            a = TAsientoConDetalle{};
            QString error;
            TFaltaCuentaAsiento falta;
            const bool ok = *tipo == AsientoAutoVentas || *tipo == AsientoAutoCompras
                                ? ArmaAsientoCompraVentas(*tipo, false, idsComp, so, a, error, &falta)
                                : ArmaAsientoCobrosPagos(*tipo, false, idsComp, a, error, &falta);
            if (ok)
                break;
            if (Avisos)
                Avisos->Aviso(MsgKind::Error, QStringLiteral("Imposible generar Asiento : ") + error);
            // The attempt limit is tested first, so after the 32nd failure the user is told the
            // reason but not offered another assignment that would go unused. The limit also ends
            // the loop if an assignment reports success and the gap remains.
            if (intento == kMaxIntentos || !OfrecerCuentaFaltante(falta, Avisos))
                return false;
        }
    }
    // The entry is kept in the company's currency.
    a.A.Fecha = C.Fecha;
    a.A.Concepto = GetNombreAbrevYNroComprobante(C).left(120);
    a.A.Divisa = GetCodDivisaDefault();
    // The rate is 1 because Armar has already converted the lines; the voucher's own rate here
    // would apply it a second time.
    a.A.CotizacionDivisa = 1;
    bool hayLineas = false;
    for (const TRAsientoDet& d : a.AAD)
        hayLineas = hayLineas || d.IdCuentaContab != 0;
    // Reached without lines when the amounts were zero or the type has no automatic entry; the
    // editor is not opened for an empty entry.
    if (!hayLineas)
        return false;
    qint32 idAsiento = 0;
    // Both an accepted result and an id are required. A cancelled editor ends here and the voucher
    // stays without an entry.
    if (ProveedorEditorAsientos().EditorAsiento(a, idsComp, idAsiento) != 1 || idAsiento == 0)
        return false;
    // The editor's save records the voucher with the entry; an editor that
    // saved otherwise still leaves the link.
    if (!ComprobanteTieneAsientoAsignado(C.IdComprobante))
        InsertRelacionAsientoComprobante(idAsiento, idsComp);
    return true;
}

} // namespace trv
