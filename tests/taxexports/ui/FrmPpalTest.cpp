#include "articles/ui/ProveedorArticulos.h"
#include "core/ui/UiKeys.h"
#include "core/data/DataModule.h"
#include "core/seam/ExitPath.h"
#include "core/settings/IniFile.h"
#include "core/settings/ProgramFolder.h"
#include "core/program/Program.h"
#include "core/settings/Scrambler.h"
#include "core/data/UsuarioActivo.h"
#include "core/data/Usuarios.h"
#include "core/settings/IniSistema.h"
#include "core/settings/IdentidadProducto.h"
#include "core/settings/RegistroUsuario.h"
#include "core/settings/Registry.h"
#include "support/ScriptedSeam.h"
#include "support/TempProgramFolder.h"
#include "support/TestDb.h"
#include "taxexports/Actualizador.h"
#include "taxexports/ui/FrmArbaIBB.h"
#include "articles/ui/FrmDepositosABM.h"
#include "taxexports/ui/FrmPpal.h"
#include "taxexports/ui/FrmSiapGanRetEnPagos.h"
#include "taxexports/ui/FrmSicore.h"
#include "taxexports/ui/FrmSifereWebIBBRetPerc_Sufridas.h"
#include "taxexports/ui/FrmSiapIBB.h"
#include "taxexports/ui/FrmSiapRetPer.h"
#include "taxexports/ui/FrmSiapServiciosPublicos.h"
#include "vouchers/TComprobantes.h"
#include "articles/ui/FrmInventariosABM.h"
#include "articles/ui/FrmImportacionDatos.h"
#include "articles/ui/FrmListaDePreciosFormatos.h"
#include "articles/ui/FrmTiposMovsStockABM.h"
#include "core/data/Consulta.h"
#include "support/PdfText.h"
#include "vouchers/ComandosInspector.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QToolButton>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <optional>

using namespace trv;
using namespace trv::test;

namespace {

// Compared as a whole with the message shown at start, so wording, accents and the \r\n line ends
// must all match.
const QString kAviso = QStringLiteral(
    "Aviso de Responsabilidad\r\n"
    "Este software asiste en el cálculo de impuestos, pero la precisión depende de los datos ingresados y "
    "las normativas vigentes.\r\n"
    "No asumimos responsabilidad por errores o consecuencias legales derivadas del uso. Recomendamos validar "
    "los resultados con un profesional.");
const QString kSalir = QStringLiteral("Desea salir del Modulo?.");
const QString kActualizar = QStringLiteral("Desea actualizar el modulo ?");

// Every menu entry as "menu > entry", sub-menus marked with " >>", separators
// as "-".
QStringList MenuLines(QMenuBar* bar)
{
    QStringList out;
    // A std::function held in a named variable lets the lambda call itself for sub-menus. The path
    // grows with the depth, as in "&Varios > Tablas > Depósitos".
    std::function<void(QMenu*, const QString&)> walk = [&](QMenu* m, const QString& path) {
        for (QAction* a : m->actions()) {
            // Separators are tested first, since they are actions too and would otherwise be
            // listed as ordinary entries.
            if (a->isSeparator()) {
                out << path + QStringLiteral(" > -");
            } else if (a->menu()) {
                out << path + QStringLiteral(" > ") + a->text() + QStringLiteral(" >>");
                walk(a->menu(), path + QStringLiteral(" > ") + a->text());
            } else {
                out << path + QStringLiteral(" > ") + a->text();
            }
        }
    };
    for (QAction* a : bar->actions()) {
        out << a->text();
        // Top entries must carry a menu, because walk uses the pointer without testing it.
        walk(a->menu(), a->text());
    }
    return out;
}

QStringList VisibleTopMenus(QMenuBar* bar)
{
    QStringList out;
    for (QAction* a : bar->actions())
        if (a->isVisible())
            out << a->text();
    return out;
}

QAction* Action(const char* name)
{
    // A missing window or a wrong object name is recorded as a failure and gives null. A caller
    // that wants to go on with other commands has to test the result.
    QAction* a = Ppal_Taxes ? Ppal_Taxes->findChild<QAction*>(QLatin1String(name)) : nullptr;
    if (!a)
        ADD_FAILURE() << "no action " << name;
    return a;
}

// A stand-in updater: writes the arguments it was started with, one a line.
QString WriteStandInUpdater(const QString& dir)
{
    const QString path = QDir(dir).filePath(QStringLiteral("trvUpdater"));
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    // The arguments go to args.tmp first and are then renamed, so args.txt is complete from the
    // moment it exists; the last test waits for that file to appear. Both are written beside the
    // script, whatever the working folder is.
    f.write(
        "#!/bin/sh\n"
        "d=$(dirname \"$0\")\n"
        "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$d/args.tmp\" && mv \"$d/args.tmp\" \"$d/args.txt\"\n");
    // The file must be closed before it is started, since Linux refuses to execute a file that is
    // still open for writing.
    f.close();
    f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
}

} // namespace

// Holds what the window tests need: a schema shared by the suite, and for each test its own
// program folder and its own scripted seam. Tests that change shared rows, such as the company
// name or the download addresses, put them back. The seam is a member, so it is in place before
// SetUp and lasts until after TearDown.
class MainWindowTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        schema = FreshCompany(QStringLiteral("ppal"), true);
        // Taken here because this runs before the first fixture object, and so before its
        // temporary program folder, is built. The last test needs the original folder for its
        // clean-up.
        mainProgramDir = qEnvironmentVariable("TRV_PROGRAM_DIR");
    }
    void SetUp() override
    {
        ConnectModule(schema);
        // Tests start without an active user; those that depend on a profile set one themselves.
        VaciarRUsuarios(UsuarioActivo);
    }
    void TearDown() override
    {
        VaciarRUsuarios(UsuarioActivo);
        // Environment variables belong to the process, so one left behind would change the tests
        // that follow.
        qunsetenv("TRV_SUPERUSUARIOS");
        qunsetenv("TRV_RUTAACTUALIZADOR");
        LiberarDataModule();
        LiberarVXWinReg();
        LiberarIni();
    }

    // Opens the main window, runs the scenario inside its modal loop and makes
    // sure the window is gone afterwards.
    void WithMainWindow(const std::function<void()>& scenario)
    {
        bool ran = false;
        // A zero-delay timer fires once an event loop runs, which here is the loop of the modal
        // window opened below.
        QTimer::singleShot(0, [&] {
            ran = true;
            if (!Ppal_Taxes) {
                ADD_FAILURE() << "the main window is not open";
                return;
            }
            scenario();
            // Ends a window the scenario left open, since PrendePpal would otherwise not return.
            // The pointer is tested again because the scenario may have closed the window itself.
            if (Ppal_Taxes && Ppal_Taxes->isVisible())
                Ppal_Taxes->done(QDialog::Rejected);
        });
        PrendePpal();
        // If the window never ran its loop, the scenario and all its checks would be skipped
        // unnoticed; this flag turns that into a failure.
        EXPECT_TRUE(ran);
        EXPECT_EQ(Ppal_Taxes, nullptr);
    }

    static QString schema;
    static QString mainProgramDir; // the test process's own program folder
    TempProgramFolder program;
    ScriptedSeam seam;
};
QString MainWindowTest::schema;
QString MainWindowTest::mainProgramDir;

