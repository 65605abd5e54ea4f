#pragma once
// The ARBANet perceptions screen: month and year, the point-of-sale chooser,
// "Percibido" or "Devengado", the perceptions of the month with their total,
// the report and the declaration archive. The query, the lines and the
// archive are the logic's (TArbaIBBPer, taxexports/ArbaIBB.h).
#include "taxexports/ArbaIBB.h"

#include <QDialog>
#include <functional>

class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace trv {

class GrillaVista;
class SelectorPtosVta;

class TfrmArbaIBBPer_Practicadas : public QDialog {
    Q_OBJECT
public:
    explicit TfrmArbaIBBPer_Practicadas(QWidget* parent = nullptr);

    QComboBox* CmbxMes = nullptr;
    QComboBox* CmbxAno = nullptr;
    QComboBox* CboBxMetodo = nullptr;
    QRadioButton* RdBtn1erQuincena = nullptr;
    QRadioButton* RdBtn2daQuincena = nullptr;
    SelectorPtosVta* PtosVta = nullptr;
    QRadioButton* RdBtnPercibido = nullptr;
    QRadioButton* RdBtnDevengado = nullptr;
    QPushButton* cxBtnQ = nullptr;
    GrillaVista* cxGrid = nullptr;
    QLineEdit* cxCurrencyEditTotal = nullptr;
    QPushButton* JvXPBtnExportar2 = nullptr;
    QPushButton* JvXPBtnReporte = nullptr;
    QPushButton* JvXPBtnSalir = nullptr;

    TArbaIBBPer Per;

    void PreparaFrm();
    TOpcionesArbaPer Opciones() const;

    void cxBtnQClick();
    void JvXPBtnExportar2Click();
    void JvXPBtnReporteClick();

    // Shows the report; tests replace it.
    static std::function<void(ReporteQr&, QWidget*)> Previsualizar;
    // Asks the batch number ("Número de Lote", starting at 1): false when
    // not accepted. Tests replace it.
    static std::function<bool(int&)> PedirLote;

private:
    void OpcionCambiada();
};

// The ARBANet withholdings screen: month, year and fortnight, the
// withholdings with their lines and total, the report and the file, packed
// with its security hash when the user asks for it (TArbaIBBRet).
class TFrmARBAIBBRet_Practicadas : public QDialog {
    Q_OBJECT
public:
    explicit TFrmARBAIBBRet_Practicadas(QWidget* parent = nullptr);

    QComboBox* CmbxMes = nullptr;
    QComboBox* CmbxAno = nullptr;
    QRadioButton* RdBtn1erQuincena = nullptr;
    QRadioButton* RdBtn2daQuincena = nullptr;
    QPushButton* cxBtnQ = nullptr;
    GrillaVista* cxGrid = nullptr;
    QLineEdit* cxCurrencyEditTotal = nullptr;
    QPushButton* JvXPBtnExportar = nullptr;
    QPushButton* JvXPBtnReporte = nullptr;
    QPushButton* JvXPBtnSalir = nullptr;

    TArbaIBBRet Ret;

    void PreparaFrm();
    TOpcionesArbaRet Opciones() const;

    void cxBtnQClick();
    void JvXPBtnExportarClick();
    void JvXPBtnReporteClick();

private:
    void OpcionCambiada();
};

extern TfrmArbaIBBPer_Practicadas* FrmArbaIBBPer_Practicadas;
extern TFrmARBAIBBRet_Practicadas* FrmARBAIBBRet_Practicadas;

// Each creates its screen, shows it modally and frees it.
void PrendeFrmArbaIBBPer_Practicadas();
void PrendeFrmARBAIBBRet_Practicadas();

} // namespace trv
