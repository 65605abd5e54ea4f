/*
 * Shows a read-only grid of seven figures for three voucher states.
 * PrendeFrmComprobantesEstadoSuma reads the sums and the title first and opens the dialog only
 * when there are sums to show. PreparaFrm then fills the grid the constructor laid out, so the two
 * must agree on the order of rows and columns.
 */
#include "vouchers/ui/FrmComprobantesEstadoSuma.h"

#include "core/text/Formatos.h"
#include "core/messages/AppMessage.h"
#include "core/messages/Mensajes.h"
#include "core/text/Decimal.h"
#include "core/ui/PrendeModal.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace trv {

TFrmComprobantesEstadoSuma::TFrmComprobantesEstadoSuma(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmComprobantesEstadoSuma"));
    setWindowTitle(QStringLiteral("Suma Comprobantes"));
    auto* raiz = new QVBoxLayout(this);
    GrdSumas = new QTableWidget(7, 3, this);
    GrdSumas->setObjectName(QStringLiteral("GrdSumas"));
    GrdSumas->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GrdSumas->setHorizontalHeaderLabels(
        {QStringLiteral("Pagos"), QStringLiteral("Impagos"), QStringLiteral("Anulados")});
    GrdSumas->setVerticalHeaderLabels(
        {QStringLiteral("Cantidad"), QStringLiteral("SubTotal"), QStringLiteral("Gravado"), QStringLiteral("I.V.A."),
         QStringLiteral("I.V.A R.N.I"), QStringLiteral("Imp. Internos"), QStringLiteral("Total")});
    GrdSumas->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    raiz->addWidget(GrdSumas);
    auto* botones = new QHBoxLayout();
    botones->addStretch();
    BtnSalir = new QPushButton(QStringLiteral("&Salir"), this);
    BtnSalir->setObjectName(QStringLiteral("BtnSalir"));
    botones->addWidget(BtnSalir);
    raiz->addLayout(botones);
    // Esc closes through reject().
    connect(BtnSalir, &QPushButton::clicked, this, &QDialog::reject);
}

// Column c shows Estados[c], so the sums must come in the order of the column headers: index 0
// under Pagos, 1 under Impagos, 2 under Anulados.
void TFrmComprobantesEstadoSuma::PreparaFrm(const QString& Titulo, const TSumasComprobantes& Sumas)
{
    setWindowTitle(Titulo);
    const QString formato = PatronImporte();
    for (int c = 0; c < 3; ++c) {
        const TSumaEstado& s = Sumas.Estados[std::size_t(c)];
        // The array follows the row headers: with c = 1, valores[6] lands in row 6, column 1, the
        // Total of Impagos. The count is written as a plain integer, without the amount pattern.
        const QString valores[7] = {QString::number(s.Cantidad),     FormatFloat(formato, s.SubTotal),
                                    FormatFloat(formato, s.Gravado), FormatFloat(formato, s.Iva),
                                    FormatFloat(formato, s.IvaRni),  FormatFloat(formato, s.ImpInternos),
                                    FormatFloat(formato, s.Total)};
        for (int f = 0; f < 7; ++f) {
            auto* it = new QTableWidgetItem(valores[f]);
            it->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            // setItem hands the cell over to the grid, which deletes the one it replaces, so a
            // second call leaks nothing.
            GrdSumas->setItem(f, c, it);
        }
    }
}

void PrendeFrmComprobantesEstadoSuma(quint8 TipoC, TDateTime FDesde, TDateTime FHasta)
{
    TSumasComprobantes sumas;
    QString titulo;
    // Both reads share one guard, so a failure in either ends here, before a window exists. The
    // title is read only when there are sums.
    if (!RunGuarded([&] {
            sumas = GetSumasComprobantesEstado(TipoC, FDesde, FHasta);
            if (!sumas.SinRespuesta())
                titulo = TituloSumasComprobantes(TipoC, FDesde, FHasta);
        }))
        return;
    if (sumas.SinRespuesta()) {
        MsjInfo(kConsultaSinRespuesta);
        return;
    }
    PrendeModal<TFrmComprobantesEstadoSuma>(
        nullptr, [&](TFrmComprobantesEstadoSuma& f) { f.PreparaFrm(titulo, sumas); }, SinResultado);
}

} // namespace trv