namespace {

// Removes the temporary folder that holds a program folder; only folders
// under the system's temporary folder are touched.
void RemoveTemporaryHome(const QString& programDir)
{
    // The parent of the program folder is what gets removed: for /tmp/abc/prog it is /tmp/abc.
    // Cleaning the path first resolves any "..".
    const QString home = QFileInfo(QDir::cleanPath(programDir)).absolutePath();
    // The trailing slash keeps a sibling such as /tmpold from passing as a folder under /tmp, and
    // it also rules out /tmp itself.
    const QString tmp = QDir::cleanPath(QDir::tempPath()) + QLatin1Char('/');
    if (!programDir.isEmpty() && home.startsWith(tmp) && home.size() > tmp.size())
        QDir(home).removeRecursively();
}

} // namespace

TEST_F(MainWindowTest, RealStartOpensWithCaptionDisclaimerAndLeavesOnYes)
{
    // RunModule has to connect by itself from its start argument, so the connection made by SetUp
    // is dropped first.
    LiberarDataModule();
    QString caption;
    bool closed = false;
    QTimer::singleShot(0, [&] {
        ASSERT_NE(Ppal_Taxes, nullptr);
        EXPECT_EQ(QApplication::activeModalWidget(), Ppal_Taxes);
        caption = Ppal_Taxes->windowTitle();
        Ppal_Taxes->close(); // the first button of the question is Yes
        // The window may be merely hidden or already gone, and either counts as closed.
        closed = !Ppal_Taxes || !Ppal_Taxes->isVisible();
    });
    // The start argument is the connection to company 1 in encrypted form, the way RunModule
    // expects to receive it.
    const QString arg = VxEncriptaStr(PlainStartArgument(ConnectionTo(schema, 1, 1)));
    EXPECT_EQ(RunModule({arg}, &PrendePpal), 0);
    EXPECT_TRUE(closed);
    EXPECT_EQ(caption, QStringLiteral("Modulo Externo TRV - Impuestos | FERRETERIA DEL CENTRO S.A."));
    // Fatal on purpose: the two events are read by index below. The order matters too, first the
    // disclaimer and then the question on leaving.
    ASSERT_EQ(seam.messages(), (QStringList{kAviso, kSalir}));
    EXPECT_EQ(seam.events()[0].kind, MsgKind::Warning);
    EXPECT_EQ(seam.events()[0].caption, QStringLiteral("Atención"));
    EXPECT_EQ(seam.events()[1].kind, MsgKind::Confirmation);
}

TEST_F(MainWindowTest, CaptionEndsWithTheCompanyNameAsStored)
{
    // The blanks at both ends and the accented letters must reach the caption untouched; trimming
    // the name would break the comparison.
    AdminSql(schema,
             QStringLiteral("UPDATE entidades SET RazonSocial = '  Ñandú & Cía. S.R.L. ' WHERE Id_Entidad = 2"));
    LiberarDataModule();
    // SetUp connected without naming a company, so the module connects again to company 2, the one
    // just renamed.
    ConnectModule(schema, 2, 3);
    WithMainWindow([&] {
        EXPECT_EQ(Ppal_Taxes->windowTitle(), QStringLiteral("Modulo Externo TRV - Impuestos |   Ñandú & Cía. S.R.L. "));
    });
    // The schema is shared, so the demo name goes back.
    AdminSql(schema, QStringLiteral("UPDATE entidades SET RazonSocial = 'GOMEZ JUAN CARLOS' WHERE Id_Entidad = 2"));
}

TEST_F(MainWindowTest, MenuHoldsEveryCommandInOrderWithItsSeparators)
{
    // The ampersands of the keyboard letters are part of the texts. A new command has to be added
    // here at its exact place, separators included.
    const QStringList expected{
        "&Datos",
        "&Datos > Salir",
        "&Impuestos",
        "&Impuestos > Ingresos Brutos >>",
        "&Impuestos > Ingresos Brutos > IB Percepciones en Compras",
        "&Impuestos > Ingresos Brutos > IB Percepciones en Ventas",
        "&Impuestos > Ingresos Brutos > IB Retenciones en Pagos",
        "&Impuestos > Ingresos Brutos > IB Retenciones en Cobros",
        "&Impuestos > Ingresos Brutos > -",
        "&Impuestos > Ingresos Brutos > SIFERE WEB - Ret.Perc. Sufridas",
        "&Impuestos > Ingresos Brutos > -",
        "&Impuestos > Ingresos Brutos > ARBA - Prov.Bs.As >>",
        "&Impuestos > Ingresos Brutos > ARBA - Prov.Bs.As > ARBANet - Exportar Percepciones",
        "&Impuestos > Ingresos Brutos > ARBA - Prov.Bs.As > ARBANet - Exportar Retenciones",
        "&Impuestos > I.V.A. >>",
        "&Impuestos > I.V.A. > SICORE",
        "&Impuestos > I.V.A. > IVA Percepciones en Compras",
        "&Impuestos > I.V.A. > IVA Retenciones en Cobros",
        "&Impuestos > I.V.A. > -",
        "&Impuestos > I.V.A. > Libro IVA Digital",
        "&Impuestos > I.V.A. > Rendicion Comprobantes De Servicios Publicos - SIAP",
        "&Impuestos > Ganancias >>",
        "&Impuestos > Ganancias > Ganancias Retenciones en Cobros",
        "&Impuestos > Ganancias > -",
        "&Impuestos > Ganancias > Retenciones de Ganancias en Pago - SICORE",
        "&Impuestos > Ganancias > Ganancias Retenciones Pago a cuenta - Imprimir Form.799/s",
        "&Impuestos > Ganancias > Retención por Sueldo",
        "&Impuestos > Ganancias > Retencion por Devolución",
        "&Impuestos > S.U.S.S. >>",
        "&Impuestos > S.U.S.S. > S.U.S.S. Retenciones en Cobros",
        "&Varios",
        "&Varios > Actualizar Modulo",
        "&Varios > Tablas >>",
        "&Varios > Tablas > Tipos de Movimientos de Stock",
        "&Varios > Tablas > Generar Inventarios",
        "&Varios > Tablas > Depósitos",
        "&Varios > Tablas > Listas de Precios",
        "&Varios > Tablas > Condiciones de Pago",
        "&Varios > Tablas > Importar datos Externos",
        "&Varios > Tablas > Cuentas de E-Mail",
    };
    // Hidden menus are listed as well: no user is active here, so "&Varios" is not shown, yet its
    // entries are checked.
    WithMainWindow([&] { EXPECT_EQ(MenuLines(Ppal_Taxes->dxBarMgr), expected); });
}

