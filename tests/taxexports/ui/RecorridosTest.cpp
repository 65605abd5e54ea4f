// The roads a user takes from the main window, with the program's own
// providers and real windows: each step presses what a user can press and
// names the window it reaches by its title. A step that reaches no window,
// another window, or a notice that the option is not available yet, fails.
#include "app/Proveedores.h"
#include "core/data/DataModule.h"
#include "core/data/UsuarioActivo.h"
#include "core/data/Usuarios.h"
#include "core/settings/IniFile.h"
#include "core/settings/IniSistema.h"
#include "core/settings/RegistroUsuario.h"
#include "core/ui/GrillaVista.h"
#include "core/ui/UiKeys.h"
#include "support/QStringPrint.h"
#include "support/ScriptedSeam.h"
#include "taxexports/ui/Recorrido.h"
#include "support/SmtpSumidero.h"
#include "support/PdfText.h"
#include "treasury/ui/FrmCtaCteEmpresa.h"
#include "support/TempProgramFolder.h"
#include "support/TestDb.h"
#include "core/data/LecturaValores.h"
#include "core/ui/FrmFechasDesdeHasta.h"
#include "entities/ui/FrmEmpresasABM.h"
#include "invoicing/ui/FrmFacturador.h"
#include "taxexports/ui/FrmArbaIBB.h"
#include "taxexports/ui/FrmComprobantesABMLIva.h"
#include "taxexports/ui/FrmPpal.h"
#include "treasury/ImpresionPrueba.h"
#include "vouchers/ui/FrmComprobantesABM.h"
#include "vouchers/ui/FrmComprobantesMuestra.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QDate>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QSqlRecord>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QBuffer>
#include <QImage>
#include <QTimer>

#include <functional>
#include <memory>

using namespace trv;
using namespace trv::test;

namespace {

// Runs `paso` once on the next window that becomes the modal one, from a
// window's own loop: for the window a command opens after another closes
// (the number dialog after the type picker). A window still open after it
// is closed; none within a few seconds fails.
void Luego(const std::function<void(QWidget*)>& paso)
{
    QList<QPointer<QWidget>> previas;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible())
            previas << QPointer<QWidget>(w);
    auto* reloj = new QTimer;
    auto vueltas = std::make_shared<int>(0);
    QObject::connect(reloj, &QTimer::timeout, [reloj, vueltas, previas, paso] {
        QWidget* w = QApplication::activeModalWidget();
        for (const QPointer<QWidget>& p : previas)
            if (p && p == w)
                w = nullptr;
        if (!w || qobject_cast<QMenu*>(w)) {
            if (++*vueltas > 2000) {
                reloj->stop();
                reloj->deleteLater();
                ADD_FAILURE() << "no window opened";
            }
            return;
        }
        reloj->stop();
        reloj->deleteLater();
        paso(w);
        if (w->isVisible()) {
            if (auto* d = qobject_cast<QDialog*>(w))
                d->reject();
            else
                w->close();
        }
    });
    reloj->start(5);
}

// In the type picker, the row of that type's name.
void ElegirTipo(QWidget* w, const QString& nombre)
{
    auto* lista = w->findChild<QListWidget*>(QStringLiteral("LstTipos"));
    ASSERT_NE(lista, nullptr);
    const QList<QListWidgetItem*> items = lista->findItems(nombre, Qt::MatchExactly);
    ASSERT_EQ(items.size(), 1) << nombre.toStdString();
    lista->setCurrentItem(items.first());
    items.first()->setSelected(true);
}

// A double click on a cell, as the mouse gives it: press, release, double
// click, release. The cell's tab is brought to the front first.
void DobleClick(QTableWidget* g, int fila, int col)
{
    for (QWidget* w = g->parentWidget(); w; w = w->parentWidget())
        if (auto* t = qobject_cast<QTabWidget*>(w)) {
            for (int i = 0; i < t->count(); ++i)
                if (t->widget(i) == g || t->widget(i)->isAncestorOf(g))
                    t->setCurrentIndex(i);
            break;
        }
    g->scrollToItem(g->item(fila, col));
    const QPoint p = g->visualItemRect(g->item(fila, col)).center();
    QWidget* vp = g->viewport();
    for (QEvent::Type t : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonDblClick,
                           QEvent::MouseButtonRelease}) {
        QMouseEvent e(t, QPointF(p), vp->mapToGlobal(QPointF(p)), Qt::LeftButton,
                      t == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(vp, &e);
    }
}

// Brings the tab and sub-tab that hold `w` to the front, the outer first,
// as the user clicks them.
void AlFrente(QWidget* w)
{
    QList<std::pair<QTabWidget*, QWidget*>> pestanias;
    for (QWidget* p = w; p && p->parentWidget(); p = p->parentWidget())
        if (auto* pila = qobject_cast<QStackedWidget*>(p->parentWidget()))
            if (auto* t = qobject_cast<QTabWidget*>(pila->parentWidget()))
                pestanias.prepend({t, p});
    for (const auto& [t, p] : pestanias)
        t->setCurrentWidget(p);
}

