/*
 * Builds the tax module's main window, whose menu opens the export screens, the certificate
 * commands and the table maintenance windows. BuildMenu ties each command to a member handler, and
 * the handler calls the function that shows the target window. PrendePpal is the entry point: it
 * hands PrendeModal a preparation step that creates the shared security and settings objects,
 * hides or shows the Varios menu, completes the caption and defines the voucher types in use. Esc,
 * "Salir" and the title bar's close button all end in reject, which asks before the window goes.
 * The update command instead leaves through HaltProcess once the updater has started.
 */
#include "taxexports/ui/FrmPpal.h"

#include "articles/ui/FrmInventariosABM.h"
#include "articles/ui/FrmTiposMovsStockABM.h"
#include "articles/ui/FrmDepositosABM.h"
#include "articles/ui/FrmImportacionDatos.h"
#include "articles/ui/FrmListaDePreciosFormatos.h"
#include "core/messages/AppMessage.h"
#include "invoicing/ui/FrmCondicionesPagos.h"
#include "printing/ui/FrmMailCuentasABM.h"
#include "taxexports/ui/ComandosGanancias.h"
#include "taxexports/ui/FrmArbaIBB.h"
#include "taxexports/ui/SiapRegInfoComprasVentas.h"
#include "taxexports/ui/FrmSiapIBB.h"
#include "taxexports/ui/FrmSiapRetPer.h"
#include "taxexports/ui/FrmSiapServiciosPublicos.h"

#include "core/data/DataModule.h"
#include "core/seam/ExitPath.h"
#include "core/data/RegistroEmpresa.h"
#include "core/messages/Mensajes.h"
#include "core/seam/Seam.h"
#include "core/settings/IdentidadProducto.h"
#include "core/settings/RegistroUsuario.h"
#include "core/ui/PrendeModal.h"
#include "taxexports/Actualizador.h"
#include "taxexports/PerfilUsuarioPpal.h"
#include "taxexports/ui/FrmSiapGanRetEnPagos.h"
#include "taxexports/ui/FrmSicore.h"
#include "taxexports/ui/FrmSifereWebIBBRetPerc_Sufridas.h"
#include "vouchers/Comprobantes.h"
#include "vouchers/TComprobantes.h"

#include <QAction>
#include <QKeyEvent>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>
#include <QVBoxLayout>

namespace trv {

TPpal_Taxes* Ppal_Taxes = nullptr;

namespace {

// Also the prefix of the final caption: PrendePpal adds " | " and the company name to it.
const QString kCaptionPpal = QStringLiteral("Modulo Externo TRV - Impuestos");

const QString kAvisoResponsabilidad =
    QStringLiteral("Aviso de Responsabilidad\r\n"
                   "Este software asiste en el cálculo de impuestos, pero la precisión depende de los datos ingresados "
                   "y las normativas vigentes.\r\n"
                   "No asumimos responsabilidad por errores o consecuencias legales derivadas del uso. Recomendamos "
                   "validar los resultados con un profesional.");

// Yes/No question; true on Yes.
bool Pregunta(const QString& text)
{
    // Only mrYes counts as consent. Whatever else the message returns reads as No, so neither the
    // exit nor the update goes ahead on it.
    return UserSeam().message({MsgKind::Confirmation,
                               kCaptionConfirmar,
                               text,
                               {{mrYes, QStringLiteral("&Sí")}, {mrNo, QStringLiteral("&No")}},
                               mrYes,
                               mrNo,
                               {},
                               {}}) == mrYes;
}

} // namespace

// Builds the bar, the panel and the status bar first and the menus last, because BuildMenu adds to
// dxBarMgr. The caption set here is provisional until PrendePpal adds the company name.
TPpal_Taxes::TPpal_Taxes(QWidget* parent) : QDialog(parent, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("Ppal_Taxes"));
    setWindowTitle(kCaptionPpal);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    dxBarMgr = new QMenuBar(this);
    dxBarMgr->setObjectName(QStringLiteral("dxBarMgr"));
    dxBarMgr->setAccessibleName(QStringLiteral("Menu General"));
    // Keeps the bar inside the window even on platforms with a global menu bar. The Esc filter and
    // the F10 handling both rely on the bar being a widget that takes the focus here.
    dxBarMgr->setNativeMenuBar(false);
    layout->setMenuBar(dxBarMgr);
    // A menu closed with Esc leaves the keyboard on the menu bar, which would
    // keep every later Esc to itself; the window still gets it.
    dxBarMgr->installEventFilter(this);

