/*
 * Shows the RG830 withholding regimes in a dialog and returns the id of the one chosen. PreparaFrm
 * loads the regimes and fills the combo in the same order, so the combo's index is also the index
 * into m_regimenes. Each change of selection runs Mostrar, which refreshes the minimum, the rate
 * and the scale. PrendeFrmDlgRG830 builds the dialog, runs it and reads the choice if it was
 * accepted.
 */
#include "taxexports/ui/DlgRG830.h"

#include "core/text/Decimal.h"
#include "core/text/Formatos.h"
#include "core/ui/GradientPanel.h"
#include "core/ui/PrendeModal.h"
#include "vouchers/ui/ConEnterMueveFoco.h"

#include <QApplication>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QVBoxLayout>

namespace trv {

namespace {


QLineEdit* SoloLectura(QWidget* parent, const QString& nombre)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(nombre);
    e->setReadOnly(true);
    e->setAlignment(Qt::AlignRight);
    return e;
}

} // namespace

TFrmDlgRG830::TFrmDlgRG830(QWidget* parent) : TFrmDlgBase(parent)
{
    setObjectName(QStringLiteral("FrmDlgRG830"));
    setWindowTitle(QStringLiteral("Seleccione RG830"));
    auto* form = new QFormLayout;
    CbxConcepto = new QComboBox(this);
    CbxConcepto->setObjectName(QStringLiteral("CbxConcepto"));
    CbxConcepto->setToolTip(QStringLiteral("Conceptos de Retención"));
    CbxConcepto->setMinimumContentsLength(60);
    form->addRow(QStringLiteral("Concepto :"), CbxConcepto);
    EdtMinimo = SoloLectura(this, QStringLiteral("EdtMinimo"));
    form->addRow(QStringLiteral("Mínimo no Imponible :"), EdtMinimo);
    EdtTasa = SoloLectura(this, QStringLiteral("EdtTasa"));
    form->addRow(QStringLiteral("Tasa :"), EdtTasa);
    cuerpo()->addLayout(form);

    GrpEscala = new QGroupBox(QStringLiteral("Escala"), this);
    GrpEscala->setObjectName(QStringLiteral("GrpEscala"));
    // The group is for display: disabling it also disables the table inside.
    GrpEscala->setEnabled(false);
    auto* escala = new QVBoxLayout(GrpEscala);
    GrdEscala = new QTableWidget(0, 5, GrpEscala);
    GrdEscala->setObjectName(QStringLiteral("GrdEscala"));
    GrdEscala->setHorizontalHeaderLabels({QStringLiteral("Desde"), QStringLiteral("Hasta"), QStringLiteral("Fijo"),
                                          QStringLiteral("Porc"), QStringLiteral("Excedente")});
    GrdEscala->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GrdEscala->verticalHeader()->hide();
    escala->addWidget(GrdEscala);
    LblSinEscala = new QLabel(QStringLiteral("Sin Escala"), GrpEscala);
    LblSinEscala->setObjectName(QStringLiteral("LblSinEscala"));
    LblSinEscala->setAlignment(Qt::AlignCenter);
    escala->addWidget(LblSinEscala);
    cuerpo()->addWidget(GrpEscala);

    // Connected last, because Mostrar uses the widgets created above.
    connect(CbxConcepto, &QComboBox::currentIndexChanged, this, [this] { Mostrar(); });
}

void TFrmDlgRG830::PreparaFrm()
{
    m_regimenes = RegimenesRG830();
    // Filling an empty combo changes its current index, which would run Mostrar on a half-filled
    // list. Signals are held back and Mostrar is called once by hand below.
    const QSignalBlocker bloqueo(CbxConcepto);
    CbxConcepto->clear();
    for (const TRRetGanRG830& r : m_regimenes)
        CbxConcepto->addItem(r.CodDesc, r.IdRetGanRG830);
    CbxConcepto->setCurrentIndex(m_regimenes.isEmpty() ? -1 : 0);
    Mostrar();
    CbxConcepto->setFocus();
}

int TFrmDlgRG830::IdActual() const
{
    const int i = CbxConcepto->currentIndex();
    // Returns 0 when nothing is selected, as with an empty list of regimes.
    return i >= 0 && i < m_regimenes.size() ? m_regimenes[i].IdRetGanRG830 : 0;
}

void TFrmDlgRG830::Mostrar()
{
    const int i = CbxConcepto->currentIndex();
    const bool hay = i >= 0 && i < m_regimenes.size();
    EdtMinimo->setText(hay ? TextoImporte(m_regimenes[i].ImporteMinimo) : QString());
    EdtTasa->setText(hay ? TextoImporte(m_regimenes[i].PorcInscriptos) : QString());
    // The scale is fetched again at each change of selection; without a regime it is empty and the
    // fields are cleared.
    const QList<TREscalaRG830> escala = hay ? EscalaRG830(m_regimenes[i].IdRetGanRG830) : QList<TREscalaRG830>{};
    GrdEscala->setRowCount(int(escala.size()));
    for (int f = 0; f < escala.size(); ++f) {
        // The order of these five values must match the column headings set in the constructor.
        const double valores[] = {escala[f].ImportesDesde, escala[f].ImportesHasta, escala[f].Fijo, escala[f].Porc,
                                  escala[f].Excedente};
        for (int c = 0; c < 5; ++c) {
            auto* item = new QTableWidgetItem(TextoImporte(valores[c]));
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            // The table takes ownership of the item and deletes the one it replaces.
            GrdEscala->setItem(f, c, item);
        }
    }
    LblSinEscala->setVisible(escala.isEmpty());
}

quint8 PrendeFrmDlgRG830(const QString& Titulo, int& IdRG830)
{
    // Cleared before the dialog opens, so leaving by anything but OK returns 0 rather than the
    // caller's earlier id.
    IdRG830 = 0;
    // Lives until the function returns, and so covers the whole run of the dialog.
    ConEnterMueveFoco enter;
    return PrendeModal<TFrmDlgRG830>(
        nullptr,
        [&](TFrmDlgRG830& f) {
            PreparaFrmSistema(&f);
            f.PoneTitulo(Titulo, QStringLiteral("Seleccione RG830"));
            f.PreparaFrm();
        },
        [&](TFrmDlgRG830& f, int r) {
            if (r == mrOk)
                IdRG830 = f.IdActual();
            return quint8(r);
        },
        QApplication::activeWindow());
}

} // namespace trv
