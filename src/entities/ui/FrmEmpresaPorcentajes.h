#pragma once
// "Comisiones Empresa" and "Descuentos Empresa": the commission and discount
// percentages in force of a company, one per type, changed by leaving the
// percentage box.
#include "core/data/DataCursor.h"
#include "entities/EmpresasComisiones.h"

#include <QDialog>

class QComboBox;
class QDoubleSpinBox;
class QPushButton;
class QTableWidget;

namespace trv {

class TFrmEmpresaPorcentajes : public QDialog {
    Q_OBJECT
public:
    TFrmEmpresaPorcentajes(TPorcentajesEmpresa Tipo, const TREmpresa& E, QWidget* parent = nullptr);

    QTableWidget* cxGrid = nullptr;
    QComboBox* CmbTipo = nullptr;
    QDoubleSpinBox* EdtPorcentaje = nullptr;
    QPushButton* BtnGrabar = nullptr;
    QPushButton* BtnSalir = nullptr;

    // Reads the rows in force and the types; the type box takes the first
    // row's type.
    void Preparar();
    // The percentage of the chosen type into the box.
    void ElegirTipo();
    // Leaving the percentage box: writes the change, if any.
    void SalirPorcentaje();
    // The grid's own delete (Ctrl+Del), after its question.
    void BorrarFila();
    const DataCursor& Filas() const { return m_q; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    char TipoElegido() const;
    void Leer();
    TPorcentajesEmpresa m_tipo;
    TREmpresa m_emp;
    DataCursor m_q;
    DataCursor m_tipos;
    bool m_llenando = false;
};

// Each does nothing for a company id of 0; otherwise shows its window.
void PrendeFrmEmpresaComisiones(const TREmpresa& E);
void PrendeFrmEmpresaDescuentos(const TREmpresa& E);

} // namespace trv
