#pragma once
// The card windows: "Tarjetas ABM" (the cards, opened from the collection
// composition), the plans window "ABM de Planes con Tarjetas de Credito"
// (maintenance, or picking a credit or debit plan), and "Cuotas y Recargos"
// (what each plan with interest would cost for an amount).
#include "invoicing/TarjetasPlanes.h"

#include <QDialog>
#include <QPixmap>

#include <functional>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTableWidget;
class QToolButton;

namespace trv {

// The company search of the plans window's "..." (own banks, by name): the
// chosen bank's id, or 0 when cancelled. The program sets it; unset, the
// button chooses nothing.
void SetBuscarBancoPlanTarjeta(std::function<qint64()> buscar);

// A neutral badge with the card's code for a logo of LogoTarjeta; a null
// pixmap for none.
QPixmap BadgeTarjeta(const QString& Logo);

class TFrmTarjetasABM : public QDialog {
    Q_OBJECT
public:
    explicit TFrmTarjetasABM(QWidget* parent = nullptr);
    void PreparaFrm();
    // The card of the current row; none (id 0) for an empty list.
    TRTarjeta Actual() const;
    void reject() override;

    QTableWidget* GrdTarjetas = nullptr;
    QPushButton* BtnPrimero = nullptr;
    QPushButton* BtnAnterior = nullptr;
    QPushButton* BtnSiguiente = nullptr;
    QPushButton* BtnUltimo = nullptr;
    QGroupBox* PnlEdicion = nullptr;
    QLineEdit* EdtCodigo = nullptr;
    QLineEdit* EdtNombre = nullptr;
    QCheckBox* ChkActivo = nullptr;
    QComboBox* CmbBanco = nullptr;
    QPushButton* BtnAgrega = nullptr;
    QPushButton* BtnEdita = nullptr;
    QPushButton* BtnGrabar = nullptr;
    QPushButton* BtnElimina = nullptr;
    QPushButton* BtnCuotas = nullptr;
    QPushButton* BtnAceptar = nullptr;
    QPushButton* BtnCancelar = nullptr;

private:
    void Cargar(qint64 IdTarjeta);
    void Mover(int fila);
    void Editar(bool Nuevo);
    void Grabar();
    void Eliminar();
    QList<TRTarjeta> m_lista;
    TRTarjeta m_fila;
    bool m_editando = false;
};

// The cards window; its modal result.
int PrendeFrmTarjetasABM();

class TFrmTarjetasPlanesABM : public QDialog {
    Q_OBJECT
public:
    explicit TFrmTarjetasPlanesABM(QWidget* parent = nullptr);
    void PreparaFrm(bool ModoABM, bool TDebito);
    // The current plan's id; 0 when the card has none.
    qint64 IdPlanActual() const;
    void reject() override;

    QTableWidget* GrdTarjetas = nullptr;
    QLabel* LblSinTarjetas = nullptr;
    QTableWidget* GrdPlanes = nullptr;
    QLabel* LblSinPlanes = nullptr;
    QPushButton* BtnNuevo = nullptr;
    QPushButton* BtnEdita = nullptr;
    QPushButton* BtnElimina = nullptr;
    QGroupBox* PnlCredito = nullptr;
    QSpinBox* SpnCuotas = nullptr;
    QDoubleSpinBox* SpnInteres = nullptr;
    QLineEdit* EdtDescripcion = nullptr;
    QPushButton* BtnOkCredito = nullptr;
    QPushButton* BtnCancelCredito = nullptr;
    QGroupBox* PnlDebito = nullptr;
    QLabel* LblBanco = nullptr;
    QToolButton* BtnBuscarBanco = nullptr;
    QPushButton* BtnOkDebito = nullptr;
    QPushButton* BtnCancelDebito = nullptr;
    QPushButton* BtnAceptar = nullptr;
    QPushButton* BtnCancelar = nullptr;
    QPushButton* BtnSalir = nullptr;

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    void AlMoverTarjeta();
    void CargarPlanes(const QList<TRTarjetaPlan>& planes, int fila);
    void MuestraPanelesIniciales();
    void MuestraBanco();
    void Nuevo();
    void Edita();
    void Elimina();
    void OkCredito();
    void OkDebito();
    void CancelaEdicion();
    void BuscarBanco();
    void EstadoBotones();
    qint64 IdTarjetaActual() const;
    bool m_abm = false;
    bool m_debito = false;
    bool m_editando = false;
    QList<TRTarjeta> m_tarjetas;
    QList<TRTarjetaPlan> m_planes;
    TRTarjetaPlan m_plan;
};

// The plans window: maintenance (ModoABM) or picking, of debit (TDebito) or
// credit plans. On OK IdPlan is the current plan (0 when the card has none).
int PrendeFrmTarjetasPlanesABM(bool ModoABM, bool TDebito, qint64& IdPlan);

class TFrmTarjetasCuotasRecargos : public QDialog {
    Q_OBJECT
public:
    explicit TFrmTarjetasCuotasRecargos(QWidget* parent = nullptr);
    // The plans with interest for the amount; false when there are none.
    bool PreparaFrm(double Importe, bool EsImporteFinal, quint8 IdTasaIVA);

    QTableWidget* Grilla = nullptr;
    QPushButton* BtnSalir = nullptr;
};

// The instalments window for the amount (with VAT included when
// EsImporteFinal) at the rate of IdTasaIVA; shown only when some plan has
// interest. True when it was shown.
bool PrendeFrmCuotasyRecargos(double Importe, bool EsImporteFinal, quint8 IdTasaIVA);

} // namespace trv
