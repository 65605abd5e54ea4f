#pragma once
// The digital VAT book screen: month and year, purchases or sales, the
// sequence printed on the report, the switch that takes the CUIT / DNI from
// the company master, the point-of-sale chooser and, for a superuser, the
// debug switch. "Exportar" hands the options to the export of
// taxexports/LibroIVADigital.h, shows its messages and previews its result
// report.
#include "taxexports/LibroIVADigital.h"

#include <QDialog>
#include <functional>

class QCheckBox;
class QComboBox;
class QListWidget;
class QPushButton;

namespace trv {

class SelectorPtosVta;

class TFrmSiapRegInfoComprasVentas : public QDialog {
    Q_OBJECT

public:
    explicit TFrmSiapRegInfoComprasVentas(QWidget* parent = nullptr);

    qint64 IdEntidad = 0;

    QComboBox* CmbxMes = nullptr;
    QComboBox* CmbxAno = nullptr;
    QComboBox* CboBoxTReg = nullptr;     // "Registros"
    QComboBox* CboBxSecuencia = nullptr; // "Secuencia"
    QCheckBox* cxChkBxCUITFromEmpresas = nullptr;
    SelectorPtosVta* PtosVta = nullptr;      // the point-of-sale chooser:
    QCheckBox* ChkBxAllPtsVts = nullptr;     //   its "all" box
    QListWidget* cxChkCboBxPtoVta = nullptr; //   and its check list
    QCheckBox* ChkDebug = nullptr;
    QPushButton* cxBtnExportar = nullptr;
    QPushButton* cxBtnSalir = nullptr;

    // The screen's logic: the export and its last run's outcome.
    TLibroIVADigital Exportacion;

    void PreparaFrm();
    // What the controls choose. Throws ConvertError when the year box does
    // not hold a whole number.
    TOpcionesLibroIVA Opciones() const;
    // A change of the month or the year: the export takes the options.
    void CmbxMesChange();
    // The checked points of sale ("1,3"); empty when all are taken.
    QString PtosVtaSeleccionados() const;
    void cxBtnExportarClick();

    // Shows the result report; tests replace it.
    static std::function<void(ReporteQr&, QWidget*)> Previsualizar;
};

extern TFrmSiapRegInfoComprasVentas* FrmSiapRegInfoComprasVentas;

// Opens the screen for a company's vouchers (0: every company).
void PrendeSiapRegInfoComprasVentasLibroIVADigital(qint64 IdEntidad);

} // namespace trv
