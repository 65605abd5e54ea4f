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
class QTableView;
class QPushButton;
class QToolButton;

namespace trv {

class DelegadoMayusculas;
class GrillaModelo;
class ModeloPreviaImportacion;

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
    void ElegirEntidad();
    void ElegirDeposito();
    void LimpiarDeposito();
    void AgregarFila();
    void EliminarFila();
    // Writes a cell being typed in the preview, as leaving it would.
    void ConfirmarEdicion();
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
    QToolButton* BtnEntidad = nullptr;
    QComboBox* CmbAccion = nullptr;
    QComboBox* CmbTabla = nullptr;
    QPushButton* BtnPrevisualizar = nullptr;
    QPushButton* BtnEjemplos = nullptr;
    QLineEdit* EdtArchivo = nullptr;
    QPushButton* BtnAbrir = nullptr;
    QLabel* LblLeidos = nullptr;
    QGroupBox* GrpDeposito = nullptr;
    QLineEdit* EdtDeposito = nullptr;
    QToolButton* BtnDeposito = nullptr;
    QToolButton* BtnLimpiarDeposito = nullptr;
    QGroupBox* GrpProveedor = nullptr;
    QLineEdit* EdtProveedor = nullptr;
    QToolButton* BtnProveedor = nullptr;
    QToolButton* BtnLimpiarProveedor = nullptr;
    QCheckBox* ChkCodigoProveedor = nullptr;
    QGroupBox* GrpPrevia = nullptr;
    // The preview: the marked working rows, typed in place.
    QTableView* Grilla = nullptr;
    GrillaModelo* ModeloPrevia() const;
    QToolButton* BtnAgregarFila = nullptr;
    QToolButton* BtnEliminarFila = nullptr;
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
    void MostrarEntidad();
    // The working row under the grid's cursor (its IdFilaImp), 0 for none.
    qint64 FilaActual() const;
    // The related price field the user picks under the title; empty when none.
    QString ElegirColumnaPrecio(const QString& Titulo);

    TImportacionDatos m_imp;
    bool m_conImpuestos;
    quint8 m_tipoPrecio = 0;
    DataCursor m_previa;
    DelegadoMayusculas* m_delegado = nullptr;
    ModeloPreviaImportacion* m_modeloPrevia = nullptr;
};

// The window in price mode with a temporary working table, no supplier, the
// active company and branch. On 1 TablePricesTMP is "TMPTable", left on the
// connection, and TPrecio2Update the chosen price type; otherwise the name
// is empty and the working table dropped.
// The window in insert and update modes, the action and table chosen by the
// user, for the active company and branch; the working table is dropped
// when it closes. Returns the modal result.
quint8 PrendeFrmDataImport();

quint8 PrendeFrmDataImportPrices(QString& TablePricesTMP, bool PreciosConImpuestos, quint8& TPrecio2Update);

} // namespace trv
