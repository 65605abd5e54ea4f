/*
 * Lays out an account statement as a printable listing and computes its balances while it prints.
 * The setup runs once and leaves callbacks in the report that share one state object: the title
 * band loads the opening balance, the column header shows the balance carried into the page, the
 * report body adds the lines one by one, and the summary writes the totals. The callbacks depend
 * on that order, since the later ones read what the earlier ones left in the state.
 */
#include "treasury/ReporteCtaCte.h"

#include "core/reports/ReportePaginas.h"
#include "core/text/Decimal.h"
#include "core/text/ImporteExacto.h"

#include <QSqlRecord>

#include <memory>

namespace trv {

namespace {

const QString kFormato = QStringLiteral("#,##0.00");

QString Importe(double v) { return FormatFloat(kFormato, v); }
QString FechaCorta(TDateTime f) { return ToQDate(f).toString(QStringLiteral("dd/MM/yyyy")); }

// While lines print, reng equals the opening balance plus debe minus haber; debe and haber start
// from zero, so they cover the printed lines alone.
struct Estado {
    ImporteExacto reng;
    ImporteExacto debe;
    ImporteExacto haber;
    // The balance the page being printed carries: the running balance before
    // the line about to print.
    double arrastre = 0;
};

} // namespace

void ArmarReporteCtaCte(ReporteQr& QR, const TDatosReporteCtaCte& d)
{
    QR.tamanoPagina = QPageSize(QPageSize::A4);
    QR.orientacion = QPageLayout::Portrait;
    QR.FirstPageHeader = true;
    const QList<ColumnaQr> columnas{
        ColumnaQr(QStringLiteral("Fecha"), QStringLiteral("Fecha"), 62),
        ColumnaQr(QStringLiteral("Tipo"), QStringLiteral("TipoSTR"), 110),
        ColumnaQr(QStringLiteral("Número"), QStringLiteral("NumeroSTR"), 86),
        ColumnaQr(QStringLiteral("Descripción"), QStringLiteral("Concepto"), 0),
        ColumnaQr(QStringLiteral("Debe"), QStringLiteral("Debe"), 82, kFormato, Qt::AlignRight),
        ColumnaQr(QStringLiteral("Haber"), QStringLiteral("Haber"), 82, kFormato, Qt::AlignRight),
        ColumnaQr(QStringLiteral("Saldo"), QStringLiteral("Saldo"), 88, kFormato, Qt::AlignRight)};
    ArmarListadoQr(QR, d.Titulo, columnas, d.Datos);

    // The callbacks run after this function has returned, so they own the state jointly instead of
    // referring to a local.
    auto est = std::make_shared<Estado>();
    const auto [normal, negrita, grande] = FuentesListadoQr();

    // The carried balance, under the caption "Saldo" on every page.
    BandaQr* cols = QR.Banda(TipoBanda::EncabezadoColumnas);
    const ElementoQr* tituloSaldo = cols->Elemento(QStringLiteral("Saldo"));
    const QRectF rSaldo = tituloSaldo ? tituloSaldo->rect : QRectF(0, 2, 80, 14);
    cols->alto = 34;
    ElementoQr& arrastre = cols->Etiqueta(QStringLiteral("QRLblArrastre"), QRectF(rSaldo.x(), 18, rSaldo.width(), 14),
                                          QString(), Qt::AlignRight | Qt::AlignVCenter);
    arrastre.fuente = normal;
    arrastre.ajustarFuente = true;
    cols->AntesDeImprimir = [est](BandaQr& b, bool&) {
        b.SetTexto(QStringLiteral("QRLblArrastre"), Importe(est->arrastre));
    };

    // Each print starts again from the opening balance: a band of the first
    // page, before the column titles, sets it.
    const double inicial = d.SaldoInicial;
    // Without this reset a second print, such as one after a preview, would add to the totals of
    // the first; the band exists for its callback, hence the zero height.
    BandaQr* inicio = QR.AgregarBanda(TipoBanda::Titulo, 0);
    inicio->AntesDeImprimir = [est, inicial](BandaQr&, bool&) {
        est->reng = ImporteExacto::DesdeReal(inicial);
        est->debe = ImporteExacto();
        est->haber = ImporteExacto();
        est->arrastre = est->reng.real();
    };

    // The lines, printed by the report's own body so that a line moved to a
    // new page is not yet in the balance that page carries.
    BandaQr* det = QR.Banda(TipoBanda::Detalle);
    // Only the pointer is kept, so the cursor must outlive the printing.
    DataCursor* datos = d.Datos;
    QR.cuerpo = [est, det, datos](ImpresorQr& imp) {
        // With no cursor the state stays as the title band left it: the summary shows the opening
        // balance and zero totals.
        if (!datos)
            return;
        for (int i = 0; i < datos->recordCount(); ++i) {
            datos->setRecNo(i);
            // Set before Imprimir because printing the line may start a page, whose header reads
            // it. From an opening balance of 100, a debit of 50 and then a credit of 20 carry 100
            // and 150, and leave 130.
            est->arrastre = est->reng.real();
            imp.Imprimir(*det);
            const QSqlRecord& r = datos->record(i);
            const ImporteExacto debe = ImporteExacto::DesdeReal(r.value(QStringLiteral("Debe")).toDouble());
            const ImporteExacto haber = ImporteExacto::DesdeReal(r.value(QStringLiteral("Haber")).toDouble());
            est->reng += debe - haber;
            est->debe += debe;
            est->haber += haber;
        }
        // A summary moved to a page of its own carries the final balance.
        est->arrastre = est->reng.real();
    };

    // Summary: the totals under their columns, then the balances.
    BandaQr* resumen = QR.Banda(TipoBanda::Resumen);
    // A missing column yields an empty rectangle, so its total gets no width.
    const auto bajo = [&](const QString& campo) {
        const ElementoQr* e = det->Elemento(campo);
        return e ? e->rect : QRectF();
    };
    const QRectF rDebe = bajo(QStringLiteral("Debe"));
    const QRectF rHaber = bajo(QStringLiteral("Haber"));
    const QRectF rSal = bajo(QStringLiteral("Saldo"));
    const auto total = [&](const QString& nombre, const QRectF& r) {
        ElementoQr& e =
            resumen->Etiqueta(nombre, QRectF(r.x(), 4, r.width(), 14), QString(), Qt::AlignRight | Qt::AlignVCenter);
        e.fuente = negrita;
        e.ajustarFuente = true;
    };
    total(QStringLiteral("QRLblTotalDebe"), rDebe);
    total(QStringLiteral("QRLblTotalHaber"), rHaber);
    total(QStringLiteral("QRLblSaldoFinal"), rSal);
    const QStringList lineas{QStringLiteral("QRLblSaldoAnterior"), QStringLiteral("QRLblPeriodoDebe"),
                             QStringLiteral("QRLblPeriodoHaber"),  QStringLiteral("QRLblSaldoPeriodo"),
                             QStringLiteral("QRLblSaldoActual"),   QStringLiteral("QRLblSaldoPosterior")};
    double y = 22;
    if (d.ConPeriodo) {
        // Each name yields a caption and a value label with the suffix Valor; the summary callback
        // fills both by these names, so the two places must agree.
        for (const QString& n : lineas) {
            ElementoQr& e = resumen->Etiqueta(n, QRectF(rDebe.x() - 260, y, 260, 14), QString());
            e.fuente = normal;
            e.ajustarFuente = true;
            ElementoQr& v = resumen->Etiqueta(n + QStringLiteral("Valor"), QRectF(rDebe.x(), y, rDebe.width(), 14),
                                              QString(), Qt::AlignRight | Qt::AlignVCenter);
            v.fuente = normal;
            y += 15;
        }
    }
    // Six rows of 15 from 22 bring y to 112 and the height to 116; without the period block it is
    // 26.
    resumen->alto = y + 4;
    // Copied because d may be gone when the summary prints.
    const TDatosReporteCtaCte datosResumen = d;
    resumen->AntesDeImprimir = [est, datosResumen](BandaQr& b, bool&) {
        const TDatosReporteCtaCte& d = datosResumen;
        b.SetTexto(QStringLiteral("QRLblTotalDebe"), Importe(est->debe.real()));
        b.SetTexto(QStringLiteral("QRLblTotalHaber"), Importe(est->haber.real()));
        b.SetTexto(QStringLiteral("QRLblSaldoFinal"), Importe(est->reng.real()));
        // Runs before the period check, so the caller gets the computed figures in either case,
        // again on each print.
        if (d.Totales)
            d.Totales(est->reng.real(), est->debe.real(), est->haber.real());
        if (!d.ConPeriodo)
            return;
        const QString desde = FechaCorta(d.FDesde);
        const QString hasta = FechaCorta(d.FHasta);
        const QString entre = QStringLiteral("Entre el ") + desde + QStringLiteral(" y ") + hasta;
        const auto par = [&](const char* nombre, const QString& texto, double valor) {
            b.SetTexto(QLatin1String(nombre), texto);
            b.SetTexto(QLatin1String(nombre) + QStringLiteral("Valor"), Importe(valor));
        };
        par("QRLblSaldoAnterior", QStringLiteral("Saldo Anterior al ") + desde, d.SAnt);
        par("QRLblPeriodoDebe", entre + QStringLiteral(" al Debe"), est->debe.real());
        par("QRLblPeriodoHaber", entre + QStringLiteral(" al Haber"), est->haber.real());
        // Leaves the opening balance out: debits of 50 and credits of 20 give 30 whatever came
        // before, while SAnt, STtl and SPos are shown as the caller supplied them.
        par("QRLblSaldoPeriodo", QStringLiteral("Saldo del Periodo"), (est->debe - est->haber).real());
        par("QRLblSaldoActual", QStringLiteral("Saldo Actual"), d.STtl);
        par("QRLblSaldoPosterior", QStringLiteral("Saldo Posterior al ") + hasta, d.SPos);
    };
}

} // namespace trv
