/*
 * Checks what the active user may do: permissions, the values attached to them, the article groups
 * they allow and user profiles, all against a test company in a database. Each test picks the
 * active user by id first, since the checks take no user argument and read the shared
 * UsuarioActivo. Refusal messages are caught by the scripted seam, so a test can tell a silent
 * refusal from an announced one.
 */
#include "core/data/DataModule.h"
#include "core/data/UsuarioActivo.h"
#include "core/data/Usuarios.h"
#include "core/data/Permisos.h"
#include "support/ScriptedSeam.h"
#include "support/TestDb.h"
#include "support/QStringPrint.h"

#include <gtest/gtest.h>

using namespace trv;
using namespace trv::test;

class PermisosTest : public ::testing::Test {
protected:
    // Runs once for the suite, so the tests share one schema. Rows that a test inserts or updates
    // should come after the checks that need the original ones.
    static void SetUpTestSuite() { schema = FreshCompany(QStringLiteral("permisos"), true); }
    void SetUp() override
    {
        VaciarRUsuarios(UsuarioActivo);
        ConnectModule(schema);
    }
    void TearDown() override
    {
        VaciarRUsuarios(UsuarioActivo);
        // The variable lives in the process environment; left set, it would turn the user of the
        // next test into a superuser.
        qunsetenv("TRV_SUPERUSUARIOS");
        LiberarDataModule();
    }
    static QString schema;
    ScriptedSeam seam;
};
QString PermisosTest::schema;

TEST_F(PermisosTest, PermissionsOfTheActiveUser)
{
    ASSERT_TRUE(SetUsuarioActivoById(2));
    EXPECT_TRUE(ChkPermiso(6, true));
    // The second argument asks for a message on refusal: false refuses silently, true also informs
    // the user.
    EXPECT_FALSE(ChkPermiso(7, false)); // its row is deleted
    EXPECT_TRUE(seam.messages().isEmpty());
    EXPECT_FALSE(ChkPermiso(18, true));
    EXPECT_EQ(seam.messages(), QStringList{"El Usuario \"mlopez\" no posee permisos para realizar esta operación."});
    EXPECT_EQ(seam.events().last().kind, MsgKind::Information);
}

TEST_F(PermisosTest, PermissionValues)
{
    ASSERT_TRUE(SetUsuarioActivoById(3));
    // Starts from 99 so that an overwrite shows. A permission held without a value, and one
    // refused, both leave an empty string.
    QVariant valor = 99;
    EXPECT_TRUE(ChkPermisoConValor(41, false, valor));
    EXPECT_EQ(valor.toString(), QStringLiteral("10,5"));
    EXPECT_TRUE(ChkPermisoConValor(6, false, valor));
    EXPECT_EQ(valor.toString(), QString());
    valor = 99;
    EXPECT_FALSE(ChkPermisoConValor(25, true, valor));
    EXPECT_EQ(valor.typeId(), QMetaType::QString);
    EXPECT_EQ(valor.toString(), QString());
    EXPECT_EQ(seam.messages().size(), 1);
}

TEST_F(PermisosTest, ArticleGroupsAsRangesAndInLists)
{
    ASSERT_TRUE(SetUsuarioActivoById(2));
    EXPECT_EQ(GetRubrosPermitidos(), QStringLiteral("10-12,15"));
    EXPECT_EQ(GetRubrosINPermitidos(), QStringLiteral("10,11,12,15"));
    // Without the permission, or with it empty: every group.
    ASSERT_TRUE(SetUsuarioActivoById(3));
    EXPECT_EQ(GetRubrosPermitidos(), QStringLiteral("0-2047"));
    // The range 0-2047 includes both ends, hence 2048 entries.
    const QStringList todos = GetRubrosINPermitidos().split(QLatin1Char(','));
    EXPECT_EQ(todos.size(), 2048);
    EXPECT_EQ(todos.first(), QStringLiteral("0"));
    EXPECT_EQ(todos.last(), QStringLiteral("2047"));
    DtMod->exec(QStringLiteral("INSERT INTO UsuariosPermisos (Id_Usuario, Usuario, Id_Permiso, Valor) "
                               "VALUES (3, 'rperez', 25, '')"));
    EXPECT_EQ(GetRubrosPermitidos(), QStringLiteral("0-2047"));
    EXPECT_TRUE(seam.messages().isEmpty());
}

TEST_F(PermisosTest, TheSuperuserPassesEveryCheckButTheValueOne)
{
    // Names the database's own user as superuser, and must be set before the active user is
    // loaded: asking for id 2 then yields IdUsuario 0.
    qputenv("TRV_SUPERUSUARIOS", Server().user.toUtf8());
    ASSERT_TRUE(SetUsuarioActivoById(2));
    EXPECT_EQ(UsuarioActivo.IdUsuario, 0);
    EXPECT_TRUE(ChkPermiso(18, true));
    EXPECT_TRUE(ChkPermiso(12345, true));
    QVariant valor;
    // The value check still fails for the superuser, so the article groups fall back to the full
    // range.
    EXPECT_FALSE(ChkPermisoConValor(25, false, valor));
    EXPECT_EQ(GetRubrosPermitidos(), QStringLiteral("0-2047"));
    EXPECT_TRUE(EsPerfilUsuario(SetOfByte({1}), true));
    // One matching profile in the set is enough: 1 passes the superuser, 50 alone does not.
    EXPECT_TRUE(EsPerfilUsuario(SetOfByte({1, 50}), true));
    EXPECT_TRUE(seam.messages().isEmpty());
    EXPECT_FALSE(EsPerfilUsuario(SetOfByte({50}), false));
}

TEST_F(PermisosTest, ProfilesOfTheActiveUser)
{
    ASSERT_TRUE(SetUsuarioActivoById(3)); // profile 20
    EXPECT_TRUE(EsPerfilUsuario(SetOfByte({20}), true));
    EXPECT_TRUE(EsPerfilUsuario(SetOfByte({1, 10, 20}), true));
    EXPECT_FALSE(EsPerfilUsuario(SetOfByte({1}), false));
    EXPECT_FALSE(EsPerfilUsuario(TSetOfByte(), false)); // an empty set names nobody
    EXPECT_TRUE(seam.messages().isEmpty());
    EXPECT_FALSE(EsPerfilUsuario(SetOfByte({50}), true));
    EXPECT_EQ(seam.messages(), QStringList{"El Usuario \"rperez\" no posee el perfil para realizar esta operación."});

    // An inactive user row has no profile.
    DtMod->exec(QStringLiteral("UPDATE Usuarios SET Estado = 3 WHERE Id_Usuario = 3"));
    // The active user is not loaded again after the update, so the refusal shows that the profile
    // check reads the row on each call.
    EXPECT_FALSE(EsPerfilUsuario(SetOfByte({20}), false));
}
