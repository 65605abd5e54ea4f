/*
 * Fills and reads the controls that the export screens share. The period boxes are loaded from a
 * reference date and read back as a TPeriodo. The selector of points of sale keeps its list empty
 * until its "all" box is unchecked, then runs its query and ticks every row it adds. Each item
 * carries its row's fields in user roles, from which the selected ids are rebuilt on request.
 */
#include "taxexports/ui/ExportControles.h"

#include "core/data/DataModule.h"
#include "core/ui/ReporteVista.h"
#include "taxexports/ExportPeriodo.h"

#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QPainter>
#include <QVBoxLayout>

namespace trv {

void PrepararCajasPeriodo(QComboBox* CmbxMes, QComboBox* CmbxAno, TDateTime referencia)
{
    const CajasPeriodo c = CajasDeFecha(referencia);
    CmbxMes->clear();
    CmbxMes->addItems(ItemsMeses());
    CmbxMes->setCurrentIndex(c.indiceMes);
    CmbxAno->clear();
    // The box must be editable before setCurrentText, since on a plain list Qt ignores a text that
    // the list does not hold.
    CmbxAno->setEditable(true);
    CmbxAno->setInsertPolicy(QComboBox::NoInsert);
    CmbxAno->addItems(ItemsAnios(kAnioPeriodoPrimero, kAnioPeriodoUltimo));
    CmbxAno->setCurrentText(c.textoAnio);
}

TPeriodo PeriodoDeCajas(const QComboBox* CmbxMes, const QComboBox* CmbxAno, bool primeraQuincena, bool segundaQuincena)
{
    return PeriodoDeCajas(CmbxMes->currentIndex(), CmbxAno->currentText(), primeraQuincena, segundaQuincena);
}

void VerReporteExport(ReporteQr& qr, DataCursor& query, QWidget* parent)
{
    query.first();
    PrevisualizarQR(qr, parent);
    query.first();
}

namespace {

// A check list that says what to do while it is empty.
class ListaConTextoVacio : public QListWidget {
public:
    using QListWidget::QListWidget;

protected:
    void paintEvent(QPaintEvent* e) override
    {
        // The base class paints first, so the hint is drawn over the finished, empty list.
        QListWidget::paintEvent(e);
        if (count() == 0) {
            QPainter p(viewport());
            p.setPen(palette().color(QPalette::PlaceholderText));
            p.drawText(viewport()->rect().adjusted(4, 4, -4, -4), Qt::AlignCenter | Qt::TextWordWrap,
                       kTextoVacioPtosVta);
        }
    }
};

constexpr int kRolId = Qt::UserRole;
constexpr int kRolNro = Qt::UserRole + 1;
constexpr int kRolDescripcion = Qt::UserRole + 2;

} // namespace

SelectorPtosVta::SelectorPtosVta(QWidget* parent)
    : QWidget(parent), m_todos(new QCheckBox(kCaptionTodosPtosVta, this)), m_lista(new ListaConTextoVacio(this)),
      m_query(kSQLPtosVta)
{
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(m_todos);
    l->addWidget(m_lista);
    m_todos->setChecked(true);
    m_lista->setEnabled(false);
    // clicked does not fire on setChecked, so changing the box from code neither fills nor clears
    // the list.
    connect(m_todos, &QCheckBox::clicked, this, &SelectorPtosVta::TodosClick);
}

void SelectorPtosVta::TodosClick()
{
    m_lista->setEnabled(!m_todos->isChecked());
    // Cleared both ways: an earlier selection is lost, and each unchecking starts from a freshly
    // read list.
    m_lista->clear();
    if (!m_lista->isEnabled())
        return;
    m_query.close();
    if (m_filtrosUsuario)
        m_query.setSql(SQLPtosVtaUsuarioActivo());
    m_query.open(Conexion().MyConnection);
    for (const ItemPtoVta& i : ItemsPtosVta(m_query)) {
        auto* item = new QListWidgetItem(i.Texto(), m_lista);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        // The items start ticked, so unchecking the "all" box alone still selects every point
        // listed.
        item->setCheckState(Qt::Checked);
        item->setData(kRolId, i.idPtoVta);
        item->setData(kRolNro, i.nroPtoVta);
        item->setData(kRolDescripcion, i.descripcion);
        item->setToolTip(i.nroPtoVta);
    }
}

QString SelectorPtosVta::IdsSeleccionados() const
{
    QList<ItemPtoVta> items;
    for (int r = 0; r < m_lista->count(); ++r) {
        const QListWidgetItem* it = m_lista->item(r);
        ItemPtoVta i;
        i.descripcion = it->data(kRolDescripcion).toString();
        i.nroPtoVta = it->data(kRolNro).toString();
        i.idPtoVta = it->data(kRolId).toLongLong();
        i.marcado = it->checkState() == Qt::Checked;
        items << i;
    }
    return IdsPtosVtaSeleccionados(m_todos->isChecked(), items);
}

} // namespace trv