    PnlGral = new QWidget(this);
    PnlGral->setObjectName(QStringLiteral("PnlGral"));
    // A plain child widget does not paint its own palette background, so without this the dark
    // Window colour set below would not show.
    PnlGral->setAutoFillBackground(true);
    QPalette pal = PnlGral->palette();
    pal.setColor(QPalette::Window, QColor(0x2b, 0x2b, 0x2b));
    PnlGral->setPalette(pal);
    layout->addWidget(PnlGral, 1);

    StBar = new QStatusBar(this);
    StBar->setObjectName(QStringLiteral("StBar"));
    StBar->setSizeGripEnabled(false);
    layout->addWidget(StBar);

    BuildMenu();
    resize(595, 380);
}

// Creates the menus in the order the user sees them. Top-level menus are kept in members because
// other code reaches them, as PrendePpal does with MnVarios; the inner tax menus stay local and
// are owned by their parent menu.
void TPpal_Taxes::BuildMenu()
{
    using Handler = void (TPpal_Taxes::*)();
    // Adds one command: the action belongs to the menu, carries the given object name and runs the
    // handler on this window. A new command needs a line here and a member function with no
    // parameters and no result, as Handler demands.
    auto add = [this](QMenu* menu, const char* name, const QString& caption, Handler h) {
        QAction* a = menu->addAction(caption);
        a->setObjectName(QLatin1String(name));
        // The handler pointer is captured by copy because the connection outlives this call. The
        // lambda also drops the checked flag that triggered carries, which the handlers do not
        // take. With this as context, the connection ends with the window.
        connect(a, &QAction::triggered, this, [this, h] { (this->*h)(); });
        return a;
    };

    MnDatos = dxBarMgr->addMenu(QStringLiteral("&Datos"));
    MnDatos->setObjectName(QStringLiteral("MnDatos"));
    add(MnDatos, "MnSalir", QStringLiteral("Salir"), &TPpal_Taxes::MnSalirClick);

    MnImpuestos = dxBarMgr->addMenu(QStringLiteral("&Impuestos"));
    MnImpuestos->setObjectName(QStringLiteral("MnImpuestos"));

    QMenu* ib = MnImpuestos->addMenu(QStringLiteral("Ingresos Brutos"));
    ib->setObjectName(QStringLiteral("MnIngresosBrutos"));
    add(ib, "dxBarLrgBtnIBBCompras", QStringLiteral("IB Percepciones en Compras"),
        &TPpal_Taxes::dxBarLrgBtnIBBComprasClick);
    add(ib, "dxBarLrgBtnIBBVentas", QStringLiteral("IB Percepciones en Ventas"),
        &TPpal_Taxes::dxBarLrgBtnIBBVentasClick);
    add(ib, "dxBarLrgBtnSiapIBRetEnPagos", QStringLiteral("IB Retenciones en Pagos"),
        &TPpal_Taxes::dxBarLrgBtnSiapIBRetEnPagosClick);
    add(ib, "dxBarLrgBtnSiapIBRetEnCobros", QStringLiteral("IB Retenciones en Cobros"),
        &TPpal_Taxes::dxBarLrgBtnSiapIBRetEnCobrosClick);
    ib->addSeparator();
    add(ib, "dxBarLrgBtnSIFERE", QStringLiteral("SIFERE WEB - Ret.Perc. Sufridas"),
        &TPpal_Taxes::dxBarLrgBtnSIFEREClick);
    ib->addSeparator();
    QMenu* arba = ib->addMenu(QStringLiteral("ARBA - Prov.Bs.As"));
    arba->setObjectName(QStringLiteral("MnArba"));
    add(arba, "dxBarBtnIBBArbaNetPercEnVentas", QStringLiteral("ARBANet - Exportar Percepciones"),
        &TPpal_Taxes::dxBarBtnIBBArbaNetPercEnVentasClick);
    add(arba, "dxBarBtnIBBArbaNetRetEnPagos", QStringLiteral("ARBANet - Exportar Retenciones"),
        &TPpal_Taxes::dxBarBtnIBBArbaNetRetEnPagosClick);

    QMenu* iva = MnImpuestos->addMenu(QStringLiteral("I.V.A."));
    iva->setObjectName(QStringLiteral("MnIVA"));
    add(iva, "dxBarLrgBtnSicore", QStringLiteral("SICORE"), &TPpal_Taxes::dxBarLrgBtnSicoreClick);
    add(iva, "dxBarLrgBtnIVAPercepCompras", QStringLiteral("IVA Percepciones en Compras"),
        &TPpal_Taxes::dxBarLrgBtnIVAPercepComprasClick);
    add(iva, "dxBarLrgBtnIVARetsCobros", QStringLiteral("IVA Retenciones en Cobros"),
        &TPpal_Taxes::dxBarLrgBtnIVARetsCobrosClick);
    iva->addSeparator();
    add(iva, "dxBarLrgBtnLibroIVADigital", QStringLiteral("Libro IVA Digital"),
        &TPpal_Taxes::dxBarLrgBtnLibroIVADigitalClick);
    add(iva, "BtnSiapRendicionComprobantesDeServiciosPublicos",
        QStringLiteral("Rendicion Comprobantes De Servicios Publicos - SIAP"),
        &TPpal_Taxes::BtnSiapRendicionComprobantesDeServiciosPublicosClick);

    QMenu* gan = MnImpuestos->addMenu(QStringLiteral("Ganancias"));
    gan->setObjectName(QStringLiteral("MnGanancias"));
    add(gan, "dxBarLrgBtnGanRetCobros", QStringLiteral("Ganancias Retenciones en Cobros"),
        &TPpal_Taxes::dxBarLrgBtnGanRetCobrosClick);
    gan->addSeparator();
    add(gan, "GananciasRetencionesenPagos1", QStringLiteral("Retenciones de Ganancias en Pago - SICORE"),
        &TPpal_Taxes::GananciasRetencionesenPagos1Click);
    add(gan, "dxBarLargeBtnSiapGanImpForm799sPagoACuenta",
        QStringLiteral("Ganancias Retenciones Pago a cuenta - Imprimir Form.799/s"),
        &TPpal_Taxes::dxBarLargeBtnSiapGanImpForm799sPagoACuentaClick);
    add(gan, "dxBarLargBtnRetGanPorSueldo", QStringLiteral("Retención por Sueldo"),
        &TPpal_Taxes::dxBarLargBtnRetGanPorSueldoClick);
    add(gan, "dxBarLrgBtnGanImpRetGanDevolucion", QStringLiteral("Retencion por Devolución"),
        &TPpal_Taxes::dxBarLrgBtnGanImpRetGanDevolucionClick);

    QMenu* suss = MnImpuestos->addMenu(QStringLiteral("S.U.S.S."));
    suss->setObjectName(QStringLiteral("MnSUSS"));
    add(suss, "SUSSRetencionesenCobros", QStringLiteral("S.U.S.S. Retenciones en Cobros"),
        &TPpal_Taxes::SUSSRetencionesenCobrosClick);

    // PrendePpal hides this menu when VeMenuVarios returns false, and the update command and the
    // whole Tablas submenu go out of reach with it. A command every user needs must therefore not
    // be placed here.
    MnVarios = dxBarMgr->addMenu(QStringLiteral("&Varios"));
    MnVarios->setObjectName(QStringLiteral("MnVarios"));
    add(MnVarios, "dxBarBtnUpdate", QStringLiteral("Actualizar Modulo"), &TPpal_Taxes::dxBarBtnUpdateClick);
    // The maintenance of the data the module uses that no other window opens.
    MnTablas = MnVarios->addMenu(QStringLiteral("Tablas"));
    MnTablas->setObjectName(QStringLiteral("MnTablas"));
    add(MnTablas, "MnTiposMovsStock", QStringLiteral("Tipos de Movimientos de Stock"),
        &TPpal_Taxes::MnTiposMovsStockClick);
    add(MnTablas, "MnGenerarInventarios", QStringLiteral("Generar Inventarios"),
        &TPpal_Taxes::MnGenerarInventariosClick);
    add(MnTablas, "dxBarBtnDepositos", QStringLiteral("Depósitos"), &TPpal_Taxes::dxBarBtnDepositosClick);
    add(MnTablas, "MnListasDePrecios", QStringLiteral("Listas de Precios"), &TPpal_Taxes::MnListasDePreciosClick);
    add(MnTablas, "MnCondicionesPagos", QStringLiteral("Condiciones de Pago"), &TPpal_Taxes::MnCondicionesPagosClick);
    add(MnTablas, "MnImportarDatos", QStringLiteral("Importar datos Externos"), &TPpal_Taxes::MnImportarDatosClick);
    add(MnTablas, "MnCuentasMail", QStringLiteral("Cuentas de E-Mail"), &TPpal_Taxes::MnCuentasMailClick);
}

