// The roads a user takes from the main window, with the program's own
// providers and real windows: each step presses what a user can press and
// names the window it reaches by its title. A step that reaches no window,
// another window, or a notice that the option is not available yet, fails.
#include "app/Proveedores.h"
#include "core/data/DataModule.h"
#include "core/data/UsuarioActivo.h"
#include "core/data/Usuarios.h"
#include "core/settings/IniSistema.h"
#include "core/settings/RegistroUsuario.h"
#include "core/ui/GrillaVista.h"
#include "support/QStringPrint.h"
#include "support/ScriptedSeam.h"
#include "support/TempProgramFolder.h"
#include "support/TestDb.h"
#include "taxexports/ui/FrmArbaIBB.h"
#include "taxexports/ui/FrmPpal.h"
#include "vouchers/ui/FrmComprobantesABM.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QMenu>
#include <QSqlRecord>
#include <QTimer>

#include <functional>
#include <memory>

using namespace trv;
using namespace trv::test;

namespace {

// What one press showed: the title of the window it opened ("" when none)
// and whether a notice said the option is not available.
struct Llegada {
    QString titulo;
    bool noDisponible = false;
};

// Presses `pulsar`; in the first window it opens (modal or not) runs `dentro`,
// then closes it. Nothing is left waiting when no window opened.
Llegada Abre(ScriptedSeam& seam, const std::function<void()>& pulsar, const std::function<void(QWidget*)>& dentro = {})
{
    struct Estado {
        QWidget* antes = nullptr;
        QWidgetList previas;
        bool visto = false;
        bool terminado = false;
        QString titulo;
        std::function<void(QWidget*)> dentro;
    };
    auto e = std::make_shared<Estado>();
    e->antes = QApplication::activeModalWidget();
    e->previas = QApplication::topLevelWidgets();
    e->dentro = dentro;
    auto mirar = [e] {
        if (e->visto || e->terminado)
            return;
        QWidget* w = QApplication::activeModalWidget();
        if (w == e->antes)
            w = nullptr;
        if (!w)
            for (QWidget* t : QApplication::topLevelWidgets())
                if (t->isVisible() && !e->previas.contains(t) && !qobject_cast<QMenu*>(t)) {
                    w = t;
                    break;
                }
        if (!w)
            return;
        e->visto = true;
        e->titulo = w->windowTitle();
        if (e->dentro)
            e->dentro(w);
        if (w->isVisible()) {
            if (auto* d = qobject_cast<QDialog*>(w))
                d->reject();
            else
                w->close();
        }
    };
    seam.clear();
    QTimer::singleShot(0, mirar);
    pulsar();
    if (!e->visto) {
        QApplication::processEvents();
        mirar();
    }
    e->terminado = true;
    Llegada l;
    l.titulo = e->titulo;
    for (const QString& m : seam.messages())
        if (m.contains(QStringLiteral("no está disponible")))
            l.noDisponible = true;
    return l;
}

QAction* Accion(const char* nombre)
{
    QAction* a = Ppal_Taxes ? Ppal_Taxes->findChild<QAction*>(QLatin1String(nombre)) : nullptr;
    if (!a)
        ADD_FAILURE() << "no action " << nombre;
    return a;
}

class Recorridos : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        schema = FreshCompany(QStringLiteral("recorridos"), true, {QStringLiteral("tests/taxexports/seeds/arba.sql")});
        // The administrator may look at and change vouchers.
        AdminSql(schema, QStringLiteral("INSERT INTO UsuariosPermisos (Id_Usuario, Usuario, Id_Permiso, Valor, Estado) "
                                        "VALUES (1, 'admin', 6, NULL, 20)"));
        InstalarProveedores(TPreguntasImpresion());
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

    // Runs the journey inside the main window's own loop.
    void DesdeLaVentanaPrincipal(const std::function<void()>& recorrido)
    {
        bool corrio = false;
        QTimer::singleShot(0, [&] {
            corrio = true;
            ASSERT_NE(Ppal_Taxes, nullptr);
            recorrido();
            if (Ppal_Taxes && Ppal_Taxes->isVisible())
                Ppal_Taxes->done(QDialog::Rejected);
        });
        PrendePpal();
        EXPECT_TRUE(corrio);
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
                auto* f = qobject_cast<TfrmArbaIBBPer_Practicadas*>(w);
                ASSERT_NE(f, nullptr);
                f->CmbxMes->setCurrentIndex(7);
                f->CmbxAno->setCurrentText(QStringLiteral("2025"));
                f->cxBtnQ->click();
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

} // namespace
