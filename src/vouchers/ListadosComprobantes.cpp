/*
 * Builds three printable voucher listings and writes one of them to a PDF. Each builder checks its
 * arguments, opens its query into the listing's cursors, lays out the bands of its report and
 * hangs on them the functions that fill them at print time. Those functions share state through
 * the listing object: the cursors' current row, the counters and the sums. The general listing
 * works line by line, with sums per page and overall; the two grouped ones share a body that walks
 * the vouchers entity by entity. The order of the queries matters, because the grouped body
 * compares neighbouring rows and does not search.
 */
#include "vouchers/ListadosComprobantes.h"

#include "core/data/Consulta.h"
#include "core/data/DataModule.h"
#include "core/data/Usuarios.h"
#include "core/seam/ErrorAlUsuario.h"
#include "core/settings/IniSistema.h"
#include "core/text/Decimal.h"
#include "core/text/Fechas.h"
#include "core/text/SqlTexto.h"
#include "vouchers/OtrosTributos.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlQuery>

namespace trv {
namespace {

const QString kFormatoImporteListado = QStringLiteral("#,##0.00");
const QString kAsteriscosListado = QStringLiteral("**********");
const QString kSinResultadoListado = QStringLiteral("Consulta sin Resultado.");

// The text is placed straight after an AND, and the alias has to be the one the query gives
// Comprobantes, here F. The unpaid listing builds its own filter without fgIdSuc.
QString FiltroUsuario(const QString& alias)
{
    return GetFiltrosUsuarioActivoSQLStr({fgIdEnt, fgIdSuc, fgEEliminado}, alias);
}

// Database amounts arrive as doubles; turning each one into an exact amount before adding keeps
// long sums from drifting, as 0.1 + 0.2 does in binary. A null field reads as 0 and leaves the sum
// as it was.
ImporteExacto ImporteListado(const DataCursor& q, const QString& campo)
{
    return ImporteExacto::DesdeReal(q.value(campo).toDouble());
}

QString TextoImporteListado(ImporteExacto v) { return FormatFloat(kFormatoImporteListado, v.real()); }

// The printable width in the report's own units, taken from the page as it stands at the call, so
// orientation and margins have to be settled before asking. The last columns of the grouped
// listings take whatever this leaves them.
double AnchoListado(const ReporteQr& qr)
{
    return qr.Pagina().paintRect(QPageLayout::Millimeter).width() * kUnidadesPorMm;
}

// Adds a label to the band and returns it, so the caller can go on setting it up, as the hidden
// asterisks do. The name is what SetTexto later uses to fill a label created with empty text.
ElementoQr& TextoListado(BandaQr& b, const QString& nombre, const QRectF& r, const QString& texto, const QFont& f,
                         Qt::Alignment a = Qt::AlignLeft | Qt::AlignVCenter)
{
    ElementoQr& e = b.Etiqueta(nombre, r, texto, a);
    e.fuente = f;
    e.ajustarFuente = true;
    return e;
}

// The six amounts of the general listing: column caption, field of the
// query, name of its totals.
struct ColumnaImporte {
    // Compared as exact text with the field of the band's elements, so it must be spelled as in
    // the column list: "Subtotal" here, although its total is called "SubTotal".
    QString campo;
    // Also the key in the sums and the ending of the label names: "Gravado" gives PaginaGravado in
    // the footer and FinalGravado in the summary.
    QString total; // empty: not added
    // True when an annulled voucher shows asterisks in place of this amount. Total and Saldo are
    // false, so their figures stay visible on an annulled line even though they are not added.
    bool asteriscos;
};
// Built once, on the first call, and then shared by the layout and the print functions. Six
// entries are added up; Descuentos has no total name and is skipped wherever sums are made or
// shown.
const QList<ColumnaImporte>& ColumnasImporte()
{
    static const QList<ColumnaImporte> c{
        {QStringLiteral("Subtotal"), QStringLiteral("SubTotal"), true},
        {QStringLiteral("IvaMasRni"), QStringLiteral("IvaMasRni"), true},
        {QStringLiteral("Total"), QStringLiteral("Total"), false},
        {QStringLiteral("Saldo"), QStringLiteral("Saldo"), false},
        {QStringLiteral("NetoGravado"), QStringLiteral("Gravado"), true},
        {QStringLiteral("NetoNoGravado"), QStringLiteral("NoGravado"), true},
        {QStringLiteral("Descuentos"), QString(), true},
    };
    return c;
}

} // namespace

// A comma is accepted only right after a digit, and the text must end in a digit. "12,15" passes;
// "12,,15", ",12", "12,", "12, 15" and the empty text fail. The length of a number is not looked
// at.
bool ListaIdsValida(const QString& ids)
{
    // Read by hand: a pattern's backtracking gives up on lists of thousands.
    bool digitoAntes = false;
    for (const QChar c : ids) {
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            digitoAntes = true;
        } else if (c == QLatin1Char(',') && digitoAntes) {
            digitoAntes = false;
        } else {
            return false;
        }
    }
    // False for the empty text, where no digit was read, and for a list that ends in a comma.
    return digitoAntes;
}

// The size test turns away "()" before the inside is cut out: for "(12,15)", 7 characters, mid
// takes 5 from position 1 and leaves "12,15". Blanks around the parentheses make it fail.
bool ListaIdsEntreParentesisValida(const QString& ids)
{
    return ids.size() > 2 && ids.startsWith(QLatin1Char('(')) && ids.endsWith(QLatin1Char(')')) &&
           ListaIdsValida(ids.mid(1, ids.size() - 2));
}