// Runs each time the window is shown: it centres the window every time but gives the disclaimer
// only the first time for this object. A window created later has its own flag and shows it again.
void TPpal_Taxes::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Uses the area left free by taskbars. With 1920 x 1040 free from the origin, the centre is
    // (959, 519); a window of 595 x 380 moves by (297, 190) and lands at (662, 329). Without a
    // screen the position is left as it is.
    if (QScreen* s = screen())
        move(s->availableGeometry().center() - QPoint(width() / 2, height() / 2));
    if (!m_disclaimerShown) {
        // Set before the message goes out, so that another show event arriving while the message
        // is open cannot raise it a second time.
        m_disclaimerShown = true;
        UserSeam().message({MsgKind::Warning,
                            kCaptionAtencion,
                            kAvisoResponsabilidad,
                            {{mrOk, QStringLiteral("OK")}},
                            mrOk,
                            mrOk,
                            {},
                            {}});
    }
}

// Takes Esc and plain F10 for the window and leaves the other keys to QDialog. An Esc pressed
// while the menu bar has the keyboard does not come through here; eventFilter picks that one up.
void TPpal_Taxes::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        // close() sends a close event, which QDialog answers by calling reject, so the question is
        // asked once on this path.
        close();
        return;
    }
    // The keypad flag is masked out, so F10 counts as plain with or without it. With Shift, Ctrl
    // or Alt the test fails and the key goes on to QDialog; Shift+F10, for one, does not open the
    // menu.
    if (event->key() == Qt::Key_F10 && !(event->modifiers() & ~Qt::KeypadModifier)) {
        AbrirMenu();
        return;
    }
    QDialog::keyPressEvent(event);
}

