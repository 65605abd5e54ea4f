#pragma once
// "ABM Depósitos": the maintenance of the company's deposits and, in picker
// mode, the choice of one; a deposit can be shown on the map.
#include "articles/Depositos.h"

#include <QDialog>

class QComboBox;
class QGroupBox;
class QItemSelectionModel;
class QLineEdit;
class QPushButton;

namespace trv {

class GrillaVista;

class TFrmDepositosABM : public QDialog {
    Q_OBJECT
public:
    TFrmDepositosABM(bool ModoABM, QWidget* parent = nullptr);

    TDepositosABM& Modelo() { return m_modelo; }
    // Lists the deposits positioned on IdDep; the number of rows.
    int Preparar(qint64 IdDep);

    void Nuevo();
    void Editar();
    void Grabar();
    void Eliminar();
    void VerMapa();
    void Aceptar();
    // The province chosen: its name copied; province 1 empties the locality
    // and disables its editors.
    void ElegirProvincia(int Indice);

    GrillaVista* cxGrid = nullptr;
    QGroupBox* PnlEdicion = nullptr;
    QLineEdit* EdtCodigo = nullptr;
    QLineEdit* EdtNombre = nullptr;
    QComboBox* CmbProvincia = nullptr;
    QComboBox* CmbLocalidad = nullptr;
    QLineEdit* EdtCodPostal = nullptr;
    QLineEdit* EdtCalle = nullptr;
    QLineEdit* EdtNumero = nullptr;
    QLineEdit* EdtNumeroHasta = nullptr;
    QLineEdit* EdtEntre1 = nullptr;
    QLineEdit* EdtEntre2 = nullptr;
    QLineEdit* EdtBarrio = nullptr;
    QLineEdit* EdtManzana = nullptr;
    QLineEdit* EdtTorre = nullptr;
    QLineEdit* EdtUF = nullptr;
    QLineEdit* EdtPiso = nullptr;
    QLineEdit* EdtHorario = nullptr;
    QLineEdit* EdtTelefono = nullptr;
    QLineEdit* EdtContacto = nullptr;
    QPushButton* BtnNuevo = nullptr;
    QPushButton* BtnEdita = nullptr;
    QPushButton* BtnGrabar = nullptr;
    QPushButton* BtnElimina = nullptr;
    QPushButton* BtnMapa = nullptr;
    QPushButton* BtnAceptar = nullptr;
    QPushButton* BtnCancelar = nullptr;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Refrescar();
    void MostrarFila();
    void LeerControles();
    void Botones();
    void LlenarLocalidades(quint16 IdProvincia);
    bool m_modoABM;
    bool m_mostrando = false;
    TDepositosABM m_modelo;
    QItemSelectionModel* m_seleccion = nullptr;
};

// With ModoABM the maintenance window, otherwise the picker. IdDep places
// the list on entry and receives the id under the cursor when the window
// closes, whatever the result. 1 accepted, 2 cancelled; the picker without
// deposits says so and gives 2 without showing.
int PrendeFrmDepositosABM(const QString& Titulo, bool ModoABM, qint32& IdDep);

} // namespace trv
