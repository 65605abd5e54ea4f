#pragma once
// "Número Comprobante": a voucher number on one of the active company's
// points of sale, proposing the next free number of the point of sale for
// the voucher type.
#include "core/ui/FrmDlgBase.h"
#include "vouchers/ComprobantesNroLegal.h"

class QComboBox;
class QLineEdit;

namespace trv {

class TFrmDlgNroCompLegalPtsVtas : public TFrmDlgBase {
    Q_OBJECT
public:
    explicit TFrmDlgNroCompLegalPtsVtas(QWidget* parent = nullptr);

    // The points of sale with the starting one chosen (IdPtoVta, or the
    // general point of sale when 0) and its next free number for the type
    // (NroComp when the type is 0); the combo is enabled only with
    // EditaPtoVta.
    void PreparaFrm(const QString& Titulo, bool EditaPtoVta, quint8 TipoComprobante, qint32 IdPtoVta,
                    const QString& NroComp);
    // The point of sale chosen (empty item when none).
    TPuntoDeVentaItem PtoVtaElegido() const;
    // The number typed without its leading zeros.
    QString NroElegido() const;

    QComboBox* CmbxPtoVta = nullptr;
    QLineEdit* EdtNroComp = nullptr;

protected:
    bool Aceptable() override;

private:
    void CambioPtoVta(int indice);
    QList<TPuntoDeVentaItem> m_ptos;
    quint8 m_tipo = 0;
    bool m_cargando = false;
};

// Shows the dialog; true when accepted, and then IdPtoVta and NroPtoVta are
// the chosen point of sale's and NroComp the number without leading zeros.
bool PrendeFrmDlgNroCompLegalPtsVtas(const QString& Titulo, bool EditaPtoVta, quint8 TipoComprobante, qint32& IdPtoVta,
                                     QString& NroPtoVta, QString& NroComp);

} // namespace trv