class Recorridos : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        schema = FreshCompany(QStringLiteral("recorridos"), true,
                              {QStringLiteral("tests/taxexports/seeds/arba.sql"),
                               QStringLiteral("tests/taxexports/seeds/recorridos.sql"),
                               QStringLiteral("tests/taxexports/seeds/recorridos-contado.sql")});
        // The administrator may look at and change vouchers.
        AdminSql(schema, QStringLiteral("INSERT INTO UsuariosPermisos (Id_Usuario, Usuario, Id_Permiso, Valor, Estado) "
                                        "VALUES (1, 'admin', 6, NULL, 20)"));
        // As the program installs them; the copies of a print as proposed.
        InstalarProveedores(PreguntasImpresionPrueba());
    }
    void SetUp() override
    {
        ConnectModule(schema);
        SetUsuarioActivoById(1);
    }
    void TearDown() override
    {
        LiberarDataModule();
        LiberarVXWinReg();
        LiberarIni();
    }


    // F3 in an inspector: the type (after the family key, when one is
    // given), then the point of sale and number; `dentro` runs in the
    // inspector of the voucher found, and the number dialog that asks again
    // afterwards is cancelled. The titles of the windows passed, in order.
    QStringList OtroComprobante(QWidget* inspector, int familia, const QString& tipo, const QString& pto,
                                const QString& nro, const std::function<void(TFrmComprobantesABM*)>& dentro)
    {
        QStringList titulos;
        Luego([&](QWidget* tipos) {
            titulos << tipos->windowTitle();
            if (familia != 0)
                Tecla(tipos, familia);
            ElegirTipo(tipos, tipo);
            Luego([&](QWidget* numero) {
                titulos << numero->windowTitle();
                auto* cmb = numero->findChild<QComboBox*>(QStringLiteral("CmbPtoVta"));
                auto* edt = numero->findChild<QLineEdit*>(QStringLiteral("EdtNroComp"));
                ASSERT_NE(cmb, nullptr);
                ASSERT_NE(edt, nullptr);
                cmb->setEditText(pto);
                edt->setText(nro);
                Luego([&](QWidget* w) {
                    titulos << w->windowTitle();
                    if (auto* ins = qobject_cast<TFrmComprobantesABM*>(w))
                        dentro(ins);
                    else
                        ADD_FAILURE() << "not an inspector";
                    // Watched from here on, so that no window the inspector
                    // opened is taken for it.
                    Luego([&](QWidget* otra) { titulos << otra->windowTitle(); });
                });
                Tecla(numero, Qt::Key_F2);
            });
            Tecla(tipos, Qt::Key_F2);
        });
        Tecla(inspector, Qt::Key_F3);
        return titulos;
    }

    // Each command of the inspector of invoice A 0003-00001531 that opens a
    // window, then the double clicks.
    void CadaComando(TFrmComprobantesABM* ins)
    {
        const struct {
            const char* boton;
            const char* titulo;
        } casos[] = {
            {"Ver detalle", "Detalle de Factura A 0003-00001531 de 1 - CONSTRUCTORA MEDITERRANEA S.R.L."},
            {"Expedición", "Estado de Expedición del Comprobante : FA 0003-00001531"},
            {"Generar Asiento Contable", "FA 0003-00001531 de CONSTRUCTORA MEDITERRANEA S.R.L."},
            {"Editar", "ABM de Comprobantes"},
            {"Informe - Comprobantes Afectados", "Comprobantes asociados a FA 0003-00001531"},
        };
        for (const auto& c : casos) {
            QPushButton* b = ins->Boton(QString::fromUtf8(c.boton));
            ASSERT_NE(b, nullptr) << c.boton;
            EXPECT_TRUE(b->isVisible() && b->isEnabled()) << c.boton;
            const Llegada l = Abre(seam, [b] { b->click(); });
            EXPECT_EQ(l.titulo.toStdString(), c.titulo)
                << c.boton << seam.messages().join(QLatin1Char('|')).toStdString();
            EXPECT_FALSE(l.noDisponible) << c.boton;
        }
        // The health-insurance export writes its files and says where.
        QPushButton* pami = ins->Boton(QStringLiteral("Exportar al PAMI"));
        EXPECT_TRUE(pami->isVisible() && pami->isEnabled());
        const Llegada l = Abre(seam, [pami] { pami->click(); });
        EXPECT_FALSE(l.noDisponible);
        ASSERT_EQ(seam.messages().size(), 1);
        EXPECT_TRUE(seam.messages().first().startsWith(
            QStringLiteral("La Exportacion del comprobante 30712345671_01_0003_00001531 ")));
        EXPECT_TRUE(seam.messages().first().contains(QStringLiteral(
            "Archivos generados: 30712345671_01_0003_00001531_CABECERA.txt, 30712345671_01_0003_00001531_ALICUOTAS.txt, "
            "30712345671_01_0003_00001531_VENTAS.txt, 30712345671_01_0003_00001531_DETALLE.txt")));

        const struct {
            QTableWidget* grilla;
            int fila;
            const char* titulo;
        } dobles[] = {
            {ins->GrdLineas, 0, "Datos de Artículos y Servicios"},
            {ins->GrdImputaciones, 0, "Nota de Credito A 0003-00000212"},
            {ins->GrdAfectados, 0, "Remito 0002-00000588"},
        };
        for (const auto& c : dobles) {
            ASSERT_GT(c.grilla->rowCount(), c.fila) << c.titulo;
            const Llegada d = Abre(seam, [&] { DobleClick(c.grilla, c.fila, 1); });
            EXPECT_EQ(d.titulo.toStdString(), c.titulo);
            EXPECT_FALSE(d.noDisponible) << c.titulo;
        }
        // The receipt that paid it, and in the receipt the withholding the
        // customer made, from the payment breakdown.
        ASSERT_GT(ins->GrdImputaciones->rowCount(), 1);
        const Llegada recibo = Abre(
            seam, [&] { DobleClick(ins->GrdImputaciones, 1, 1); },
            [&](QWidget* w) {
                auto* r = qobject_cast<TFrmComprobantesABM*>(w);
                ASSERT_NE(r, nullptr);
                ASSERT_EQ(r->GrdFormaPago->rowCount(), 4);
                const Llegada ret = Abre(seam, [&] { DobleClick(r->GrdFormaPago, 1, 0); });
                EXPECT_EQ(ret.titulo.toStdString(), "Retencion Ganancias Sufrida 0001-00000587");
                EXPECT_FALSE(ret.noDisponible);
            });
        EXPECT_EQ(recibo.titulo.toStdString(), "Recibo de Cobranza 0002-00000410");
        EXPECT_FALSE(recibo.noDisponible);
    }

    // In the VAT-book form: "&Edita", "..." beside the company, F5 on the
    // customer, and in the company master each window it opens.
    void DesdeElFormulario(QWidget* v, QStringList& camino,
                           const std::function<void(QWidget*, QStringList&)>& enLaFicha = {})
    {
        auto* f = qobject_cast<TFrmComprobantesABMLIva*>(v);
        ASSERT_NE(f, nullptr);
        f->BtnEdita->click();
        camino << Abre(
                      seam, [f] { f->BtnBuscaEmp->click(); },
                      [&](QWidget* m) {
                          camino << Abre(
                                        seam, [m] { Tecla(Foco(m), Qt::Key_F5); },
                                        [&](QWidget* e) {
                                            if (enLaFicha)
                                                enLaFicha(e, camino);
                                            else
                                                EnLaFichaDeEmpresa(e, camino);
                                        })
                                        .titulo;
                      })
                      .titulo;
        // Nothing changed: the edit is left as it was.
        f->BtnCancelar->click();
    }
    // Each side button of the company master and each item of its cheques'
    // menu: the window it opens and, where that is a question of dates
    // accepted as it comes, the window after it; then each tab.
    void EnLaFichaDeEmpresa(QWidget* w, QStringList& camino)
    {
        auto* e = qobject_cast<TFrmEmpresasABM*>(w);
        ASSERT_NE(e, nullptr);
        camino << e->windowTitle();
        const QString empresa = QStringLiteral("CONSTRUCTORA MEDITERRANEA S.R.L.");
        const QString hoy = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
        const QString enUnAnio = QDate::currentDate().addYears(1).toString(QStringLiteral("dd/MM/yyyy"));
        // The statement's dates propose the current month.
        const QDate mes(QDate::currentDate().year(), QDate::currentDate().month(), 1);
        QList<QAction*> menu = e->MnuCheques->actions();
        ASSERT_EQ(menu.size(), 3);
        const struct {
            std::function<void()> pulsar;
            QString nombre;
            QString titulo;
            QString despues;
        } casos[] = {
            {[e] { e->BtnCtaCte->click(); }, e->BtnCtaCte->text(), QStringLiteral("Cta.Cte. en Pesos entre fechas"),
             QStringLiteral("Ferretería del Centro - Cuenta Corriente en Pesos de 1 - ") + empresa +
                 QStringLiteral(" - Periodo ") + mes.toString(QStringLiteral("dd-MM-yy")) + QStringLiteral(" al ") +
                 mes.addMonths(1).addDays(-1).toString(QStringLiteral("dd-MM-yy")) +
                 QStringLiteral(" > Cta.Cte. en Pesos entre fechas")},
            {[e] { e->BtnCheques->click(); }, e->BtnCheques->text(),
             QStringLiteral("Cheques de la Empresa 1 - ") + empresa, QString()},
            {[&] { menu[0]->trigger(); }, menu[0]->text(), QStringLiteral("Cheques de la Empresa 1 - ") + empresa,
             QString()},
            {[&] { menu[1]->trigger(); }, menu[1]->text(), QStringLiteral("Cheques Recibidos entre Fechas"),
             QStringLiteral("Cheques de la Empresa 1 - ") + empresa + QStringLiteral(" Recibidos del ") + hoy +
                 QStringLiteral(" al ") + hoy},
            {[&] { menu[2]->trigger(); }, menu[2]->text(), QStringLiteral("Cheques a depositar entre Fechas"),
             QStringLiteral("Cheques de la Empresa 1 - ") + empresa + QStringLiteral(" Fecha Deposito del ") + hoy +
                 QStringLiteral(" al ") + enUnAnio},
            {[e] { e->BtnRiesgo->click(); }, e->BtnRiesgo->text(),
             QStringLiteral("Riesgo Financiero de Empresa ") + empresa, QString()},
            {[e] { e->BtnImprimirFicha->click(); }, e->BtnImprimirFicha->text(),
             QStringLiteral("Histórico de Personas"), QString()},
            {[e] { Tecla(e, Qt::Key_F5); }, e->BtnMensajes->text(),
             QStringLiteral("ABM Mensajes de la Empresa \"1 - ") + empresa + QStringLiteral("\""), QString()},
            {[e] { Tecla(e, Qt::Key_F6); }, e->BtnDescuentos->text(),
             QStringLiteral("Descuentos Empresa - (1) - ") + empresa, QString()},
            {[e] { Tecla(e, Qt::Key_F7); }, e->BtnComisiones->text(),
             QStringLiteral("Comisiones Empresa - (1) - ") + empresa, QString()},
        };
        for (const auto& c : casos) {
            QString despues;
            const Llegada l = Abre(seam, c.pulsar, [&](QWidget* d) {
                if (c.despues.isEmpty())
                    return;
                const bool vuelve = d->windowTitle().startsWith(QStringLiteral("Cta.Cte."));
                Luego([&despues, vuelve](QWidget* x) {
                    despues = x->windowTitle();
                    // The statement asks its dates again when it closes.
                    if (vuelve)
                        Luego([&](QWidget* y) { despues += QStringLiteral(" > ") + y->windowTitle(); });
                });
                Tecla(d, Qt::Key_F2);
            });
            EXPECT_EQ(l.titulo, c.titulo) << c.nombre.toStdString();
            EXPECT_EQ(despues.toStdString(), c.despues.toStdString()) << c.nombre.toStdString();
            EXPECT_FALSE(l.noDisponible) << c.nombre.toStdString();
        }

        // The company's vouchers: the types, then the dates of the list; the
        // types come back when the dates are not given.
        QStringList cbtes;
        const Llegada tipos = Abre(
            seam, [e] { Tecla(e, Qt::Key_F2, Qt::ControlModifier); },
            [&](QWidget* t) {
                Tecla(t, Qt::Key_F9);
                ElegirTipo(t, QStringLiteral("Nota de Pedido"));
                Luego([&](QWidget* fechas) {
                    cbtes << fechas->windowTitle();
                    Luego([&](QWidget* otra) { cbtes << otra->windowTitle(); });
                });
                Tecla(t, Qt::Key_F2);
            });
        EXPECT_EQ(tipos.titulo, QStringLiteral("Tipo de Comprobantes y Estados"));
        EXPECT_EQ(cbtes, (QStringList{QStringLiteral("Comprobantes entre Fechas"),
                                      QStringLiteral("Tipo de Comprobantes y Estados")}));

        for (int i = 0; i < e->Tabs->count(); ++i) {
            EXPECT_TRUE(e->Tabs->isTabVisible(i) && e->Tabs->isTabEnabled(i)) << e->Tabs->tabText(i).toStdString();
            e->Tabs->setCurrentIndex(i);
            EXPECT_TRUE(e->Tabs->currentWidget()->isVisible()) << e->Tabs->tabText(i).toStdString();
        }
    }

    // Main window -> ARBANet perceptions of August 2025 -> the first row's
    // inspector -> "Editar" -> the VAT-book form -> the company master, where
    // `enLaFicha` runs (each window's own steps by default). The titles of
    // the windows passed, innermost first.
    QStringList HastaLaFichaDeEmpresa(const std::function<void(QWidget*, QStringList&)>& enLaFicha = {})
    {
        QStringList camino;
        DesdeLaVentanaPrincipal([&] {
            camino << Abre(
                          seam, [] { Accion("dxBarBtnIBBArbaNetPercEnVentas")->trigger(); },
                          [&](QWidget* w) {
                              auto* f = PercepcionesDeAgosto(w);
                              ASSERT_NE(f, nullptr);
                              ASSERT_GT(f->Per.MyQ.recordCount(), 0);
                              camino << Abre(
                                            seam, [&] { emit f->cxGrid->FilaDobleClick(0); },
                                            [&](QWidget* d) {
                                                auto* ins = qobject_cast<TFrmComprobantesABM*>(d);
                                                ASSERT_NE(ins, nullptr);
                                                QPushButton* editar = ins->Boton(QStringLiteral("Editar"));
                                                camino
                                                    << Abre(
                                                           seam, [editar] { editar->click(); },
                                                           [&](QWidget* v) { DesdeElFormulario(v, camino, enLaFicha); })
                                                           .titulo;
                                            })
                                            .titulo;
                          })
                          .titulo;
        });
        return camino;
    }

    static QString schema;
    TempProgramFolder program;
    ScriptedSeam seam;
};
QString Recorridos::schema;

