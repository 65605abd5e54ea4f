#pragma once
// "Clase de Empresa": the company classes offered, one to choose, or several
// when every class is offered (['*'], with "Seleccionar todas [F10]").
#include "core/ui/FrmDlgBase.h"
#include "entities/TEmpresas.h"

class QCheckBox;

namespace trv {

class GrillaVista;

class TFrmClaseEmpresa : public TFrmDlgBase {
    Q_OBJECT
public:
    explicit TFrmClaseEmpresa(QWidget* parent = nullptr);

    GrillaVista* cxGrid = nullptr;
    QCheckBox* ChkSelTodas = nullptr;

    // Lists the classes AbrirClasesEmpresa builds for the set; several may
    // be chosen only when the set is exactly ['*'].
    void Preparar(const SetOfClasesEmpresas& SoCEmp);
    bool SeleccionMultiple() const { return m_multiple; }
    // The letter of the current row, then those of the selected rows when
    // several may be chosen.
    SetOfClasesEmpresas Elegidas() const;
    // Ticks or unticks "Seleccionar todas [F10]" and selects every row or
    // none; nothing while the box is hidden.
    void SeleccionarTodas(bool todas);

protected:
    bool TeclaDialogo(QKeyEvent* key) override;

private:
    bool m_multiple = false;
};

// Shows the picker; on 1 SoCEmp receives the chosen classes, on any other
// result it is left as it came. Returns 1 or 2.
int PrendeFrmClaseEmpresa(SetOfClasesEmpresas& SoCEmp);

} // namespace trv
