#pragma once
// The SIFERE WEB screen: operation, month and year; "Consultar" lists the
// gross-income withholdings or perceptions the company suffered in the
// month, the file button appends them to the import file and the
// spreadsheet button exports the grid. The query and the lines are the
// logic's (TSifere, taxexports/Sifere.h).
#include "taxexports/Sifere.h"

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace trv {

class GrillaVista;

class TFrmSifereWebIBBRetPerc_Sufridas : public QDialog {
    Q_OBJECT
public:
    explicit TFrmSifereWebIBBRetPerc_Sufridas(QWidget* parent = nullptr);

    QComboBox* CboBxTOper = nullptr;
    QComboBox* CmbxMes = nullptr;
    QComboBox* CmbxAno = nullptr;
    QPushButton* cxBtnQ = nullptr;
    QPushButton* JvXPBtnExportar = nullptr;
    QPushButton* cxBtnExcel = nullptr;
    QPushButton* JvXPBtnSalir = nullptr;
    QLineEdit* cxCurrEdtTotal = nullptr;
    GrillaVista* cxGrid = nullptr;

    TSifere Sifere;

    // Month and year boxes on the month of the date.
    void PrepararPeriodo(TDateTime fecha);
    TOpcionesSifere Opciones() const;

    void cxBtnQClick();
    void JvXPBtnExportarClick();
    void cxBtnExcelClick();

private:
    void MostrarFilas();
    void OpcionesCambiadas();
};

// The open screen; nullptr when none is.
extern TFrmSifereWebIBBRetPerc_Sufridas* FrmSifereWebIBBRetPerc_Sufridas;

// Builds the voucher-type sets, shows the screen on the current month
// modally and frees it.
void PrendeFrmSifereWebIBBRetPerc_Sufridas();

} // namespace trv
