#pragma once
// The vehicle windows: "Muestra de Vehiculos", which lists, searches and
// selects vehicle units, shows where each came in and went out and creates
// units one by one or in bulk; and the editor of one unit.
#include "invoicing/Vehiculos.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;

namespace trv {

class TFrmVehiculosMuestra : public QDialog {
    Q_OBJECT
public:
    explicit TFrmVehiculosMuestra(QWidget* parent = nullptr);
    // The caller's title, whether units may be created, the article (0 lets
    // the user choose one), the states (empty shows the state list) and the
    // ids the list is limited to.
    void PreparaFrm(const QString& Titulo, bool PermiteAlta, qint64 IdArt, const TSetOfByte& SoEstados,
                    const QString& WhereVIdIN);
    // The search from a box.
    void BuscaVehiculo(TBuscaVehiculoPor por);
    // The ids selected, in the order selected.
    QString IdsElegidos() const;
    // Closes with the modal result of "&Cancelar" (2).
    void reject() override;

    QLineEdit* EdtMotor = nullptr;
    QLineEdit* EdtChasis = nullptr;
    QLineEdit* EdtPatente = nullptr;
    QLineEdit* EdtTitular = nullptr;
    QLabel* LblEstado = nullptr;
    QComboBox* CmbEstado = nullptr;
    QLineEdit* EdtArticulo = nullptr;
    QPushButton* BtnArticulo = nullptr;
    QPushButton* BtnQuitarArticulo = nullptr;
    QTableWidget* Grilla = nullptr;
    QLabel* LblVacio = nullptr;
    QPushButton* BtnAlta = nullptr;
    QPushButton* BtnEditar = nullptr;
    QPushButton* BtnAltaMasiva = nullptr;
    QCheckBox* ChkTodos = nullptr;
    QPushButton* BtnAceptar = nullptr;
    QPushButton* BtnCancelar = nullptr;

    // Grid columns.
    enum {
        ColArticulo,
        ColColor,
        ColChasis,
        ColMotor,
        ColModelo,
        ColPatente,
        ColIngreso,
        ColEgreso,
        ColTransferido,
        ColEstado,
        CantColumnas
    };

protected:
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void Mostrar();
    void Aceptar();
    void Alta();
    void Editar();
    void AltaMasiva();
    void ElegirArticulo();
    void SetArticulo(qint64 IdArt);
    void AplicarTodos();
    void DobleClick(int fila, int col);
    void SeleccionCambiada();
    qint64 IdFila(int fila) const;
    TFiltroVehiculos m_filtro;
    TBuscaVehiculoPor m_ultimaBusqueda = TBuscaVehiculoPor::Motor;
    std::vector<TFilaVehiculo> m_filas;
    QList<qint64> m_orden;
};

// Opens the list modally: 1 accepted. On acceptance with rows selected
// WhereVIdIN receives their ids, comma-separated, in the order selected.
quint8 PrendeFrmVehiculosMuestra(const QString& Titulo, bool PermiteAlta, qint64 IdArt, const TSetOfByte& SoEstados,
                                 QString& WhereVIdIN);

class TFrmVehiculosABM : public QDialog {
    Q_OBJECT
public:
    explicit TFrmVehiculosABM(QWidget* parent = nullptr);
    // A new unit of the article (IdVehiculo 0) or the unit to edit; false
    // when that one does not exist.
    bool PreparaFrm(const QString& Titulo, qint64 IdArticulo, qint64 IdVehiculo);
    const TRVehiculo& Vehiculo() const { return m_v; }
    // Closes with the modal result of "&Salir" (2).
    void reject() override;

    QLineEdit* EdtChasis = nullptr;
    QLineEdit* EdtMotor = nullptr;
    QLineEdit* EdtPatente = nullptr;
    QLineEdit* EdtColor = nullptr;
    QLineEdit* EdtDespacho = nullptr;
    QLineEdit* EdtModelo = nullptr;
    QPlainTextEdit* MemObservacion = nullptr;
    QPushButton* BtnGuardar = nullptr;
    QPushButton* BtnSalir = nullptr;

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    void Guardar();
    TRVehiculo m_v;
};

// The editor of one unit: a new one of IdArticulo when IdVehiculo is 0,
// else that one. 1 when saved; a new unit's id comes back in IdVehiculo.
quint8 PrendeFrmVehiculosABM(const QString& Titulo, qint64 IdArticulo, qint64& IdVehiculo);

} // namespace trv
