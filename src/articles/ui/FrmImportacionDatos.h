#pragma once
// "Importar datos Externos": a spreadsheet's first sheet related to the
// fields of a system table, previewed and adjusted; in price mode the
// working table is handed back to the caller.
#include "articles/ImportacionDatos.h"
#include "core/data/DataCursor.h"
#include "core/ui/FrmDlgBase.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QToolButton;

namespace trv {

class GrillaVista;

class TFrmImportacionDatos : public TFrmDlgBase {
    Q_OBJECT
public:
    TFrmImportacionDatos(TActionImportData Accion, bool PreciosConImpuestos, QWidget* parent = nullptr);
    ~TFrmImportacionDatos() override;

    TImportacionDatos& Modelo() { return m_imp; }
    quint8 TPrecio2Upt() const { return m_tipoPrecio; }

    // The buttons' work.
    void AbrirPlanilla();
    void Relacionar();
    void EliminarRelacion();
    void Previsualizar();
    void ElegirProveedor();
    void LimpiarProveedor();
    void AplicarDescuento();
    void AplicarRecargo();
    void Redondea();
    void EscribirEnTabla();
    void PlanillasEjemplo();

    QListWidget* LstCamposPlanilla = nullptr;
    QListWidget* LstCamposDestino = nullptr;
    QListWidget* LstRelaciones = nullptr;
    QPushButton* BtnRelacionar = nullptr;
    QPushButton* BtnEliminarRelacion = nullptr;
    QLabel* LblEntidad = nullptr;
    QComboBox* CmbAccion = nullptr;
    QComboBox* CmbTabla = nullptr;
    QPushButton* BtnPrevisualizar = nullptr;
    QPushButton* BtnEjemplos = nullptr;
    QLineEdit* EdtArchivo = nullptr;
    QPushButton* BtnAbrir = nullptr;
    QLabel* LblLeidos = nullptr;
    QGroupBox* GrpProveedor = nullptr;
    QLineEdit* EdtProveedor = nullptr;
    QToolButton* BtnProveedor = nullptr;
    QToolButton* BtnLimpiarProveedor = nullptr;
    QCheckBox* ChkCodigoProveedor = nullptr;
    QGroupBox* GrpPrevia = nullptr;
    GrillaVista* Grilla = nullptr;
    QPushButton* BtnTabla = nullptr;
    QPushButton* BtnDescuento = nullptr;
    QPushButton* BtnRecargo = nullptr;
    QPushButton* BtnRedondea = nullptr;
    QLabel* LblEstado[4] = {nullptr, nullptr, nullptr, nullptr};
    QPushButton* BtnSalir = nullptr;

protected:
    bool Aceptable() override;

private:
    void Controles();
    void Listas();
    void AbrirPrevia();
    // The related price field the user picks under the title; empty when none.
    QString ElegirColumnaPrecio(const QString& Titulo);

    TImportacionDatos m_imp;
    bool m_conImpuestos;
    quint8 m_tipoPrecio = 0;
    DataCursor m_previa;
};

// The window in price mode with a temporary working table, no supplier, the
// active company and branch. On 1 TablePricesTMP is "TMPTable", left on the
// connection, and TPrecio2Update the chosen price type; otherwise the name
// is empty and the working table dropped.
quint8 PrendeFrmDataImportPrices(QString& TablePricesTMP, bool PreciosConImpuestos, quint8& TPrecio2Update);

} // namespace trv
