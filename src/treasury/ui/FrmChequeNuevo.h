#pragma once
// "Datos Cheque": an own cheque about to be written: the bank, the
// chequebook and one of its free numbers (or a number typed by hand), the
// date from which it can be collected, the amount and whether it is
// electronic; and the bank's deferred cheques still to be collected.
#include "core/ui/FrmDlgBase.h"
#include "entities/TEmpresas.h"
#include "treasury/TCheques.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace trv {

class TFrmChequeNuevo : public TFrmDlgBase {
    Q_OBJECT
public:
    explicit TFrmChequeNuevo(QWidget* parent = nullptr);

    void PreparaFrm(const QString& NOTIdChequeraIN, const QString& NOTNroChequesIN);
    // The steps of the controls.
    void CambioBanco();
    void SalirBanco();
    void MostrarPaneles();
    void ConsultarNro();
    void SalirNroLibre();
    void SalirNumero();
    void SalirImporte();
    void VerChequesDiferidos();
    // Fills the cheque from the dialog.
    void LlenarCheque(TRCheque& Ch) const;

    QComboBox* CmbBanco = nullptr;
    QCheckBox* ChkUsaChequera = nullptr;
    QWidget* PnlChequera = nullptr;
    QWidget* PnlCheque = nullptr;
    QComboBox* CmbChequera = nullptr;
    QPushButton* BtnConsultarNro = nullptr;
    QComboBox* CmbNroLibre = nullptr;
    QLineEdit* EdtNumero = nullptr;
    QDateEdit* DtFechaCobro = nullptr;
    QLabel* LblImporte = nullptr;
    QLineEdit* EdtImporte = nullptr;
    QCheckBox* ChkElectronico = nullptr;
    QPushButton* BtnDiferidos = nullptr;
    QLabel* StatusBar = nullptr;
    TREmpresa Banco;

protected:
    bool Aceptable() override;

private:
    QString m_notChequeras;
    QString m_notNros;
};

// 1 accepted (the cheque filled), 2 cancelled.
quint8 PrendeFrmChequeNuevo(TRCheque& Ch, const QString& NOTIdChequeraIN, const QString& NOTNroChequesIN);

} // namespace trv
