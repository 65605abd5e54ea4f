/*
 * Lets the user pick one of the active VAT rates. PreparaFrm fills the combo and proposes a rate,
 * TasaElegida reads the choice, and PrendeDlgTasaIVA hands it to the caller only after an OK.
 */
#include "invoicing/ui/DlgTasaIVA.h"

#include "core/messages/AppMessage.h"
#include "core/ui/PrendeModal.h"

#include <QComboBox>
#include <QFormLayout>

namespace trv {

TDlgTasaIVA::TDlgTasaIVA(QWidget* parent) : TFrmDlgBase(parent)
{
    setObjectName(QStringLiteral("DlgTasaIVA"));
    setWindowTitle(kCaptionDlgTasaIVA);
    CbxTasa = new QComboBox(this);
    CbxTasa->setObjectName(QStringLiteral("CbxTasa"));
    CbxTasa->setToolTip(QStringLiteral("Tasas de IVA"));
    auto* form = new QFormLayout();
    form->addRow(QStringLiteral("Tasa IVA :"), CbxTasa);
    cuerpo()->addLayout(form);
}

void TDlgTasaIVA::PreparaFrm(const QString& Titulo, quint8 IdTasaIVA)
{
    PoneTitulo(Titulo, kCaptionDlgTasaIVA);
    for (const TTasaIVADlg& t : TasasIVAActivas())
        CbxTasa->addItem(t.Descripcion, int(t.IdTasaIVA));
    // A rate missing from the active ones gives index -1: the combo stays blank and TasaElegida
    // returns 0 until the user picks one.
    CbxTasa->setCurrentIndex(CbxTasa->findData(int(IdTasaIVA == 0 ? 5 : IdTasaIVA)));
    CbxTasa->setFocus();
}

quint8 TDlgTasaIVA::TasaElegida() const
{
    return CbxTasa->currentIndex() < 0 ? 0 : quint8(CbxTasa->currentData().toInt());
}

bool PrendeDlgTasaIVA(const QString& Titulo, quint8& IdTasaIVA)
{
    return PrendeModal<TDlgTasaIVA>(
        nullptr,
        [&](TDlgTasaIVA& f) {
            bool ok = false;
            RunGuarded([&] {
                f.PreparaFrm(Titulo, IdTasaIVA);
                ok = true;
            });
            return ok;
        },
        [&](TDlgTasaIVA& f, int r) {
            // An OK with no rate chosen counts as a cancel, so the caller never gets 0 as an
            // accepted rate.
            if (r != mrOk || f.TasaElegida() == 0)
                return false;
            IdTasaIVA = f.TasaElegida();
            return true;
        });
}

} // namespace trv
