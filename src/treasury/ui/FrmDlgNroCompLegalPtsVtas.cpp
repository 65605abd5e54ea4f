/*
 * Asks for a point of sale and a voucher number and hands both back only on acceptance. PreparaFrm
 * fills the combo with the texts and keeps each id as item data, Aceptable demands both values,
 * and the result reader then copies them to the caller's references. After a cancel those
 * references keep their former values.
 */
#include "treasury/ui/FrmDlgNroCompLegalPtsVtas.h"

#include "core/messages/Mensajes.h"
#include "core/seam/Seam.h"
#include "core/ui/PrendeModal.h"
#include "treasury/ConformacionCobrosPagos.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QRegularExpression>
#include <QRegularExpressionValidator>

namespace trv {

TFrmDlgNroCompLegalPtsVtas::TFrmDlgNroCompLegalPtsVtas(QWidget* parent) : TFrmDlgBase(parent)
{
    setObjectName(QStringLiteral("FrmDlgNroCompLegalPtsVtas"));
    CmbxPtoVta = new QComboBox(this);
    CmbxPtoVta->setObjectName(QStringLiteral("CmbxPtoVta"));
    EdtNroComp = new QLineEdit(this);
    EdtNroComp->setObjectName(QStringLiteral("EdtNroComp"));
    EdtNroComp->setMaxLength(20);
    // The pattern also matches an empty text, so the missing number is left for Aceptable to
    // catch. The number is handled as text throughout: leading zeros survive, and twenty digits
    // may not fit a 64-bit integer.
    EdtNroComp->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,20}")), EdtNroComp));
    auto* form = new QFormLayout();
    form->addRow(QStringLiteral("Punto de Venta"), CmbxPtoVta);
    form->addRow(QStringLiteral("Número"), EdtNroComp);
    cuerpo()->addLayout(form);
}

void TFrmDlgNroCompLegalPtsVtas::PreparaFrm(const QString& Titulo, bool PtoVtaEditable, qint32 IdPtoVta)
{
    PoneTitulo(Titulo, QStringLiteral("Número de Comprobante"));
    CmbxPtoVta->clear();
    for (const auto& [id, texto] : TConformacionCobrosPagos::PuntosDeVenta())
        CmbxPtoVta->addItem(texto, id);
    // findData gives -1 for an id not in the list; the combo then stays on its first item, which
    // became current when it was added.
    const int i = CmbxPtoVta->findData(IdPtoVta);
    if (i >= 0)
        CmbxPtoVta->setCurrentIndex(i);
    CmbxPtoVta->setEnabled(PtoVtaEditable);
    EdtNroComp->clear();
    EdtNroComp->setFocus();
}

// An empty combo has no current data, which converts to 0, the value Aceptable refuses.
qint32 TFrmDlgNroCompLegalPtsVtas::IdPtoVtaElegido() const { return CmbxPtoVta->currentData().toInt(); }

bool TFrmDlgNroCompLegalPtsVtas::Aceptable()
{
    if (EdtNroComp->text().trimmed().isEmpty() || IdPtoVtaElegido() == 0) {
        MsjError(QStringLiteral("Debe ingresar el Punto de Venta y el Número del Comprobante."));
        return false;
    }
    return true;
}

// The unnamed parameter is the header's Tipo; it has no influence on the dialog.
quint8 PrendeFrmDlgNroCompLegalPtsVtas(const QString& Titulo, bool PtoVtaEditable, quint8, qint32& IdPtoVta,
                                       QString& NroComp)
{
    return PrendeModal<TFrmDlgNroCompLegalPtsVtas>(
        nullptr, [&](TFrmDlgNroCompLegalPtsVtas& f) { f.PreparaFrm(Titulo, PtoVtaEditable, IdPtoVta); },
        [&](TFrmDlgNroCompLegalPtsVtas& f, int r) {
            if (r == mrOk) {
                IdPtoVta = f.IdPtoVtaElegido();
                NroComp = f.EdtNroComp->text().trimmed();
                return quint8(1);
            }
            return quint8(2);
        });
}

} // namespace trv
