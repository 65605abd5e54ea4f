/*
 * Shows stock movements in two dialogs, one for an article (optionally limited to one company) and
 * one for a company, each with a grid and a chart stacked over one query. The entry procedures at
 * the end settle the subject, ask for a date range and then run a dialog modally. The dialog's
 * preparing method sets the title, opens the query, reloads the grid, fills the totals and
 * rebuilds the chart, in an order that matters because the later steps read the open query. Check
 * boxes and chart series are tied together by position only, so their orders must change together.
 */
#include "articles/ui/FrmArticulosMuestraMov.h"

#include "articles/Articulos.h"
#include "core/data/DataModule.h"
#include "core/data/LecturaValores.h"
#include "core/messages/AppMessage.h"
#include "core/reports/Planillas.h"
#include "core/text/Decimal.h"
#include "core/ui/FrmFechasDesdeHasta.h"
#include "core/ui/GrillaVista.h"
#include "core/ui/PrendeModal.h"
#include "entities/Empresas.h"
#include "entities/ui/FrmEmpresasMuestra.h"
#include "vouchers/TComprobantes.h"
#include "vouchers/ui/FrmComprobantesABM.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QDateTime>
#include <QDateTimeAxis>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineSeries>
#include <QPushButton>
#include <QSqlRecord>
#include <QStackedWidget>
#include <QValueAxis>

