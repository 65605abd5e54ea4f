#include "articles/ui/FrmTiposDePrecios.h"

#include "core/data/TipoPrecioActual.h"
#include "core/messages/AppMessage.h"
#include "core/ui/PrendeModal.h"
#include "vouchers/ui/ConEnterMueveFoco.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTableWidget>
#include <QVBoxLayout>

namespace trv {

TFrmTiposDePrecios::TFrmTiposDePrecios(QWidget* parent) : TFrmDlgBase(parent)
{
    setObjectName(QStringLiteral("FrmTiposDePrecios"));
    setWindowTitle(QStringLiteral("Tipo de Precios"));
    setWindowFlag(Qt::Tool, true);
    EdtFiltro = new QLineEdit(this);
    EdtFiltro->setObjectName(QStringLiteral("EdtFiltro"));
    EdtFiltro->setClearButtonEnabled(true);
    Grilla = new QTableWidget(0, 1, this);
    Grilla->setObjectName(QStringLiteral("Grilla"));
    Grilla->setHorizontalHeaderLabels({QStringLiteral("Tipo de Precio")});
    Grilla->horizontalHeader()->setStretchLastSection(true);
    Grilla->verticalHeader()->hide();
    Grilla->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grilla->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grilla->setSelectionMode(QAbstractItemView::SingleSelection);
    cuerpo()->addWidget(EdtFiltro);
    cuerpo()->addWidget(Grilla, 1);
    connect(EdtFiltro, &QLineEdit::textChanged, this, &TFrmTiposDePrecios::Filtrar);
    connect(Grilla, &QTableWidget::cellDoubleClicked, this, [this] { IntentaAceptar(); });
}

void TFrmTiposDePrecios::PreparaFrm()
{
    m_tipos = TiposDePreciosOfrecidos();
    Grilla->setRowCount(int(m_tipos.size()));
    QFont negrita = Grilla->font();
    negrita.setBold(true);
    const quint8 actual = GetTipoPrecioActual();
    int fila = m_tipos.isEmpty() ? -1 : 0;
    for (int i = 0; i < m_tipos.size(); ++i) {
        auto* item = new QTableWidgetItem(m_tipos[i].Nombre);
        item->setFont(negrita);
        item->setData(Qt::UserRole, int(m_tipos[i].Tipo));
        Grilla->setItem(i, 0, item);
        if (m_tipos[i].Tipo == actual)
            fila = i;
    }
    if (fila >= 0)
        Grilla->setCurrentCell(fila, 0);
    Grilla->setFocus();
}

quint8 TFrmTiposDePrecios::TipoElegido() const
{
    const int fila = Grilla->currentRow();
    if (fila < 0 || Grilla->isRowHidden(fila))
        return 0;
    return quint8(Grilla->item(fila, 0)->data(Qt::UserRole).toInt());
}

void TFrmTiposDePrecios::Filtrar(const QString& texto)
{
    int primera = -1;
    for (int i = 0; i < Grilla->rowCount(); ++i) {
        const bool ve = Grilla->item(i, 0)->text().contains(texto.trimmed(), Qt::CaseInsensitive);
        Grilla->setRowHidden(i, !ve);
        if (ve && primera < 0)
            primera = i;
    }
    if (Grilla->currentRow() < 0 || Grilla->isRowHidden(Grilla->currentRow())) {
        if (primera >= 0)
            Grilla->setCurrentCell(primera, 0);
        else
            Grilla->setCurrentCell(-1, -1);
    }
}

bool TFrmTiposDePrecios::Aceptable() { return TipoElegido() != 0; }

bool TFrmTiposDePrecios::TeclaDialogo(QKeyEvent* key)
{
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
        IntentaAceptar();
        return true;
    }
    return false;
}

quint8 PrendeFrmTiposDePrecios(quint8& IdTipoPrecio)
{
    const SinEnterMueveFoco sinEnter;
    return PrendeModal<TFrmTiposDePrecios>(
        nullptr, [](TFrmTiposDePrecios& f) { f.PreparaFrm(); },
        [&](TFrmTiposDePrecios& f, int r) {
            if (r != mrOk)
                return quint8(2);
            IdTipoPrecio = f.TipoElegido();
            SetTipoPrecioActual(IdTipoPrecio);
            return quint8(1);
        });
}

} // namespace trv
