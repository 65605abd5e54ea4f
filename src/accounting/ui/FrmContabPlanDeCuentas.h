#pragma once
// "Plan de Cuentas": the active company's chart of accounts as a tree and as
// a list, the search by code or name, the maintenance panel (new account,
// new sub-account, edit, save, delete) and the picker that gives back the
// account accepted.
#include "accounting/PlanDeCuentas.h"
#include "core/ui/FrmDlgBase.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;

namespace trv {

// At most this many chart windows are open at once.
inline constexpr int kMaxVentanasPlanDeCuentas = 32;

class TFrmContabPlanDeCuentasABM : public TFrmDlgBase {
    Q_OBJECT
public:
    explicit TFrmContabPlanDeCuentasABM(QWidget* parent = nullptr);
    ~TFrmContabPlanDeCuentasABM() override;

    TPlanDeCuentas Plan;
    bool EsMuestra = false;

    QGroupBox* GrpPlan = nullptr;
    QTreeWidget* TreePC = nullptr;
    QTableWidget* GrdCuentas = nullptr;
    QWidget* PnlBusqueda = nullptr;
    QLineEdit* EdtBuscaCodigo = nullptr;
    QLineEdit* EdtBuscaDescripcion = nullptr;
    QCheckBox* ChkSoloImputables = nullptr;
    QPushButton* BtnDetalle = nullptr;
    QWidget* PnlABM = nullptr;
    QPushButton* BtnAgregarSubCuenta = nullptr;
    QPushButton* BtnGrabar = nullptr;
    QPushButton* BtnAgregar = nullptr;
    QPushButton* BtnEditar = nullptr;
    QPushButton* BtnElimina = nullptr;
    QWidget* PnlEdicion = nullptr;
    QLineEdit* EdtCodigo = nullptr;
    QLineEdit* EdtDescripcion = nullptr;
    QComboBox* CmbSaldoHabitual = nullptr;
    QLineEdit* EdtLeyendaDebe = nullptr;
    QLineEdit* EdtLeyendaHaber = nullptr;
    QCheckBox* ChkImputable = nullptr;

    // Opens the chart (all accounts, or the postable ones) standing on the
    // account, the tree built and the list shown.
    void Abrir(qint32 IdCuenta, bool SoloImputables, bool Muestra);
    // F4: the list or the tree.
    void CambiarVista();
    bool ListaVisible() const;
    // Enter in the code box or the name box.
    void Buscar(bool PorCodigo);
    // Puts the window on the account of the tree's node.
    void ElegirNodo(QTreeWidgetItem* item);
    void Agregar();
    void AgregarSubCuenta();
    void Editar();
    void Grabar();
    void Elimina();
    // The node of the current account in the tree; nullptr when none.
    QTreeWidgetItem* NodoActual() const;

    // The open windows, one per slot (nullptr: free).
    static TFrmContabPlanDeCuentasABM* Abiertas[kMaxVentanasPlanDeCuentas];

protected:
    bool Aceptable() override;
    bool TeclaDialogo(QKeyEvent* key) override;
    void showEvent(QShowEvent* event) override;

private:
    void LlenarLista();
    void LlenarArbol();
    void MostrarActual();
    void Botones();
    void Editando(bool si);
    TRCuentaContable LeerEdicion() const;
    int m_slot = -1;
    bool m_editando = false;
};

// The chart as an account picker: standing on IdCuenta (0 none), captioned
// Titulo ("Plan de Cuentas" when empty), postable accounts only when asked.
// Returns 1 with IdCuenta the accepted account, 2 when cancelled or when an
// open window already stands on that account ("La Cuenta, ya se encuentra
// abierta"), 0 when no window slot is free.
quint8 PrendeFrmContabPlanDeCuentasMuestra(const QString& Titulo, qint32& IdCuenta, bool SelSoloImputables);

// Makes the picker the one the accounting logic asks with.
void InstalarSelectorCuentaContable();

} // namespace trv