TEST_F(MainWindowTest, VariosIsForProfileOneAndTheSuperuser)
{
    struct Case {
        const char* who;
        quint16 idUsuario; // demo users: 1 profile 1, 3 profile 20
        bool superuser;
        QStringList menus;
    };
    const QStringList all{"&Datos", "&Impuestos", "&Varios"};
    const QStringList ordinary{"&Datos", "&Impuestos"};
    // The first two cases differ by profile. The last two have no active user, so the superuser's
    // "&Varios" cannot come from a profile.
    const Case cases[] = {
        {"profile 1", 1, false, all},
        {"profile 20", 3, false, ordinary},
        {"no user", 0, false, ordinary},
        {"superuser", 0, true, all},
    };
    for (const Case& k : cases) {
        // The variable takes the name of the database server's user, the one the tests connect
        // with. The other cases clear it, so that nothing carries over from one case to the next.
        if (k.superuser)
            qputenv("TRV_SUPERUSUARIOS", Server().user.toUtf8());
        else
            qunsetenv("TRV_SUPERUSUARIOS");
        // Emptied on each turn so that the case with id 0 does not inherit the user of the case
        // before it.
        VaciarRUsuarios(UsuarioActivo);
        SetUsuarioActivoById(k.idUsuario);
        WithMainWindow([&] { EXPECT_EQ(VisibleTopMenus(Ppal_Taxes->dxBarMgr), k.menus) << k.who; });
    }
}

TEST_F(MainWindowTest, AltLettersAndF10OpenTheMenusFromTheKeyboard)
{
    struct Case {
        const char* what;
        int key;
        Qt::KeyboardModifiers mods;
        const char* menu; // object name of the menu that opens
    };
    // ("Varios", Alt+V, shows only for profile 1 and the superuser.)
    const Case cases[] = {
        {"Alt+D", Qt::Key_D, Qt::AltModifier, "MnDatos"},
        {"Alt+I", Qt::Key_I, Qt::AltModifier, "MnImpuestos"},
        {"F10", Qt::Key_F10, Qt::NoModifier, "MnDatos"},
    };
    WithMainWindow([&] {
        // Keyboard shortcuts act on the active window, so the activation is requested, given time
        // to happen and then checked before a key is sent.
        Ppal_Taxes->activateWindow();
        QApplication::processEvents();
        ASSERT_EQ(QApplication::activeWindow(), Ppal_Taxes);
        for (const Case& c : cases) {
            seam.clear();
            Tecla(Ppal_Taxes, c.key, c.mods);
            QApplication::processEvents();
            QWidget* popup = QApplication::activePopupWidget();
            ASSERT_NE(popup, nullptr) << c.what << " opened no menu";
            EXPECT_EQ(popup->objectName(), QLatin1String(c.menu)) << c.what;
            // The popup is closed and the bar loses its active entry before the next key. F10
            // opens the same menu as Alt+D, so a menu left open could pass for a new one.
            popup->close();
            Ppal_Taxes->dxBarMgr->setActiveAction(nullptr);
            QApplication::processEvents();
            EXPECT_TRUE(seam.messages().isEmpty()) << c.what;
        }
    });
}

TEST_F(MainWindowTest, EscAsksAndNoKeepsTheWindowOpenAndUsable)
{
    WithMainWindow([&] {
        seam.clear();
        // The answer is queued first, because the question is asked while the key event is being
        // handled.
        seam.answerMessage(mrNo);
        QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(Ppal_Taxes, &esc);
        EXPECT_EQ(seam.messages(), QStringList{kSalir});
        ASSERT_TRUE(Ppal_Taxes->isVisible());

        // After the No the window must still take commands. This one just gives a message, which
        // makes two with the question.
        Action("dxBarLargBtnRetGanPorSueldo")->trigger();
        EXPECT_EQ(seam.messages().size(), 2);

        seam.answerMessage(mrNo);
        Action("MnSalir")->trigger();
        EXPECT_TRUE(Ppal_Taxes->isVisible());

        seam.answerMessage(mrYes);
        // With Yes the same key closes the window.
        QApplication::sendEvent(Ppal_Taxes, &esc);
        EXPECT_FALSE(Ppal_Taxes->isVisible());
    });
}

