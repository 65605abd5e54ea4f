#pragma once
// "Consulta General de Asientos": the entries of the active fiscal year with
// their totals, filtered by dates, numbers and concept; opens an entry in the
// editor, prints the journal and gives back the entry accepted.
#include "accounting/AsientosMuestra.h"

#include <QDialog>

class QLineEdit;
class QPushButton;
class QSpinBox;
class QTableWidget;
class QLabel;

namespace trv {

class TFrmContabAsientosMuestra : public QDialog {
    Q_OBJECT
public:
    explicit TFrmContabAsientosMuestra(QWidget* parent = nullptr);
    ~TFrmContabAsientosMuestra() override;

    TDateTime FDesde = 0;
    TDateTime FHasta = 0;
    std::vector<TFilaAsientos> Filas;

    QLineEdit* EdtDesde = nullptr;
    QLineEdit* EdtHasta = nullptr;
    QPushButton* BtnRango = nullptr;
    QPushButton* BtnRangoEjercicio = nullptr;
    QSpinBox* SpnNroDesde = nullptr;
    QSpinBox* SpnNroHasta = nullptr;
    QLineEdit* EdtConcepto = nullptr;
    QPushButton* BtnConsultar = nullptr;
    QTableWidget* Lista = nullptr;
    QPushButton* BtnVerAsiento = nullptr;
    QPushButton* BtnImprimir = nullptr;
    QPushButton* BtnAceptar = nullptr;
    QPushButton* BtnCancelar = nullptr;
    QLabel* LblEstado = nullptr;

    void Abrir();
    void Consultar();
    void ElegirRango();
    void RangoEjercicio();
    void VerAsiento();
    void Imprimir();
    // The current entry's id; 0 when the list is empty.
    qint32 IdActual() const;
    TFiltroAsientos Filtro() const;
    // The journal of the rows listed, ready to print or save.
    void ArmarReporte(ReporteQr& QR) const;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void MostrarRango();
    void MostrarLista();
};

// Shows the list; IdAsiento is the current entry when the result is 1, else 0.
quint8 PrendeFrmContabAsientosMuestra(qint32& IdAsiento);

} // namespace trv
