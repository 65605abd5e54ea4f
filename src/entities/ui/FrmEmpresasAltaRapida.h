#pragma once
// "Nueva Empresa": a new code (typed or suggested from the class's series),
// then the few data needed to invoice the company, saved as a new company.
#include "entities/EmpresasAltaRapida.h"

#include <QDialog>
#include <memory>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace trv {

class TFrmEmpresasAltaRapida : public QDialog {
    Q_OBJECT
public:
    TFrmEmpresasAltaRapida(const QString& Titulo, char ClaseEmpresa, const TREmpresa& E, QWidget* parent = nullptr);
    ~TFrmEmpresasAltaRapida() override;

    TAltaRapidaEmpresa& Modelo() { return *m_modelo; }

    // Top panel.
    QWidget* PnlCodigo = nullptr;
    QLineEdit* EdtCodigo = nullptr;
    QPushButton* BtnSugerir = nullptr;
    QPushButton* BtnPost = nullptr;
    QPushButton* BtnCodificacion = nullptr;
    // Data panel.
    QWidget* PnlDatos = nullptr;
    QCheckBox* ChkCuentaCC = nullptr;
    QLineEdit* EdtNombre = nullptr;
    QLineEdit* EdtClase = nullptr;
    QComboBox* CmbCategoria = nullptr;
    QComboBox* CmbCondIVA = nullptr;
    QComboBox* CmbTipoDoc = nullptr;
    QLineEdit* EdtCUIT = nullptr;
    QLineEdit* EdtDireccion = nullptr;
    QComboBox* CmbProvincia = nullptr;
    QLineEdit* EdtProvincia = nullptr;
    QComboBox* CmbLocalidad = nullptr;
    QLineEdit* EdtLocalidad = nullptr;
    QLineEdit* EdtCodPostal = nullptr;
    QLineEdit* EdtTelefono = nullptr;
    QLineEdit* EdtEMail = nullptr;
    QComboBox* CmbTipoPrecio = nullptr;
    QComboBox* CmbDivisa = nullptr;
    // Rate panels (AGIP, ARBA).
    QGroupBox* PnlAgip = nullptr;
    QGroupBox* PnlArba = nullptr;
    QLineEdit* EdtPercAgip = nullptr;
    QLineEdit* EdtRetAgip = nullptr;
    QLineEdit* EdtFValidezAgip = nullptr;
    QPushButton* BtnActualizarAgip = nullptr;
    QLineEdit* EdtPercArba = nullptr;
    QLineEdit* EdtRetArba = nullptr;
    QLineEdit* EdtFValidezArba = nullptr;
    QPushButton* BtnActualizarArba = nullptr;
    QPushButton* BtnAFIP = nullptr;
    // Bottom.
    QPushButton* BtnMasDatos = nullptr;
    QPushButton* BtnGuardar = nullptr;
    QPushButton* BtnSalir = nullptr;
    QLabel* LblEstado = nullptr;

    void Sugerir();
    void AceptarCodigo();
    void Guardar(bool MasDatos);
    void ObtenerDatosAFIP();
    void Actualizar(TPadronIB Padron);
    // The data panel's controls from the edit row and back.
    void MostrarFila();
    void LeerFila();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Construir(const QString& Titulo);
    bool Tecla(QObject* watched, int key);
    void HabilitarDatos(bool on);
    void CargarLocalidades();
    std::unique_ptr<TAltaRapidaEmpresa> m_modelo;
    bool m_appEnter = false;
    bool m_mayusculas = false;
};

// Opens the window for a company of the class; 1 when a company was created
// (E is then the stored company), otherwise 2 and E unchanged.
int PrendeFrmEmpresasAltaRapida(const QString& Titulo, char ClaseEmpresa, TREmpresa& E);

} // namespace trv
