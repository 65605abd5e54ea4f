/*
 * Shows a query's rows through a GrillaModelo and adds three things to the plain table: a footer
 * in the bottom margin, a filter row inside the header, and list widths that fill the viewport.
 * Recargar reloads the model; the model's reset then refreshes the footer, matches the filter
 * edits to the columns and hides rows again. The current row and the query's record number are
 * kept equal in both directions. The footer and the filter edits are separate widgets, so
 * scrolling, resizing or moving a column must repaint or place them again.
 */
#include "core/ui/GrillaVista.h"

#include "core/settings/Sistemas.h"
#include "core/text/Textos.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QStyledItemDelegate>

namespace trv {

namespace {

// The footer under the rows: each column's footer text right-aligned under it.
class PieGrilla : public QWidget {
public:
    PieGrilla(GrillaVista* grilla) : QWidget(grilla), m_grilla(grilla) {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), palette().color(QPalette::Button));
        p.setPen(palette().color(QPalette::Mid));
        p.drawLine(0, 0, width(), 0);
        p.setPen(palette().color(QPalette::ButtonText));
        const QHeaderView* h = m_grilla->horizontalHeader();
        const GrillaModelo* m = m_grilla->Modelo();
        for (int col = 0; col < m->columnCount(); ++col) {
            if (h->isSectionHidden(col))
                continue;
            const QString texto = m->TextoPie(col);
            if (texto.isEmpty())
                continue;
            // The viewport position already includes scrolling, so the text follows its column. A
            // section at 100 that is 80 wide gives a cell from 102 to 176, which leaves 4 pixels
            // free at the right.
            const QRect celda(h->sectionViewportPosition(col) + 2, 0, h->sectionSize(col) - 6, height());
            p.drawText(celda, Qt::AlignRight | Qt::AlignVCenter, texto);
        }
    }

private:
    GrillaVista* m_grilla;
};

// The captions, with room under them for the filter row when the grid has
// one: the sections draw in the upper part, the row's edits sit below.
class CabeceraConFiltro : public QHeaderView {
public:
    explicit CabeceraConFiltro(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {}
    void SetAltoFiltro(int alto)
    {
        // The same height goes into the bottom margin here and into sizeHint: the margin keeps the
        // captions out of the strip, and the larger hint makes the header grow by it instead of
        // squeezing the captions.
        m_alto = alto;
        setViewportMargins(0, 0, 0, alto);
        updateGeometry();
    }
    int AltoFiltro() const { return m_alto; }
    QSize sizeHint() const override
    {
        QSize s = QHeaderView::sizeHint();
        s.rheight() += m_alto;
        return s;
    }

private:
    int m_alto = 0;
};

// With alternating rows on, it fills the cell with the grid's ColorFila and lets the base class
// draw only the contents over it. Otherwise the base class draws everything.
class DelegadoFilas : public QStyledItemDelegate {
public:
    DelegadoFilas(GrillaVista* grilla) : QStyledItemDelegate(grilla), m_grilla(grilla) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        if (!m_grilla->FilasAlternadas()) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        const bool seleccionada = option.state & QStyle::State_Selected;
        painter->fillRect(option.rect, m_grilla->ColorFila(index.row(), seleccionada));
        QStyleOptionViewItem opt = option;
        // Left in, these states would make the base paint its own highlight and focus frame over
        // the colour just filled. The palette change below keeps the selected row's text in the
        // highlighted colour, which the cleared state would no longer give.
        opt.state &= ~QStyle::State_Selected;
        opt.state &= ~QStyle::State_HasFocus;
        if (seleccionada)
            opt.palette.setColor(QPalette::Text, option.palette.color(QPalette::HighlightedText));
        QStyledItemDelegate::paint(painter, opt, index);
    }

private:
    GrillaVista* m_grilla;
};

} // namespace