// ---- general listing ----------------------------------------------------------------

std::unique_ptr<TListadoComprobantes> ArmarListadoComprobantes(const QString& IdsIN)
{
    // Trimming serves only to recognise an empty list. The check that follows sees the text as it
    // came, so " 12" is refused with the error while "   " gives null.
    if (IdsIN.trimmed().isEmpty())
        return nullptr;
    // The ids are joined into the SQL as text, not bound, so this check has to stay ahead of
    // setSql.
    if (!ListaIdsValida(IdsIN))
        throw ErrorAlUsuario(QStringLiteral("La lista de comprobantes no es válida."));
    auto l = std::make_unique<TListadoComprobantes>();
    // The print functions keep this plain pointer. They are stored in the report inside the same
    // object, so they live no longer than it does, and the class cannot be copied, which would
    // leave them pointing at the first one.
    TListadoComprobantes* L = l.get();
    L->m_vouchers.setSql(Lineas({
        QStringLiteral(
            "SELECT GetNombreAbrevYNroLegalComprobante(F.Id_Comprobante)AS NombreAbrevYNroLegalComprobante,"),
        QStringLiteral("F.Fecha, F.Vence, F.CodigoEmpresa, F.NombreEmpresa, F.NroCUIT, F.Descuentos, F.NetoGravado,"),
        QStringLiteral("F.NetoNoGravado, F.Subtotal, (F.IVA+F.IvaRni) AS IvaMasRni, F.Total, F.Saldo, F.Estado,"),
        QStringLiteral("GetNombreEstado(F.Estado)AS EstadoStr, F.CodigoVendedor, F.Divisa,"),
        QStringLiteral("GetNombreAbrDivisa(F.Divisa) AS DivisaStr, F.CotizacionDivisa"),
        QStringLiteral("FROM Comprobantes AS F"),
        QStringLiteral("WHERE (F.Id_Comprobante IN (") + IdsIN + QStringLiteral("))"),
        QStringLiteral("      AND ") + FiltroUsuario(QStringLiteral("F")),
        QStringLiteral("ORDER BY F.FECHA, F.TipoComprobante, F.NroComprobante"),
    }));
    L->m_vouchers.open(Conexion().MyConnection);

    ReporteQr& qr = L->qr;
    qr.orientacion = QPageLayout::Landscape;
    // Each field must be a column of the query above. The asterisks, the page totals and the grand
    // totals find their place by looking for these fields in the detail band, so renaming one here
    // means renaming it in ColumnasImporte too.
    const QList<ColumnaQr> columnas{
        {QStringLiteral("Tipo y Número"), QStringLiteral("NombreAbrevYNroLegalComprobante"), 120},
        {QStringLiteral("Fecha"), QStringLiteral("Fecha"), 46, QStringLiteral("dd/MM/yy"), Qt::AlignHCenter},
        {QStringLiteral("Vence"), QStringLiteral("Vence"), 46, QStringLiteral("dd/MM/yy"), Qt::AlignHCenter},
        {QStringLiteral("Empresa"), QStringLiteral("NombreEmpresa"), 0},
        {QStringLiteral("CUIT"), QStringLiteral("NroCUIT"), 66},
        {QStringLiteral("SubTotal"), QStringLiteral("Subtotal"), 62, kFormatoImporteListado, Qt::AlignRight},
        {QStringLiteral("IVA+RNI"), QStringLiteral("IvaMasRni"), 58, kFormatoImporteListado, Qt::AlignRight},
        {QStringLiteral("Total"), QStringLiteral("Total"), 62, kFormatoImporteListado, Qt::AlignRight},
        {QStringLiteral("Saldo"), QStringLiteral("Saldo"), 62, kFormatoImporteListado, Qt::AlignRight},
        {QStringLiteral("Estado"), QStringLiteral("EstadoStr"), 52},
        {QStringLiteral("Gravado"), QStringLiteral("NetoGravado"), 62, kFormatoImporteListado, Qt::AlignRight},
        {QStringLiteral("No Gravado"), QStringLiteral("NetoNoGravado"), 58, kFormatoImporteListado, Qt::AlignRight},
        {QStringLiteral("Descuentos"), QStringLiteral("Descuentos"), 52, QString(), Qt::AlignRight},
        {QStringLiteral("T.Cambio"), QStringLiteral("CotizacionDivisa"), 46, kFormatoImporteListado, Qt::AlignRight},
        {QStringLiteral("Vendedor"), QStringLiteral("CodigoVendedor"), 46},
        {QStringLiteral("Cod.Empresa"), QStringLiteral("CodigoEmpresa"), 54},
    };
    ArmarListadoQr(qr, QStringLiteral("Reporte de Comprobantes "), columnas, &L->m_vouchers);
    const FuentesQr f = FuentesListadoQr();
    // The band belongs to the report. The pointer is kept by the body and is used below to line
    // the totals up with the columns.
    BandaQr* det = qr.Banda(TipoBanda::Detalle);
    // The asterisks of an annulled voucher, over its amounts.
    for (const ColumnaImporte& c : ColumnasImporte()) {
        if (!c.asteriscos)
            continue;
        // Every entry with asteriscos must have its column in the list above; without one this
        // would stay null and the rectangle could not be read.
        const ElementoQr* campo = nullptr;
        for (const ElementoQr& e : det->elementos)
            if (e.tipo == ElementoQr::Campo && e.campo == c.campo)
                campo = &e;
        // Copied before the asterisks are added to the same band, so nothing depends on the found
        // element staying where it was. The asterisks then cover exactly the area of the amount,
        // and at print time one of the two is shown.
        const QRectF r = campo->rect;
        TextoListado(*det, QStringLiteral("Ast") + c.campo, r, kAsteriscosListado, f.normal,
                     Qt::AlignRight | Qt::AlignVCenter)
            .visible = false;
    }
    // Runs for each voucher with the cursor already on its row. It does two separate jobs: it
    // chooses between figures and asterisks, and it moves the previous line's amounts into the
    // page sums before holding back its own.
    det->AntesDeImprimir = [L](BandaQr& b, bool&) {
        const DataCursor& q = L->m_vouchers;
        // State 3 is what this listing treats as annulled.
        const bool anulado = q.value(QStringLiteral("Estado")).toInt() == 3;
        for (ElementoQr& e : b.elementos) {
            // Visibility is set on every line in both directions, because the band is reused: a
            // normal voucher after an annulled one must get its figures back. The prefix "Ast" is
            // therefore reserved in this band.
            if (e.nombre.startsWith(QStringLiteral("Ast")))
                e.visible = anulado;
            else if (e.tipo == ElementoQr::Campo) {
                for (const ColumnaImporte& c : ColumnasImporte())
                    if (c.asteriscos && e.campo == c.campo)
                        e.visible = !anulado;
            }
        }
        // The line that was waiting belongs to the page it printed on: a
        // line is counted into its page when the next one prints (or the
        // report ends), since a line may still move to the next page.
        L->m_cantPagina += L->m_cantPendiente;
        // Take vouchers of 100, 50 and 30 where the third does not fit. Preparing the third moves
        // the 50 into the page, which then holds 150 and two vouchers; the footer prints that, and
        // the 30 waits for the next page.
        for (auto it = L->m_pendiente.cbegin(); it != L->m_pendiente.cend(); ++it)
            L->m_pagina[it.key()] += it.value();
        L->m_pendiente.clear();
        // Set before the annulled test, so an annulled voucher counts as a line of its page
        // although its amounts are left out.
        L->m_cantPendiente = 1;
        if (anulado)
            return;
        // The waiting sums were just emptied, so after this loop they hold this voucher alone.
        for (const ColumnaImporte& c : ColumnasImporte()) {
            if (c.total.isEmpty())
                continue;
            const ImporteExacto v = ImporteListado(q, c.campo);
            L->m_pendiente[c.total] += v;
            // The grand total does not depend on which page the line lands on, so it is added at
            // once without waiting.
            L->m_final[c.total] += v;
        }
    };
    // Everything is reset here and not when the listing is built, because the same report may be
    // printed more than once, and a second run would otherwise add to the sums of the first.
    qr.cuerpo = [L, det](ImpresorQr& imp) {
        L->m_pagina.clear();
        L->m_final.clear();
        L->m_pendiente.clear();
        L->m_cantPagina = L->m_cantPendiente = 0;
        L->m_fin = false;
        for (int i = 0; i < L->m_vouchers.recordCount(); ++i) {
            // The band's fields and its print function read the current row, so the cursor must be
            // moved before the band is printed.
            L->m_vouchers.setRecNo(i);
            imp.Imprimir(*det);
        }
        // Tells the footer that no further line will come to push the last one into its page.
        L->m_fin = true;
    };

    // Page footer: the page's count and totals, under the system's line.
    BandaQr* pie = qr.AgregarBanda(TipoBanda::PiePagina, 40);
    pie->marcoArriba = true;
    pie->marcoAbajo = true;
    // Puts an empty label under each added column, with the same left edge and width as the
    // column's field. It captures local variables by reference, so it may be called only while the
    // listing is being built; the print functions must not keep it.
    auto totalesBajo = [&](BandaQr& b, double y, const QString& prefijo) {
        for (const ColumnaImporte& c : ColumnasImporte()) {
            if (c.total.isEmpty())
                continue;
            for (const ElementoQr& e : det->elementos)
                if (e.tipo == ElementoQr::Campo && e.campo == c.campo)
                    TextoListado(b, prefijo + c.total, QRectF(e.rect.x(), y, e.rect.width(), 14), QString(), f.negrita,
                                 Qt::AlignRight | Qt::AlignVCenter);
        }
    };
    TextoListado(*pie, QStringLiteral("LblCantPagina"), QRectF(0, 22, 300, 14), QString(), f.negrita);
    totalesBajo(*pie, 22, QStringLiteral("Pagina"));
    pie->AntesDeImprimir = [L](BandaQr& b, bool&) {
        // The last voucher has no successor, so the footer takes it in itself. With a single
        // voucher of 100, the page sums are empty until this point and then become 100.
        if (L->m_fin) {
            L->m_cantPagina += L->m_cantPendiente;
            for (auto it = L->m_pendiente.cbegin(); it != L->m_pendiente.cend(); ++it)
                L->m_pagina[it.key()] += it.value();
            // Emptied so that another footer printed after the body has ended, for instance when
            // the summary goes to a new page, does not add the last voucher again.
            L->m_pendiente.clear();
            L->m_cantPendiente = 0;
        }
        b.SetTexto(QStringLiteral("LblCantPagina"),
                   QStringLiteral("Cantidad de Comprobantes por Página : ") + QString::number(L->m_cantPagina));
        // A name with no sum yet, as on a page holding only annulled vouchers, gives a default
        // amount.
        for (const ColumnaImporte& c : ColumnasImporte())
            if (!c.total.isEmpty())
                b.SetTexto(QStringLiteral("Pagina") + c.total, TextoImporteListado(L->m_pagina.value(c.total)));
        // The next page starts from nothing. This has to follow the texts above, which read these
        // sums.
        L->m_pagina.clear();
        L->m_cantPagina = 0;
    };

    BandaQr* resumen = qr.Banda(TipoBanda::Resumen);
    resumen->alto = 24;
    TextoListado(*resumen, QStringLiteral("LblCantidad"), QRectF(0, 4, 300, 14), QString(), f.negrita);
    totalesBajo(*resumen, 4, QStringLiteral("Final"));
    // The count is the number of rows in the query, annulled vouchers included, while the sums
    // leave those out: three vouchers with one annulled show 3 and the amounts of two.
    resumen->AntesDeImprimir = [L](BandaQr& b, bool&) {
        b.SetTexto(QStringLiteral("LblCantidad"),
                   QStringLiteral("Cantidad de Comprobantes : ") + QString::number(L->m_vouchers.recordCount()));
        for (const ColumnaImporte& c : ColumnasImporte())
            if (!c.total.isEmpty())
                b.SetTexto(QStringLiteral("Final") + c.total, TextoImporteListado(L->m_final.value(c.total)));
    };
    PreparaQR(qr);
    return l;
}