namespace trv {

namespace {

// Shared by the totals labels of both dialogs and by the two price columns of the company grid;
// the article grid takes its formats from GetCDUStr and GetCDPStr instead.
const QString kFormatoTotal = QStringLiteral("#,##0.00");

QString Total(double v) { return FormatFloat(kFormatoTotal, v); }

// The label starts empty and belongs to its parent; the text arrives when a preparing method runs.
// The name goes through QLatin1String, so it must stay within Latin-1.
QLabel* Etiqueta(QWidget* parent, const char* nombre)
{
    auto* l = new QLabel(parent);
    l->setObjectName(QLatin1String(nombre));
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return l;
}

QPushButton* Boton(QWidget* parent, const QString& texto, const char* nombre)
{
    auto* b = new QPushButton(texto, parent);
    b->setObjectName(QLatin1String(nombre));
    return b;
}

// Milliseconds of a line's date for the chart's date axis.
qreal MsFecha(const QVariant& fecha) { return qreal(QDateTime(fecha.toDate(), QTime(0, 0)).toMSecsSinceEpoch()); }

// Opens the inspector on the line's voucher when its type is one of `tipos`.
void Inspeccionar(const DataCursor& q, int fila, const SetOfTipoComprobante& tipos)
{
    // The row of an invalid current index is -1, so a grid with nothing selected ends here, and so
    // does a row beyond an empty query.
    if (fila < 0 || fila >= q.recordCount())
        return;
    const QSqlRecord& r = q.record(fila);
    const int tipo = VariantAEntero(r.value(QStringLiteral("TipoComprobante")));
    // A row of another voucher type is ignored without any message, so the button or a double
    // click simply does nothing on it.
    if (!tipos.contains(quint8(tipo)))
        return;
    PrendeFrmComprobantesABMxId(qint32(VariantAEntero(r.value(QStringLiteral("Id_Comprobante")))));
}

} // namespace

// ---------------------------------------------------------------------------
// Article views

TFrmArticulosMuestraMovDeArticulo::TFrmArticulosMuestraMovDeArticulo(QWidget* parent) : TFrmDlgBase(parent)
{
    // The constructor only builds and wires the widgets. Rows, columns and totals come later from
    // PreparaArticulo or PreparaArticuloAEmpresa, one of which has to run before the dialog has
    // anything to show.
    setObjectName(QStringLiteral("FrmArticulosMuestraMovDeArticulo"));
    setWindowTitle(QStringLiteral("Muestra Movimientos de"));

    auto* comandos = new QHBoxLayout;
    BtnVerComprobante = Boton(this, QStringLiteral("&Ver Comprobante"), "cxBtnVerComprobante");
    BtnGrafico = Boton(this, QStringLiteral("Mostrar Gráfico"), "cxBtnGrafico");
    BtnExcel = Boton(this, QStringLiteral("Exportar a Excel"), "cxBtnExcel");
    ChkPUVenta = new QCheckBox(QStringLiteral("P.U.Venta"), this);
    ChkPUCosto = new QCheckBox(QStringLiteral("P.U.Costo"), this);
    ChkIngresos = new QCheckBox(QStringLiteral("Ingresos"), this);
    ChkEgresos = new QCheckBox(QStringLiteral("Egresos"), this);
    // The order is a contract with ArmarGrafico: check box i governs series i, whose field is
    // campos[i] there (Precio, PCosto, Ingreso, Egreso). Moving one entry here without the other
    // would make a box hide the wrong line and give that line the wrong name.
    m_checks = {ChkPUVenta, ChkPUCosto, ChkIngresos, ChkEgresos};
    comandos->addWidget(BtnVerComprobante);
    comandos->addWidget(BtnGrafico);
    comandos->addWidget(BtnExcel);
    comandos->addStretch();
    // The boxes are checked before their toggled signals are connected further down, so this
    // initial change triggers no handler.
    for (QCheckBox* c : m_checks) {
        c->setChecked(true);
        comandos->addWidget(c);
    }
    cuerpo()->addLayout(comandos);

    // Page 0 is the grid and page 1 the chart, from the order of the addWidget calls below.
    // GraficoVisible and MostrarOcultarGrafico use those numbers directly.
    m_vista = new QStackedWidget(this);
    cxGrdMovs = new GrillaVista(m_vista);
    cxGrdMovs->setObjectName(QStringLiteral("cxGrdMovs"));
    // The grid gets the address of the form's own query once; after that Mostrar reopens the same
    // object and calls Recargar, without binding it again.
    cxGrdMovs->SetQuery(&MyQArtMovs);
    Grafico = new QChart;
    Grafico->setTitle(QStringLiteral("Gráfico Movimientos del Artículo Evolución Costo / Precio"));
    // The view takes ownership of the chart, so Grafico is a plain pointer that needs no delete of
    // its own.
    m_chartView = new QChartView(Grafico, m_vista);
    m_vista->addWidget(cxGrdMovs);
    m_vista->addWidget(m_chartView);
    cuerpo()->addWidget(m_vista, 1);

    m_panelTotales = new QWidget(this);
    auto* totales = new QGridLayout(m_panelTotales);
    // The three quantity labels sit in a container of their own so that PreparaArticuloAEmpresa
    // can hide them with one call.
    m_cantidades = new QWidget(m_panelTotales);
    auto* cantidades = new QHBoxLayout(m_cantidades);
    cantidades->setContentsMargins(0, 0, 0, 0);
    LblTotIngresos = Etiqueta(m_cantidades, "LblTotIngresos");
    LblTotEgresos = Etiqueta(m_cantidades, "LblTotEgresos");
    LblDiferencia = Etiqueta(m_cantidades, "LblDiferencia");
    cantidades->addWidget(LblTotIngresos);
    cantidades->addWidget(LblTotEgresos);
    cantidades->addWidget(LblDiferencia);
    LblTotCosto = Etiqueta(m_panelTotales, "LblTotCosto");
    LblTotPrecio = Etiqueta(m_panelTotales, "LblTotPrecio");
    LblPromCosto = Etiqueta(m_panelTotales, "LblPromCosto");
    LblPromPrecio = Etiqueta(m_panelTotales, "LblPromPrecio");
    totales->addWidget(new QLabel(QStringLiteral("Totales"), m_panelTotales), 0, 0);
    totales->addWidget(m_cantidades, 0, 1);
    totales->addWidget(LblTotCosto, 0, 2);
    totales->addWidget(LblTotPrecio, 0, 3);
    totales->addWidget(new QLabel(QStringLiteral("Promedio  $ :"), m_panelTotales), 1, 0);
    // Column 1 stays empty in this row because quantities have no average; starting at column 2
    // puts each average right under its total.
    totales->addWidget(LblPromCosto, 1, 2);
    totales->addWidget(LblPromPrecio, 1, 3);
    cuerpo()->addWidget(m_panelTotales);

    cxBtnAceptar->setText(QStringLiteral("&Aceptar [F2]"));
    cxBtnCancelar->setText(QStringLiteral("&Cancelar"));

    connect(BtnVerComprobante, &QPushButton::clicked, this, [this] { VerComprobante(); });
    connect(cxGrdMovs, &GrillaVista::FilaDobleClick, this, [this] { VerComprobante(); });
    connect(BtnGrafico, &QPushButton::clicked, this, [this] { MostrarOcultarGrafico(); });
    connect(BtnExcel, &QPushButton::clicked, this, [this] { ExportarExcel(); });
    // The handler keeps the index, not a series pointer, because ArmarGrafico destroys and
    // recreates the series. The size check covers a toggle made before any chart was built, when
    // the list is empty.
    for (int i = 0; i < m_checks.size(); ++i) {
        connect(m_checks[i], &QCheckBox::toggled, this, [this, i](bool on) {
            const auto series = Grafico->series();
            if (i < series.size())
                series[i]->setVisible(on);
        });
    }
    resize(980, 560);
}

// Chooses the columns for the two uses of the dialog. With deArticulo the quantity is split into
// Ingreso, Egreso and Saldo and the company code is added; without it there is a single Cantidad
// plus the article description, and no company code.
void TFrmArticulosMuestraMovDeArticulo::Columnas(bool deArticulo, bool descuentoCompuesto)
{
    const QString cdu = GetCDUStr();
    const QString cdp = GetCDPStr();
    QList<ColumnaGrilla> c{{QStringLiteral("Fecha"), QStringLiteral("Fecha"), QStringLiteral("dd/MM/yy")}};
    if (!deArticulo) {
        c << ColumnaGrilla(QStringLiteral("Cantidad"), QStringLiteral("Cantidad"), cdu)
          << ColumnaGrilla(QStringLiteral("DescripcionArticulo"), QStringLiteral("Descripción"));
    } else {
        c << ColumnaGrilla(QStringLiteral("Ingreso"), QStringLiteral("Ingreso"), cdu)
          << ColumnaGrilla(QStringLiteral("Egreso"), QStringLiteral("Egreso"), cdu)
          << ColumnaGrilla(QStringLiteral("Saldo"), QStringLiteral("Saldo"), cdu);
    }
    c << ColumnaGrilla(QStringLiteral("PCosto"), QStringLiteral("Costo unit."), cdp);
    // The numeric percentage appears only for an article within one company when discounts are not
    // compound. The other cases use the text field PorcDescuentoStr, so with deArticulo true the
    // value of descuentoCompuesto makes no difference.
    if (!deArticulo && !descuentoCompuesto)
        c << ColumnaGrilla(QStringLiteral("Descuento"), QStringLiteral("Desc.%"), QStringLiteral("0.00"));
    else
        c << ColumnaGrilla(QStringLiteral("PorcDescuentoStr"), QStringLiteral("Descuento"));
    c << ColumnaGrilla(QStringLiteral("Precio"), QStringLiteral("Precio unit."), cdp)
      << ColumnaGrilla(QStringLiteral("PrecioSD"), QStringLiteral("Precio Un.SD"), cdp)
      << ColumnaGrilla(QStringLiteral("Divisa"), QStringLiteral("Divisa"));
    if (deArticulo)
        c << ColumnaGrilla(QStringLiteral("CodEmpresa"), QStringLiteral("Cod Empresa"));
    c << ColumnaGrilla(QStringLiteral("TipoComprobanteSTR"), QStringLiteral("Tipo"))
      << ColumnaGrilla(QStringLiteral("NroComprobanteLegal"), QStringLiteral("Nro Comprobante"));
    cxGrdMovs->SetColumnasLista(c, QStringLiteral("NroComprobanteLegal"));
}

// Common last step of both preparing methods. It expects the columns to be set and m_totales to be
// filled already, since it only displays them. SqlArtMovs receives neither article nor dates, so
// those must have been applied by the ArmarMovimientos call that comes before.
void TFrmArticulosMuestraMovDeArticulo::Mostrar()
{
    MyQArtMovs.setSql(SqlArtMovs());
    MyQArtMovs.open(Conexion().MyConnection);
    // Reloading has to follow open, otherwise the grid would not pick up the rows just read.
    cxGrdMovs->Recargar();
    LblTotIngresos->setText(Total(m_totales.TotalCantIngresos));
    LblTotEgresos->setText(Total(m_totales.TotalCantEgresos));
    LblDiferencia->setText(Total(m_totales.Diferencia()));
    LblTotCosto->setText(Total(m_totales.TotalCosto));
    LblTotPrecio->setText(Total(m_totales.TotalPrecio));
    LblPromCosto->setText(Total(m_totales.PromedioCosto()));
    LblPromPrecio->setText(Total(m_totales.PromedioPrecio()));
    // The chart is drawn from the records of MyQArtMovs, so it comes after the query is open.
    ArmarGrafico();
}

void TFrmArticulosMuestraMovDeArticulo::PreparaArticulo(const TRArticulo& A, TDateTime Desde, TDateTime Hasta)
{
    // Title and columns come first, then the movements are built and their totals kept, and only
    // then does Mostrar open the query over the result.
    setWindowTitle(TituloMovimientosDeArticulo(A));
    Columnas(true, false);
    m_totales = ArmarMovimientosDeArticulo(A, Desde, Hasta);
    Mostrar();
}

void TFrmArticulosMuestraMovDeArticulo::PreparaArticuloAEmpresa(quint8 TipoComp, const TRArticulo& A, qint32 IdEmpresa,
                                                                const QString& CodEmpresa, const QString& NombreEmpresa,
                                                                TDateTime Desde, TDateTime Hasta)
{
    setWindowTitle(TituloMovimientosDeArticuloAEmpresa(A, CodEmpresa, NombreEmpresa));
    Columnas(false, DescuentoCompuestoEnDetalleIni());
    // Takes the article's id rather than the whole record; the record itself serves the title
    // only. The totals returned here are what Mostrar writes in the labels.
    m_totales = ArmarMovimientosDeArticuloAEmpresa(TipoComp, A.IdArticulo, IdEmpresa, Desde, Hasta,
                                                   PrecioEnDivisaEquivalenteIni());
    // Only cost and price: the quantity totals hide and the rest moves over.
    m_cantidades->hide();
    // The cast relies on the constructor having given this panel a QGridLayout; a different layout
    // type there would make it invalid.
    auto* g = static_cast<QGridLayout*>(m_panelTotales->layout());
    // With the quantities hidden nothing visible is left in column 1, which would shrink to
    // nothing; the minimum keeps a gap between the captions and the cost figures. Nothing shows
    // m_cantidades again, so the form stays in this reduced state.
    g->setColumnMinimumWidth(1, 100);
    Mostrar();
}

// Rebuilds the chart from scratch on each call: old series and axes go, then one line per field is
// drawn over a shared date axis and value axis. The ranges are gathered while the points are added
// and applied at the end.
void TFrmArticulosMuestraMovDeArticulo::ArmarGrafico()
{
    Grafico->removeAllSeries();
    for (QAbstractAxis* a : Grafico->axes())
        Grafico->removeAxis(a);
    // Same order as m_checks, which supplies the name and the visibility of each line.
    const char* campos[] = {"Precio", "PCosto", "Ingreso", "Egreso"};
    auto* x = new QDateTimeAxis;
    x->setFormat(QStringLiteral("dd/MM/yy"));
    auto* y = new QValueAxis;
    y->setTitleText(QStringLiteral("Valores"));
    Grafico->addAxis(x, Qt::AlignBottom);
    Grafico->addAxis(y, Qt::AlignLeft);
    // Starting both at 0 keeps zero inside the value range: prices from 120 to 150 give an axis
    // from 0 to 150, and a lowest value of -5 gives -5 to 150.
    double minimo = 0, maximo = 0;
    // Here 0 means that no date has been seen yet, which is why the first point sets desde
    // outright instead of being compared with it.
    qreal desde = 0, hasta = 0;
    for (int i = 0; i < 4; ++i) {
        auto* s = new QLineSeries;
        s->setName(m_checks[i]->text());
        for (int f = 0; f < MyQArtMovs.recordCount(); ++f) {
            const QSqlRecord& r = MyQArtMovs.record(f);
            const QVariant v = r.value(QLatin1String(campos[i]));
            // A null gives no point at all, so the line joins its neighbours directly instead of
            // dropping to zero, and the row does not widen the ranges for this field.
            if (v.isNull())
                continue;
            const qreal ms = MsFecha(r.value(QStringLiteral("Fecha")));
            s->append(ms, v.toDouble());
            minimo = std::min(minimo, v.toDouble());
            maximo = std::max(maximo, v.toDouble());
            desde = desde == 0 ? ms : std::min(desde, ms);
            hasta = std::max(hasta, ms);
        }
        // The series must be in the chart before attachAxis, because Qt refuses to attach an axis
        // to a series that belongs to no chart.
        Grafico->addSeries(s);
        s->attachAxis(x);
        s->attachAxis(y);
        // New series are visible by default, so the state of the box is applied again after the
        // rebuild.
        s->setVisible(m_checks[i]->isChecked());
    }
    // As minimo is never above 0 nor maximo below it, they are equal only when both are 0, with no
    // rows or only zero values. The axis then runs from 0 to 1 instead of having no height.
    y->setRange(minimo, maximo > minimo ? maximo : minimo + 1);
    // Without any point there are no dates to apply, and the date axis keeps its default range.
    if (desde > 0)
        x->setRange(QDateTime::fromMSecsSinceEpoch(qint64(desde)), QDateTime::fromMSecsSinceEpoch(qint64(hasta)));
}

void TFrmArticulosMuestraMovDeArticulo::MostrarOcultarGrafico()
{
    // Worked out before the page changes, since GraficoVisible reads the current page; the three
    // lines below then follow this one value. The voucher button hides with the grid because it
    // acts on a grid row.
    const bool mostrar = !GraficoVisible();
    m_vista->setCurrentIndex(mostrar ? 1 : 0);
    BtnGrafico->setText(mostrar ? QStringLiteral("Ocultar Gráfico") : QStringLiteral("Mostrar Gráfico"));
    BtnVerComprobante->setVisible(!mostrar);
}

bool TFrmArticulosMuestraMovDeArticulo::GraficoVisible() const { return m_vista->currentIndex() == 1; }

void TFrmArticulosMuestraMovDeArticulo::ExportarExcel()
{
    RunGuarded([this] { cxGridToExcel(cxGrdMovs, true, windowTitle()); });
}

void TFrmArticulosMuestraMovDeArticulo::VerComprobante()
{
    // Repeats in code what hiding the button does on screen: no voucher opens from a row the user
    // cannot see.
    if (GraficoVisible())
        return;
    // The row number is used directly as the record number of MyQArtMovs, so both must be in the
    // same order. With no current row it is -1, which Inspeccionar turns away.
    const int fila = cxGrdMovs->currentIndex().row();
    RunGuarded([&] { Inspeccionar(MyQArtMovs, fila, ComprobantesIncStock + ComprobantesDecStock); });
}

// ---------------------------------------------------------------------------
// Entity view

TFrmArticulosMuestraMovXEmpresa::TFrmArticulosMuestraMovXEmpresa(QWidget* parent) : TFrmDlgBase(parent)
{
    // Builds the company dialog on the same plan as the article one, with a bar chart and a single
    // totals label. Its columns never vary, so they are set here once rather than when the data is
    // prepared.
    setObjectName(QStringLiteral("FrmArticulosMuestraMovXEmpresa"));
    setWindowTitle(QStringLiteral("Movimientos de Empresa"));
    auto* comandos = new QHBoxLayout;
    BtnVerComprobante = Boton(this, QStringLiteral("&Ver Comprobante"), "cxBtnVerComprobante");
    BtnGrafico = Boton(this, QStringLiteral("Mostrar Gráfico"), "cxBtnGrafico");
    ChkTotVenta = new QCheckBox(QStringLiteral("Tot.Venta"), this);
    ChkTotCosto = new QCheckBox(QStringLiteral("Tot.Costo"), this);
    // Only the sales bars show at first; the cost bars are built as well but stay hidden until the
    // user checks their box.
    ChkTotVenta->setChecked(true);
    ChkTotCosto->setChecked(false);
    comandos->addWidget(BtnVerComprobante);
    comandos->addWidget(BtnGrafico);
    comandos->addStretch();
    comandos->addWidget(ChkTotVenta);
    comandos->addWidget(ChkTotCosto);
    cuerpo()->addLayout(comandos);

    m_vista = new QStackedWidget(this);
    cxGrdMovs = new GrillaVista(m_vista);
    cxGrdMovs->setObjectName(QStringLiteral("cxGrdMovs"));
    cxGrdMovs->SetQuery(&MyQMovs);
    const QString cdu = GetCDUStr();
    cxGrdMovs->SetColumnasLista({{QStringLiteral("Fecha"), QStringLiteral("Fecha"), QStringLiteral("dd/MM/yy")},
                                 {QStringLiteral("CodigoArticulo"), QStringLiteral("Código")},
                                 {QStringLiteral("DescripcionArticulo"), QStringLiteral("Descripción")},
                                 {QStringLiteral("Cantidad"), QStringLiteral("Cantidad"), cdu},
                                 {QStringLiteral("PrecioCosto"), QStringLiteral("P.U. Costo"), kFormatoTotal},
                                 {QStringLiteral("Precio"), QStringLiteral("Precio Un."), kFormatoTotal},
                                 {QStringLiteral("DivisaAbrev"), QStringLiteral("Divisa")},
                                 {QStringLiteral("TipoCompABrev"), QStringLiteral("Tipo")},
                                 {QStringLiteral("NroCompLegal"), QStringLiteral("Nro. Comprobante")}},
                                QStringLiteral("DescripcionArticulo"));
    Grafico = new QChart;
    Grafico->setTitle(QStringLiteral("Gráfico Movimiento de Empresa"));
    m_chartView = new QChartView(Grafico, m_vista);
    // The grid must be added first: it is page 0, and GraficoVisible takes page 1 to be the chart.
    m_vista->addWidget(cxGrdMovs);
    m_vista->addWidget(m_chartView);
    cuerpo()->addWidget(m_vista, 1);
    LblTotales = Etiqueta(this, "LblTotales");
    cuerpo()->addWidget(LblTotales);
    cxBtnAceptar->setText(QStringLiteral("&Aceptar [F2]"));
    cxBtnCancelar->setText(QStringLiteral("&Cancelar"));

    connect(BtnVerComprobante, &QPushButton::clicked, this, [this] { VerComprobante(); });
    connect(BtnGrafico, &QPushButton::clicked, this, [this] { MostrarOcultarGrafico(); });
    // One handler serves both boxes, with 0 for sales and 1 for cost, the order in which
    // ArmarGrafico adds the series. The series are looked up at each toggle because a rebuild
    // replaces them, and a toggle before the first build finds none.
    const auto cambia = [this](int i, bool on) {
        const auto series = Grafico->series();
        if (i < series.size())
            series[i]->setVisible(on);
    };
    connect(ChkTotVenta, &QCheckBox::toggled, this, [cambia](bool on) { cambia(0, on); });
    connect(ChkTotCosto, &QCheckBox::toggled, this, [cambia](bool on) { cambia(1, on); });
    resize(900, 520);
}

void TFrmArticulosMuestraMovXEmpresa::PreparaEmpresa(qint32 IdEmp, const QString& CodEmpresa,
                                                     const QString& NombreEmpresa, TDateTime Desde, TDateTime Hasta)
{
    setWindowTitle(TituloMovimientosXEmpresa(CodEmpresa, NombreEmpresa));
    MyQMovs.setSql(SqlMovimientosXEmpresa(IdEmp, Desde, Hasta));
    MyQMovs.open(Conexion().MyConnection);
    cxGrdMovs->Recargar();
    // Here the totals are computed from the rows of the open query, unlike the article dialog,
    // where the step that builds the movements returns them. This line therefore cannot move above
    // open.
    m_totales = TotalesMovimientosXEmpresa(MyQMovs);
    // The label shows two bare figures, cost first and price second.
    LblTotales->setText(QStringLiteral("Totales  $ :  ") + Total(m_totales.TotalCosto) + QStringLiteral("   ") +
                        Total(m_totales.TotalPrecio));
    ArmarGrafico();
}

// Draws one group of bars per record, not per day or per voucher, with sales and cost taken from
// the same row.
void TFrmArticulosMuestraMovXEmpresa::ArmarGrafico()
{
    Grafico->removeAllSeries();
    for (QAbstractAxis* a : Grafico->axes())
        Grafico->removeAxis(a);
    QStringList fechas;
    auto* venta = new QBarSet(QStringLiteral("Tot.Venta"));
    venta->setColor(Qt::green);
    auto* costo = new QBarSet(QStringLiteral("Tot.Costo"));
    for (int f = 0; f < MyQMovs.recordCount(); ++f) {
        const QSqlRecord& r = MyQMovs.record(f);
        fechas << r.value(QStringLiteral("Fecha")).toDate().toString(QStringLiteral("dd/MM/yy"));
        // Both sets receive a value for each record, even when a box is unchecked, so position f
        // means the same row in the two of them.
        venta->append(VariantAReal(r.value(QStringLiteral("PrecioTotal"))));
        costo->append(VariantAReal(r.value(QStringLiteral("CostoTotal"))));
    }
    auto* x = new QBarCategoryAxis;
    x->append(fechas);
    auto* y = new QValueAxis;
    y->setTitleText(QStringLiteral("Valores"));
    Grafico->addAxis(x, Qt::AlignBottom);
    Grafico->addAxis(y, Qt::AlignLeft);
    // Each set goes into a series of its own because the boxes show and hide whole series; with
    // both sets in one series, a box would act on the two at once. Sales come first, which fixes
    // the indexes 0 and 1 used by the boxes.
    for (QBarSet* set : {venta, costo}) {
        auto* s = new QBarSeries;
        s->setName(set->label());
        s->append(set);
        Grafico->addSeries(s);
        s->attachAxis(x);
        s->attachAxis(y);
    }
    // The indexes are valid because the loop above has just added exactly two series. This carries
    // the state of the boxes over to the new ones.
    Grafico->series()[0]->setVisible(ChkTotVenta->isChecked());
    Grafico->series()[1]->setVisible(ChkTotCosto->isChecked());
}

void TFrmArticulosMuestraMovXEmpresa::MostrarOcultarGrafico()
{
    const bool mostrar = !GraficoVisible();
    m_vista->setCurrentIndex(mostrar ? 1 : 0);
    BtnGrafico->setText(mostrar ? QStringLiteral("Ocultar Gráfico") : QStringLiteral("Mostrar Gráfico"));
    BtnVerComprobante->setVisible(!mostrar);
}

bool TFrmArticulosMuestraMovXEmpresa::GraficoVisible() const { return m_vista->currentIndex() == 1; }

void TFrmArticulosMuestraMovXEmpresa::VerComprobante()
{
    // With the chart in front the call does nothing, as in the article dialog.
    if (GraficoVisible())
        return;
    // Again a grid row used as a record number, this time of MyQMovs, with -1 for no current row.
    // The voucher types accepted below differ from those of the article dialog.
    const int fila = cxGrdMovs->currentIndex().row();
    RunGuarded(
        [&] { Inspeccionar(MyQMovs, fila, Presupuestos + Remitos + ComprobantesDeCompra + ComprobantesDeVenta); });
}

// ---------------------------------------------------------------------------
// Entry procedures

bool PrendeFrmArticulosMuestraMovDeArticulo(const TRArticulo& A)
{
    // Declared outside the loop, so the next round hands the date dialog the range used last
    // instead of starting from 0.
    TDateTime desde = 0, hasta = 0;
    // Closing the movements window leads back to the date question, so several ranges can be
    // viewed in a row; any answer other than 1 ends the loop.
    while (PrendeFrmFechasDesdeHasta(QStringLiteral("Movimientos de un Artículo entre Fechas"), desde, hasta) == 1) {
        PrendeModal<TFrmArticulosMuestraMovDeArticulo>(
            nullptr,
            [&](TFrmArticulosMuestraMovDeArticulo& f) {
                return RunGuarded([&] { f.PreparaArticulo(A, desde, hasta); });
            },
            SinResultado);
    }
    // The result is false however the dialogs ended, so it tells a caller nothing about what the
    // user did.
    return false;
}

bool PrendeFrmArticulosMuestraMovDeArticuloAEmpresa(bool EsCompra, quint8 TipoComp, qint32 IdArticulo, qint32 IdEmpresa)
{
    // EsCompra does not affect the outcome; of the two, only TipoComp reaches the selection of
    // movements.
    Q_UNUSED(EsCompra);
    TDateTime desde = 0, hasta = 0;
    if (PrendeFrmFechasDesdeHasta(QStringLiteral("Movimientos entre Fechas"), desde, hasta) != 1)
        return false;
    PrendeModal<TFrmArticulosMuestraMovDeArticulo>(
        nullptr,
        [&](TFrmArticulosMuestraMovDeArticulo& f) {
            return RunGuarded([&] {
                // The company and the article are read inside the guarded preparation, so nothing
                // is looked up if the user cancels the dates.
                TREmpresa e;
                GetREmpresa(EmpOrdXId, IdEmpresa, e);
                TRArticulo a;
                GetRArticulo(ArtOrdXId, IdArticulo, a);
                f.PreparaArticuloAEmpresa(TipoComp, a, IdEmpresa, e.Codigo.str(), e.Nombre.str(), desde, hasta);
            });
        },
        SinResultado);
    return false;
}

int PrendeFrmArticulosMuestraMovXEmpresa(bool XEmpresa, qint32 IdEmp)
{
    // Holds the company whichever way it is obtained: read by IdEmp when XEmpresa is true, or
    // picked in the company finder otherwise. A company not found, a finder not accepted or a
    // cancelled date range gives 0 without opening the movements.
    TREmpresa e;
    if (XEmpresa) {
        if (!GetREmpresa(EmpOrdXId, IdEmp, e))
            return 0;
    } else if (PrendeFrmEmpresasMuestra(QString(), EmpOrdXCodigo, true, {}, e) != 1) {
        return 0;
    }
    TDateTime desde = 0, hasta = 0;
    if (PrendeFrmFechasDesdeHasta(QStringLiteral("Movimientos entre Fechas"), desde, hasta) != 1)
        return 0;
    // The preparation uses e.IdEmpresa rather than IdEmp, because IdEmp plays no part when the
    // company came from the finder. Unlike the article procedures, this one hands the dialog's own
    // result back to the caller.
    return PrendeModal<TFrmArticulosMuestraMovXEmpresa>(
        nullptr,
        [&](TFrmArticulosMuestraMovXEmpresa& f) {
            return RunGuarded([&] { f.PreparaEmpresa(e.IdEmpresa, e.Codigo.str(), e.Nombre.str(), desde, hasta); });
        },
        ResultadoModal);
}

} // namespace trv