GrillaVista::GrillaVista(QWidget* parent)
    : QTableView(parent), m_modelo(new GrillaModelo(this)), m_pie(new PieGrilla(this))
{
    auto* cabecera = new CabeceraConFiltro(this);
    cabecera->setSectionsClickable(true);
    // This header goes in before the connections below, which bind to whatever header is present
    // at that moment. SetFilaFiltro and UbicarEditsFiltro cast horizontalHeader() to
    // CabeceraConFiltro without a check, so a header of another type must not replace it.
    setHorizontalHeader(cabecera);
    setModel(m_modelo);
    setItemDelegate(new DelegadoFilas(this));
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setTabKeyNavigation(true);
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    horizontalHeader()->setSectionsClickable(true);
    horizontalHeader()->setHighlightSections(false);
    m_pie->hide();

    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, &GrillaVista::TituloClick);
    connect(horizontalHeader(), &QHeaderView::sectionResized, m_pie, qOverload<>(&QWidget::update));
    connect(horizontalHeader(), &QHeaderView::sectionMoved, m_pie, qOverload<>(&QWidget::update));
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, m_pie, qOverload<>(&QWidget::update));
    connect(this, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& i) {
        if (i.isValid())
            emit FilaDobleClick(i.row());
    });
    connect(m_modelo, &QAbstractItemModel::modelReset, this, &GrillaVista::ActualizarPie);
    connect(m_modelo, &QAbstractItemModel::modelReset, this, [this] {
        // A reset may bring other columns and rows, so the edits are first matched to the column
        // count and the hidden rows are then worked out from what the edits hold.
        if (m_filtro) {
            CrearEditsFiltro();
            Filtrar();
        }
    });
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this] { UbicarEditsFiltro(); });
    connect(horizontalHeader(), &QHeaderView::sectionMoved, this, [this] { UbicarEditsFiltro(); });
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { UbicarEditsFiltro(); });
    connect(m_modelo, &QAbstractItemModel::headerDataChanged, this, &GrillaVista::ActualizarPie);
}

void GrillaVista::SetQuery(DataCursor* query) { m_modelo->SetQuery(query); }

void GrillaVista::SetColumnas(const QList<ColumnaGrilla>& columnas)
{
    m_modelo->SetColumnas(columnas);
    for (int i = 0; i < columnas.size(); ++i)
        if (columnas[i].ancho > 0)
            setColumnWidth(i, columnas[i].ancho);
}

void GrillaVista::Recargar()
{
    m_modelo->Recargar();
    const DataCursor* q = Query();
    // Goes to the query's own record after the reload; a negative record number selects nothing
    // here. The widths are adjusted last because they are measured from the loaded rows.
    if (q && q->recNo() >= 0)
        setCurrentIndex(m_modelo->index(q->recNo(), 0));
    if (m_lista)
        AjustarColumnas();
}

void GrillaVista::SetColumnasLista(const QList<ColumnaGrilla>& columnas, const QString& elastica)
{
    // Set before anything else because LlenarAncho does nothing while it is false. The format for
    // reals also has to be in place before AjustarColumnas measures the cell texts.
    m_lista = true;
    m_campoElastico = elastica;
    m_modelo->formatoReales = SetDisplayFormatXCantDecimales(2);
    SetColumnas(columnas);
    AjustarColumnas();
}

// Works out the least width of each column as the largest of its configured width, its caption,
// its cells and its footer text, and picks the column that will stretch. LlenarAncho then applies
// the widths.
void GrillaVista::AjustarColumnas()
{
    const int columnas = m_modelo->columnCount();
    m_anchosMinimos.clear();
    const QHeaderView* h = horizontalHeader();
    const QAbstractItemView* vista = this;
    int elastica = m_campoElastico.isEmpty() ? -1 : m_modelo->IndiceColumna(m_campoElastico);
    int masAncha = 0;
    for (int i = 0; i < columnas; ++i) {
        const ColumnaGrilla& c = m_modelo->Columnas()[i];
        int ancho = qMax(c.ancho, h->sectionSizeHint(i));
        if (m_modelo->rowCount() > 0)
            ancho = qMax(ancho, vista->sizeHintForColumn(i));
        // The view measures the rows in sight only: a number column is as
        // wide as its widest value in any row, never cut.
        if (m_modelo->TipoColumna(i) != TipoCampo::Texto) {
            // The test is for any type other than text, so dates go through this full pass too. It
            // reads one text per row for each such column, and its cost grows with the row count.
            int masLarga = 0;
            for (int f = 0; f < m_modelo->rowCount(); ++f)
                masLarga = qMax(masLarga, fontMetrics().horizontalAdvance(m_modelo->TextoCelda(f, i)));
            if (masLarga > 0)
                ancho =
                    qMax(ancho, masLarga + 2 * style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 12);
        }
        if (m_modelo->PieVisible() && !m_modelo->TextoPie(i).isEmpty())
            ancho = qMax(ancho, fontMetrics().horizontalAdvance(m_modelo->TextoPie(i)) + 12);
        // Kept so that a resize can share out the width again without measuring the rows.
        m_anchosMinimos << ancho;
        // Without a column named, the widest one of texts takes the rest.
        if (m_campoElastico.isEmpty() && m_modelo->TipoColumna(i) == TipoCampo::Texto && ancho > masAncha) {
            // The comparison is strict, so the first of equal columns wins: with text columns of
            // 120, 200 and 200, the second one stretches.
            masAncha = ancho;
            elastica = i;
        }
    }
    m_elastica = elastica;
    LlenarAncho();
}

