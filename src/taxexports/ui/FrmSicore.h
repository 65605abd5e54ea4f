#pragma once
// The SICORE screen: regime, operation, method and period; "Consultar" lists
// the other-tax rows of the period and the file button writes the import
// file of the agency's withholding and perception application. The query,
// the records and the file are the logic's (TSicore, taxexports/Sicore.h);
// the screen fills the options from its controls and shows what comes back.
#include "taxexports/Sicore.h"

#include <QDialog>

class QButtonGroup;
class QComboBox;
class QPushButton;
class QRadioButton;

namespace trv {

class GrillaVista;

class TfrmSicore : public QDialog {
    Q_OBJECT
public:
    explicit TfrmSicore(QWidget* parent = nullptr);
    ~TfrmSicore() override;

    QComboBox* CboBxRegimen = nullptr;
    QComboBox* CboBxTipoOper = nullptr;
    QComboBox* CboBxMetodo = nullptr;
    QComboBox* CboBxPeriodo = nullptr;
    QComboBox* CmbxMes = nullptr;
    QComboBox* CmbxAno = nullptr;
    QRadioButton* cxRdBtn1er = nullptr;
    QRadioButton* cxRdBtn2da = nullptr;
    QPushButton* cxBtnQ = nullptr;
    QPushButton* cxBtnTXT = nullptr;
    QPushButton* cxBtnSalir = nullptr;
    GrillaVista* cxGrid = nullptr;

    // The screen's logic: the last query's rows (the grid shows them) and
    // the file.
    TSicore Sicore;

    // Month and year boxes on the month of the date.
    void PrepararPeriodo(TDateTime fecha);
    // What the controls choose.
    TOpcionesSicore Opciones() const;

    void cxBtnQClick();
    void cxBtnTXTClick();
    void CboBxRegimenChange();
    void CboBxPeriodoChange();

private:
    // The grid and the file button after a query, whatever its outcome.
    void MostrarFilas();
    // An option changed: the rows of the last query go.
    void OpcionesCambiadas();

    QButtonGroup* m_quincenas = nullptr;
};

// The open screen; nullptr when none is.
extern TfrmSicore* FrmSicore;

// Creates the screen, builds the voucher-type sets, puts the month and year
// boxes on the previous month of today, shows it modally and frees it.
void PrendeFrmSicore();

} // namespace trv
