/*
 * Lists accounting entries in a read-only grid and lets the user query, open, print or accept
 * them. Abrir sets the date range to the active fiscal year; Consultar then turns the filter
 * controls into a TFiltroAsientos, loads the result into Filas and redraws the grid. Filas is the
 * shared state: grid row i shows Filas[i], and the current entry's id, the report and the enabled
 * buttons are all derived from it. Opening does not run a query, so the grid stays empty until
 * Consultar is called.
 */
#include "accounting/ui/FrmContabAsientosMuestra.h"

#include "accounting/Contab.h"
#include "accounting/ui/FrmContabAsientos.h"
#include "core/messages/AppMessage.h"
#include "core/ui/FrmFechasDesdeHasta.h"
#include "core/ui/Pantalla.h"
#include "core/ui/PrendeModal.h"
#include "core/ui/ReporteVista.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

namespace trv {

namespace {
// Auto-default is switched off so that Enter in a filter field does not press whichever of these
// buttons Qt would pick. The parent widget owns the button.
QPushButton* Boton(QWidget* padre, QLayout* l, const QString& texto, const char* nombre)
{
    auto* b = new QPushButton(texto, padre);
    b->setObjectName(QLatin1String(nombre));
    b->setAutoDefault(false);
    l->addWidget(b);
    return b;
}
// An empty date gives blank text instead of being formatted as a real day.
QString Dia(TDateTime f) { return FechaVacia(f) ? QString() : ToQDate(f).toString(QStringLiteral("dd/MM/yyyy")); }
} // namespace

TFrmContabAsientosMuestra::TFrmContabAsientosMuestra(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmContabAsientosMuestra"));
    setWindowTitle(QStringLiteral("Consulta General de Asientos"));
    auto* v = new QVBoxLayout(this);
    auto* filtro = new QHBoxLayout();
    filtro->addWidget(new QLabel(QStringLiteral("Fecha desde : "), this));
    EdtDesde = new QLineEdit(this);
    EdtDesde->setReadOnly(true);
    filtro->addWidget(EdtDesde);
    filtro->addWidget(new QLabel(QStringLiteral(" Hasta : "), this));
    EdtHasta = new QLineEdit(this);
    EdtHasta->setReadOnly(true);
    filtro->addWidget(EdtHasta);
    BtnRango = Boton(this, filtro, QStringLiteral("..."), "BtnRango");
    BtnRangoEjercicio = Boton(this, filtro, QStringLiteral("X"), "BtnRangoEjercicio");
    filtro->addWidget(new QLabel(QStringLiteral("Nro. desde : "), this));
    SpnNroDesde = new QSpinBox(this);
    SpnNroDesde->setObjectName(QStringLiteral("SpnNroDesde"));
    SpnNroDesde->setRange(0, 999999999);
    filtro->addWidget(SpnNroDesde);
    filtro->addWidget(new QLabel(QStringLiteral(" Hasta : "), this));
    SpnNroHasta = new QSpinBox(this);
    SpnNroHasta->setObjectName(QStringLiteral("SpnNroHasta"));
    SpnNroHasta->setRange(0, 999999999);
    filtro->addWidget(SpnNroHasta);
    filtro->addWidget(new QLabel(QStringLiteral("Concepto :"), this));
    EdtConcepto = new QLineEdit(this);
    EdtConcepto->setObjectName(QStringLiteral("EdtConcepto"));
    filtro->addWidget(EdtConcepto, 1);
    BtnConsultar = Boton(this, filtro, QStringLiteral("Consultar"), "BtnConsultar");
    // The one default button of the dialog: Enter while typing a filter runs the query.
    BtnConsultar->setDefault(true);
    v->addLayout(filtro);

    Lista = new QTableWidget(0, 5, this);
    Lista->setObjectName(QStringLiteral("Lista"));
    Lista->setHorizontalHeaderLabels({QStringLiteral("Nro."), QStringLiteral("Fecha"), QStringLiteral("Concepto"),
                                      QStringLiteral("Debe"), QStringLiteral("Haber")});
    Lista->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
    Lista->verticalHeader()->hide();
    Lista->setSelectionBehavior(QAbstractItemView::SelectRows);
    Lista->setSelectionMode(QAbstractItemView::SingleSelection);
    Lista->setEditTriggers(QAbstractItemView::NoEditTriggers);
    v->addWidget(Lista, 1);

    auto* bot = new QHBoxLayout();
    BtnVerAsiento = Boton(this, bot, QStringLiteral("Ver &Asiento"), "BtnVerAsiento");
    BtnImprimir = Boton(this, bot, QStringLiteral("&Imprimir [F7]"), "BtnImprimir");
    BtnAceptar = Boton(this, bot, QStringLiteral("&Aceptar [F2]"), "BtnAceptar");
    BtnCancelar = Boton(this, bot, QStringLiteral("&Cancelar"), "BtnCancelar");
    v->addLayout(bot);
    LblEstado = new QLabel(this);
    LblEstado->setObjectName(QStringLiteral("LblEstado"));
    v->addWidget(LblEstado);

    connect(BtnConsultar, &QPushButton::clicked, this, [this] { Consultar(); });
    connect(BtnRango, &QPushButton::clicked, this, [this] { ElegirRango(); });
    connect(BtnRangoEjercicio, &QPushButton::clicked, this, [this] { RangoEjercicio(); });
    connect(BtnVerAsiento, &QPushButton::clicked, this, [this] { VerAsiento(); });
    connect(BtnImprimir, &QPushButton::clicked, this, [this] { Imprimir(); });
    connect(BtnAceptar, &QPushButton::clicked, this, [this] { done(mrOk); });
    connect(BtnCancelar, &QPushButton::clicked, this, [this] { done(mrCancel); });
    connect(Lista, &QTableWidget::cellDoubleClicked, this, [this] { VerAsiento(); });
    // Keeps the upper number from dropping below the lower one, but only once it has reached it.
    // With Desde 50 and Hasta 0 the minimum is left alone, because setMinimum(50) would force
    // Hasta to 50 at once; typing 100 passes through 1 and 10 untouched and only at 100 does the
    // minimum become 50.
    const auto minimo = [this] {
        if (SpnNroHasta->value() >= SpnNroDesde->value())
            SpnNroHasta->setMinimum(SpnNroDesde->value());
    };
    connect(SpnNroDesde, &QSpinBox::valueChanged, this, minimo);
    connect(SpnNroHasta, &QSpinBox::valueChanged, this, minimo);
    // Filas is still empty here, so this call sets the starting state: no rows, count 0 and the
    // row buttons disabled.
    MostrarLista();
}

TFrmContabAsientosMuestra::~TFrmContabAsientosMuestra() = default;

// To be called before the dialog is shown. The accounting data is opened first, as the fiscal
// year's dates and title are read after it.
void TFrmContabAsientosMuestra::Abrir()
{
    RunGuarded([this] {
        AbrirTablaContabDatos();
        SetFechasPeriodoEjecicioActivo(FDesde, FHasta);
        setWindowTitle(QStringLiteral("Consulta General de Asientos - Ejercicio ") +
                       GetPeriodoEjercicioStr(GetIdEjercicioActivo()));
    });
    MostrarRango();
}

void TFrmContabAsientosMuestra::MostrarRango()
{
    EdtDesde->setText(Dia(FDesde));
    EdtHasta->setText(Dia(FHasta));
}

TFiltroAsientos TFrmContabAsientosMuestra::Filtro() const
{
    TFiltroAsientos f;
    f.Desde = FDesde;
    f.Hasta = FHasta;
    f.NroDesde = SpnNroDesde->value();
    f.NroHasta = SpnNroHasta->value();
    f.Concepto = EdtConcepto->text();
    return f;
}

void TFrmContabAsientosMuestra::Consultar()
{
    // Filas is assigned only if the query returns; when it throws, the previous rows stay and are
    // drawn again.
    RunGuarded([this] { Filas = ConsultarAsientos(Filtro()); });
    MostrarLista();
}

// Rebuilds the grid in the order of Filas. Rows must not be sorted or removed in the widget alone,
// since IdActual uses the row number as an index into Filas. After every refill the first row
// becomes current, whatever was selected before.
void TFrmContabAsientosMuestra::MostrarLista()
{
    Lista->setRowCount(int(Filas.size()));
    for (int i = 0; i < int(Filas.size()); ++i) {
        const TFilaAsientos& f = Filas[size_t(i)];
        // An entry without lines shows blank totals, which sets it apart from one whose totals are
        // zero.
        const QStringList t{QString::number(f.NroAsiento), ToQDate(f.Fecha).toString(QStringLiteral("dd/MM/yy")),
                            f.Concepto, f.SinLineas ? QString() : ImporteReporteAsientos(f.Debe),
                            f.SinLineas ? QString() : ImporteReporteAsientos(f.Haber)};
        for (int c = 0; c < 5; ++c) {
            auto* it = new QTableWidgetItem(t[c]);
            if (c >= 3)
                it->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            Lista->setItem(i, c, it);
        }
    }
    if (!Filas.empty())
        Lista->setCurrentCell(0, 0);
    const bool hay = !Filas.empty();
    BtnVerAsiento->setEnabled(hay);
    BtnImprimir->setEnabled(hay);
    BtnAceptar->setEnabled(hay);
    LblEstado->setText(QStringLiteral("Asientos consultados : ") + QString::number(Filas.size()));
}

void TFrmContabAsientosMuestra::ElegirRango()
{
    // Works on copies, so leaving the date dialog or failing a check keeps the range in use.
    TDateTime d = FDesde, h = FHasta;
    if (PrendeFrmFechasDesdeHasta(QStringLiteral("Asientos entre Fechas"), d, h) != 1)
        return;
    RunGuarded([&] {
        const TPreguntasPantalla p = PreguntasAlUsuario();
        // Both ends must pass the fiscal year check before either is stored; a rejected start date
        // means the end date is not checked.
        if (ChkFechaEnPeriodoEjecicioActivo(d, true, &p) && ChkFechaEnPeriodoEjecicioActivo(h, true, &p)) {
            FDesde = d;
            FHasta = h;
        }
    });
    MostrarRango();
}

void TFrmContabAsientosMuestra::RangoEjercicio()
{
    SetFechasPeriodoEjecicioActivo(FDesde, FHasta);
    MostrarRango();
}

// Row -1, which Qt reports when nothing is current, and rows outside Filas both give 0.
qint32 TFrmContabAsientosMuestra::IdActual() const
{
    const int f = Lista->currentRow();
    return f >= 0 && f < int(Filas.size()) ? Filas[size_t(f)].IdAsiento : 0;
}

void TFrmContabAsientosMuestra::VerAsiento()
{
    if (IdActual() == 0)
        return;
    // A result of 1 means the entry was changed or deleted, so the rows are queried again with the
    // filter as it now stands on screen.
    if (PrendeFrmContabAsientoMuestra(IdActual()) == 1)
        Consultar();
}

void TFrmContabAsientosMuestra::ArmarReporte(ReporteQr& QR) const
{
    ArmarReporteAsientos(QR, Filas, LineasDeAsientos(Filas), FDesde, FHasta);
}

void TFrmContabAsientosMuestra::Imprimir()
{
    // F7 calls this method directly, without going through the button, so the button's state is
    // tested here too.
    if (!BtnImprimir->isEnabled())
        return;
    RunGuarded([this] {
        ReporteQr QR;
        ArmarReporte(QR);
        PrevisualizarQR(QR, this);
    });
}

// Other keys go on to QDialog, which gives Enter to the default button and closes on Escape.
void TFrmContabAsientosMuestra::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_F2: done(mrOk); return;
    case Qt::Key_F7: Imprimir(); return;
    default: QDialog::keyPressEvent(event);
    }
}

quint8 PrendeFrmContabAsientosMuestra(qint32& IdAsiento)
{
    return PrendeModal<TFrmContabAsientosMuestra>(
        nullptr, [](TFrmContabAsientosMuestra& f) { f.Abrir(); },
        [&](TFrmContabAsientosMuestra& f, int r) {
            // The id is read from the form's current row inside this callback, while the form is
            // still at hand. Any result other than mrOk clears the caller's variable, even if it
            // held an id before.
            IdAsiento = r == mrOk ? f.IdActual() : 0;
            return quint8(r);
        });
}

} // namespace trv
