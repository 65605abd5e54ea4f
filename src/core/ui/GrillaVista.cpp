#include "core/ui/GrillaVista.h"

#include "core/settings/Sistemas.h"
#include "core/text/Textos.h"

#include <QHeaderView>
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
            const QRect celda(h->sectionViewportPosition(col) + 2, 0, h->sectionSize(col) - 6, height());
            p.drawText(celda, Qt::AlignRight | Qt::AlignVCenter, texto);
        }
    }

private:
    GrillaVista* m_grilla;
};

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
    if (q && q->recNo() >= 0)
        setCurrentIndex(m_modelo->index(q->recNo(), 0));
    if (m_lista)
        AjustarColumnas();
}

void GrillaVista::SetColumnasLista(const QList<ColumnaGrilla>& columnas, const QString& elastica)
{
    m_lista = true;
    m_campoElastico = elastica;
    m_modelo->formatoReales = SetDisplayFormatXCantDecimales(2);
    SetColumnas(columnas);
    AjustarColumnas();
}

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
            int masLarga = 0;
            for (int f = 0; f < m_modelo->rowCount(); ++f)
                masLarga = qMax(masLarga, fontMetrics().horizontalAdvance(m_modelo->TextoCelda(f, i)));
            if (masLarga > 0)
                ancho =
                    qMax(ancho, masLarga + 2 * style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 12);
        }
        if (m_modelo->PieVisible() && !m_modelo->TextoPie(i).isEmpty())
            ancho = qMax(ancho, fontMetrics().horizontalAdvance(m_modelo->TextoPie(i)) + 12);
        m_anchosMinimos << ancho;
        // Without a column named, the widest one of texts takes the rest.
        if (m_campoElastico.isEmpty() && m_modelo->TipoColumna(i) == TipoCampo::Texto && ancho > masAncha) {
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
    return (fila + 1) % 2 == 1 ? kColorFilaImpar : palette().color(QPalette::Base);
}

void GrillaVista::paintEvent(QPaintEvent* event)
{
    QTableView::paintEvent(event);
    if (m_modelo->rowCount() == 0 && !m_modelo->textoVacio.isEmpty()) {
        QPainter p(viewport());
        p.setPen(palette().color(QPalette::PlaceholderText));
        p.drawText(viewport()->rect().adjusted(4, 8, -4, 0), Qt::AlignHCenter | Qt::AlignTop, m_modelo->textoVacio);
    }
}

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
    m_pie->setGeometry(v.left(), v.bottom() + 1, v.width(), alto);
    m_pie->setVisible(alto > 0);
}

void GrillaVista::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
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
