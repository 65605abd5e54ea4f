/*
 * Lets the user find a code in the ARBA nomenclature and returns it with its description. The
 * model shows the list from NomencladorCOT, and the delegate paints final codes apart from
 * intermediate ones. Search, starting position and acceptance all work through the grid's current
 * row, which Actual turns into an entry of the model's list. Enter is handled in TeclaDialogo,
 * while F2 arrives through eventFilter or keyPressEvent.
 */
#include "articles/ui/FrmCodigoArtCOT.h"

#include "core/messages/AppMessage.h"
#include "core/messages/Mensajes.h"
#include "core/seam/Seam.h"
#include "core/ui/PrendeModal.h"

#include <QApplication>
#include <QFont>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableView>

namespace trv {

namespace {

const QColor kFondoCodigoFinal(0x71, 0xB8, 0xFF);
const QColor kFondoCodigoFinalElegido(0x36, 0x36, 0x36);

// Final codes in bold white on light blue; chosen, on dark grey.
class DelegadoCodigosFinales : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    // Both cells look up the code in column 0, so a whole row is painted alike. The base call must
    // come first, because it fills the option from the model and would overwrite these changes. A
    // selected row draws its background from Highlight, so that palette entry is set as well as
    // the brush.
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        const QString cod = index.sibling(index.row(), 0).data().toString();
        if (!EsCodigoCOTFinal(cod))
            return;
        option->font.setBold(true);
        if (option->state & QStyle::State_Selected) {
            option->palette.setColor(QPalette::Highlight, kFondoCodigoFinalElegido);
            option->backgroundBrush = kFondoCodigoFinalElegido;
        } else {
            option->backgroundBrush = kFondoCodigoFinal;
            option->palette.setColor(QPalette::Text, Qt::white);
        }
    }
};

} // namespace

TModeloNomencladorCOT::TModeloNomencladorCOT(const QList<TRCodigoCOT>& Filas, QObject* parent)
    : QAbstractTableModel(parent), m_filas(Filas)
{}

int TModeloNomencladorCOT::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_filas.size());
}

int TModeloNomencladorCOT::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : 2; }

QVariant TModeloNomencladorCOT::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_filas.size())
        return {};
    const TRCodigoCOT& f = m_filas[index.row()];
    if (role == Qt::DisplayRole)
        return index.column() == 0 ? f.CodNomenclador : f.Descripcion;
    if (role == Qt::ForegroundRole && EsCodigoCOTFinal(f.CodNomenclador))
        return QColor(Qt::white);
    return {};
}

QVariant TModeloNomencladorCOT::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    return section == 0 ? QStringLiteral("Codigo") : QStringLiteral("Descripcion");
}

TFrmCodigoArtCOT::TFrmCodigoArtCOT(QWidget* parent) : TFrmDlgBase(parent)
{
    setObjectName(QStringLiteral("FrmCodigoArtCOT"));
    setWindowTitle(QStringLiteral("ARBA - NOMENCLADOR DE RUBROS/CAPITULOS"));
    QString aviso;
    // A notice does not stop the window: it is shown, and whatever list came back is used, even an
    // empty one.
    const QList<TRCodigoCOT>& lista = NomencladorCOT(&aviso);
    if (!aviso.isEmpty())
        MsjError(aviso);
    auto* busqueda = new QHBoxLayout;
    busqueda->addWidget(new QLabel(QStringLiteral("Buscar :"), this));
    EdtBuscar = new QLineEdit(this);
    EdtBuscar->setObjectName(QStringLiteral("EdtBuscar"));
    busqueda->addWidget(EdtBuscar, 1);
    BtnBuscar = new QPushButton(QStringLiteral("Buscar"), this);
    BtnBuscar->setObjectName(QStringLiteral("BtnBuscar"));
    // Otherwise Enter could press this button through the dialog's default-button handling, apart
    // from the search that TeclaDialogo starts.
    BtnBuscar->setAutoDefault(false);
    busqueda->addWidget(BtnBuscar);
    cuerpo()->addLayout(busqueda);
    LblBuscador = new QLabel(QStringLiteral("<a href=\"#\">ARBA - BUSCARDOR DE CODIGO POR PALABRA</a>"), this);
    LblBuscador->setObjectName(QStringLiteral("LblBuscador"));
    LblBuscador->setTextFormat(Qt::RichText);
    LblBuscador->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    cuerpo()->addWidget(LblBuscador);
    cxGrid = new QTableView(this);
    cxGrid->setObjectName(QStringLiteral("cxGrid"));
    m_modelo = new TModeloNomencladorCOT(lista, cxGrid);
    cxGrid->setModel(m_modelo);
    cxGrid->setItemDelegate(new DelegadoCodigosFinales(cxGrid));
    cxGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    cxGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    cxGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    cxGrid->horizontalHeader()->setStretchLastSection(true);
    cxGrid->verticalHeader()->setVisible(false);
    cxGrid->setToolTip(QStringLiteral("Haga click aquí para determinar filtro"));
    // Lets F2 reach AceptaConF2 before the table handles the key.
    cxGrid->installEventFilter(this);
    cuerpo()->addWidget(cxGrid, 1);
    resize(640, 520);
    connect(BtnBuscar, &QPushButton::clicked, this, [this] { Buscar(); });
    connect(LblBuscador, &QLabel::linkActivated, this, [this] { AbrirBuscador(); });
    if (!lista.isEmpty())
        cxGrid->setCurrentIndex(m_modelo->index(0, 0));
}

