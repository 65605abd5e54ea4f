#pragma once
// "ABM de Condiciones de Pago": the list of payment conditions, a picker of
// the voucher's condition in selection mode and their maintenance
// otherwise.
#include "core/text/ByteSets.h"
#include "invoicing/CondicionesPago.h"

#include <QDialog>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTableWidget;

namespace trv {

class TFrmCondicionesPagosABM : public QDialog {
    Q_OBJECT
public:
    explicit TFrmCondicionesPagosABM(QWidget* parent = nullptr);
    // The active conditions of the types (all for an empty set), on the row
    // of IdCondPago (the first when it is not listed).
    void PreparaFrm(bool Seleccion, const TSetOfByte& Tipos, quint16 IdCondPago);
    // The condition of the current row; none (id 0) for an empty list.
    TRCondicionPago Actual() const;
    void reject() override;

    QTableWidget* Grilla = nullptr;
    QLabel* LblSinDatos = nullptr;
    QGroupBox* PnlEdicion = nullptr;
    QLineEdit* EdtDescripcion = nullptr;
    QComboBox* CmbTipo = nullptr;
    QSpinBox* SpnDias = nullptr;
    QPushButton* BtnNuevo = nullptr;
    QPushButton* BtnEdita = nullptr;
    QPushButton* BtnElimina = nullptr;
    QPushButton* BtnGrabar = nullptr;
    QPushButton* BtnAceptar = nullptr;
    QPushButton* BtnCancelar = nullptr;

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    void Cargar(quint16 IdCondPago);
    void Editar(bool Nuevo);
    void Grabar();
    void Eliminar();
    void Aceptar();
    void FinEdicion();
    bool m_seleccion = true;
    bool m_editando = false;
    TSetOfByte m_tipos;
    TRCondicionPago m_fila;
    QList<TRCondicionPago> m_lista;
};

// The picker of the voucher's payment condition: the active conditions of
// the types InTiposCondPagos (all for an empty set; type 0 is never
// offered), on IdCondPago. On OK IdCondPago is the chosen condition and
// TCondPagoField its type; otherwise both are left as they were.
int PrendeFrmCondicionesPagosField(const TSetOfByte& InTiposCondPagos, quint16& IdCondPago, qint16& TCondPagoField);
// The maintenance of the conditions.
int PrendeFrmCondicionesPagosABM();

} // namespace trv
