#pragma once
// "Ingrese Código de Empresa": one company chosen by its code, by its name
// in the drop-down list or through the search window (F3).
#include "core/ui/FrmDlgBase.h"
#include "entities/EmpresasCodigo.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QStatusBar;

namespace trv {

class TFrmEmpresasCodigo : public TFrmDlgBase {
    Q_OBJECT
public:
    TFrmEmpresasCodigo(const SetOfClasesEmpresas& SoCEmp, const TREmpresa& E, bool PermiteCambiarClase,
                       QWidget* parent = nullptr);

    QLineEdit* EdtCodigo = nullptr;
    QComboBox* CmbNombre = nullptr;
    QPushButton* BtnBuscar = nullptr;
    QStatusBar* StatusBar = nullptr;
    QLabel* LblEstado = nullptr;

    // Opens the name list and shows a company given at the start.
    void Preparar();
    // The code search (leaving the code edit).
    void BuscarCodigo();
    // The company of the name list's row.
    void ElegirNombre(int fila);
    // "&Buscar [F3]": the search window.
    void Buscar();
    const TREmpresa& Elegida() const { return m_modelo.Emp(); }
    TEmpresasCodigo& Modelo() { return m_modelo; }

protected:
    bool Aceptable() override;
    bool TeclaDialogo(QKeyEvent* key) override;
    void showEvent(QShowEvent* event) override;

private:
    void Mostrar();
    TEmpresasCodigo m_modelo;
    SetOfClasesEmpresas m_clases;
    bool m_cambiarClase = false;
    bool m_llenando = false;
};

// The prompt titled Titulo ("Ingrese Código de Empresa" when empty) over the
// classes of SoCEmp (['*'] or empty: every class). 1 when a company was
// accepted: E holds it and its messages have been shown; any other result
// leaves E unchanged. A company in E at the call is preselected.
int PrendeFrmEmpresasCodigo(const QString& Titulo, TREmpresa& E, bool PermiteCambiarClaseEmpresa,
                            const SetOfClasesEmpresas& SoCEmp);

} // namespace trv