// Main window -> ARBANet perceptions -> the voucher of a row in the
// inspector, titled by the voucher.
TEST_F(Recorridos, FromTheExportGridToTheInspector)
{
    DesdeLaVentanaPrincipal([&] {
        const Llegada grilla = Abre(
            seam, [] { Accion("dxBarBtnIBBArbaNetPercEnVentas")->trigger(); },
            [&](QWidget* w) {
                auto* f = PercepcionesDeAgosto(w);
                ASSERT_NE(f, nullptr);
                ASSERT_GT(f->Per.MyQ.recordCount(), 0);
                const qint32 esperado =
                    qint32(f->Per.MyQ.record(0).value(QStringLiteral("Id_Comprobante")).toLongLong());
                const Llegada inspector = Abre(
                    seam, [&] { emit f->cxGrid->FilaDobleClick(0); },
                    [&](QWidget* d) {
                        auto* ins = qobject_cast<TFrmComprobantesABM*>(d);
                        ASSERT_NE(ins, nullptr);
                        EXPECT_EQ(ins->Comprobante().Cab.IdComprobante, esperado);
                    });
                EXPECT_EQ(inspector.titulo, QStringLiteral("Factura A 0003-00002101"));
                EXPECT_FALSE(inspector.noDisponible);
            });
        EXPECT_EQ(grilla.titulo, QStringLiteral("IB - Percepciones en Ventas"));
        EXPECT_FALSE(grilla.noDisponible);
    });
}

