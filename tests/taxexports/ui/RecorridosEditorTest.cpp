// The roads a user takes from the main window through the voucher editor
// and the income-tax forms, with the program's own providers and real
// windows: each step presses what a user can press and names the window it
// reaches by its title. A step that reaches no window, another window, or a
// notice that the option is not available yet, fails.
#include "app/Proveedores.h"
#include "articles/ArticulosABM.h"
#include "articles/ui/FrmArticulosABM.h"
#include "articles/ui/FrmArticulosMuestra.h"
#include "core/data/Consulta.h"
#include "core/data/DataModule.h"
#include "core/data/LecturaValores.h"
#include "core/data/UsuarioActivo.h"
#include "core/data/Usuarios.h"
#include "core/settings/IniSistema.h"
#include "core/settings/ProgramFolder.h"
#include "core/settings/RegistroUsuario.h"
#include "core/ui/GrillaVista.h"
#include "core/ui/UiKeys.h"
#include "entities/Empresas.h"
#include "entities/ui/FrmEmpresasABM.h"
#include "entities/ui/FrmEmpresasMuestra.h"
#include "core/ui/FrmFechasDesdeHasta.h"
#include "core/text/Fechas.h"
#include "taxexports/ui/FrmComprobantesABMLIva.h"
#include "vouchers/ui/FrmComprobantesMuestra.h"
#include "invoicing/FactAux.h"
#include "invoicing/FactAuxTrabajo.h"
#include "invoicing/FactTmpDatos.h"
#include "invoicing/ui/FrmFacturador.h"
#include "printing/Formularios.h"
#include "support/QStringPrint.h"
#include "support/Rutas.h"
#include "support/ScriptedSeam.h"
#include "support/TempProgramFolder.h"
#include "support/TestDb.h"
#include "taxexports/AFIPForms.h"
#include "taxexports/ui/FrmArbaIBB.h"
#include "taxexports/ui/FrmPpal.h"
#include "vouchers/Comprobantes.h"
#include "vouchers/ComprobantesEscritura.h"
#include "vouchers/ui/FrmComprobantesABM.h"
#include "vouchers/ui/FrmComprobantesTiposEstados.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlRecord>
#include <QTabWidget>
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

// Runs `paso` on the next modal window of type T once it shows, for windows
// that open one after another from one press (the next opens when the
// previous closes).
template <class T>
void Luego(std::function<void(T*)> paso)
{
    auto intento = std::make_shared<std::function<void(int)>>();
    QWidget* antes = QApplication::activeModalWidget();
    *intento = [=](int n) {
        QTimer::singleShot(n == 0 ? 0 : 10, [=] {
            auto* w = qobject_cast<T*>(QApplication::activeModalWidget());
            if (w && w != antes && w->isVisible()) {
                paso(w);
                if (w->isVisible() && ::testing::Test::HasFailure())
                    w->done(0);
            } else if (n < 500) {
                (*intento)(n + 1);
            } else {
                ADD_FAILURE() << "no window " << T::staticMetaObject.className();
            }
        });
    };
    (*intento)(0);
}

QAction* Accion(const char* nombre)
{
    QAction* a = Ppal_Taxes ? Ppal_Taxes->findChild<QAction*>(QLatin1String(nombre)) : nullptr;
    if (!a)
        ADD_FAILURE() << "no action " << nombre;
    return a;
}

class RecorridosEditor : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        schema = FreshCompany(QStringLiteral("recorreditor"), true,
                              {QStringLiteral("tests/taxexports/seeds/arba.sql"),
                               QStringLiteral("tests/taxexports/seeds/recorridos-editor.sql")});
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
QString RecorridosEditor::schema;

// Form 799/S from "&Impuestos" > "Ganancias": with the program's sheets it
// asks the sheet's date first; without them it says which sheet it cannot
// reach instead of ending without a word.
TEST_F(RecorridosEditor, Form799sFromTheMenuAsksItsDateOrSaysWhatIsMissing)
{
    DesdeLaVentanaPrincipal([&] {
        QAction* a = Accion("dxBarLargeBtnSiapGanImpForm799sPagoACuenta");
        ASSERT_NE(a, nullptr);
        const Llegada sinHojas = Abre(seam, [a] { a->trigger(); });
        EXPECT_EQ(sinHojas.titulo, QString());
        EXPECT_EQ(seam.messages(), QStringList{kErrFrmSinAcceso + ProgramFolder()});

        for (const char* f : {"forms.ini", "f799s.frm"})
            ASSERT_TRUE(
                QFile::copy(BuildPath(QStringLiteral("bin/")) + QLatin1String(f), ProgramFolder() + QLatin1String(f)))
                << f;
        const Llegada conHojas = Abre(seam, [a] { a->trigger(); });
        EXPECT_EQ(conHojas.titulo, kTituloFechaFormulario);
        EXPECT_FALSE(conHojas.noDisponible);
        EXPECT_TRUE(seam.messages().isEmpty()) << seam.lastMessage().toStdString();
    });
}

} // namespace
