#pragma once
// The number of a receipt typed by hand: the point of sale (one of the
// active company's in use) and the voucher's number.
#include "core/ui/FrmDlgBase.h"

class QComboBox;
class QLineEdit;

namespace trv {

class TFrmDlgNroCompLegalPtsVtas : public TFrmDlgBase {
    Q_OBJECT
public:
    explicit TFrmDlgNroCompLegalPtsVtas(QWidget* parent = nullptr);

    // The points of sale with IdPtoVta chosen; the combo is enabled only
    // when the point of sale may be changed.
    void PreparaFrm(const QString& Titulo, bool PtoVtaEditable, qint32 IdPtoVta);
    qint32 IdPtoVtaElegido() const;

    QComboBox* CmbxPtoVta = nullptr;
    QLineEdit* EdtNroComp = nullptr;

protected:
    // A number must be typed: digits only.
    bool Aceptable() override;
};

// Shows the dialog; on acceptance IdPtoVta and NroComp take the choice.
// 1 accepted, 2 cancelled.
quint8 PrendeFrmDlgNroCompLegalPtsVtas(const QString& Titulo, bool PtoVtaEditable, quint8 Tipo, qint32& IdPtoVta,
                                       QString& NroComp);

} // namespace trv