void GrillaVista::LlenarAncho()
{
    if (!m_lista)
        return;
    int total = 0;
    for (int i = 0; i < m_anchosMinimos.size(); ++i)
        total += m_anchosMinimos[i];
    // With a viewport of 600 and minimums of 100, 150 and 200, 150 is left over; if the second
    // column is the elastic one it becomes 300 wide. When nothing is left, the columns keep their
    // minimums and the grid scrolls sideways.
    const int libre = viewport()->width() - total;
    for (int i = 0; i < m_anchosMinimos.size(); ++i)
        setColumnWidth(i, m_anchosMinimos[i] + (i == m_elastica && libre > 0 ? libre : 0));
    m_pie->update();
}

void GrillaVista::resizeEvent(QResizeEvent* event)
{
    QTableView::resizeEvent(event);
    LlenarAncho();
}

void GrillaVista::SetTextoVacio(const QString& texto)
{
    m_modelo->textoVacio = texto;
    viewport()->update();
}

void GrillaVista::SetFilasAlternadas(bool alternadas)
{
    m_alternadas = alternadas;
    viewport()->update();
}

QColor GrillaVista::ColorFila(int fila, bool seleccionada) const
{
    if (seleccionada)
        return SetColor2();
    // Row 0 is record 1, which is odd and gets the green; row 1 is record 2 and gets the base
    // colour.
    return (fila + 1) % 2 == 1 ? kColorFilaImpar : palette().color(QPalette::Base);
}

void GrillaVista::paintEvent(QPaintEvent* event)
{
    QTableView::paintEvent(event);
    // The model's row count includes rows hidden by the filter, so this text appears for an empty
    // query and not for a filter that matches nothing.
    if (m_modelo->rowCount() == 0 && !m_modelo->textoVacio.isEmpty()) {
        QPainter p(viewport());
        p.setPen(palette().color(QPalette::PlaceholderText));
        p.drawText(viewport()->rect().adjusted(4, 8, -4, 0), Qt::AlignHCenter | Qt::AlignTop, m_modelo->textoVacio);
    }
}

// The base class sets the viewport margins for the headers, so the footer's bottom margin has to
// be added after it. It is set only when it differs, since changing the margins lays out the
// viewport again.
void GrillaVista::updateGeometries()
{
    QTableView::updateGeometries();
    const int alto = m_modelo->PieVisible() ? fontMetrics().height() + 8 : 0;
    QMargins margenes = viewportMargins();
    if (margenes.bottom() != alto) {
        margenes.setBottom(alto);
        setViewportMargins(margenes);
    }
    const QRect v = viewport()->geometry();
    // The footer occupies the reserved margin just under the viewport. QRect::bottom() is the last
    // row inside: a viewport at 24 that is 300 high ends at 323, so the footer starts at 324.
    m_pie->setGeometry(v.left(), v.bottom() + 1, v.width(), alto);
    m_pie->setVisible(alto > 0);
    UbicarEditsFiltro();
}

void GrillaVista::SetFilaFiltro(const QString& indicacion)
{
    m_indicacionFiltro = indicacion;
    // The row is created once, as a child of the header; a later call only changes the hint.
    if (!m_filtro) {
        m_filtro = new QWidget(horizontalHeader());
        m_filtro->setObjectName(QStringLiteral("FilaFiltro"));
        m_filtro->show();
        static_cast<CabeceraConFiltro*>(horizontalHeader())->SetAltoFiltro(fontMetrics().height() + 10);
    }
    m_filtro->setToolTip(indicacion);
    CrearEditsFiltro();
    updateGeometries();
}