// Sees the menu bar's events before the bar does, since the constructor installed this window as
// its filter. Whatever is not the Esc case below goes on to QDialog unchanged.
bool TPpal_Taxes::eventFilter(QObject* watched, QEvent* event)
{
    // While a popup is open Esc belongs to it and should only close that menu. The window closes
    // on Esc only when no popup is active, so leaving an open menu from the keyboard takes one Esc
    // for the menu and another for the window.
    if (watched == dxBarMgr && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape && !QApplication::activePopupWidget()) {
        // Clears the highlighted entry first. If the user then answers No the window stays, and
        // the bar would otherwise still show an active title.
        dxBarMgr->setActiveAction(nullptr);
        close();
        // Consumes the key, so the bar does not handle the same Esc again after the question.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// Walks the bar from the left and stops at the first title that is visible, enabled and has a
// menu. Hidden titles are skipped, so this still works with the Varios menu hidden; if none
// qualifies, nothing happens.
void TPpal_Taxes::AbrirMenu()
{
    // The first menu the user sees opens, as F10 does in any window with a
    // menu bar.
    for (QAction* a : dxBarMgr->actions()) {
        if (a->isVisible() && a->isEnabled() && a->menu()) {
            // The bar takes the focus before the entry is activated, so the arrow keys then move
            // through the menus.
            dxBarMgr->setFocus(Qt::ShortcutFocusReason);
            dxBarMgr->setActiveAction(a);
            return;
        }
    }
}

// The single place where leaving is confirmed. On No it simply returns: the dialog is still
// visible, so QDialog's close event handler ignores the close and the window stays open. New ways
// of leaving should call close() or reject() to keep the question.
void TPpal_Taxes::reject()
{
    if (Pregunta(QStringLiteral("Desea salir del Modulo?.")))
        QDialog::reject();
}

void TPpal_Taxes::MnSalirClick() { close(); }

void TPpal_Taxes::MnTiposMovsStockClick()
{
    // Needed only as an argument; nothing reads it after the call. The other maintenance commands
    // with a local id work the same way.
    quint16 id = 0;
    RunGuarded([&] { PrendeFrmTiposMovsStockABM(true, true, id); });
}
void TPpal_Taxes::MnGenerarInventariosClick()
{
    RunGuarded([] { PrendeFrmInventariosABM(); });
}

// The export screens and certificate commands are wired here as they are
// built; until then each command says it is not available.
void TPpal_Taxes::dxBarLrgBtnIBBComprasClick() { PrendeFrmSiapIBPerEnCompras(); }
void TPpal_Taxes::dxBarLrgBtnIBBVentasClick() { PrendeFrmSiapIBPerEnVentas(); }
void TPpal_Taxes::dxBarLrgBtnSiapIBRetEnPagosClick() { PrendeFrmSiapIBRetEnPagos(); }
void TPpal_Taxes::dxBarLrgBtnSiapIBRetEnCobrosClick() { PrendeFrmSiapIBRetEnCobros(); }
void TPpal_Taxes::dxBarLrgBtnSIFEREClick() { PrendeFrmSifereWebIBBRetPerc_Sufridas(); }
void TPpal_Taxes::dxBarBtnIBBArbaNetPercEnVentasClick() { PrendeFrmArbaIBBPer_Practicadas(); }
void TPpal_Taxes::dxBarBtnIBBArbaNetRetEnPagosClick() { PrendeFrmARBAIBBRet_Practicadas(); }
void TPpal_Taxes::dxBarLrgBtnSicoreClick() { PrendeFrmSicore(); }
void TPpal_Taxes::dxBarLrgBtnIVAPercepComprasClick() { PrendeFrmSiapIVAPercepcionesEnCompras(); }
void TPpal_Taxes::dxBarLrgBtnIVARetsCobrosClick() { PrendeFrmSiapIVARetencionesEnCobros(); }
void TPpal_Taxes::dxBarLrgBtnLibroIVADigitalClick()
{
    // The active company is read at each click and not kept in the window, so the command works
    // with whichever is active at that moment.
    PrendeSiapRegInfoComprasVentasLibroIVADigital(GetIdEntidadActiva());
}
void TPpal_Taxes::BtnSiapRendicionComprobantesDeServiciosPublicosClick()
{
    PrendeSiapRendicionComprobantesDeServiciosPublicos(GetIdEntidadActiva());
}
void TPpal_Taxes::dxBarLrgBtnGanRetCobrosClick() { PrendeFrmSiapGananciasRetencionesEnCobros(); }
void TPpal_Taxes::GananciasRetencionesenPagos1Click()
{
    // The screen asks the period first and then lists the certificates of this company; an id of 0
    // would list those of every company.
    PrendeFrmSiapGananciasRetencionesEnPagos(GetIdEntidadActiva());
}
void TPpal_Taxes::dxBarLargeBtnSiapGanImpForm799sPagoACuentaClick() { GenerarFormulariosAfip(GetIdEntidadActiva()); }
void TPpal_Taxes::dxBarLargBtnRetGanPorSueldoClick() { GenerarRetencionPorSueldos(); }
void TPpal_Taxes::dxBarLrgBtnGanImpRetGanDevolucionClick() { GenerarRetencionPorDevolucion(); }
void TPpal_Taxes::SUSSRetencionesenCobrosClick() { PrendeFrmSiapSUSSRetencionesEnCobros(GetIdEntidadActiva()); }

void TPpal_Taxes::dxBarBtnDepositosClick()
{
    qint32 id = 0;
    PrendeFrmDepositosABM(QStringLiteral("ABM Depósitos"), true, id);
}

void TPpal_Taxes::MnListasDePreciosClick()
{
    qint32 id = 0;
    PrendeFrmListaDePreciosFormatos(true, ArtOrdXCodigo, 0, id, 0);
}

void TPpal_Taxes::MnCondicionesPagosClick()
{
    RunGuarded([] { PrendeFrmCondicionesPagosABM(); });
}

void TPpal_Taxes::MnImportarDatosClick()
{
    RunGuarded([] { PrendeFrmDataImport(); });
}

void TPpal_Taxes::MnCuentasMailClick()
{
    int id = 0;
    RunGuarded([&] { PrendeFrmMailCuentasABM(true, {}, id); });
}

// Asks, starts the updater and ends the process, in that order. The exit goes through HaltProcess
// and not close(), so the question in reject is not asked on top of this one.
void TPpal_Taxes::dxBarBtnUpdateClick()
{
    if (!Pregunta(QStringLiteral("Desea actualizar el modulo ?")))
        return;
    // The module ends only once the updater is running; otherwise the user
    // is told why and the window stays open.
    if (RunGuarded([] { LanzarActualizador(); }))
        HaltProcess(0);
}

// The lambda prepares the new window before it is shown, and its order matters: each shared object
// is created before the step that uses it, and the voucher types are defined before the user can
// open an export screen from the menu.
void PrendePpal()
{
    PrendeModal(
        &Ppal_Taxes,
        [](TPpal_Taxes& form) {
            // The module is always the same product of the host's family.
            CrearVXSecurity();
            // Dereferences the global pointer, so it must stay after CrearVXSecurity.
            VXSecurity->LaserID = kLaserIdModulo;

            // The user's settings store; settings of the former product move over.
            CrearVXWinReg();
            MoverClavesQuorInfo2TRV();

            // The visibility is set on the menu's action because that is the title in the bar.
            // Hiding the QMenu itself would only affect the popup and leave the title in place.
            form.MnVarios->menuAction()->setVisible(VeMenuVarios());

            // DtMod is read only when the data module exists. Without it the name is empty and the
            // caption ends in the separator.
            const QString company =
                ExisteDataModule() ? DtMod->MyTEntidades.value(QStringLiteral("RazonSocial")).toString() : QString();
            form.setWindowTitle(kCaptionPpal + QStringLiteral(" | ") + company);

            // With the public-utility switch on, the build already counts
            // types 214 and 215 among the sales invoices (and every set made
            // from them).
            DefinirComprobantesAUtilizar(0);
        },
        SinResultado);
}

} // namespace trv
