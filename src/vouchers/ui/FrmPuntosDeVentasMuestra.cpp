/*
 * Lets the user pick one point of sale from a read-only table. Both Prende functions set the
 * result to 0, load their list under RunGuarded and return 0 when the load fails or finds nothing;
 * otherwise Mostrar runs the dialog and returns 1 for accepted or 2 for cancelled. A double click
 * or F2 accepts. The table rows follow the order of m_ptos, so the current row is also the index
 * of the item chosen.
 */
#include "vouchers/ui/FrmPuntosDeVentasMuestra.h"

#include "core/messages/AppMessage.h"
#include "core/messages/Mensajes.h"
#include "core/ui/PrendeModal.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QTableWidget>
#include <QVBoxLayout>

namespace trv {

namespace {

// Id_PtoVta is written only on acceptance, so after a cancel it keeps the 0 set by the two
// callers.
quint8 Mostrar(const QList<TPuntoDeVentaItem>& ptos, quint16& Id_PtoVta)
{
    return PrendeModal<TFrmPuntosDeVentasMuestra>(
        nullptr, [&](TFrmPuntosDeVentasMuestra& f) { f.PreparaFrm(ptos); },
        [&](TFrmPuntosDeVentasMuestra& f, int r) {
            if (r != mrOk)
                return quint8(2);
            Id_PtoVta = f.IdPtoVtaElegido();
            return quint8(1);
        });
}

} // namespace

TFrmPuntosDeVentasMuestra::TFrmPuntosDeVentasMuestra(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmPuntosDeVentasMuestra"));
    setWindowTitle(QStringLiteral("Puntos de ventas disponibles"));
    auto* raiz = new QVBoxLayout(this);
    GrdPtosVta = new QTableWidget(0, 3, this);
    GrdPtosVta->setObjectName(QStringLiteral("GrdPtosVta"));
    GrdPtosVta->setHorizontalHeaderLabels(
        {QStringLiteral("Número"), QStringLiteral("Descripción"), QStringLiteral("Método")});
    GrdPtosVta->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GrdPtosVta->setSelectionBehavior(QAbstractItemView::SelectRows);
    GrdPtosVta->setSelectionMode(QAbstractItemView::SingleSelection);
    GrdPtosVta->horizontalHeader()->setStretchLastSection(true);
    raiz->addWidget(GrdPtosVta);
    // The row double clicked is the one chosen.
    connect(GrdPtosVta, &QTableWidget::cellDoubleClicked, this, [this](int fila, int columna) {
        // IdPtoVtaElegido reads the current row after the dialog closes, so the row must be
        // current before accept.
        GrdPtosVta->setCurrentCell(fila, columna);
        accept();
    });
}

void TFrmPuntosDeVentasMuestra::PreparaFrm(const QList<TPuntoDeVentaItem>& Ptos)
{
    // The table holds only texts; the id is looked up in this copy by row number.
    m_ptos = Ptos;
    GrdPtosVta->setRowCount(int(Ptos.size()));
    for (int i = 0; i < Ptos.size(); ++i) {
        GrdPtosVta->setItem(i, 0, new QTableWidgetItem(Ptos[i].NroPtoVta));
        GrdPtosVta->setItem(i, 1, new QTableWidgetItem(Ptos[i].Descripcion));
        GrdPtosVta->setItem(i, 2, new QTableWidgetItem(Ptos[i].Metodo));
    }
    // Gives F2 a row to accept from the start.
    if (!Ptos.isEmpty())
        GrdPtosVta->selectRow(0);
    GrdPtosVta->setFocus();
}

quint16 TFrmPuntosDeVentasMuestra::IdPtoVtaElegido() const
{
    const int i = GrdPtosVta->currentRow();
    return i >= 0 && i < m_ptos.size() ? quint16(m_ptos[i].IdPtoVta) : 0;
}

// The table has no edit triggers, so it leaves F2 unused and the key reaches the dialog.
void TFrmPuntosDeVentasMuestra::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F2) {
        accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

quint8 PrendeFrmPuntosDeVentasMuestra(qint64 IdEnt, const SetOfTipoComprobante& SoCPtoVta, quint16& Id_PtoVta)
{
    Id_PtoVta = 0;
    QList<TPuntoDeVentaItem> ptos;
    if (!RunGuarded([&] { ptos = GetPuntosDeVentasEmpresa(IdEnt, SoCPtoVta); }))
        return 0;
    if (MsgQuerySinResultado(int(ptos.size()), kSinPuntosDeVentas))
        return 0;
    return Mostrar(ptos, Id_PtoVta);
}

quint8 PrendeFrmPuntosDeVentasWIdsIN(const QString& WhereIdIN, quint16& Id_PtoVta)
{
    Id_PtoVta = 0;
    if (WhereIdIN.trimmed().isEmpty())
        return 0;
    QList<TPuntoDeVentaItem> ptos;
    if (!RunGuarded([&] { ptos = GetPuntosDeVentasXIds(WhereIdIN); }))
        return 0;
    if (MsgQuerySinResultado(int(ptos.size()), kSinPuntosDeVentas))
        return 0;
    return Mostrar(ptos, Id_PtoVta);
}

} // namespace trv
