#pragma once
// The main window: the module's only top-level window, a menu from which
// every export screen, certificate command and the update command is reached.
#include <QDialog>

class QKeyEvent;
class QLabel;
class QMenu;
class QMenuBar;
class QShowEvent;
class QStatusBar;
class QWidget;

namespace trv {

class TPpal_Taxes : public QDialog {
    Q_OBJECT

public:
    explicit TPpal_Taxes(QWidget* parent = nullptr);

    QMenuBar* dxBarMgr = nullptr; // the "Menu General" bar
    QWidget* PnlGral = nullptr;
    QStatusBar* StBar = nullptr;
    QMenu* MnDatos = nullptr;
    QMenu* MnImpuestos = nullptr;
    QMenu* MnVarios = nullptr;
    QMenu* MnTablas = nullptr;

    // Menu handlers, one per command.
    void MnSalirClick();
    void dxBarLrgBtnIBBComprasClick();
    void dxBarLrgBtnIBBVentasClick();
    void dxBarLrgBtnSiapIBRetEnPagosClick();
    void dxBarLrgBtnSiapIBRetEnCobrosClick();
    void dxBarLrgBtnSIFEREClick();
    void dxBarBtnIBBArbaNetPercEnVentasClick();
    void dxBarBtnIBBArbaNetRetEnPagosClick();
    void dxBarLrgBtnSicoreClick();
    void dxBarLrgBtnIVAPercepComprasClick();
    void dxBarLrgBtnIVARetsCobrosClick();
    void dxBarLrgBtnLibroIVADigitalClick();
    void BtnSiapRendicionComprobantesDeServiciosPublicosClick();
    void dxBarLrgBtnGanRetCobrosClick();
    void GananciasRetencionesenPagos1Click();
    void dxBarLargeBtnSiapGanImpForm799sPagoACuentaClick();
    void dxBarLargBtnRetGanPorSueldoClick();
    void dxBarLrgBtnGanImpRetGanDevolucionClick();
    void SUSSRetencionesenCobrosClick();
    void dxBarBtnUpdateClick();
    void MnTiposMovsStockClick();
    void MnGenerarInventariosClick();
    // "Depósitos": the deposits' maintenance.
    void dxBarBtnDepositosClick();
    void MnListasDePreciosClick();
    void MnCondicionesPagosClick();
    void MnImportarDatosClick();
    void MnCuentasMailClick();

    // Closing (menu "Salir", Esc, the window's close button) asks first.
    void reject() override;
    // F10: the menu bar takes the keyboard with its first visible menu open.
    void AbrirMenu();

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildMenu();
    bool m_disclaimerShown = false;
};

// The window while it is open; nullptr otherwise.
extern TPpal_Taxes* Ppal_Taxes;

// Creates the main window, prepares it, shows it modally and frees it.
void PrendePpal();

} // namespace trv