// The maintenance windows no other window opens: "&Varios" > "Tablas".
TEST_F(Recorridos, FromVariosToEachMaintenanceWindow)
{
    const struct {
        const char* accion;
        const char* titulo;
    } casos[] = {
        {"MnTiposMovsStock", "ABM de TiposMovsStock"},
        {"MnGenerarInventarios", "Generar Inventarios"},
        {"dxBarBtnDepositos", "ABM Depósitos"},
        {"MnListasDePrecios", "Formatos Listas De Precios"},
        {"MnCondicionesPagos", "ABM de Condiciones de Pago"},
        {"MnImportarDatos", "Importar datos Externos"},
        {"MnCuentasMail", "ABM Cuentas de sistema"},
    };
    DesdeLaVentanaPrincipal([&] {
        for (const auto& c : casos) {
            QAction* a = Accion(c.accion);
            ASSERT_NE(a, nullptr);
            const Llegada l = Abre(seam, [a] { a->trigger(); });
            EXPECT_EQ(l.titulo, QString::fromUtf8(c.titulo)) << c.accion;
            EXPECT_FALSE(l.noDisponible) << c.accion;
        }
    });
}

// The income-tax certificates from "&Impuestos" > "Ganancias": each command
// reaches its first question's window, the company prompt.
TEST_F(Recorridos, FromTheMenuToTheCertificates)
{
    const struct {
        const char* accion;
        const char* titulo;
    } casos[] = {
        {"dxBarLargBtnRetGanPorSueldo", "Ingrese Código de Empresa"},
        {"dxBarLrgBtnGanImpRetGanDevolucion", "Ingrese Código de Empresa"},
    };
    DesdeLaVentanaPrincipal([&] {
        for (const auto& c : casos) {
            QAction* a = Accion(c.accion);
            ASSERT_NE(a, nullptr);
            const Llegada l = Abre(seam, [a] { a->trigger(); });
            EXPECT_EQ(l.titulo, QString::fromUtf8(c.titulo)) << c.accion;
            EXPECT_FALSE(l.noDisponible) << c.accion;
        }
    });
}

// Main window -> ARBANet perceptions -> inspector -> F3 another voucher (the
// demo's invoice A 0003-00001531 and its financing plan) -> each command of
// the inspector that opens a window, the double clicks on its lines and on
// the rows of its tabs, and the health-insurance export.
TEST_F(Recorridos, FromTheInspectorToEachWindowItsCommandsOpen)
{
    InicIni();
    IniFile(NombreINI()).WriteString(SeccionIniSistema(), QStringLiteral("ExportarAPAMI"), QStringLiteral("SI"));
    QStringList factura;
    QStringList recibo;
    QStringList plan;
    DesdeLaVentanaPrincipal([&] {
        Abre(
            seam, [] { Accion("dxBarBtnIBBArbaNetPercEnVentas")->trigger(); },
            [&](QWidget* w) {
                auto* f = PercepcionesDeAgosto(w);
                ASSERT_NE(f, nullptr);
                ASSERT_GT(f->Per.MyQ.recordCount(), 0);
                Abre(
                    seam, [&] { emit f->cxGrid->FilaDobleClick(0); },
                    [&](QWidget* d) {
                        factura = OtroComprobante(d, 0, QStringLiteral("Factura A"), QStringLiteral("0003"),
                                                  QStringLiteral("00001531"),
                                                  [&](TFrmComprobantesABM* ins) { CadaComando(ins); });
                        // The receipt of a cheque: its payment breakdown opens the cheque.
                        recibo =
                            OtroComprobante(d, Qt::Key_F8, QStringLiteral("Recibo de Cobranza"), QStringLiteral("0002"),
                                            QStringLiteral("00000433"), [&](TFrmComprobantesABM* ins) {
                                                ASSERT_EQ(ins->GrdFormaPago->rowCount(), 1);
                                                const Llegada l =
                                                    Abre(seam, [&] { DobleClick(ins->GrdFormaPago, 0, 0); });
                                                EXPECT_EQ(l.titulo, QStringLiteral("Cheques - Datos"));
                                                EXPECT_FALSE(l.noDisponible);
                                            });
                        plan = OtroComprobante(
                            d, Qt::Key_F9, QStringLiteral("Plan de Financiacion"), QStringLiteral("0002"),
                            QStringLiteral("00000012"), [&](TFrmComprobantesABM* ins) {
                                QPushButton* b = ins->Boton(QStringLiteral("Parámetros Financiación"));
                                ASSERT_TRUE(b->isVisible() && b->isEnabled());
                                const Llegada l = Abre(seam, [b] { b->click(); });
                                EXPECT_EQ(l.titulo, QStringLiteral("Propiedades Financieras de PFI"));
                                EXPECT_FALSE(l.noDisponible);
                            });
                    });
            });
    });
    EXPECT_EQ(recibo, (QStringList{QStringLiteral("Tipo de Comprobantes y Estados"), QStringLiteral("Comprobante"),
                                   QStringLiteral("Recibo de Cobranza 0002-00000433"), QStringLiteral("Comprobante")}));
    EXPECT_EQ(factura, (QStringList{QStringLiteral("Tipo de Comprobantes y Estados"), QStringLiteral("Comprobante"),
                                    QStringLiteral("Factura A 0003-00001531"), QStringLiteral("Comprobante")}));
    EXPECT_EQ(plan, (QStringList{QStringLiteral("Tipo de Comprobantes y Estados"), QStringLiteral("Comprobante"),
                                 QStringLiteral("Plan de Financiacion 0002-00000012"), QStringLiteral("Comprobante")}));
}

// Main window -> ARBANet perceptions -> inspector -> "Editar" (the VAT-book
// form) -> "&Edita" -> "..." beside the company -> F5: the company master of
// the invoice's customer, and from it each side button, the cheques' menu
// and the windows its tabs open. The discounts and commissions are the
// superuser's: the journey runs on the superuser's connection.
TEST_F(Recorridos, FromTheVatBookFormToTheCompanyMasterAndEachWindowItOpens)
{
    qputenv("TRV_SUPERUSUARIOS", Server().user.toUtf8());
    const QStringList camino = HastaLaFichaDeEmpresa();
    qunsetenv("TRV_SUPERUSUARIOS");
    EXPECT_EQ(camino,
              (QStringList{QStringLiteral("Datos de Empresas"), QStringLiteral("Datos de Empresas"),
                           QStringLiteral("Muestra Empresas"), QStringLiteral("ABM de Comprobantes"),
                           QStringLiteral("Factura A 0003-00002101"), QStringLiteral("IB - Percepciones en Ventas")}));
}

