// The users of the demo that scripts/run.sh starts: the administrator holds
// every permission the windows check and opens the voucher inspector, quick
// company creation and the current-account statement; the seller is the
// restricted user, refused what the seller profile does not hold.
#include "core/ui/UiKeys.h"
#include "core/data/Consulta.h"
#include "core/data/DataModule.h"
#include "core/data/UsuarioActivo.h"
#include "core/data/Usuarios.h"
#include "core/settings/IdentidadProducto.h"
#include "entities/Empresas.h"
#include "entities/ui/FrmEmpresasABM.h"
#include "entities/ui/FrmEmpresasAltaRapida.h"
#include "entities/ui/FrmEmpresasMuestra.h"
#include "support/QStringPrint.h"
#include "support/ScriptedSeam.h"
#include "support/TempProgramFolder.h"
#include "support/TestDb.h"
#include "treasury/ui/FrmCtaCteEmpresa.h"
#include "vouchers/Comprobantes.h"
#include "vouchers/ui/FrmComprobantesABM.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

using namespace trv;
using namespace trv::test;

namespace {

const QString kSinPermiso = QStringLiteral("El Usuario \"%1\" no posee permisos para realizar esta operación.");

class DemoUsuariosTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        schema = new QString(FreshCompany(QStringLiteral("demousr"), true,
                                          {QStringLiteral("db/demo/programa/010-perfil-administrador.sql")}));
    }
    static void TearDownTestSuite()
    {
        delete schema;
        schema = nullptr;
    }
    void SetUp() override
    {
        ConnectModule(*schema, 1, 1);
        DefinirComprobantesAUtilizar(0);
    }
    void TearDown() override
    {
        DialogosCtaCte() = TDialogosCtaCte();
        LiberarDataModule();
    }
    static inline QString* schema = nullptr;
    TempProgramFolder programa;
    ScriptedSeam seam;
};

// What each window did for the user: the class of the window that opened,
// or the message that refused it.
QString Abrio(QDialog* d) { return QString::fromLatin1(d->metaObject()->className()); }

} // namespace

TEST_F(DemoUsuariosTest, TheAdministratorOpensWhatIsBuiltAndTheSellerIsRefused)
{
    struct Caso {
        int usuario;
        const char* nombre;
        QString inspector, altaRapida, cuentaCorriente; // the window opened, or the message
    };
    const Caso casos[] = {
        {1, "admin", QStringLiteral("trv::TFrmComprobantesABM"), QStringLiteral("trv::TFrmEmpresasAltaRapida"),
         QStringLiteral("trv::TFrmCtaCteEmpresa")},
        {2, "mlopez", QStringLiteral("trv::TFrmComprobantesABM"), kSinPermiso.arg(QStringLiteral("mlopez")),
         kSinPermiso.arg(QStringLiteral("mlopez"))},
    };
    const int idComp = Valor<int>(QStringLiteral("SELECT MIN(Id_Comprobante) FROM Comprobantes WHERE Estado = 20"));
    ASSERT_GT(idComp, 0);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        ASSERT_TRUE(SetUsuarioActivoById(c.usuario));
        ASSERT_EQ(UsuarioActivo.Usuario, QString::fromLatin1(c.nombre));

        // The voucher inspector.
        seam.clear();
        QString visto;
        AlAbrir([&](QDialog* d) {
            visto = Abrio(d);
            d->reject();
        });
        PrendeFrmComprobantesABMxId(idComp);
        EXPECT_EQ(visto.isEmpty() ? seam.lastMessage() : visto, c.inspector);

        // Quick creation from the company search (F10).
        seam.clear();
        visto.clear();
        {
            TFrmEmpresasMuestra f(EmpOrdXNombre, true, SetOfByte({'C'}));
            if (c.altaRapida.startsWith(QStringLiteral("trv::")))
                AlAbrir([&](QDialog* d) {
                    visto = Abrio(d);
                    d->reject();
                });
            Tecla(f.EdtNombre, Qt::Key_F10);
        }
        EXPECT_EQ(visto.isEmpty() ? seam.lastMessage() : visto, c.altaRapida);

        // The current-account statement of the demo's first customer, on
        // November in pesos.
        seam.clear();
        visto.clear();
        // The statement asks for the next period after showing one: the
        // second question is cancelled.
        int periodos = 0;
        DialogosCtaCte().PedirPeriodo = [&periodos](const QString&, TDateTime& d, TDateTime& h) -> quint8 {
            d = EncodeDate(2026, 11, 1);
            h = EncodeDate(2026, 11, 30);
            return ++periodos == 1 ? 1 : 2;
        };
        DialogosCtaCte().Mostrar = [&](TFrmCtaCteEmpresa& f) { visto = Abrio(&f); };
        TREmpresa e;
        ASSERT_TRUE(GetREmpresa(EmpOrdXId, 1, e));
        PrendeFrmCuentaCorrienteMuestra(e, 'P', false);
        EXPECT_EQ(visto.isEmpty() ? seam.lastMessage() : visto, c.cuentaCorriente);
    }
}

// What the roads from the main window ask of the administrator: on an
// invoice's inspector "Editar" (ActCompABMLIva) and "Generar Asiento
// Contable" (ActUsaContabilidad); in the company master its four optional
// tabs, the file card (ActEmpresasBorrar) and the special price list's
// picker. The seller has "Editar" listed but not active, and none of the
// rest.
TEST_F(DemoUsuariosTest, TheAdministratorHoldsTheActionsOfEveryRoadTheSellerNone)
{
    const struct {
        int usuario;
        QStringList activos;
    } casos[] = {
        {1,
         {QStringLiteral("Editar"), QStringLiteral("Generar Asiento Contable"), QStringLiteral("Datos Adicionales"),
          QStringLiteral("Logística"), QStringLiteral("Zonas"), QStringLiteral("Documentos"),
          QStringLiteral("&Imprimir Ficha"), QStringLiteral("Precio Especial")}},
        {2, {}},
    };
    // The product's own rows apply, as in the program.
    CrearVXSecurity();
    struct Libera {
        ~Libera() { LiberarVXSecurity(); }
    } libera;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.usuario);
        ASSERT_TRUE(SetUsuarioActivoById(c.usuario));
        QStringList activos;
        auto activo = [&](QWidget* w, const QString& nombre) {
            if (!w->isHidden() && w->isEnabled())
                activos << nombre;
        };
        AlAbrir([&](QDialog* d) {
            auto* ins = qobject_cast<TFrmComprobantesABM*>(d);
            ASSERT_NE(ins, nullptr);
            for (const QString& caption : {QStringLiteral("Editar"), QStringLiteral("Generar Asiento Contable")})
                if (QPushButton* b = ins->Boton(caption))
                    activo(b, caption);
            d->reject();
        });
        // Invoice A 0003-00001531 of CONSTRUCTORA MEDITERRANEA S.R.L.
        PrendeFrmComprobantesABMxId(1);
        TFrmEmpresasABM f(1);
        for (int i = 0; i < f.Tabs->count(); ++i)
            if (QWidget* t = f.Tabs->widget(i);
                (t == f.TabZonas || t == f.TabLogistica || t == f.TabAdicionales || t == f.TabDocumentos) &&
                f.Tabs->isTabVisible(i))
                activos << f.Tabs->tabText(i);
        activo(f.BtnImprimirFicha, f.BtnImprimirFicha->text());
        activo(f.BtnListaEspecial, f.BtnListaEspecial->toolTip());
        EXPECT_EQ(activos, c.activos);
    }
}