QLineEdit* GrillaVista::EditFiltro(int columna) const
{
    return columna >= 0 && columna < m_editsFiltro.size() ? m_editsFiltro[columna] : nullptr;
}

int GrillaVista::FilasVisibles() const
{
    int n = 0;
    for (int f = 0; f < m_modelo->rowCount(); ++f)
        n += isRowHidden(f) ? 0 : 1;
    return n;
}

void GrillaVista::CrearEditsFiltro()
{
    // One edit per column; what was typed stays across a reload.
    while (m_editsFiltro.size() < m_modelo->columnCount()) {
        auto* e = new QLineEdit(m_filtro);
        e->setObjectName(QStringLiteral("EdtFiltro%1").arg(m_editsFiltro.size()));
        e->setFrame(false);
        e->setClearButtonEnabled(true);
        e->setToolTip(m_indicacionFiltro);
        connect(e, &QLineEdit::textChanged, this, &GrillaVista::Filtrar);
        m_editsFiltro << e;
    }
    // Edits are added and removed at the end only, so each belongs to a column position and not to
    // a field. Going from five columns to three drops the last two edits and leaves the text of
    // the others in place.
    while (m_editsFiltro.size() > m_modelo->columnCount())
        delete m_editsFiltro.takeLast();
    // The hint reads across the row from the first shown column.
    bool primera = true;
    for (int c = 0; c < m_editsFiltro.size(); ++c) {
        const bool vista = !horizontalHeader()->isSectionHidden(c);
        m_editsFiltro[c]->setPlaceholderText(vista && primera ? m_indicacionFiltro : QString());
        primera = primera && !vista;
    }
    UbicarEditsFiltro();
}

void GrillaVista::UbicarEditsFiltro()
{
    if (!m_filtro)
        return;
    const auto* h = static_cast<const CabeceraConFiltro*>(horizontalHeader());
    // The strip takes the bottom of the header: with a header 54 high and a filter height of 30 it
    // starts at 24, right under the captions.
    m_filtro->setGeometry(0, h->height() - h->AltoFiltro(), h->width(), h->AltoFiltro());
    for (int c = 0; c < m_editsFiltro.size(); ++c) {
        QLineEdit* e = m_editsFiltro[c];
        e->setVisible(!h->isSectionHidden(c));
        e->setGeometry(h->sectionViewportPosition(c), 1, h->sectionSize(c) - 1, m_filtro->height() - 2);
    }
}

void GrillaVista::Filtrar()
{
    // Only edits with text left after trimming take part. With none, the inner loop below has
    // nothing to test and all rows are shown again.
    QList<QPair<int, QString>> buscados;
    for (int c = 0; c < m_editsFiltro.size(); ++c)
        if (const QString t = m_editsFiltro[c]->text().trimmed(); !t.isEmpty())
            buscados.append({c, t});
    int primeraVisible = -1;
    for (int f = 0; f < m_modelo->rowCount(); ++f) {
        bool ve = true;
        for (const auto& [c, t] : buscados)
            if (!m_modelo->index(f, c).data(Qt::DisplayRole).toString().contains(t, Qt::CaseInsensitive)) {
                ve = false;
                break;
            }
        setRowHidden(f, !ve);
        if (ve && primeraVisible < 0)
            primeraVisible = f;
    }
    // While something is typed the current row is one that is shown; with
    // nothing typed the cursor stays where the query has it.
    const QModelIndex actual = currentIndex();
    // Moving the current index runs currentChanged, which moves the query's record as well. If no
    // row matches, the current one stays although it is hidden.
    if (!buscados.isEmpty() && actual.isValid() && isRowHidden(actual.row()) && primeraVisible >= 0)
        setCurrentIndex(m_modelo->index(primeraVisible, actual.column()));
}

void GrillaVista::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    // Row and record number are taken as the same value, as in Recargar, so the model must present
    // the rows in the query's order. An invalid index leaves the query's record where it was.
    QTableView::currentChanged(current, previous);
    if (DataCursor* q = Query(); q && current.isValid())
        q->setRecNo(current.row());
}

void GrillaVista::ActualizarPie()
{
    updateGeometries();
    m_pie->update();
}

} // namespace trv