TEST_F(MainWindowTest, EscAfterAMenuOpenedWithTheMouseAndClosedWithEscStillAsks)
{
    WithMainWindow([&] {
        seam.clear();
        QMenuBar* bar = Ppal_Taxes->dxBarMgr;
        QAction* top = bar->actions().first();
        // The press lands in the middle of the first top entry. A mouse event needs the point both
        // relative to the bar and on the screen.
        const QPointF at = bar->actionGeometry(top).center();
        QMouseEvent press(QEvent::MouseButtonPress, at, bar->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(bar, &press);
        QApplication::processEvents();
        QWidget* popup = QApplication::activePopupWidget();
        ASSERT_NE(popup, nullptr) << "the menu did not open";
        QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        // This Esc goes to the open menu and must close nothing more than that menu, without
        // asking to leave.
        QApplication::sendEvent(popup, &esc);
        QApplication::processEvents();
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
        EXPECT_TRUE(seam.messages().isEmpty()) << "closing the menu asks nothing";

        // The next Esc reaches the menu bar, not the window, and must still raise the question;
        // the No keeps the window open for the checks.
        seam.answerMessage(mrNo);
        // The keyboard stays on the menu bar after its menu closed with Esc.
        QApplication::sendEvent(bar, &esc);
        EXPECT_EQ(seam.messages(), QStringList{kSalir});
        EXPECT_TRUE(Ppal_Taxes->isVisible());
    });
}

// The certificate commands need the program's company prompt; a module
// started without it says they are not available.
TEST_F(MainWindowTest, CommandsWithoutTheirScreenSaySoPlainly)
{
    const char* commands[] = {
        "dxBarLargBtnRetGanPorSueldo",
        "dxBarLrgBtnGanImpRetGanDevolucion",
    };
    WithMainWindow([&] {
        for (const char* name : commands) {
            QAction* a = Action(name);
            // Action has already recorded the failure, so the loop moves on and the other command
            // still gets tested.
            if (!a)
                continue;
            seam.clear();
            a->trigger();
            // Exactly one message, checked fatally because the event is read by index next.
            ASSERT_EQ(seam.events().size(), 1) << name;
            EXPECT_EQ(seam.events()[0].kind, MsgKind::Information) << name;
            // The message quotes the menu text of the action, so renaming the entry changes the
            // expected text with it.
            EXPECT_EQ(seam.lastMessage(), QStringLiteral("La opción \"%1\" todavía no está disponible en esta "
                                                         "versión del módulo.")
                                              .arg(a->text()))
                << name;
            EXPECT_TRUE(Ppal_Taxes->isVisible()) << name;
        }
    });
}

TEST_F(MainWindowTest, GrossIncomeListCommandsOpenTheirScreensModally)
{
    const struct {
        const char* accion;
        const char* caption;
    } casos[] = {
        {"dxBarLrgBtnIBBCompras", "IB - Percepciones en Compras"},
        {"dxBarLrgBtnIBBVentas", "IB - Percepciones en Ventas"},
        {"dxBarLrgBtnSiapIBRetEnPagos", "IB - Retenciones en Pagos"},
        {"dxBarLrgBtnSiapIBRetEnCobros", "IB - Retenciones en Cobros"},
    };
    WithMainWindow([&] {
        for (const auto& c : casos) {
            // Fresh on each turn, so a command that opens nothing leaves the caption empty and
            // fails its own comparison.
            QString visto;
            // Set before the trigger, which does not return until the screen is closed. The timer
            // reads the caption and rejects the dialog.
            QTimer::singleShot(0, [&] {
                if (auto* w = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                    visto = w->windowTitle();
                    w->reject();
                }
            });
            seam.clear();
            Action(c.accion)->trigger();
            EXPECT_EQ(visto, QLatin1String(c.caption)) << c.accion;
            EXPECT_TRUE(seam.messages().isEmpty()) << c.accion;
        }
        // The global pointer of the purchases screen is null again once its window has closed.
        EXPECT_EQ(frmSiapIBPerEnCompras, nullptr);
        EXPECT_TRUE(Ppal_Taxes->isVisible());
    });
}

TEST_F(MainWindowTest, SiapCommandsAskTheRangeFirstAndShowNothingWhenCancelled)
{
    const char* acciones[] = {"dxBarLrgBtnIVAPercepCompras", "dxBarLrgBtnIVARetsCobros", "dxBarLrgBtnGanRetCobros",
                              "SUSSRetencionesenCobros"};
    WithMainWindow([&] {
        for (const char* accion : acciones) {
            bool dialogo = false;
            QTimer::singleShot(0, [&] {
                if (auto* w = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                    // If no dialog had opened, the active modal window would be the main one, so
                    // it is ruled out explicitly. The class is compared by its meta-object name,
                    // namespace included, which needs no header.
                    dialogo = w != Ppal_Taxes && w->inherits("trv::TFrmFechasDesdeHasta");
                    w->reject();
                }
            });
            Action(accion)->trigger();
            EXPECT_TRUE(dialogo) << accion;
            // A cancelled range must leave no screen behind; these two pointers show it for the
            // income tax and S.U.S.S. commands.
            EXPECT_EQ(frmSiapGanRetEnCobros, nullptr);
            EXPECT_EQ(frmSiapSUSSRetEnCobros, nullptr);
        }
        EXPECT_TRUE(Ppal_Taxes->isVisible());
    });
}

TEST_F(MainWindowTest, SicorePaymentsCommandAsksThePeriodThenShowsItsScreen)
{
    WithMainWindow([&] {
        // Cancelled period: no screen.
        bool periodo = false;
        QTimer::singleShot(0, [&] {
            if (auto* w = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                periodo = w != Ppal_Taxes && w->inherits("trv::TFrmDlgPeriodo");
                w->reject();
            }
        });
        Action("GananciasRetencionesenPagos1")->trigger();
        EXPECT_TRUE(periodo);
        EXPECT_EQ(FrmSiapGanRetEnPagos, nullptr);

        // Accepted: the screen of the period, closed with its button.
        bool visto = false;
        QTimer::singleShot(0, [&] {
            if (auto* w = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                // Two timers, one inside the other: the outer one finds the period dialog and arms
                // the inner one before accepting. The inner one then fires in the loop of the
                // screen that follows.
                QTimer::singleShot(0, [&] {
                    visto = FrmSiapGanRetEnPagos != nullptr && FrmSiapGanRetEnPagos->isVisible();
                    if (FrmSiapGanRetEnPagos) {
                        EXPECT_TRUE(FrmSiapGanRetEnPagos->windowTitle().startsWith(
                            QStringLiteral("Ganancias - Retenciones en Pagos - Período : ")));
                        // Without this click the screen would keep its loop running and the
                        // trigger below would not return.
                        FrmSiapGanRetEnPagos->JvXPBtnSalir->click();
                    }
                });
                w->accept();
            }
        });
        Action("GananciasRetencionesenPagos1")->trigger();
        EXPECT_TRUE(visto);
        EXPECT_EQ(FrmSiapGanRetEnPagos, nullptr);
    });
}

TEST_F(MainWindowTest, SifereCommandOpensItsScreenModally)
{
    WithMainWindow([&] {
        bool visto = false;
        QTimer::singleShot(0, [&] {
            // The global pointer identifies the screen, and being visible shows that it was really
            // opened and not just created.
            visto = FrmSifereWebIBBRetPerc_Sufridas != nullptr && FrmSifereWebIBBRetPerc_Sufridas->isVisible();
            if (FrmSifereWebIBBRetPerc_Sufridas) {
                EXPECT_EQ(FrmSifereWebIBBRetPerc_Sufridas->windowTitle(), QStringLiteral("Retenciones Sufridas IBB"));
                FrmSifereWebIBBRetPerc_Sufridas->JvXPBtnSalir->click();
            }
        });
        Action("dxBarLrgBtnSIFERE")->trigger();
        EXPECT_TRUE(visto);
        // Null after closing, so the command can open a new screen the next time.
        EXPECT_EQ(FrmSifereWebIBBRetPerc_Sufridas, nullptr);
    });
}

TEST_F(MainWindowTest, SicoreCommandOpensItsScreenModally)
{
    WithMainWindow([&] {
        bool seen = false;
        QTimer::singleShot(0, [&] {
            seen = FrmSicore != nullptr && FrmSicore->isVisible();
            if (FrmSicore) {
                EXPECT_EQ(FrmSicore->windowTitle(), QStringLiteral("Modulo de exportacion a Sicore"));
                // Closes the screen through its own button, which ends the modal loop the trigger
                // is waiting in.
                FrmSicore->cxBtnSalir->click();
            }
        });
        seam.clear();
        Action("dxBarLrgBtnSicore")->trigger();
        EXPECT_TRUE(seen);
        EXPECT_EQ(FrmSicore, nullptr);
        // The messages were cleared just before the command, so this covers the opening and
        // closing of the screen alone.
        EXPECT_TRUE(seam.messages().isEmpty());
        EXPECT_TRUE(Ppal_Taxes->isVisible());
    });
}

TEST_F(MainWindowTest, StockMovementTypesOfACompanyWithoutTypesOpenSeeded)
{
    // With the table empty, opening the window has to create the basic types; the four rows
    // counted below come from that.
    AdminSql(schema, QStringLiteral("DELETE FROM Stock_TipoMovimientos"));
    WithMainWindow([&] {
        // Differs from any real count, so a timer that never found the window would show.
        int filas = -1;
        QString titulo;
        QTimer::singleShot(0, [&] {
            auto* f = qobject_cast<TFrmTiposMovsStockABM*>(QApplication::activeModalWidget());
            ASSERT_NE(f, nullptr);
            titulo = f->windowTitle();
            filas = f->MyQ.recordCount();
            f->reject();
        });
        seam.clear();
        Action("MnTiposMovsStock")->trigger();
        EXPECT_EQ(titulo, QStringLiteral("ABM de TiposMovsStock"));
        EXPECT_EQ(filas, 4);
        EXPECT_TRUE(seam.messages().isEmpty()) << seam.lastMessage().toStdString();
    });
}

// The maintenance windows no other window opens live together in one submenu
// of "&Varios", and only there; each opens its window.
TEST_F(MainWindowTest, MaintenanceWindowsHangFromOneSubmenuOfVarios)
{
    WithMainWindow([&] {
        QMenu* tablas = Ppal_Taxes->findChild<QMenu*>(QStringLiteral("MnTablas"));
        ASSERT_NE(tablas, nullptr);
        EXPECT_EQ(tablas->title(), QStringLiteral("Tablas"));
        // A menu contains the action of its sub-menu and not the sub-menu itself, hence
        // menuAction().
        EXPECT_TRUE(Ppal_Taxes->MnVarios->actions().contains(tablas->menuAction()));
        QStringList nombres;
        for (QAction* a : tablas->actions())
            nombres << a->objectName();
        EXPECT_EQ(nombres, (QStringList{QStringLiteral("MnTiposMovsStock"), QStringLiteral("MnGenerarInventarios"),
                                        QStringLiteral("dxBarBtnDepositos"), QStringLiteral("MnListasDePrecios"),
                                        QStringLiteral("MnCondicionesPagos"), QStringLiteral("MnImportarDatos"),
                                        QStringLiteral("MnCuentasMail")}));
        // The same commands must not also hang directly from "&Varios".
        for (QAction* a : Ppal_Taxes->MnVarios->actions())
            EXPECT_FALSE(nombres.contains(a->objectName())) << a->objectName().toStdString();

        QString titulo;
        QTimer::singleShot(0, [&] {
            auto* f = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(f, nullptr);
            titulo = f->windowTitle();
            f->reject();
        });
        seam.clear();
        // Payment terms stand in for the entries here; stock types, inventories, deposits, price
        // lists and imports are opened by tests of their own.
        Action("MnCondicionesPagos")->trigger();
        EXPECT_EQ(titulo, QStringLiteral("ABM de Condiciones de Pago"));
        EXPECT_TRUE(seam.messages().isEmpty()) << seam.lastMessage().toStdString();
    });
}

TEST_F(MainWindowTest, InventoryOfADepositIsGeneratedPrintedAndReprintedFromTheInspector)
{
    QTemporaryDir dir;
    // The next preview writes its pages to `pdf` and closes.
    const auto capturar = [](const QString& pdf) {
        // The path is captured by value because the timer fires after this lambda has returned.
        QTimer::singleShot(0, [pdf] {
            auto* dlg = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dlg, nullptr);
            // The preview's printer is turned to a PDF file, and paintRequested is then emitted by
            // hand so that the pages are drawn again, this time into that file.
            dlg->printer()->setOutputFormat(QPrinter::PdfFormat);
            dlg->printer()->setOutputFileName(pdf);
            emit dlg->paintRequested(dlg->printer());
            dlg->reject();
        });
    };
    // Replaces the deposit chooser with one that picks deposit 1 at once; the empty function set
    // after the window closes takes it away again.
    SetElegirDepositoInventario([](const QString&, qint32& id) {
        id = 1;
        return true;
    });
    const QString generado = dir.filePath(QStringLiteral("generado.pdf"));
    qint32 id = 0;
    WithMainWindow([&] {
        QTimer::singleShot(0, [&] {
            auto* f = qobject_cast<TFrmInventariosABM*>(QApplication::activeModalWidget());
            ASSERT_NE(f, nullptr);
            f->BtnDeposito->click();
            f->BtnPrevisualizar->click();
            // Armed between the two clicks because it is the next one, on BtnGenerar, that brings
            // up the preview. Set any later, nothing would close it.
            capturar(generado);
            f->BtnGenerar->click();
            // The id has to be read while the form still exists; everything after the window
            // depends on it.
            id = f->IdCompInventario();
            // Once generated, the same inventory cannot be generated a second time from this form.
            EXPECT_FALSE(f->BtnGenerar->isEnabled());
            f->cxBtnAceptar->click();
        });
        seam.clear();
        Action("MnGenerarInventarios")->trigger();
        EXPECT_TRUE(seam.messages().isEmpty()) << seam.lastMessage().toStdString();
    });
    SetElegirDepositoInventario({});
    // Connects again so that the queries below do not rest on the connection the window worked
    // with.
    ConnectModule(schema);
    ASSERT_NE(id, 0);
    // The inventory must hold one row per article that manages stock and is not in state 3 or 22,
    // with deposit 1 as its lowest deposit id. For 12 such articles both sides would read 12|1.
    EXPECT_EQ(Valor<QString>(QStringLiteral("SELECT CONCAT(COUNT(*), '|', MIN(Id_Deposito)) FROM InvetarioDetalle "
                                            "WHERE Id_CompInventario = %1")
                                 .arg(id)),
              QString::number(Valor<qint64>(
                  QStringLiteral("SELECT COUNT(*) FROM Articulos WHERE ManejaStock AND Estado NOT IN (3, 22)"))) +
                  QStringLiteral("|1"));
    // Line breaks and runs of blanks become single blanks, so a row of the printed table can be
    // searched as one line of text.
    const QString texto = PdfText(generado).simplified();
    EXPECT_TRUE(texto.contains(QStringLiteral("Responsable : "))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("CEN - Depósito central"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("TAL-1320 Taladro percutor 13 mm 1020 W 1 18,00")))
        << texto.toStdString();

    // The inspector's "Imprimir [F7]" on the voucher prints the same list.
    InstalarArticulosUi();
    const QString reimpreso = dir.filePath(QStringLiteral("reimpreso.pdf"));
    capturar(reimpreso);
    // The command gets a voucher filled in by hand with no more than its id, type 11 and state 20,
    // which is enough for it to reprint.
    TComprobanteComando c;
    c.IdComprobante = id;
    c.Tipo = 11;
    c.Estado = 20;
    ComandoReimprimir(c);
    // Comparing the whole text, and not just a few fragments, shows that the reprint matches the
    // first print word for word.
    EXPECT_EQ(PdfText(reimpreso).simplified(), texto);
}