// Main window -> ARBANet perceptions -> inspector -> F3 invoice A
// 0003-00001531 -> F7 prints it again on its form (a PDF at its point of
// sale) and "&Enviar por EMail" mails it, with that PDF, through the local
// SMTP sink.
TEST_F(Recorridos, FromAnInvoicesInspectorToItsReprintAndItsMail)
{
    SmtpSumidero sumidero;
    ASSERT_TRUE(sumidero.enMarcha());
    QTemporaryDir dir;
    QTemporaryDir tmp;
    ASSERT_TRUE(dir.isValid() && tmp.isValid());
    const QByteArray tmpAntes = qgetenv("TMPDIR");
    qputenv("TMPDIR", QFile::encodeName(tmp.path()));
    qputenv("TRV_CERTIFICADOSCA", QFile::encodeName(sumidero.ca()));
    PtoVtaImprimePDF(3, dir.path() + QStringLiteral("/@NROCOMPROBANTE.pdf"), {12});
    // The branch's account sends through the sink, without login.
    Conexion().exec(QStringLiteral("UPDATE CuentasMail SET SMTP = '127.0.0.1', SMTPPort = %1, ConAutenticacion = 0, "
                                   "UrlLogo = NULL WHERE Id_CuentaMail = 1")
                        .arg(sumidero.puerto()));
    QStringList reimpresion;
    QStringList mail;
    DesdeLaVentanaPrincipal([&] {
        Abre(
            seam, [] { Accion("dxBarBtnIBBArbaNetPercEnVentas")->trigger(); },
            [&](QWidget* w) {
                auto* f = PercepcionesDeAgosto(w);
                ASSERT_NE(f, nullptr);
                ASSERT_GT(f->Per.MyQ.recordCount(), 0);
                Abre(
                    seam, [&] { emit f->cxGrid->FilaDobleClick(0); },
                    [&](QWidget* d) {
                        OtroComprobante(d, 0, QStringLiteral("Factura A"), QStringLiteral("0003"),
                                        QStringLiteral("00001531"), [&](TFrmComprobantesABM* ins) {
                                            const Llegada r = Abre(seam, [ins] { Tecla(ins, Qt::Key_F7); });
                                            reimpresion << r.titulo << seam.messages();
                                            QPushButton* b = ins->Boton(QStringLiteral("&Enviar por EMail"));
                                            ASSERT_TRUE(b->isVisible() && b->isEnabled());
                                            // The customer's first address.
                                            const Llegada m = Abre(
                                                seam, [b] { b->click(); }, [](QWidget* e) { Tecla(e, Qt::Key_F2); });
                                            mail << m.titulo << seam.messages();
                                        });
                    });
            });
    });
    qunsetenv("TRV_CERTIFICADOSCA");
    if (tmpAntes.isEmpty())
        qunsetenv("TMPDIR");
    else
        qputenv("TMPDIR", tmpAntes);
    // The reprint opens no window: the form goes to its PDF.
    EXPECT_EQ(reimpresion, QStringList{QString()});
    QFile pdf(dir.filePath(QStringLiteral("0003-00001531.pdf")));
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    EXPECT_TRUE(pdf.read(4).startsWith("%PDF"));
    // The mail: the customer's address picked, the question, the notice.
    const QString a = QStringLiteral("administracion@constructoramediterranea.com.ar");
    EXPECT_EQ(mail, (QStringList{QStringLiteral("Seleccione un EMail de CONSTRUCTORA MEDITERRANEA S.R.L."),
                                 QStringLiteral("Desea enviar Factura A 0003-00001531 a ") + a + QLatin1Char('?'),
                                 QStringLiteral("Se ha enviado EMail a ") + a}));
    const QJsonArray s = sumidero.sesiones();
    ASSERT_EQ(s.size(), 1);
    const QJsonObject o = s[0].toObject();
    EXPECT_TRUE(o.value(QStringLiteral("aceptado")).toBool());
    EXPECT_TRUE(o.value(QStringLiteral("html"))
                    .toString()
                    .contains(QStringLiteral("Señores CONSTRUCTORA MEDITERRANEA S.R.L.: les enviamos su ")));
    const QJsonArray adj = o.value(QStringLiteral("adjuntos")).toArray();
    ASSERT_EQ(adj.size(), 1);
    EXPECT_EQ(adj[0][QStringLiteral("nombre")].toString(), QStringLiteral("Factura A 0003-00001531.pdf"));
    EXPECT_TRUE(adj[0][QStringLiteral("datos")].toString().startsWith(QStringLiteral("%PDF")));
}

