#include "treasury/ui/FrmCtaCteDivisasSaldos.h"

#include "core/ui/PrendeModal.h"

#include <QHeaderView>
#include <QTableWidget>
#include <QVBoxLayout>

namespace trv {

TFrmCtaCteDivisasSaldos::TFrmCtaCteDivisasSaldos(QWidget* parent) : TFrmDlgBase(parent)
{
    setObjectName(QStringLiteral("FrmCtaCteDivisasSaldos"));
    setWindowTitle(QStringLiteral("Saldos por Moneda"));
    Grilla = new QTableWidget(0, 4, this);
    Grilla->setObjectName(QStringLiteral("cxGrdSaldos"));
    Grilla->setHorizontalHeaderLabels(
        {QStringLiteral("Cod"), QStringLiteral("Divisa"), QString(), QStringLiteral("Saldos")});
    Grilla->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grilla->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grilla->setSelectionMode(QAbstractItemView::SingleSelection);
    Grilla->verticalHeader()->hide();
    Grilla->horizontalHeader()->setStretchLastSection(true);
    cuerpo()->addWidget(Grilla);
    connect(Grilla, &QTableWidget::cellDoubleClicked, this, [this] { IntentaAceptar(); });
    resize(420, 240);
}

void TFrmCtaCteDivisasSaldos::PreparaFrm(const TARCtaCteSaldos& A)
{
    m_filas = FilasSaldosDivisas(A);
    Grilla->setRowCount(int(m_filas.size()));
    for (int i = 0; i < m_filas.size(); ++i) {
        const TFilaSaldoDivisa& f = m_filas[i];
        Grilla->setItem(i, 0, new QTableWidgetItem(QString(QChar::fromLatin1(f.Cod))));
        Grilla->setItem(i, 1, new QTableWidgetItem(f.Nombre));
        Grilla->setItem(i, 2, new QTableWidgetItem(f.Signo));
        auto* saldo = new QTableWidgetItem(f.Saldo);
        saldo->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        Grilla->setItem(i, 3, saldo);
    }
    if (!m_filas.isEmpty())
        Grilla->setCurrentCell(0, 0);
}

char TFrmCtaCteDivisasSaldos::DivisaElegida() const
{
    const int fila = Grilla->currentRow();
    if (fila < 0 || fila >= m_filas.size())
        return 0;
    return m_filas[fila].Cod;
}

char PrendeFrmCtaCteDivisasSaldos(const TARCtaCteSaldos& ARCtaCteSaldos)
{
    return PrendeModal<TFrmCtaCteDivisasSaldos>(
        nullptr, [&](TFrmCtaCteDivisasSaldos& f) { f.PreparaFrm(ARCtaCteSaldos); },
        [](TFrmCtaCteDivisasSaldos& f, int r) { return r == mrOk ? f.DivisaElegida() : char(0); });
}

} // namespace trv