TEST_F(MainWindowTest, ArbaNetPerceptionsCommandOpensItsScreenModally)
{
    WithMainWindow([&] {
        bool seen = false;
        QTimer::singleShot(0, [&] {
            seen = FrmArbaIBBPer_Practicadas != nullptr && FrmArbaIBBPer_Practicadas->isVisible();
            if (FrmArbaIBBPer_Practicadas) {
                // The caption is the same as that of the general sales perceptions screen, so it
                // is the global pointer that tells which one has opened.
                EXPECT_EQ(FrmArbaIBBPer_Practicadas->windowTitle(), QStringLiteral("IB - Percepciones en Ventas"));
                FrmArbaIBBPer_Practicadas->JvXPBtnSalir->click();
            }
        });
        seam.clear();
        Action("dxBarBtnIBBArbaNetPercEnVentas")->trigger();
        EXPECT_TRUE(seen);
        EXPECT_EQ(FrmArbaIBBPer_Practicadas, nullptr);
        EXPECT_TRUE(seam.messages().isEmpty());
    });
}

TEST_F(MainWindowTest, ArbaNetWithholdingsCommandOpensItsScreenModally)
{
    WithMainWindow([&] {
        bool seen = false;
        QTimer::singleShot(0, [&] {
            seen = FrmARBAIBBRet_Practicadas != nullptr && FrmARBAIBBRet_Practicadas->isVisible();
            if (FrmARBAIBBRet_Practicadas) {
                // Here the caption itself begins with ARBA, unlike that of the general
                // withholdings screen.
                EXPECT_EQ(FrmARBAIBBRet_Practicadas->windowTitle(), QStringLiteral("ARBA - IB - Retenciones en Pagos"));
                FrmARBAIBBRet_Practicadas->JvXPBtnSalir->click();
            }
        });
        seam.clear();
        Action("dxBarBtnIBBArbaNetRetEnPagos")->trigger();
        EXPECT_TRUE(seen);
        EXPECT_EQ(FrmARBAIBBRet_Practicadas, nullptr);
        EXPECT_TRUE(seam.messages().isEmpty());
    });
}