// The company master reached from the VAT-book form -> "&Cbtes.(Ctrl+F2)" ->
// the orders ("[F9] Internos", "Nota de Pedido") -> the dates of November ->
// the list -> double click on the pending order -> its inspector -> "Editar"
// -> the order's editor -> F9 saves it, unchanged, as the same order.
TEST_F(Recorridos, FromTheCompanysVoucherListToTheOrderEditorAndItsSave)
{
    const auto identidad = [] {
        return Valor<QString>(QStringLiteral("SELECT CONCAT_WS('|', TipoComprobante, NroPtoVta, NroComprobante, "
                                             "DATE(Fecha), Estado, Total) FROM Comprobantes WHERE Id_Comprobante = "
                                             "9821"));
    };
    const QString antes = identidad();
    ASSERT_EQ(antes, QStringLiteral("6|0002|00000512|2026-11-26|8|220825"));
    // The counter prints its orders on the sample form.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    PtoVtaImprimePDF(2, dir.path() + QStringLiteral("/@NROCOMPROBANTE.pdf"), {6});
    ASSERT_TRUE(QFile::copy(BuildPath(QStringLiteral("bin/factura.frm")), dir.filePath(QStringLiteral("pedido.frm"))));
    QStringList ini;
    for (int papel = 0; papel <= 3; ++papel)
        ini << QStringLiteral("[Frm%1]").arg(papel) << QStringLiteral("Nota de Pedido=pedido");
    IniFile::WriteLines(dir.filePath(QStringLiteral("forms.ini")), ini);
    SetWRegFormsPath(2, dir.path());
    QStringList pasos;
    QStringList preguntas;
    QStringList notas;
    const QStringList camino = HastaLaFichaDeEmpresa([&](QWidget* w, QStringList&) {
        auto* e = qobject_cast<TFrmEmpresasABM*>(w);
        ASSERT_NE(e, nullptr);
        pasos << Abre(
                     seam, [e] { Tecla(e, Qt::Key_F2, Qt::ControlModifier); },
                     [&](QWidget* t) {
                         Tecla(t, Qt::Key_F9);
                         ElegirTipo(t, QStringLiteral("Nota de Pedido"));
                         Luego([&](QWidget* fechas) {
                             pasos << fechas->windowTitle();
                             auto* f = qobject_cast<TFrmFechasDesdeHasta*>(fechas);
                             ASSERT_NE(f, nullptr);
                             f->DTPckFDesde->setDate(QDate(2026, 11, 1));
                             f->DTPckFHasta->setDate(QDate(2026, 11, 30));
                             Luego([&](QWidget* l) {
                                 pasos << l->windowTitle();
                                 // Back at the types, which are then left.
                                 auto* lista = qobject_cast<TFrmComprobantesMuestra*>(l);
                                 ASSERT_NE(lista, nullptr);
                                 int fila = -1;
                                 for (int i = 0; i < lista->Filas().size(); ++i)
                                     if (lista->Filas()[i].IdComprobante == 9821)
                                         fila = i;
                                 ASSERT_GE(fila, 0);
                                 pasos << Abre(
                                              seam,
                                              [&] { DobleClick(lista->Grilla, fila, TFrmComprobantesMuestra::cFecha); },
                                              [&](QWidget* d) {
                                                  auto* ins = qobject_cast<TFrmComprobantesABM*>(d);
                                                  ASSERT_NE(ins, nullptr);
                                                  QPushButton* editar = ins->Boton(QStringLiteral("Editar"));
                                                  ASSERT_TRUE(editar->isVisible() && editar->isEnabled());
                                                  pasos << Abre(
                                                               seam, [editar] { editar->click(); },
                                                               [&](QWidget* v) {
                                                                   auto* ed = qobject_cast<TFrmFacturador*>(v);
                                                                   ASSERT_NE(ed, nullptr);
                                                                   pasos << ed->JvLblTitulo->text();
                                                                   ed->TimerFront->stop();
                                                                   seam.clear();
                                                                   seam.answerMessage(mrYes);
                                                                   // The order's form prints a note: the
                                                                   // save asks it, and F2 keeps it.
                                                                   Luego([&](QWidget* n) {
                                                                       notas << n->windowTitle();
                                                                       Tecla(n, Qt::Key_F2);
                                                                   });
                                                                   Tecla(ed, Qt::Key_F9);
                                                                   preguntas = seam.messages();
                                                                   EXPECT_FALSE(ed->isVisible());
                                                               })
                                                               .titulo;
                                              })
                                              .titulo;
                                 Luego([&](QWidget* otra) { pasos << otra->windowTitle(); });
                             });
                             Tecla(fechas, Qt::Key_F2);
                         });
                         Tecla(t, Qt::Key_F2);
                     })
                     .titulo;
    });
    EXPECT_EQ(camino, (QStringList{QStringLiteral("Datos de Empresas"), QStringLiteral("Muestra Empresas"),
                                   QStringLiteral("ABM de Comprobantes"), QStringLiteral("Factura A 0003-00002101"),
                                   QStringLiteral("IB - Percepciones en Ventas")}));
    EXPECT_EQ(pasos, (QStringList{QStringLiteral("Comprobantes entre Fechas"), QStringLiteral("Muestra Comprobantes"),
                                  QStringLiteral("Editor Nota de Pedido de Artículos"),
                                  QStringLiteral("Nota de Pedido 0002-00000512"),
                                  QStringLiteral("Nota de Pedido 0002-00000512"),
                                  QStringLiteral("Tipo de Comprobantes y Estados"),
                                  QStringLiteral("Tipo de Comprobantes y Estados")}));
    EXPECT_EQ(preguntas,
              QStringList{QStringLiteral("Desea guardar los cambios efectuados en el Nota de Pedido 0002-00000512 ?")});
    EXPECT_EQ(notas, QStringList{QStringLiteral("Nota del Comprobante Nota de Pedido")});
    // Saved as the same order, with its lines again in force and no work
    // rows left.
    EXPECT_EQ(identidad(), antes);
    EXPECT_EQ(Valor<QString>(QStringLiteral("SELECT GROUP_CONCAT(CONCAT(CodigoArticulo, ' x ', Cantidad + 0) ORDER BY "
                                            "NroDeRenglon SEPARATOR '; ') FROM ComprobantesDetalles WHERE "
                                            "Id_Comprobante = 9821 AND NOT(Estado = 22)")),
              QStringLiteral("TAL-1320 x 5; AMO-230 x 2"));
    EXPECT_EQ(Valor<qint64>(QStringLiteral("SELECT COUNT(*) FROM Tmp_Comprobante")), 0);
}

