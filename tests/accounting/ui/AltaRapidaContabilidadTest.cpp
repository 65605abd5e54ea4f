// "Nueva Empresa" with the accounting in use, offscreen on the real server:
// the accounting's own routines set at start answer the window, so a new
// customer is offered the chart picker and gets its account when the
// settings ask for one, and nothing is offered when they do not.
#include "accounting/Contab.h"
#include "core/data/Consulta.h"
#include "core/data/DataModule.h"
#include "core/data/UsuarioActivo.h"
#include "core/data/Usuarios.h"
#include "core/ui/UiKeys.h"
#include "entities/ui/FrmEmpresasAltaRapida.h"
#include "support/ProveedoresPrueba.h"
#include "support/QStringPrint.h"
#include "support/ScriptedSeam.h"
#include "support/TestDb.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>

using namespace trv;
using namespace trv::test;

namespace {

// Saves new customers through the quick entry window and checks whether an account is stored for
// them, depending on a setting in ContabDatos. One company schema serves the whole suite; SetUp
// connects the module to it, installs the accounting routines and replaces the account picker with
// a lambda that answers account 8. For each case the test changes the setting by SQL, NuevoCliente
// drives the window and returns the new id, and then the picker titles, the notices and the stored
// rows are compared.
class AltaRapidaContabilidad : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        schema = new QString(FreshCompany(QStringLiteral("altacont"), true));
        AdminSql(*schema, QStringLiteral("INSERT INTO UsuariosAListsEspeciales (Id_Usuario, Id_AListEsp) "
                                         "VALUES (1, 3605)"));
    }
    static void TearDownTestSuite()
    {
        delete schema;
        schema = nullptr;
    }
    void SetUp() override
    {
        VaciarRUsuarios(UsuarioActivo);
        ConnectModule(*schema, 1, 1);
        ASSERT_TRUE(SetUsuarioActivoById(1));
        TPreguntasPantalla p;
        // Notices are collected here so the test can require that there were none.
        p.Avisar = [this](const TMensajePantalla& m) { avisos << m.Texto; };
        InstalarImputacionContableEmpresas(p);
        // Answers as a user who accepts account 8: it writes the id and returns 1. The same 8 is
        // expected in the SQL and from GetIdCuentaCliente, so these must change together.
        SetSelectorCuentaContable([this](const QString& titulo, qint32& id, bool soloImputables) {
            titulos << titulo;
            EXPECT_TRUE(soloImputables);
            id = 8;
            return quint8(1);
        });
        // Reset once per test and not between the cases of the loop, so the second case relies on
        // its changed setting being noticed without this.
        DtModContab->DatosAbiertos = false;
    }
    void TearDown() override
    {
        // The installed lambda captures this fixture, so it is taken out before the fixture is
        // destroyed.
        SetSelectorCuentaContable({});
        LiberarDataModule();
    }
    // A new customer saved through the window's keys; its id.
    static qint32 NuevoCliente(const QString& codigo, const QString& nombre, const QString& cuit)
    {
        // The script is registered before the call below opens the window it acts on.
        AlAbrir([=](QDialog* d) {
            auto* f = qobject_cast<TFrmEmpresasAltaRapida*>(d);
            ASSERT_NE(f, nullptr);
            f->EdtCodigo->setText(codigo);
            Tecla(f->EdtCodigo, Qt::Key_Return);
            f->EdtNombre->setText(nombre);
            f->EdtCUIT->setText(cuit);
            // In Qt, setText does not emit editingFinished, so the signal is sent by hand to run
            // what the window ties to leaving the field.
            Q_EMIT f->EdtCUIT->editingFinished();
            Tecla(f->EdtNombre, Qt::Key_F2);
        });
        TREmpresa e;
        EXPECT_EQ(PrendeFrmEmpresasAltaRapida(QString(), 'C', e), 1);
        return e.IdEmpresa;
    }
    static qint64 Entero(const QString& sql) { return trv::Valor<qint64>(sql); }

    static inline QString* schema = nullptr;
    ScriptedSeam seam;
    // The accounting provider it installs, given back.
    RestauraProveedor<TProveedorContabilidadEmpresas> restaura;
    QStringList titulos;
    QStringList avisos;
};

} // namespace

TEST_F(AltaRapidaContabilidad, ANewCustomerIsOfferedItsAccountOnlyWhenTheSettingsAsk)
{
    struct Caso {
        const char* nombre;
        bool pregunta;
        const char* codigo;
        const char* razon;
        const char* cuit;
    } casos[] = {
        {"the settings ask", true, "7001", "FERRETERIA DEL SOL S.R.L.", "30712345671"},
        {"the settings do not ask", false, "7002", "PINTURERIA CENTRO S.A.", "30709876542"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        AdminSql(*schema, QStringLiteral("UPDATE ContabDatos SET PreguntaImputacionCtaNuevoObjeto = %1 WHERE "
                                         "Id_Entidad = 1")
                              .arg(c.pregunta ? 1 : 0));
        // The avisos list is not cleared, so it has to stay empty across both cases.
        titulos.clear();
        seam.clear();
        const qint32 id =
            NuevoCliente(QString::fromUtf8(c.codigo), QString::fromUtf8(c.razon), QString::fromUtf8(c.cuit));
        ASSERT_NE(id, 0);
        // Never the notice that the option is not available.
        EXPECT_TRUE(seam.messages().isEmpty()) << seam.messages().join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(avisos, QStringList());
        const QString asignada = QStringLiteral("SELECT COUNT(*) FROM ContabImputacion WHERE Id_Entidad = 1 AND "
                                                "Id_GrupoImputacionContab = 2 AND Id_TipoImputContab = 20 AND "
                                                "Id_Objeto = %1 AND Id_CuentaContab1 = 8 AND Estado <> 22")
                                     .arg(id);
        // With the setting at 1, customer 7001 gives one title ending in its name and one row; at
        // 0, customer 7002 gives neither.
        if (c.pregunta) {
            EXPECT_EQ(titulos, QStringList{QStringLiteral("Imputar Cuenta a ") + QString::fromUtf8(c.razon)});
            EXPECT_EQ(Entero(asignada), 1);
            EXPECT_EQ(GetCantidadImputacionesEmpresa(id), 1);
            EXPECT_EQ(Entero(QStringLiteral("SELECT GetIdCuentaCliente(1, %1)").arg(id)), 8);
        } else {
            EXPECT_EQ(titulos, QStringList());
            EXPECT_EQ(Entero(asignada), 0);
        }
    }
}
