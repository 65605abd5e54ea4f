#pragma once
// The four gross-income lists: month, year and fortnights; "Consultar"
// lists the period's perceptions or withholdings, "&Imprimir [F7]" previews
// the report grouped by voucher and "Exportar a Excel" saves the grid. The
// rows and the report are the logic's (TSiapIBB, taxexports/SiapIBB.h).
#include "taxexports/SiapIBB.h"

#include <QDialog>
#include <functional>

class QCheckBox;
class QComboBox;
class QKeyEvent;
class QPushButton;

namespace trv {

class GrillaVista;

class TfrmSiapIBB : public QDialog {
    Q_OBJECT
public:
    explicit TfrmSiapIBB(TListaIBB lista, QWidget* parent = nullptr);

    QComboBox* CmbxMes = nullptr;
    QComboBox* CmbxAno = nullptr;
    QCheckBox* cxChkBx1erQuincena = nullptr;
    QCheckBox* cxChkBx2daQuincena = nullptr;
    QPushButton* cxBtnQ = nullptr;
    QPushButton* cxBtnExcel = nullptr;
    QPushButton* cxBtnImprimir = nullptr;
    QPushButton* cxBtnSalir = nullptr;
    GrillaVista* cxGrid = nullptr;

    // The screen's logic: its own table, the grid's rows and the report.
    TSiapIBB Lista;

    // Month and year boxes on the month of the date.
    void PrepararPeriodo(TDateTime fecha);
    TOpcionesListaIBB Opciones() const;

    void cxBtnQClick();
    void cxBtnImprimirClick();
    void cxBtnExcelClick();

    // Shows the report; tests replace it.
    static std::function<void(ReporteQr&, QWidget*)> Previsualizar;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void MostrarFilas();
};

class TfrmSiapIBPerEnCompras : public TfrmSiapIBB {
    Q_OBJECT
public:
    explicit TfrmSiapIBPerEnCompras(QWidget* parent = nullptr) : TfrmSiapIBB(TListaIBB::PerEnCompras, parent) {}
};
class TfrmSiapIBPerEnVentas : public TfrmSiapIBB {
    Q_OBJECT
public:
    explicit TfrmSiapIBPerEnVentas(QWidget* parent = nullptr) : TfrmSiapIBB(TListaIBB::PerEnVentas, parent) {}
};
class TfrmSiapIBRetEnCobros : public TfrmSiapIBB {
    Q_OBJECT
public:
    explicit TfrmSiapIBRetEnCobros(QWidget* parent = nullptr) : TfrmSiapIBB(TListaIBB::RetEnCobros, parent) {}
};
class TfrmSiapIBRetEnPagos : public TfrmSiapIBB {
    Q_OBJECT
public:
    explicit TfrmSiapIBRetEnPagos(QWidget* parent = nullptr) : TfrmSiapIBB(TListaIBB::RetEnPagos, parent) {}
};

extern TfrmSiapIBPerEnCompras* frmSiapIBPerEnCompras;
extern TfrmSiapIBPerEnVentas* frmSiapIBPerEnVentas;
extern TfrmSiapIBRetEnCobros* frmSiapIBRetEnCobros;
extern TfrmSiapIBRetEnPagos* frmSiapIBRetEnPagos;

// Each creates its screen on the current month, shows it modally and frees it.
void PrendeFrmSiapIBPerEnCompras();
void PrendeFrmSiapIBPerEnVentas();
void PrendeFrmSiapIBRetEnCobros();
void PrendeFrmSiapIBRetEnPagos();

} // namespace trv