// Main window -> ... -> the company master, and in each of its tabs every
// button that opens a window or a dialog: the window reached by its title,
// closed again with nothing chosen, or what the button hands to the
// desktop (a file dialog, the map, the web page, the scanner). An exemption
// is added on the way ("Agregar Exención", no expiry), so that its
// certificate can be attached, opened and downloaded, and a document is
// stored, opened, downloaded and renamed. Last, "Ir a Transporte" shows the
// carrier of the delivery place. The pickers of the seller, collector and
// guarantor search again while the company search that opened the master
// waits under it.
TEST_F(Recorridos, FromTheCompanyMasterToEachWindowItsTabsOpen)
{
    // A taxpayer certificate of the customer kept as its image.
    QImage imagen(60, 30, QImage::Format_RGB32);
    imagen.fill(Qt::white);
    QByteArray jpeg;
    QBuffer buf(&jpeg);
    ASSERT_TRUE(buf.open(QIODevice::WriteOnly) && imagen.save(&buf, "JPEG"));
    Conexion().exec(QStringLiteral("INSERT INTO Empresas_ConstanciasCuit (Id_Empresa, FechaHoraAlta, FechaDesde, "
                                   "FechaHasta, Imagen, Estado) VALUES (1, '2026-11-02 10:00:00', '2026-11-02', "
                                   "'2027-05-01', X'%1', 20)")
                        .arg(QString::fromLatin1(jpeg.toHex())));
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QByteArray certificado("%PDF-1.4\nExencion IIBB Cordoba 2026\n");
    const QByteArray contrato("Contrato de cuenta corriente, noviembre 2026\n");
    for (const auto& [nombre, bytes] : {std::pair{QStringLiteral("exencion-iibb.pdf"), certificado},
                                        std::pair{QStringLiteral("contrato.txt"), contrato}}) {
        QFile f(dir.filePath(nombre));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size());
    }
    const QString mapa = QStringLiteral("openDocument:https://www.google.com/maps?q=Av.%20V%C3%A9lez%20Sarsfield%"
                                        "201850%2C%20C%C3%B3rdoba%2C%20Cordoba%2C%20ARGENTINA");
    QStringList camino;
    QString despues;
    qputenv("TRV_SUPERUSUARIOS", Server().user.toUtf8());
    HastaLaFichaDeEmpresa([&](QWidget* w, QStringList&) {
        auto* e = qobject_cast<TFrmEmpresasABM*>(w);
        ASSERT_NE(e, nullptr);
        const struct {
            QPushButton* boton;
            QString titulo;
            QStringList pasos; // what went through the seam
            std::function<void()> antes;
            std::function<void(QWidget*)> dentro;
        } casos[] = {
            {e->BtnDatosAFIP, QStringLiteral("Indique Nro.Documento"), {}, {}, {}},
            {e->BtnCentroCosto, QStringLiteral("Centro de Costos - Conceptos"), {}, {}, {}},
            {e->BtnCategoria, QStringLiteral("Seleccione una Categoria"), {}, {}, {}},
            {e->BtnMapaGenerales, QString(), {mapa}, {}, {}},
            {e->BtnChequearCBU, QString(), {QStringLiteral("message:CBU inválido.")}, {}, {}},
            {e->BtnWeb, QString(), {QStringLiteral("openDocument:http://www.constructoramediterranea.com.ar")}, {}, {}},
            {e->BtnMapaContacto, QString(), {mapa}, {}, {}},
            {e->BtnListaEspecial, QStringLiteral("Precios Especiales"), {}, {}, {}},
            {e->BtnLugarEditar, QStringLiteral("Seleccione Lugar de entrega"), {}, {}, {}},
            {e->BtnConstanciaAgregar, QStringLiteral("Constancia C.U.I.T - Afip"), {}, {}, {}},
            // The certificate's print preview goes to the desktop as a PDF.
            {e->BtnConstanciaVer, QString(), {QStringLiteral("openDocument:.../vista-N.pdf")}, {}, {}},
            {e->BtnExencionAgregar,
             QStringLiteral("ABM Percepciones / Retenciones"),
             {QStringLiteral("message:La exención, tiene vencimiento ?")},
             [&] { seam.answerMessage(mrNo); },
             [](QWidget* a) { Tecla(Foco(a), Qt::Key_F2); }},
            {e->BtnExencionCertificado,
             QString(),
             {QStringLiteral("openFileName:")},
             [&] { seam.answerFile(dir.filePath(QStringLiteral("exencion-iibb.pdf"))); },
             {}},
            {e->BtnExencionAbrir, QString(), {QStringLiteral("openDocument:.../exencion-iibb.pdf")}, {}, {}},
            {e->BtnExencionDescargar,
             QString(),
             {QStringLiteral("saveFileName:exencion-iibb.pdf")},
             [&] { seam.answerFile(dir.filePath(QStringLiteral("bajada-exencion.pdf"))); },
             {}},
            {e->BtnElegirVendedor, QStringLiteral("Seleccione un vendedor"), {}, {}, {}},
            {e->BtnElegirCobrador, QStringLiteral("Seleccione un cobrador"), {}, {}, {}},
            {e->BtnElegirGarante, QStringLiteral("Seleccione un garante"), {}, {}, {}},
            {e->BtnZonaAgregar, QStringLiteral("Seleccione la Zona"), {}, {}, {}},
            {e->BtnDocNuevo,
             QString(),
             {QStringLiteral("openFileName:")},
             [&] { seam.answerFile(dir.filePath(QStringLiteral("contrato.txt"))); },
             {}},
            {e->BtnDocAbrir, QString(), {QStringLiteral("openDocument:.../contrato.txt")}, {}, {}},
            {e->BtnDocDescargar,
             QString(),
             {QStringLiteral("saveFileName:contrato.txt")},
             [&] { seam.answerFile(dir.filePath(QStringLiteral("bajada-contrato.txt"))); },
             {}},
            {e->BtnDocEscanear,
             QString(),
             {QStringLiteral("startProgram:scanimage"),
              QStringLiteral("message:No se encuentran dispositivos disponibles para escanear una imagen.")},
             {},
             {}},
        };
        for (const auto& c : casos) {
            AlFrente(c.boton);
            const QString nombre = c.boton->text() + QStringLiteral(" / ") + c.boton->toolTip();
            EXPECT_TRUE(c.boton->isVisible() && c.boton->isEnabled()) << nombre.toStdString();
            if (c.antes)
                c.antes();
            const Llegada l = Abre(
                seam, [&] { c.boton->click(); }, c.dentro);
            EXPECT_EQ(l.titulo, c.titulo) << nombre.toStdString();
            // A file the desktop opens is named without its private folder.
            QStringList pasos = seam.steps();
            for (QString& p : pasos)
                if (p.startsWith(QStringLiteral("openDocument:/")))
                    p = QStringLiteral("openDocument:.../") +
                        p.section(QLatin1Char('/'), -1)
                            .replace(QRegularExpression(QStringLiteral("^vista-[0-9]+")), QStringLiteral("vista-N"));
            EXPECT_EQ(pasos.join(QLatin1Char('|')).toStdString(), c.pasos.join(QLatin1Char('|')).toStdString())
                << nombre.toStdString();
            EXPECT_FALSE(l.noDisponible) << nombre.toStdString();
        }
        // The stored document renamed with a double click.
        ASSERT_EQ(e->GrdDocumentos->rowCount(), 1);
        const Llegada renombrar = Abre(seam, [&] { DobleClick(e->GrdDocumentos, 0, 1); });
        EXPECT_EQ(renombrar.titulo, QStringLiteral("Nuevo nombre del documento"));
        // The delivery place's carrier becomes the company shown.
        AlFrente(e->BtnIrATransporte);
        ASSERT_TRUE(e->BtnIrATransporte->isVisible() && e->BtnIrATransporte->isEnabled());
        e->BtnIrATransporte->click();
        despues = e->EdtCodigo->text() + QStringLiteral(" - ") + e->EdtNombre->text() + QStringLiteral(" - ") +
                  e->Tabs->tabText(e->Tabs->currentIndex());
        camino << e->windowTitle();
    });
    qunsetenv("TRV_SUPERUSUARIOS");
    EXPECT_EQ(despues, QStringLiteral("920 - TRANSPORTE SIERRAS CHICAS S.R.L. - Datos &Generales"));
    auto leido = [&](const QString& nombre) {
        QFile f(dir.filePath(nombre));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    EXPECT_EQ(leido(QStringLiteral("bajada-exencion.pdf")), certificado);
    EXPECT_EQ(leido(QStringLiteral("bajada-contrato.txt")), contrato);
    // What the journey stored for the customer goes again.
    for (const char* t : {"Empresas_ConstanciasCuit", "Empresas_ExencionesImp", "Empresas_Documentos"})
        Conexion().exec(QStringLiteral("DELETE FROM %1 WHERE Id_Empresa = 1").arg(QLatin1String(t)));
}