// ---- grouped listings (unpaid and with detail) ---------------------------------------------------

namespace {

// Bands and body of the two listings grouped by entity. The vouchers come in
// one query ordered by entity; the lines of the detail listing in one query
// ordered by voucher.
void ArmarAgrupado(TListadoComprobantes* L, const QString& titulo, const QString& tituloEtiqueta, bool conDetalle,
                   const QString& obsCaption, const QString& ordenCompraCaption)
{
    ReporteQr& qr = L->qr;
    qr.titulo = titulo;
    // No cursor is tied to the report, because the body decides itself which band to print next
    // while it walks one or two cursors.
    qr.datos = nullptr;
    const double ancho = AnchoListado(qr);
    const FuentesQr f = FuentesListadoQr();

    BandaQr* enc = qr.AgregarBanda(TipoBanda::EncabezadoPagina, 44);
    AgregarEncabezadoListadoQr(*enc, ancho, tituloEtiqueta, {});

    // Group heading: the entity and, in the unpaid listing, the voucher captions.
    BandaQr* grupo = qr.AgregarBanda(TipoBanda::Grupo, conDetalle ? 34 : 52);
    grupo->marcoArriba = true;
    TextoListado(*grupo, QStringLiteral("LblEmpresa"), QRectF(0, 2, 60, 14), QStringLiteral("Empresa :"), f.negrita);
    TextoListado(*grupo, QStringLiteral("Codigo"), QRectF(62, 2, 70, 14), QString(), f.negrita);
    TextoListado(*grupo, QStringLiteral("Nombre"), QRectF(134, 2, ancho - 134, 14), QString(), f.negrita);
    TextoListado(*grupo, QStringLiteral("Direccion"), QRectF(62, 18, 260, 14), QString(), f.normal);
    TextoListado(*grupo, QStringLiteral("Localidad"), QRectF(324, 18, 200, 14), QString(), f.normal);
    TextoListado(*grupo, QStringLiteral("Telefono"), QRectF(526, 18, ancho - 526, 14), QString(), f.normal);

    // Voucher columns: caption, field, x, width, amount.
    struct Col {
        // The field also names the elements: "Cap" plus the field for the caption, "Val" plus the
        // field for the value. Fields must therefore not repeat within a list.
        QString titulo, campo;
        double x, w;
        // Aligns the column to the right and, except for DifDias, has its value written as an
        // amount.
        bool importe;
    };
    // Every field listed must be in the query of its own listing. DtoComprobante is only in the
    // unpaid one, and SubTotal is selected there too although it has no column, since the summary
    // adds it.
    QList<Col> cols;
    if (conDetalle)
        cols = {{QStringLiteral("Tipo"), QStringLiteral("TipoComprobante"), 0, 40, false},
                {QStringLiteral("Numero"), QStringLiteral("NroComprobanteLegal"), 40, 80, false},
                {QStringLiteral("Fecha"), QStringLiteral("Fecha"), 120, 50, false},
                {QStringLiteral("Vence"), QStringLiteral("Vence"), 170, 50, false},
                {QStringLiteral("Empresa"), QStringLiteral("NombreEmpresa"), 220, 140, false},
                {QStringLiteral("SubTotal"), QStringLiteral("SubTotal"), 360, 65, true},
                {QStringLiteral("Total"), QStringLiteral("Total"), 425, 65, true},
                {QStringLiteral("Saldo"), QStringLiteral("Saldo"), 490, 65, true},
                {QStringLiteral("Estado"), QStringLiteral("EstadoStr"), 560, 70, false},
                {QStringLiteral("Dif. Días Hoy"), QStringLiteral("DifDias"), 630, ancho - 630, false}};
    else
        cols = {{QStringLiteral("Tipo"), QStringLiteral("TipoComprobante"), 0, 40, false},
                {QStringLiteral("Numero"), QStringLiteral("NroComprobanteLegal"), 40, 80, false},
                {QStringLiteral("Fecha"), QStringLiteral("Fecha"), 120, 50, false},
                {QStringLiteral("Vence"), QStringLiteral("Vence"), 170, 50, false},
                {QStringLiteral("Empresa"), QStringLiteral("NombreEmpresa"), 220, 130, false},
                {QStringLiteral("Total"), QStringLiteral("Total"), 350, 65, true},
                {QStringLiteral("Saldo"), QStringLiteral("Saldo"), 415, 65, true},
                {QStringLiteral("Estado"), QStringLiteral("EstadoStr"), 485, 60, false},
                {QStringLiteral("Dif. Días Hoy"), QStringLiteral("DifDias"), 545, 50, true},
                {QStringLiteral("Descuento"), QStringLiteral("DtoComprobante"), 600, ancho - 600, true}};
    // In the unpaid listing the captions sit once per entity, at 36 in a heading 52 high. In the
    // detail listing they go in each voucher's band, at 0 + 18 = 18, below the "Detalle" line.
    const double yCaptions = conDetalle ? 0 : 36;
    BandaQr* captions = conDetalle ? nullptr : grupo;

    // The voucher band; the detail listing repeats the captions and adds the
    // detail heading, the purchase order and the line captions.
    BandaQr* comp = qr.AgregarBanda(TipoBanda::Grupo, conDetalle ? 84 : 16);
    if (conDetalle) {
        captions = comp;
        comp->marcoArriba = true;
    }
    // With detail, the voucher band stacks rows 14 high: heading at 2, captions at 18, values at
    // 34 and line captions at 66, which ends at 80 within its 84.
    const double yValores = conDetalle ? 34 : 1;
    for (const Col& c : cols) {
        const Qt::Alignment a = c.importe ? (Qt::AlignRight | Qt::AlignVCenter) : (Qt::AlignLeft | Qt::AlignVCenter);
        // Each element is moved in by one unit and made two narrower, which keeps neighbours
        // apart: a column at 350 with width 65 fills 351 to 414, and the next starts at 416.
        TextoListado(*captions, QStringLiteral("Cap") + c.campo,
                     QRectF(c.x + 1, yCaptions + (conDetalle ? 18 : 0), c.w - 2, 14), c.titulo, f.negrita, a);
        TextoListado(*comp, QStringLiteral("Val") + c.campo, QRectF(c.x + 1, yValores, c.w - 2, 14), QString(),
                     f.normal, a);
    }
    if (conDetalle) {
        TextoListado(*comp, QStringLiteral("Detalle"), QRectF(0, 2, 300, 14), QString(), f.negrita);
        TextoListado(*comp, QStringLiteral("OrdenCompra"), QRectF(310, 2, ancho - 310, 14), QString(), f.normal);
        // No fields here: the body fills the line band by position, Linea0 to Linea5, and these
        // entries give only the captions and their places.
        const QList<Col> lineas{{QStringLiteral("Código"), QString(), 0, 90, false},
                                {QStringLiteral("Cantidad"), QString(), 90, 60, true},
                                {QStringLiteral("Descripción"), QString(), 150, 250, false},
                                {obsCaption, QString(), 400, 140, false},
                                {QStringLiteral("P.Unit"), QString(), 540, 80, true},
                                {QStringLiteral("Total"), QString(), 620, ancho - 620, true}};
        for (int i = 0; i < lineas.size(); ++i) {
            const Col& c = lineas[i];
            TextoListado(*comp, QStringLiteral("CapLinea%1").arg(i), QRectF(c.x + 1, 66, c.w - 2, 14), c.titulo,
                         f.negrita,
                         c.importe ? (Qt::AlignRight | Qt::AlignVCenter) : (Qt::AlignLeft | Qt::AlignVCenter));
        }
    }

    BandaQr* linea = nullptr;
    if (conDetalle) {
        linea = qr.AgregarBanda(TipoBanda::Grupo, 16);
        // The same positions and widths as the line captions above; change both together or values
        // stop falling under their headings. Columns 1, 4 and 5 are the right-aligned ones,
        // matching the amounts marked there.
        const QList<QPair<double, double>> pos{{0, 90},    {90, 60},  {150, 250},
                                               {400, 140}, {540, 80}, {620, ancho - 620}};
        for (int i = 0; i < pos.size(); ++i)
            TextoListado(*linea, QStringLiteral("Linea%1").arg(i), QRectF(pos[i].first + 1, 1, pos[i].second - 2, 14),
                         QString(), f.normal,
                         (i == 1 || i >= 4) ? (Qt::AlignRight | Qt::AlignVCenter) : (Qt::AlignLeft | Qt::AlignVCenter));
    }

    BandaQr* totalEmpresa = qr.AgregarBanda(TipoBanda::Grupo, 20);
    totalEmpresa->marcoArriba = true;
    TextoListado(*totalEmpresa, QStringLiteral("LblTotalEmpresa"), QRectF(0, 3, 400, 14), QString(), f.negrita);
    TextoListado(*totalEmpresa, QStringLiteral("TotalEmpresa"), QRectF(400, 3, 140, 14), QString(), f.negrita,
                 Qt::AlignRight | Qt::AlignVCenter);

    BandaQr* resumen = qr.AgregarBanda(TipoBanda::Resumen, 24);
    resumen->marcoArriba = true;
    TextoListado(*resumen, QStringLiteral("LblCantidad"), QRectF(0, 4, 300, 14), QString(), f.negrita);
    TextoListado(*resumen, QStringLiteral("FinalSubTotal"), QRectF(300, 4, 120, 14), QString(), f.negrita,
                 Qt::AlignRight | Qt::AlignVCenter);
    TextoListado(*resumen, QStringLiteral("FinalTotal"), QRectF(420, 4, 120, 14), QString(), f.negrita,
                 Qt::AlignRight | Qt::AlignVCenter);
    TextoListado(*resumen, QStringLiteral("FinalSaldo"), QRectF(540, 4, 120, 14), QString(), f.negrita,
                 Qt::AlignRight | Qt::AlignVCenter);

    // Captures by value because it runs after this function has returned: the column list and
    // captions are copied, while the band pointers and L refer to things the listing owns.
    qr.cuerpo = [=](ImpresorQr& imp) {
        DataCursor& v = L->m_vouchers;
        DataCursor& d = L->m_lineas;
        L->m_final.clear();
        // Kept outside both loops because the lines are read once, from start to end, in step with
        // the vouchers.
        int iLinea = 0;
        int i = 0;
        // The index is not advanced here. The inner loop always takes at least the row that opened
        // the group, so each turn makes progress, and with no rows only the summary texts are set.
        while (i < v.recordCount()) {
            v.setRecNo(i);
            const qint64 idEmp = v.value(QStringLiteral("Id_Empresa")).toLongLong();
            // The name comes from the joined entity. When the join finds no row or the name is
            // empty, the one stored in the group's first voucher is used.
            QString nombre = v.value(QStringLiteral("NombreEmpresaGrupo")).toString();
            if (nombre.isEmpty())
                nombre = v.value(QStringLiteral("NombreEmpresa")).toString();
            grupo->SetTexto(QStringLiteral("Codigo"), v.value(QStringLiteral("CodigoGrupo")).toString());
            grupo->SetTexto(QStringLiteral("Nombre"), nombre);
            grupo->SetTexto(QStringLiteral("Direccion"), v.value(QStringLiteral("DireccionGrupo")).toString());
            grupo->SetTexto(QStringLiteral("Localidad"), v.value(QStringLiteral("LocalidadGrupo")).toString());
            grupo->SetTexto(QStringLiteral("Telefono"), v.value(QStringLiteral("TelefonoGrupo")).toString());
            imp.Imprimir(*grupo);
            // Declared inside the loop so that each entity starts again from zero.
            ImporteExacto totalEmp;
            for (; i < v.recordCount(); ++i) {
                v.setRecNo(i);
                // A group is a run of consecutive rows with the same entity. Leaving here keeps i
                // on the first row of the next group, and the cursor is already on it, which is
                // why the name was saved beforehand.
                if (v.value(QStringLiteral("Id_Empresa")).toLongLong() != idEmp)
                    break;
                for (const Col& c : cols) {
                    const QVariant x = v.value(c.campo);
                    QString t;
                    // An invalid or null date prints as blank. DifDias is excluded from the
                    // amounts below, so 30 days prints as "30" even where the column is aligned
                    // like an amount.
                    if (c.campo == QStringLiteral("Fecha") || c.campo == QStringLiteral("Vence"))
                        t = x.toDate().isValid() ? x.toDate().toString(QStringLiteral("dd/MM/yyyy")) : QString();
                    else if (c.importe && c.campo != QStringLiteral("DifDias"))
                        t = TextoImporteListado(ImporteExacto::DesdeReal(x.toDouble()));
                    else
                        t = x.toString();
                    comp->SetTexto(QStringLiteral("Val") + c.campo, t);
                }
                // The entity's total adds balances, not voucher totals. Vouchers of 1000 with 400
                // pending and 500 with 500 pending give 900 for the entity, against 1500 under
                // Total and 900 under Saldo in the summary.
                const ImporteExacto saldo = ImporteListado(v, QStringLiteral("Saldo"));
                totalEmp += saldo;
                L->m_final[QStringLiteral("SubTotal")] += ImporteListado(v, QStringLiteral("SubTotal"));
                L->m_final[QStringLiteral("Total")] += ImporteListado(v, QStringLiteral("Total"));
                L->m_final[QStringLiteral("Saldo")] += saldo;
                if (conDetalle) {
                    comp->SetTexto(QStringLiteral("Detalle"),
                                   QStringLiteral("Detalle : ") +
                                       v.value(QStringLiteral("TipoComprobante")).toString() + QLatin1Char(' ') +
                                       v.value(QStringLiteral("NroComprobanteLegal")).toString());
                    // Without a configured caption the whole text is left blank, even if the
                    // voucher has a purchase order.
                    comp->SetTexto(QStringLiteral("OrdenCompra"),
                                   ordenCompraCaption.isEmpty()
                                       ? QString()
                                       : ordenCompraCaption + QStringLiteral(" : ") +
                                             v.value(QStringLiteral("OrdenCompra")).toString());
                }
                imp.Imprimir(*comp);
                if (!conDetalle)
                    continue;
                const qint64 idComp = v.value(QStringLiteral("Id_Comprobante")).toLongLong();
                // Both queries share their filter and the start of their order, so the next unread
                // line belongs to this voucher or to a later one. A voucher without lines stops at
                // once and leaves iLinea in place. If the two orders came to differ, this would
                // stop at a line whose voucher had already gone by and print no more lines.
                for (; iLinea < d.recordCount(); ++iLinea) {
                    d.setRecNo(iLinea);
                    const qint64 idL = d.value(QStringLiteral("Id_Comprobante")).toLongLong();
                    if (idL != idComp)
                        break;
                    const double cant = d.value(QStringLiteral("Cantidad")).toDouble();
                    const double precio = d.value(QStringLiteral("Precio")).toDouble();
                    linea->SetTexto(QStringLiteral("Linea0"), d.value(QStringLiteral("CodigoArticulo")).toString());
                    linea->SetTexto(QStringLiteral("Linea1"), FormatFloat(QStringLiteral("0.00"), cant));
                    linea->SetTexto(QStringLiteral("Linea2"),
                                    d.value(QStringLiteral("DescripcionArticulo")).toString());
                    linea->SetTexto(QStringLiteral("Linea3"), d.value(QStringLiteral("Observacion")).toString());
                    linea->SetTexto(QStringLiteral("Linea4"), FormatFloat(QStringLiteral("0.00"), precio));
                    // Worked out from price and quantity and used only as text: 3 units at 12.5
                    // print 37.50. The sums of the listing come from the voucher rows and not from
                    // here.
                    linea->SetTexto(QStringLiteral("Linea5"), FormatFloat(QStringLiteral("0.00"), precio * cant));
                    imp.Imprimir(*linea);
                }
            }
            // Uses the saved name, since the cursor may already be on the next entity's first row.
            totalEmpresa->SetTexto(QStringLiteral("LblTotalEmpresa"),
                                   conDetalle ? QStringLiteral("TOTAL DE ") + nombre + QStringLiteral(" :")
                                              : QStringLiteral("Total :"));
            totalEmpresa->SetTexto(QStringLiteral("TotalEmpresa"), TextoImporteListado(totalEmp));
            imp.Imprimir(*totalEmpresa);
        }
        // The summary's texts can be set only now, when every voucher has gone through the sums.
        resumen->SetTexto(QStringLiteral("LblCantidad"),
                          QStringLiteral("Cantidad de Comprobantes : ") + QString::number(v.recordCount()));
        resumen->SetTexto(QStringLiteral("FinalSubTotal"),
                          TextoImporteListado(L->m_final.value(QStringLiteral("SubTotal"))));
        resumen->SetTexto(QStringLiteral("FinalTotal"), TextoImporteListado(L->m_final.value(QStringLiteral("Total"))));
        resumen->SetTexto(QStringLiteral("FinalSaldo"), TextoImporteListado(L->m_final.value(QStringLiteral("Saldo"))));
    };
    PreparaQR(qr);
    // Page totals are not printed in these listings: the footer keeps the
    // system's line only.
}

// Expects the query to join Empresas as E, and ends in a comma, so the caller must put another
// column after it. The names ending in Grupo keep the entity's data apart from the name and code
// stored in the voucher.
QString ColumnasGrupo()
{
    return QStringLiteral("E.Codigo AS CodigoGrupo, E.Nombre AS NombreEmpresaGrupo, E.Direccion AS DireccionGrupo,\n"
                          "E.Localidad AS LocalidadGrupo, E.Telefono AS TelefonoGrupo,");
}

} // namespace