TEST_F(MainWindowTest, PublicUtilityReturnCommandOpensItsScreenModally)
{
    WithMainWindow([&] {
        bool seen = false;
        QTimer::singleShot(0, [&] {
            // A local copy of the pointer, good up to the click that closes the form.
            auto* f = FrmSiapRendicionComprobantesDeServiciosPublicos;
            seen = f != nullptr && f->isVisible();
            if (f) {
                EXPECT_EQ(f->windowTitle(), QStringLiteral("Exportacion de Comprobantes de Servicios Publicos V1"));
                // The screen must work for the company the module is connected to.
                EXPECT_EQ(f->IdEntidad, GetIdEntidadActiva());
                f->cxBtnSalir->click();
            }
        });
        seam.clear();
        Action("BtnSiapRendicionComprobantesDeServiciosPublicos")->trigger();
        EXPECT_TRUE(seen);
        EXPECT_EQ(FrmSiapRendicionComprobantesDeServiciosPublicos, nullptr);
        EXPECT_TRUE(seam.messages().isEmpty());
    });
}

TEST_F(MainWindowTest, TypeSetsAreFilledBeforeTheWindowOpens)
{
    // The sets are global and may already be filled by an earlier test. Emptying them proves that
    // opening the window fills them.
    VaciarSetOfTipoComprobantes();
    WithMainWindow([&] {
        EXPECT_TRUE(FacturasDeVenta.contains(12));
        // Types 214 and 215 belong to public utility companies, and this company is not yet marked
        // as one.
        EXPECT_FALSE(FacturasDeVenta.contains(214));
        EXPECT_FALSE(TodosLosComprobantes.contains(57));
    });

    InicIni();
    // Marks the company as a public utility, so the next opening must add types 214 and 215 to the
    // sales invoices.
    IniFile(NombreINI())
        .WriteString(SeccionIniSistema(), QStringLiteral("EsEmpresaDeServiciosPublicos"), QStringLiteral("SI"));
    // Emptied again, so that what is found afterwards was filled in under the new setting.
    VaciarSetOfTipoComprobantes();
    WithMainWindow([&] {
        EXPECT_TRUE(FacturasDeVenta.contains(214));
        EXPECT_TRUE(FacturasDeVenta.contains(215));
        EXPECT_TRUE(ComprobantesACobrar.contains(214));
        // Being a sales invoice does not make type 215 an electronic one.
        EXPECT_FALSE(ComprobantesElectronicos.contains(215));
    });
}

TEST_F(MainWindowTest, OpeningSetsTheProductAndMovesTheFormerProductsSettings)
{
    // The former key is derived from the present one by changing the product name and dropping the
    // suffix.
    QString viejo = ClaveProducto();
    viejo.replace(QStringLiteral("Tarvelon"), QStringLiteral("Quorinfo"));
    viejo.remove(QStringLiteral(" TRV"));
    // Had the replacements found nothing, both keys would be the same and the test would prove
    // nothing.
    ASSERT_NE(viejo, ClaveProducto());
    {
        // The block closes the registry object before the window opens, so the value is written by
        // then.
        Registry reg;
        ASSERT_TRUE(reg.OpenKey(viejo, true));
        reg.WriteString(QStringLiteral("LstUser"), QStringLiteral("anterior"));
    }
    // Released so that opening the window has to create it anew with the product's id.
    LiberarVXSecurity();
    WithMainWindow([&] {
        ASSERT_NE(VXSecurity, nullptr);
        EXPECT_EQ(VXSecurity->LaserID, kLaserIdModulo);
        ASSERT_NE(VXWinReg, nullptr);
        EXPECT_EQ(VXWinReg->WRegGetLstUsuario(), QStringLiteral("anterior"));
        // The value is readable under the new key and the old key is gone: the settings were
        // moved, not copied.
        EXPECT_FALSE(Registry().KeyExists(viejo));
    });
}

TEST_F(MainWindowTest, DepositsOpenTheirMaintenance)
{
    WithMainWindow([&] {
        QString titulo;
        bool edicion = false;
        AlAbrir([&](QDialog* d) {
            titulo = d->windowTitle();
            auto* f = qobject_cast<TFrmDepositosABM*>(d);
            ASSERT_NE(f, nullptr);
            // Read while the window is open, since a child widget stops being visible when its
            // window closes. A visible BtnNuevo tells that deposits can be added here.
            edicion = f->BtnNuevo->isVisible();
            Tecla(d, Qt::Key_Escape);
        });
        Action("dxBarBtnDepositos")->trigger();
        EXPECT_EQ(titulo, QStringLiteral("ABM Depósitos"));
        EXPECT_TRUE(edicion);
    });
}

