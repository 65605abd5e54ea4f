#pragma once
// The financing windows: "Parámetros de Financiación", a voucher's
// parameter set shown read-only, simulated, and the source of a new set; and
// "Condiciones de Financiación", the company's financing conditions.
#include "core/text/Fechas.h"
#include "invoicing/FinanciacionVentanas.h"

#include <QDialog>

#include <functional>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QDoubleSpinBox;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;

namespace trv {

// The moment a simulation starts from; tests set their own, nullptr puts
// back the workstation's clock.
void SetRelojFinanciacion(std::function<TDateTime()> reloj);

class TFrmFinanciacionABM : public QDialog {
    Q_OBJECT
public:
    explicit TFrmFinanciacionABM(QWidget* parent = nullptr);
    // Loads and shows the set read-only; false when it does not exist.
    bool Prepara(qint32 IdFinanParam);
    qint32 IdMostrado() const { return m_id; }
    void reject() override;

    QGroupBox* GrpBxEmpresa = nullptr;
    QLineEdit* EdtFecha = nullptr;
    QCheckBox* ChkCancela = nullptr;
    QDateEdit* EdtFechaCancela = nullptr;
    QComboBox* CmbMetodo = nullptr;
    QComboBox* CmbAplicacion = nullptr;
    QCheckBox* ChkTasa = nullptr;
    QDoubleSpinBox* EdtPorcInteres = nullptr;
    QComboBox* CmbDivisa = nullptr;
    QLineEdit* EdtCotizacion = nullptr;
    QCheckBox* ChkCalculaPorVenc = nullptr;
    QSpinBox* EdtDiaVencimiento = nullptr;
    QLineEdit* EdtImporte = nullptr;
    QTabWidget* Paginas = nullptr;
    QWidget* TabDias = nullptr;
    QWidget* TabObservacion = nullptr;
    QCheckBox* ChkDias[7] = {};
    QPlainTextEdit* MemObservacion = nullptr;
    QPushButton* BtnNuevosParametros = nullptr;
    QPushButton* BtnGenerar = nullptr;
    QPushButton* BtnSimulacion = nullptr;
    QPushButton* BtnSalir = nullptr;

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    void Mostrar();
    TRFinanciacionParametros DePantalla() const;
    void NuevosParametros();
    void Simulacion();
    void AlCambiarAplicacion();
    void Salir();
    TRFinanciacionParametros m_p;
    QString m_obs;
    qint32 m_id = 0;
    bool m_nuevo = false;
    bool m_cerrando = false;
};

// Nothing for id 0 (NewIdFinanParam untouched). Otherwise shows the set
// under Titulo (when not empty) and writes into NewIdFinanParam the id of
// the set shown at the end (the new one when new parameters were saved).
void PrendeFrmFinanciacionABM(const QString& Titulo, qint32 IdFinanParam, qint32& NewIdFinanParam);

class TFrmDatosCondicionesFinanciacion : public QDialog {
    Q_OBJECT
public:
    explicit TFrmDatosCondicionesFinanciacion(QWidget* parent = nullptr);
    void Prepara(const TRDatosFinanciacion& R);
    const TRDatosFinanciacion& Datos() const { return m_r; }

    QComboBox* CmbMetodo = nullptr;
    QComboBox* CmbAplicacion = nullptr;
    QDoubleSpinBox* EdtPorcInteresGral = nullptr;
    QComboBox* CmbDivisaGral = nullptr;
    QCheckBox* ChkAutoInicSistema = nullptr;
    QGroupBox* GrpDias = nullptr;
    QCheckBox* ChkDias[7] = {};
    QCheckBox* ChkCalculaPorVenc = nullptr;
    QSpinBox* EdtDia1 = nullptr;
    QSpinBox* EdtDia2 = nullptr;
    QSpinBox* EdtDia3 = nullptr;
    QPushButton* BtnComprobantes = nullptr;
    QPushButton* BtnCalcular = nullptr;
    QPushButton* BtnAceptar = nullptr;
    QPushButton* BtnCancelar = nullptr;

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    void Mostrar();
    void DePantalla();
    void ActivarDias();
    void Comprobantes();
    void Aceptar();
    TRDatosFinanciacion m_r;
};

// Shows and edits the active company's conditions, creating its row first
// when missing (once; a row that still cannot be read is told and nothing
// opens).
void PrendeFrmDatosCondicionesFinanciacion();

} // namespace trv