// A code that is not found leaves the current row alone, which after construction is the first.
void TFrmCodigoArtCOT::Posicionar(const QString& Codigo)
{
    const int fila = FilaCodigoCOT(m_modelo->Filas(), Codigo);
    if (fila >= 0)
        cxGrid->setCurrentIndex(m_modelo->index(fila, 0));
}

// The focus moves to the grid whether or not a row was found, so the next Enter takes the current
// row instead of searching again.
void TFrmCodigoArtCOT::Buscar()
{
    const int fila = FilaDescripcionCOT(m_modelo->Filas(), EdtBuscar->text());
    if (fila >= 0) {
        cxGrid->setCurrentIndex(m_modelo->index(fila, 0));
        cxGrid->scrollTo(m_modelo->index(fila, 0));
    }
    cxGrid->setFocus();
}

// The link in the label carries only a placeholder; the address comes from DireccionBuscadorCOT,
// and an empty one is reported instead of opened.
void TFrmCodigoArtCOT::AbrirBuscador()
{
    const QString d = DireccionBuscadorCOT();
    if (d.isEmpty()) {
        MsjError(QStringLiteral("La dirección del buscador de códigos no es una dirección http o https válida."));
        return;
    }
    UserSeam().openDocument(d);
}

int TFrmCodigoArtCOT::FilaActual() const { return cxGrid->currentIndex().row(); }

// The pointer leads into the model's list, so use it only while the dialog exists. It is null when
// no row is current.
const TRCodigoCOT* TFrmCodigoArtCOT::Actual() const
{
    const int f = FilaActual();
    return f >= 0 && f < m_modelo->Filas().size() ? &m_modelo->Filas()[f] : nullptr;
}

bool TFrmCodigoArtCOT::Aceptable()
{
    const TRCodigoCOT* a = Actual();
    if (!a)
        return false;
    if (!EsCodigoCOTFinal(a->CodNomenclador)) {
        MsjInfo(TextoCodigoCOTIntermedio(a->CodNomenclador));
        return false;
    }
    return true;
}

// Enter depends on the focus: in the grid it takes the current row, on the two dialog buttons it
// is left to them by returning false, and elsewhere it searches. In the grid it is consumed even
// when no row is current.
bool TFrmCodigoArtCOT::TeclaDialogo(QKeyEvent* key)
{
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    if (enter && focusWidget() == cxGrid) {
        if (Actual())
            done(mrOk);
        return true;
    }
    if (enter && focusWidget() != cxBtnAceptar && focusWidget() != cxBtnCancelar) {
        Buscar();
        return true;
    }
    return false;
}

// The keypad flag is ignored, while F2 with Shift, Ctrl or Alt is refused. A plain F2 counts as
// handled even when no row is current, so it goes no further.
bool TFrmCodigoArtCOT::AceptaConF2(QKeyEvent* k)
{
    if (k->key() != Qt::Key_F2 || (k->modifiers() & ~Qt::KeypadModifier))
        return false;
    if (Actual())
        done(mrOk);
    return true;
}

// F2 is taken only for the widget of this window that has the focus, or for the dialog itself when
// nothing has it. Returning true keeps the key from the widget.
bool TFrmCodigoArtCOT::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* w = qobject_cast<QWidget*>(watched);
        if (w && w->window() == this && isVisible() &&
            (w == focusWidget() || (focusWidget() == nullptr && w == this)) &&
            AceptaConF2(static_cast<QKeyEvent*>(event)))
            return true;
    }
    return TFrmDlgBase::eventFilter(watched, event);
}

void TFrmCodigoArtCOT::keyPressEvent(QKeyEvent* event)
{
    if (!AceptaConF2(event))
        TFrmDlgBase::keyPressEvent(event);
}

// Both texts are written only on acceptance with a current row; otherwise they keep what the
// caller passed. An empty starting code skips the positioning, so the first row stays current.
int PrendeFrmCodigoArtCOT(QString& CodigoArtCOT, QString& DescripcionArtCOT)
{
    const EnterModeScope enter(false);
    return PrendeModal<TFrmCodigoArtCOT>(
        nullptr,
        [&](TFrmCodigoArtCOT& f) {
            if (!CodigoArtCOT.isEmpty())
                f.Posicionar(CodigoArtCOT);
        },
        [&](TFrmCodigoArtCOT& f, int modal) {
            if (modal == mrOk)
                if (const TRCodigoCOT* a = f.Actual()) {
                    CodigoArtCOT = a->CodNomenclador;
                    DescripcionArtCOT = a->Descripcion;
                }
            return modal == mrOk ? 1 : 2;
        });
}

} // namespace trv