TEST_F(MainWindowTest, PriceListsOpenTheFormatsMaintenance)
{
    WithMainWindow([&] {
        QString titulo;
        bool edicion = false;
        AlAbrir([&](QDialog* d) {
            titulo = d->windowTitle();
            auto* f = qobject_cast<TFrmListaDePreciosFormatos*>(d);
            ASSERT_NE(f, nullptr);
            // New is offered and Accept is hidden: the window is open to maintain the formats, not
            // to choose one for a caller.
            edicion = f->BtnNuevo->isVisible() && !f->cxBtnAceptar->isVisible();
            Tecla(d, Qt::Key_Escape);
        });
        Action("MnListasDePrecios")->trigger();
        EXPECT_EQ(titulo, QStringLiteral("Formatos Listas De Precios"));
        EXPECT_TRUE(edicion);
    });
}

TEST_F(MainWindowTest, ExternalDataImportOpensToImportOrUpdate)
{
    WithMainWindow([&] {
        QString titulo, accion;
        bool manual = false;
        AlAbrir([&](QDialog* d) {
            titulo = d->windowTitle();
            auto* f = qobject_cast<TFrmImportacionDatos*>(d);
            ASSERT_NE(f, nullptr);
            accion = f->CmbAccion->currentText();
            // Opened from the menu, the form leaves action, table and entity free and offers an
            // exit button; Accept and the supplier group stay hidden.
            manual = f->CmbAccion->isEnabled() && f->CmbTabla->isEnabled() && f->BtnEntidad->isEnabled() &&
                     f->BtnSalir->isVisible() && !f->cxBtnAceptar->isVisible() && !f->GrpProveedor->isVisible();
            Tecla(d, Qt::Key_Escape);
        });
        Action("MnImportarDatos")->trigger();
        EXPECT_EQ(titulo, QStringLiteral("Importar datos Externos"));
        EXPECT_EQ(accion, QStringLiteral("IMPORTAR"));
        EXPECT_TRUE(manual);
    });
}

// --- The update command ------------------------------------------------------

TEST_F(MainWindowTest, UpdateAnsweredNoDoesNothing)
{
    WithMainWindow([&] {
        // The warning shown at start is dropped here, so the list checked below holds the question
        // alone.
        seam.clear();
        seam.answerMessage(mrNo);
        Action("dxBarBtnUpdate")->trigger();
        EXPECT_EQ(seam.messages(), QStringList{kActualizar});
        // The seam records program starts among its events, so the absence of one shows that the
        // updater was not run.
        for (const SeamEvent& e : seam.events())
            EXPECT_NE(e.what, QStringLiteral("startProgram"));
        EXPECT_TRUE(Ppal_Taxes->isVisible());
    });
}

TEST_F(MainWindowTest, UpdaterGetsTheModulePathAndTheSecureAddressesInOrder)
{
    QTemporaryDir dir;
    const QString updater = WriteStandInUpdater(dir.path());
    InicIni();
    // The path comes from the INI file here; the other update tests give it through the
    // environment variable, which TearDown clears.
    IniFile(NombreINI()).WriteString(SeccionIniSistema(), QStringLiteral("RutaActualizador"), updater);
    EXPECT_EQ(RutaActualizador(), updater);
    EXPECT_NO_THROW(LanzarActualizador());
    // The one event is the start itself. Any error message would add another, and its text is
    // printed to explain the failure.
    ASSERT_EQ(seam.events().size(), 1) << seam.lastMessage().toStdString();
    const SeamEvent& e = seam.events()[0];
    EXPECT_EQ(e.what, QStringLiteral("startProgram"));
    EXPECT_EQ(e.text, updater);
    // The updater reads its arguments by position: the path of the running module first, then the
    // addresses from the three columns of DBInfo in their order.
    EXPECT_EQ(e.arguments, (QStringList{ExecutablePath(), "https://descargas.example.com/trv/1.1/trvimpuestos.zip",
                                        "https://espejo.example.com/trv/1.1/trvimpuestos.zip",
                                        "https://descargas.example.com/trv/1.1/notas.txt"}));
}

TEST(UpdateAddresses, OnlyWellFormedHttpsAddressesArePassed)
{
    // The empty entry and the plain http one are dropped without disturbing the rest.
    EXPECT_EQ(DireccionesDeDescargaSeguras({"https://a.example.com/x.zip", "", "http://b.example.com/x.zip"}),
              QStringList{"https://a.example.com/x.zip"});
    // Blanks at the ends are removed, the scheme is recognised in any case, and the address is
    // passed on as it was written.
    EXPECT_EQ(DireccionesDeDescargaSeguras({" https://a.example.com/x.zip ", "HTTPS://c.example.com/y"}),
              (QStringList{"https://a.example.com/x.zip", "HTTPS://c.example.com/y"}));
    // One reason each: two other schemes, no host, a blank inside, a text that looks like a
    // command option, and a single slash after the scheme.
    EXPECT_TRUE(DireccionesDeDescargaSeguras({"ftp://a.example.com/x", "file:///etc/passwd", "https://",
                                              "https://a.example.com/x y", "-o /tmp/x", "https:/a.example.com"})
                    .isEmpty());
}

