// The one accessor of the connection: the answers stated for a missing data
// module, the one "no connection" error everywhere else, and how the
// application's guard tells it.
#include "core/data/DataModule.h"
#include "core/data/Divisas.h"
#include "core/data/ServiciosDataModule.h"
#include "core/data/Usuarios.h"
#include "core/messages/AppMessage.h"
#include "support/QStringPrint.h"
#include "support/ScriptedSeam.h"
#include "support/TestDb.h"

#include <gtest/gtest.h>

using namespace trv;
using namespace trv::test;

class ConexionTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { schema = FreshCompany(QStringLiteral("conexion"), true); }
    void TearDown() override { LiberarDataModule(); }
    static QString schema;
    ScriptedSeam seam;
};
QString ConexionTest::schema;

TEST_F(ConexionTest, OneErrorWhenThereIsNoOpenConnection)
{
    EXPECT_FALSE(ExisteDataModule());
    try {
        Conexion();
        FAIL() << "no data module: an error was expected";
    } catch (const SinConexionError& e) {
        EXPECT_EQ(e.text(), QStringLiteral("No hay conexión con la base de datos."));
    }
    ConnectModule(schema);
    EXPECT_TRUE(ExisteDataModule());
    EXPECT_EQ(&Conexion(), DtMod);
    // A data module whose connection was closed is no connection either.
    DtMod->Disconnect();
    EXPECT_TRUE(ExisteDataModule());
    EXPECT_THROW(Conexion(), SinConexionError);
}

TEST_F(ConexionTest, StatedAnswersWithoutTheDataModuleAndAnErrorEverywhereElse)
{
    // Routines whose answer without the data module is part of what they are.
    EXPECT_EQ(GetRazonSocialEntidad(1), QString());
    EXPECT_EQ(GetNroPtoVta(1), QString());
    EXPECT_FALSE(UsaModuloContabilidad());
    TRMail m;
    EXPECT_FALSE(InicRMail(1, m));
    EXPECT_NO_THROW(LockTables(QStringLiteral("Usuarios READ")));
    EXPECT_NO_THROW(UnLockTables());

    // Any other access is the one error, never an empty answer.
    TRUsuario u;
    QString texto;
    EXPECT_THROW(GetRUsuarios(1, u), SinConexionError);
    EXPECT_THROW(GetIdsINEntidadesUsuario(1, texto), SinConexionError);
    TRDivisa d;
    EXPECT_THROW(GetRDivisa('D', d), SinConexionError);
    EXPECT_THROW(GetCountCMail(), SinConexionError);
    EXPECT_THROW(ExisteTabla(QStringLiteral("Usuarios")), SinConexionError);
    EXPECT_THROW(ExecuteScriptSQL(QStringLiteral("SELECT 1"), false, false), SinConexionError);
    EXPECT_TRUE(seam.messages().isEmpty());
}

TEST_F(ConexionTest, TheGuardOfFormsTellsTheErrorOnce)
{
    const int perdidas = NoConnectionTries();
    TRUsuario u;
    EXPECT_FALSE(RunGuarded([&] { GetRUsuarios(1, u); }));
    ASSERT_EQ(seam.events().size(), 1);
    EXPECT_EQ(seam.events().first().kind, MsgKind::Error);
    EXPECT_EQ(seam.lastMessage(), ClasificaExcepcion(kSinConexion, 0).texto);
    // Not a connection loss: it does not count towards ending the program.
    EXPECT_EQ(NoConnectionTries(), perdidas);
}