std::unique_ptr<TListadoComprobantes> ArmarListadoImpagos(qint32 IdEmp, const SetOfTipoComprobante& STC)
{
    // An empty set of types would leave IN() with nothing inside, which is not valid SQL.
    if (IdEmp == 0 || STC.isEmpty())
        return nullptr;
    auto l = std::make_unique<TListadoComprobantes>();
    // The number is padded to eight digits: point of sale 3 and number 125 give "3-00000125". The
    // filter on one entity means the grouped body prints one group at most.
    l->m_vouchers.setSql(Lineas({
        QStringLiteral("SELECT GetNombreAbrevComprobante(F.TipoComprobante)AS TipoComprobante,"),
        QStringLiteral("CONCAT(F.NroPtoVta,'-',LPAD(F.NROCOMPROBANTE,8,'0')) AS NroComprobanteLegal,"),
        QStringLiteral("F.Fecha, F.Vence, F.Id_Empresa, F.CodigoEmpresa, F.NombreEmpresa, F.SubTotal,"),
        QStringLiteral("GetDescuentoComprobante(F.Id_Comprobante)AS DtoComprobante, F.Total, F.Saldo,"),
        QStringLiteral("GetNombreEstado(F.Estado)AS EstadoStr, F.Concepto, DATEDIFF(CURDATE(),F.Fecha) AS DifDias,"),
        ColumnasGrupo() + QStringLiteral(" F.Id_Comprobante"),
        QStringLiteral("FROM Comprobantes AS F"),
        QStringLiteral("LEFT JOIN Empresas AS E ON (E.Id_Empresa = F.Id_Empresa)"),
        QStringLiteral("WHERE (F.Estado = 2)"),
        QStringLiteral("AND(F.TipoComprobante IN(") + SetOfTiposToStrIN(STC) + QStringLiteral("))"),
        QStringLiteral("AND(F.Id_Empresa = ") + N(IdEmp) + QStringLiteral(")"),
        QStringLiteral(" AND ") + GetFiltrosUsuarioActivoSQLStr({fgIdEnt, fgEEliminado}, QStringLiteral("F")),
        QStringLiteral("ORDER BY CompletarCodigo(F.CodigoEmpresa), F.Id_Empresa, F.Fecha, F.TipoComprobante, "
                       "F.NroComprobante"),
    }));
    l->m_vouchers.open(Conexion().MyConnection);
    QString titulo = QStringLiteral("Reporte Comprobantes Impagos ");
    // The two titles differ only in the separator between code and name: two spaces in the
    // report's title, a dash in the printed heading.
    QString etiqueta = titulo;
    QSqlQuery e =
        Conexion().query(QStringLiteral("SELECT Codigo, Nombre FROM Empresas WHERE (Id_Empresa = %1)").arg(N(IdEmp)));
    // If the entity has no row, both titles stay general and the listing is still built.
    if (e.next()) {
        const QString cod = e.value(QStringLiteral("Codigo")).toString();
        const QString nom = e.value(QStringLiteral("Nombre")).toString();
        titulo += QStringLiteral("de ") + cod + QStringLiteral("  ") + nom;
        etiqueta += QStringLiteral("de ") + cod + QStringLiteral(" - ") + nom;
    }
    ArmarAgrupado(l.get(), titulo, etiqueta, false, QString(), QString());
    return l;
}

