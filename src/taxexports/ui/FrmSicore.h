#pragma once
// The SICORE screen: regime, operation, method and period; "Consultar" lists
// the other-tax rows of the period and the file button writes the import
// file of the agency's withholding and perception application.
#include "core/data/DataCursor.h"
#include "taxexports/ExportConsulta.h"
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
    DataCursor MyQSicore;

    // Month and year boxes on the month of the date.
    void PrepararPeriodo(TDateTime fecha);

    // Builds and opens the query; true when it returned rows.
    bool ExecQ();
    void cxBtnQClick();
    void cxBtnTXTClick();
    void CboBxRegimenChange();
    void CboBxPeriodoChange();

    TRegimenSicore Regimen() const;
    TOperacionSicore Operacion() const;
    TMetodoSicore Metodo() const;
    bool EsMensual() const;

private:
    ConsultaExport m_consulta; // the design text and each run's conditions
    QButtonGroup* m_quincenas = nullptr;
};

// The open screen; nullptr when none is.
extern TfrmSicore* FrmSicore;

// Creates the screen, fills the voucher-type sets, puts the month and year
// boxes on the previous month of today, shows it modally and frees it.
void PrendeFrmSicore();

} // namespace trv