// A cash sale of today to DISTRIBUIDORA SIERRAS CHICAS S.R.L. with its
// receipt, as the editor's save with its payment leaves them: main window
// -> ... -> the company master -> the customer's code typed -> "&Cbtes.
// (Ctrl+F2)" -> the receipts X of today -> double click on the receipt ->
// its inspector -> F7 prints it again (a PDF at its point of sale) -> back
// in the master, "&Cta.Cte (F8)" -> the current month -> the statement:
// the invoice and the receipt, balance 0.00 to the cent.
TEST_F(Recorridos, FromTheCompanyMasterToACashSalesReceiptPrintedAndItsStatement)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    PtoVtaImprimePDF(2, dir.path() + QStringLiteral("/@NROCOMPROBANTE.pdf"), {90});
    const QDate hoy = QDate::currentDate();
    QStringList pasos;
    QStringList impresion;
    QStringList estado;
    QStringList cuenta;
    const QStringList camino = HastaLaFichaDeEmpresa([&](QWidget* w, QStringList&) {
        auto* e = qobject_cast<TFrmEmpresasABM*>(w);
        ASSERT_NE(e, nullptr);
        e->EdtCodigo->setText(QStringLiteral("4100"));
        Tecla(e->EdtCodigo, Qt::Key_Return);
        pasos << e->EdtNombre->text();
        pasos << Abre(
                     seam, [e] { Tecla(e, Qt::Key_F2, Qt::ControlModifier); },
                     [&](QWidget* t) {
                         Tecla(t, Qt::Key_F8);
                         ElegirTipo(t, QStringLiteral("Recibo X"));
                         Luego([&](QWidget* fechas) {
                             pasos << fechas->windowTitle();
                             auto* f = qobject_cast<TFrmFechasDesdeHasta*>(fechas);
                             ASSERT_NE(f, nullptr);
                             f->DTPckFDesde->setDate(hoy);
                             f->DTPckFHasta->setDate(hoy);
                             Luego([&](QWidget* l) {
                                 pasos << l->windowTitle();
                                 auto* lista = qobject_cast<TFrmComprobantesMuestra*>(l);
                                 ASSERT_NE(lista, nullptr);
                                 int fila = -1;
                                 for (int i = 0; i < lista->Filas().size(); ++i)
                                     if (lista->Filas()[i].IdComprobante == 9842)
                                         fila = i;
                                 ASSERT_GE(fila, 0);
                                 pasos << Abre(
                                              seam,
                                              [&] { DobleClick(lista->Grilla, fila, TFrmComprobantesMuestra::cFecha); },
                                              [&](QWidget* d) {
                                                  auto* ins = qobject_cast<TFrmComprobantesABM*>(d);
                                                  ASSERT_NE(ins, nullptr);
                                                  const Llegada r = Abre(seam, [ins] { Tecla(ins, Qt::Key_F7); });
                                                  impresion << r.titulo << seam.messages();
                                              })
                                              .titulo;
                                 Luego([&](QWidget* otra) { pasos << otra->windowTitle(); });
                             });
                             Tecla(fechas, Qt::Key_F2);
                         });
                         Tecla(t, Qt::Key_F2);
                     })
                     .titulo;
        pasos << Abre(
                     seam, [e] { Tecla(e, Qt::Key_F8); },
                     [&](QWidget* d) {
                         Luego([&](QWidget* x) {
                             pasos << x->windowTitle();
                             auto* s = qobject_cast<TFrmCtaCteEmpresa*>(x);
                             ASSERT_NE(s, nullptr);
                             const QAbstractItemModel* m = s->Grilla->model();
                             QStringList titulos;
                             for (int c = 0; c < m->columnCount(); ++c)
                                 titulos << m->headerData(c, Qt::Horizontal).toString();
                             cuenta << titulos.join(QLatin1Char('|'));
                             for (int r = 0; r < s->M.Query.recordCount(); ++r) {
                                 QStringList celdas;
                                 for (int c = 0; c < m->columnCount(); ++c)
                                     celdas << m->data(m->index(r, c)).toString();
                                 cuenta << celdas.join(QLatin1Char('|'));
                             }
                             for (int i = 0; i < 4; ++i)
                                 estado << s->LblSaldo[i]->text() + QLatin1Char(' ') + s->LblValor[i]->text() +
                                               QLatin1Char(' ') + s->LblSigno[i]->text();
                             // The statement asks its dates again when it closes.
                             Luego([&](QWidget* y) { pasos << y->windowTitle(); });
                         });
                         Tecla(d, Qt::Key_F2);
                     })
                     .titulo;
    });
    EXPECT_EQ(camino, (QStringList{QStringLiteral("Datos de Empresas"), QStringLiteral("Muestra Empresas"),
                                   QStringLiteral("ABM de Comprobantes"), QStringLiteral("Factura A 0003-00002101"),
                                   QStringLiteral("IB - Percepciones en Ventas")}));
    const QString dma = hoy.toString(QStringLiteral("dd/MM/yyyy"));
    const QDate mes(hoy.year(), hoy.month(), 1);
    const QString desde = mes.toString(QStringLiteral("dd-MM-yy"));
    const QString hasta = mes.addMonths(1).addDays(-1).toString(QStringLiteral("dd-MM-yy"));
    const QString cliente = QStringLiteral("DISTRIBUIDORA SIERRAS CHICAS S.R.L.");
    // The receipt's types come back after its list, and are left; the
    // statement's dates are asked again when it closes, and left.
    EXPECT_EQ(pasos,
              (QStringList{cliente, QStringLiteral("Comprobantes entre Fechas"), QStringLiteral("Muestra Comprobantes"),
                           QStringLiteral("Recibo X 0002-00000001"), QStringLiteral("Tipo de Comprobantes y Estados"),
                           QStringLiteral("Tipo de Comprobantes y Estados"),
                           QStringLiteral("Ferretería del Centro - Cuenta Corriente en Pesos de 4100 - ") + cliente +
                               QStringLiteral(" - Periodo ") + desde + QStringLiteral(" al ") + hasta,
                           QStringLiteral("Cta.Cte. en Pesos entre fechas"),
                           QStringLiteral("Cta.Cte. en Pesos entre fechas")}));
    // The reprint opens no window and says nothing: the receipt goes to its PDF.
    EXPECT_EQ(impresion, QStringList{QString()});
    EXPECT_EQ(cuenta,
              (QStringList{QStringLiteral("Fecha|Tipo|Número|Concepto|Debe|Haber|Saldo"),
                           dma + QStringLiteral("|Factura A|0002-00001531|FA 0002-00001531|49.251,49||49.251,49"),
                           dma + QStringLiteral("|Recibo X|0002-00000001|RX 0002-00000001||49.251,49|0,00")}));
    EXPECT_EQ(estado, (QStringList{QStringLiteral("Saldo anterior al ") + desde + QStringLiteral(" :  $ 0,00 "),
                                   QStringLiteral("Saldo del periodo :  $ 0,00 "),
                                   QStringLiteral("Saldo posterior al ") + hasta + QStringLiteral(" :  $ 0,00 "),
                                   QStringLiteral("Saldo Total Cta.Cte.:  $ 0,00 ")}));
    // The printed receipt, line by line with the blanks of its layout
    // reduced to one.
    const QString pdf = dir.filePath(QStringLiteral("0002-00000001.pdf"));
    ASSERT_TRUE(QFile::exists(pdf));
    QStringList lineas;
    for (QString l : PdfText(pdf).split(QLatin1Char('\n'))) {
        l = l.simplified();
        if (!l.isEmpty())
            lineas << l;
    }
    const QString dma2 = hoy.toString(QStringLiteral("dd-MM-yyyy"));
    EXPECT_EQ(
        lineas,
        (QStringList{QStringLiteral("FERRETERIA DEL CENTRO S.A. Recibo"),
                     QStringLiteral("Av. Colón 1234 Nro.: 0002-00000001"), QStringLiteral("Córdoba Fecha: ") + dma,
                     QStringLiteral("C.U.I.T.: 30-71234567-1"), QStringLiteral("Consumidor Final"),
                     QStringLiteral("Recibimos de: ") + cliente + QStringLiteral(" (4100)"),
                     QStringLiteral("Av. San Martín 1450 - Unquillo - Córdoba - ARGENTINA"),
                     QStringLiteral("C.U.I.T.: 30-70912345-5 Responsable Inscripto"),
                     QStringLiteral("Comprobantes cancelados"), QStringLiteral("Fecha Comprobante Aplicado Acumulado"),
                     dma2 + QStringLiteral(" FA 0002-00001531 49.251,49 49.251,49 Total 49.251,49"),
                     QStringLiteral("Valores recibidos"), QStringLiteral("Efvo Pesos $ 49.251,49 $ 49.251,49"),
                     QStringLiteral("Total: 49.251,49"), QStringLiteral("Son Pesos"),
                     QStringLiteral("CUARENTA Y NUEVE MIL DOSCIENTOS CINCUENTA Y UNO CON 49/100.-"),
                     QStringLiteral("Saldo"), QStringLiteral("0,00"), QStringLiteral("de Cta.Cte :")}));
}

} // namespace