std::unique_ptr<TListadoComprobantes> ArmarListadoConDetalle(const QString& Titulo, const QString& IdsIN)
{
    // "()" is what an empty selection looks like once enclosed, so it gives null and not an error.
    // "( )" is not recognised as empty and falls to the check below.
    if (IdsIN.trimmed().isEmpty() || IdsIN.trimmed() == QStringLiteral("()"))
        return nullptr;
    // The text carries its own parentheses into IN, and it goes into both queries, so it is
    // checked before either is written.
    if (!ListaIdsEntreParentesisValida(IdsIN))
        throw ErrorAlUsuario(QStringLiteral("La lista de comprobantes no es válida."));
    auto l = std::make_unique<TListadoComprobantes>();
    // Every voucher of the list the user may read, grouped by entity.
    l->m_vouchers.setSql(Lineas({
        QStringLiteral("SELECT F.Id_Comprobante, GetNombreAbrevComprobante(F.TipoComprobante)AS TipoComprobante,"),
        QStringLiteral("CONCAT(F.NroPtoVta,'-',LPAD(F.NROCOMPROBANTE,8,'0')) AS NroComprobanteLegal,"),
        QStringLiteral("F.Fecha, F.Vence, F.Id_Empresa, F.CodigoEmpresa, F.NombreEmpresa, F.SubTotal, F.Total,"),
        QStringLiteral("F.Saldo, GetNombreEstado(F.Estado)AS EstadoStr, F.Concepto,"),
        QStringLiteral("GetNroOrdenCompraFromComprobante(F.Id_Comprobante)AS OrdenCompra,"),
        ColumnasGrupo() + QStringLiteral(" DATEDIFF(CURDATE(),F.Fecha) AS DifDias"),
        QStringLiteral("FROM Comprobantes AS F"),
        QStringLiteral("LEFT JOIN Empresas AS E ON (E.Id_Empresa = F.Id_Empresa)"),
        QStringLiteral("WHERE (F.Id_Comprobante IN") + IdsIN + QStringLiteral(")"),
        QStringLiteral("      AND ") + FiltroUsuario(QStringLiteral("F")),
        QStringLiteral("ORDER BY F.NombreEmpresa, F.Id_Empresa, F.Fecha, F.TipoComprobante, F.NroComprobante, "
                       "F.Id_Comprobante"),
    }));
    // The order of this query ends in Id_Comprobante, so vouchers alike in all else still have one
    // fixed order, which the lines query must repeat.
    l->m_vouchers.open(Conexion().MyConnection);
    // The lines of those vouchers, in the vouchers' order.
    l->m_lineas.setSql(Lineas({
        QStringLiteral("SELECT D.Id_Comprobante, D.CodigoArticulo, D.DescripcionArticulo, D.Cantidad, D.Precio,"),
        QStringLiteral("GetObsFromComprobanteDet(D.Id_Venta)AS Observacion"),
        QStringLiteral("FROM Comprobantes AS F"),
        QStringLiteral("JOIN ComprobantesDetalles AS D ON (D.Id_Comprobante = F.Id_Comprobante)"),
        QStringLiteral("WHERE (F.Id_Comprobante IN") + IdsIN + QStringLiteral(")"),
        QStringLiteral("      AND ") + FiltroUsuario(QStringLiteral("F")),
        QStringLiteral("ORDER BY F.NombreEmpresa, F.Id_Empresa, F.Fecha, F.TipoComprobante, F.NroComprobante, "
                       "F.Id_Comprobante, D.NroDeRenglon"),
    }));
    // It selects through Comprobantes with the same condition and user filter, so it brings no
    // line of a voucher that the first query left out.
    l->m_lineas.open(Conexion().MyConnection);
    // Both captions come from the INI file. An empty one here leaves the heading of the
    // observation column blank, but the observations themselves still print.
    const QString obs = LeerINIStr(QStringLiteral("Facturador"), QStringLiteral("CustomFieldCaptionObservacion"));
    const QString oc = LeerINIStr(QStringLiteral("Facturador"), QStringLiteral("CustomFieldCaptionOrdenCompra"));
    ArmarAgrupado(l.get(), Titulo, Titulo, true, obs, oc);
    return l;
}