TEST_F(MainWindowTest, UpdateThatCannotStartSaysWhyAndStaysOpen)
{
    QTemporaryDir dir;
    const QString updater = WriteStandInUpdater(dir.path());
    struct Case {
        const char* what;
        QString dbInfo;      // SQL that prepares DBInfo
        QString updaterPath; // the setting
        // Filled when the case gets as far as starting the program; the others are refused before
        // that and queue no answer.
        std::optional<ProgramResult> start;
        QString message;
    };
    // One good address is enough to pass the address checks, so the cases that use these rows fail
    // at a later step.
    const QString goodRows = QStringLiteral(
        "DELETE FROM DBInfo; INSERT INTO DBInfo (Id_DBInfo, URLExeVersion, URLExeVersion2, URLExeVersion3) "
        "VALUES (1, 'https://descargas.example.com/trv/1.1/trvimpuestos.zip', NULL, NULL)");
    // The cases follow the order of the checks: addresses present, addresses secure, updater
    // found, updater started. In the second one the row in state 22 is passed over although its
    // address is good, and the older row that remains is empty.
    const Case cases[] = {
        {"no addresses", QStringLiteral("DELETE FROM DBInfo"), updater, std::nullopt,
         QStringLiteral("No se encuentra la URL de la version que se intenta descargar.")},
        {"newest row deleted, older one empty",
         QStringLiteral("DELETE FROM DBInfo; INSERT INTO DBInfo (Id_DBInfo, URLExeVersion, Estado) VALUES "
                        "(1, '', 20), (2, 'https://x.example.com/a.zip', 22)"),
         updater, std::nullopt, QStringLiteral("No se encuentra la URL de la version que se intenta descargar.")},
        {"no secure address",
         QStringLiteral("DELETE FROM DBInfo; INSERT INTO DBInfo (URLExeVersion, URLExeVersion2) VALUES "
                        "('http://x.example.com/a.zip', 'ftp://x.example.com/a.zip')"),
         updater, std::nullopt,
         QStringLiteral("Las direcciones de descarga de la version no son seguras (se requiere https). "
                        "No se inicia la actualizacion.")},
        {"bare name", goodRows, QStringLiteral("trvUpdater"), std::nullopt,
         QStringLiteral("No se encuentra el programa de actualizacion \"trvUpdater\". Revise el valor "
                        "RutaActualizador de la configuracion, en la seccion [%1] del archivo \"%2\".")
             .arg(SeccionIniSistema(), NombreINI())},
        {"missing file", goodRows, dir.filePath(QStringLiteral("nada")), std::nullopt,
         QStringLiteral("No se encuentra el programa de actualizacion \"%1\". Revise el valor "
                        "RutaActualizador de la configuracion, en la seccion [%2] del archivo \"%3\".")
             .arg(dir.filePath(QStringLiteral("nada")), SeccionIniSistema(), NombreINI())},
        {"start fails", goodRows, updater, ProgramResult{false, -1, QStringLiteral("Permiso denegado.")},
         QStringLiteral("No se pudo iniciar el programa de actualizacion \"%1\". Permiso denegado.").arg(updater)},
    };
    for (const Case& k : cases) {
        AdminSql(schema, k.dbInfo);
        qputenv("TRV_RUTAACTUALIZADOR", k.updaterPath.toUtf8());
        WithMainWindow([&] {
            seam.clear();
            seam.answerMessage(mrYes);
            // Queued only when the case reaches the start, here as a failure whose reason must end
            // the message.
            if (k.start)
                seam.answerProgram(*k.start);
            Action("dxBarBtnUpdate")->trigger();
            EXPECT_EQ(seam.lastMessage(), k.message) << k.what;
            // An update that fails ends with an error message and leaves the main window open.
            EXPECT_EQ(seam.events().last().kind, MsgKind::Error) << k.what;
            EXPECT_TRUE(Ppal_Taxes->isVisible()) << k.what;
        });
    }
    // Puts back the three addresses, which the tests that check the updater's arguments expect to
    // find in the shared schema.
    AdminSql(schema, QStringLiteral("DELETE FROM DBInfo; INSERT INTO DBInfo (Id_DBInfo, URLExeVersion, "
                                    "URLExeVersion2, URLExeVersion3) VALUES "
                                    "(2, 'https://descargas.example.com/trv/1.1/trvimpuestos.zip', "
                                    "'https://espejo.example.com/trv/1.1/trvimpuestos.zip', "
                                    "'https://descargas.example.com/trv/1.1/notas.txt')"));
}

namespace {

// Answers questions from the script but really starts programs.
class RealStartSeam final : public ProcessSeam {
public:
    // Members are built before this body runs, so this object is installed after the inner
    // scripted seam exists. The destructor puts the former seam back before that member is
    // destroyed.
    RealStartSeam() { m_previous = SetUserSeam(this); }
    ~RealStartSeam() override { SetUserSeam(m_previous); }
    // Messages, questions and file dialogs go to the inner seam. Starting programs is not
    // overridden, so ProcessSeam's own behaviour applies.
    int message(const MessageRequest& r) override { return scripted.message(r); }
    std::optional<QString> askText(const TextRequest& r) override { return scripted.askText(r); }
    std::optional<QString> openFileName(const FileDialogRequest& r) override { return scripted.openFileName(r); }
    std::optional<QString> saveFileName(const FileDialogRequest& r) override { return scripted.saveFileName(r); }
    std::optional<QString> chooseFolder(const FileDialogRequest& r) override { return scripted.chooseFolder(r); }
    bool openDocument(const QString& p) override { return scripted.openDocument(p); }
    void processNotice(const QString& c, const QString& t) override { scripted.processNotice(c, t); }
    ScriptedSeam scripted;

private:
    Seam* m_previous = nullptr;
};

} // namespace

TEST_F(MainWindowTest, StartedUpdaterEndsTheModuleThroughTheExitPath)
{
    // In this style gtest runs the test program again for the child, which goes through this test
    // from its beginning, fixture included.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The child process runs this test again: it takes the folder and the
    // setting from the environment the parent leaves it.
    std::optional<QTemporaryDir> dir;
    QString work = qEnvironmentVariable("TRV_TEST_UPDATER_DIR");
    // True in the parent alone. The child finds the variable set and leaves `dir` empty, so it
    // neither makes a folder of its own nor deletes the parent's when it ends.
    if (work.isEmpty()) {
        dir.emplace();
        work = dir->path();
        qputenv("TRV_TEST_UPDATER_DIR", work.toUtf8());
        qputenv("TRV_RUTAACTUALIZADOR", WriteStandInUpdater(work).toUtf8());
    }
    const QString finalMark = QDir(work).filePath(QStringLiteral("finalizado"));
    // The block runs in the child, where accepting the update must end the process with code 0
    // from inside PrendePpal. If that call returns instead, the child exits with 3 and the check
    // fails.
    EXPECT_EXIT(
        {
            RealStartSeam real;
            // The process ends at once: its schema and temporary folders
            // go with the finalizers.
            AddFinalizer([finalMark, programs = QStringList{mainProgramDir, program.folder()}] {
                // A file is the child's way to tell the parent, a separate process, that the
                // finalizers ran.
                QFile f(finalMark);
                if (f.open(QIODevice::WriteOnly))
                    f.write("ok");
                // The child never reaches the fixture's usual tear-down, so its schema is dropped
                // here and its program folders are removed after it.
                DropCreatedSchemas();
                for (const QString& dir : programs)
                    RemoveTemporaryHome(dir);
            });
            QTimer::singleShot(0, [] {
                if (QAction* a = Ppal_Taxes->findChild<QAction*>(QStringLiteral("dxBarBtnUpdate")))
                    a->trigger();
            });
            PrendePpal();
            std::fprintf(stderr, "the module did not end\n");
            std::exit(3);
        },
        ::testing::ExitedWithCode(0), "");
    // Cleared so that a repeated run in this process starts as a parent again.
    qunsetenv("TRV_TEST_UPDATER_DIR");

    EXPECT_TRUE(QFile::exists(finalMark)) << "the finalizers did not run";
    // The updater runs on its own; give it a moment to write what it got.
    const QString argsFile = QDir(work).filePath(QStringLiteral("args.txt"));
    // Waits at most 200 times 50 ms, about 10 seconds, and stops as soon as the file appears.
    for (int i = 0; i < 200 && !QFile::exists(argsFile); ++i)
        QThread::msleep(50);
    QFile f(argsFile);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << "the updater was not started";
    // The script ends every argument with a line break, and skipping empty parts drops the piece
    // left after the last one.
    const QStringList args = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // The same arguments in the same order as with the scripted seam, this time received by a real
    // process.
    EXPECT_EQ(args, (QStringList{ExecutablePath(), "https://descargas.example.com/trv/1.1/trvimpuestos.zip",
                                 "https://espejo.example.com/trv/1.1/trvimpuestos.zip",
                                 "https://descargas.example.com/trv/1.1/notas.txt"}));
}