// Builds the listing, checks that there is something to write and somewhere to put it, and only
// then saves. A malformed list leaves as the exception thrown by ArmarListadoConDetalle, not as
// false.
bool GenerarPdfComprobantesConDetalle(const QString& Titulo, const QString& IdsIN, const QString& OnlyPDFName,
                                      const TPreguntasPantalla& P)
{
    const std::unique_ptr<TListadoComprobantes> l = ArmarListadoConDetalle(Titulo, IdsIN);
    // An empty list ends here without any notice, unlike the two cases below.
    if (!l)
        return false;
    // Reached when the ids were well formed but none matched a voucher the user may read.
    if (l->Filas() == 0) {
        P.Aviso(MsgKind::Information, kSinResultadoListado);
        return false;
    }
    // A name without a folder resolves to the current directory.
    const QString carpeta = QFileInfo(OnlyPDFName).absolutePath();
    // mkdir creates the last folder only: for /a/b/c.pdf it can make b if /a exists, and otherwise
    // fails and the user is told the path.
    if (!QDir(carpeta).exists() && !QDir().mkdir(carpeta)) {
        P.Aviso(MsgKind::Error, kMsgDirectorioPdf + QLatin1Char('"') + carpeta + QLatin1Char('"'));
        return false;
    }
    l->qr.GuardarPDF(OnlyPDFName);
    return true;
}

} // namespace trv
