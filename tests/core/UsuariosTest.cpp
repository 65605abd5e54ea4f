/*
 * Runs the user functions against a database on the test server, from reading and logging in users
 * to their grants, log rows and confirmations. The fixture builds one seeded company for the
 * suite, and a test connects DtMod to it, or to a company of its own when it changes users or
 * drops tables. Much of the state is global: UsuarioActivo, DtMod, the confirmation callbacks, the
 * ini and the TRV_SUPERUSUARIOS variable, so the fixture resets them after each test. A test
 * connects first, then picks the active user, then calls the function and checks its result or the
 * rows it left.
 */
#include "core/data/Consulta.h"
#include "core/data/DataModule.h"
#include "core/program/Program.h"
#include "core/settings/Scrambler.h"
#include "core/data/UsuarioActivo.h"
#include "core/settings/IniSistema.h"
#include "core/settings/IdentidadProducto.h"
#include "core/data/Usuarios.h"
#include "support/ScriptedSeam.h"
#include "support/TempProgramFolder.h"
#include "support/TestDb.h"
#include "support/QStringPrint.h"

#include <gtest/gtest.h>

#include <QObject>
#include <QSqlQuery>
#include <deque>

using namespace trv;
using namespace trv::test;

// Demo users: 1 admin (profile 1), 2 mlopez (seller, restricted), 3 rperez
// (profile 20), 4 jbaja (deleted).
class UsuariosTest : public ::testing::Test {
protected:
    // Runs once before the first test, so what a test writes here is still there for the ones
    // after it. Tests that share this company must not count on tables that another one changes.
    static void SetUpTestSuite() { schema = FreshCompany(QStringLiteral("usuarios"), true); }
    void SetUp() override { VaciarRUsuarios(UsuarioActivo); }
    void TearDown() override
    {
        VaciarRUsuarios(UsuarioActivo);
        // The callbacks may hold references to locals of the test that set them, so they must not
        // outlive it.
        SetConfirmacionUsuario({});
        // The variable belongs to the process; left set, it would make the connections of later
        // tests superuser ones.
        qunsetenv("TRV_SUPERUSUARIOS");
        LiberarIni();
        LiberarVXSecurity();
        LiberarDataModule();
    }
    static QString schema;
    // Gathers the messages raised during a test, so that a test can also check that there were
    // none.
    ScriptedSeam seam;

    // Turns each row into one string with "|" between columns, so a whole result can be compared
    // with a list. NULL is written as a word to tell it from an empty text. DtMod must be
    // connected, and the order is that of the query.
    static QStringList Filas(const QString& sql)
    {
        QStringList out;
        QSqlQuery q = DtMod->query(sql);
        while (q.next()) {
            QStringList cols;
            for (int i = 0; i < q.record().count(); ++i)
                cols << (q.value(i).isNull() ? QStringLiteral("NULL") : q.value(i).toString());
            out << cols.join(QLatin1Char('|'));
        }
        return out;
    }
};
QString UsuariosTest::schema;

TEST_F(UsuariosTest, TheStartMakesTheArgumentsUserActive)
{
    struct Case {
        const char* who;
        quint16 id;
        bool superuser;
        int expectedId;
        const char* usuario;
    };
    const Case cases[] = {
        {"seller", 2, false, 2, "mlopez"},
        {"no such user", 99, false, 0, ""},
        {"user 0", 0, false, 0, ""},
        {"superuser connection", 2, true, 0, ""},
    };
    for (const Case& c : cases) {
        // A connection counts as superuser when its server user is named in this variable. The
        // last row uses it with a valid id, 2, and still expects no active user.
        if (c.superuser)
            qputenv("TRV_SUPERUSUARIOS", Server().user.toUtf8());
        else
            qunsetenv("TRV_SUPERUSUARIOS");
        // Without this the user of the previous row could pass for the result of this one.
        VaciarRUsuarios(UsuarioActivo);
        TRUsuario visto;
        // No row expects -1, so if the callback never ran the check would fail, instead of passing
        // by chance in the rows that expect 0.
        visto.IdUsuario = -1;
        const QString arg = VxEncriptaStr(PlainStartArgument(ConnectionTo(schema, 1, 1, c.id)));
        // The active user is copied from inside the run, once the start has set it. The run must
        // end with 0 even when the id matches no user.
        EXPECT_EQ(RunModule({arg}, [&] { visto = UsuarioActivo; }), 0) << c.who;
        EXPECT_EQ(visto.IdUsuario, c.expectedId) << c.who;
        EXPECT_EQ(visto.Usuario, QString::fromUtf8(c.usuario)) << c.who;
        EXPECT_TRUE(visto.PassW.isEmpty()) << c.who;
        // Frees the module so the next row starts with a new connection.
        LiberarDataModule();
    }
    // An unknown id or a missing user is not an error: the program starts without an active user
    // and shows nothing.
    EXPECT_TRUE(seam.messages().isEmpty()) << seam.lastMessage().toStdString();
}

TEST_F(UsuariosTest, ReadsEveryFieldAndNeverTheStoredPassword)
{
    ConnectModule(schema);
    TRUsuario u;
    ASSERT_TRUE(GetRUsuarios(2, u));
    EXPECT_EQ(u.IdUsuario, 2);
    EXPECT_EQ(u.FechaAlta, QDate(2018, 5, 10));
    EXPECT_EQ(u.Usuario, QStringLiteral("mlopez"));
    EXPECT_EQ(u.Nombre, QStringLiteral("Marcela López"));
    EXPECT_EQ(u.IdPerfil, 50);
    EXPECT_EQ(u.IdEmpVendedor, 15);
    EXPECT_TRUE(u.FiltraSisXVendedor && u.FiltraSisXEntActiva && u.FiltraSisXSucActiva);
    EXPECT_TRUE(u.EsSoloDisplayArticulos);
    EXPECT_FALSE(u.UpdateSystemFilesAuto);
    // 20 marks a row in use and 22 a deleted one; user 4 below has 22.
    EXPECT_EQ(u.Estado, 20);
    // User 2 does have a password, as the log-in test shows, but reading the record leaves the
    // field empty.
    EXPECT_TRUE(u.PassW.isEmpty());
    EXPECT_TRUE(u.EMail.isEmpty());

    // A deleted user is still read by id; id 0 leaves the record alone; a
    // missing id clears it.
    ASSERT_TRUE(GetRUsuarios(4, u));
    EXPECT_EQ(u.Estado, 22);
    EXPECT_FALSE(GetRUsuarios(0, u));
    EXPECT_EQ(u.IdUsuario, 4);
    EXPECT_FALSE(GetRUsuarios(99, u));
    EXPECT_EQ(u.IdUsuario, 0);
    EXPECT_TRUE(u.Usuario.isEmpty());
}

TEST_F(UsuariosTest, LogInByNameAndPassword)
{
    // Users added: a company of its own.
    const QString propio = FreshCompany(QStringLiteral("usuariosingreso"), true);
    ConnectModule(propio);
    // The four backslashes in the source reach the server as two, which it stores as one, and the
    // doubled quote is stored as one. The stored text thus has a single quote mark and a single
    // backslash, like the one typed for "raro" in the table.
    AdminSql(propio, QStringLiteral("INSERT INTO Usuarios (Id_Usuario, Usuario, Nombre, PassW, Id_Perfil) VALUES "
                                    "(5, 'raro', 'Raro', 'a''b\\\\c\" d', 10), (6, 'sinclave', 'Sin Clave', '', 90);"));
    // An id of 0 stands for a log-in that must be refused.
    struct Case {
        const char* usr;
        const char* psw;
        int id;
    };
    // The wrong passwords for mlopez differ by case, by a blank at the end, by being empty or by
    // holding SQL. The blank matters because many MySQL collations ignore trailing blanks when
    // comparing with "=", which would let it through.
    const Case cases[] = {
        {"mlopez", "vende2024", 2},
        {"MLopez", "vende2024", 2}, // the name is compared lower-cased
        {"mlopez", "VENDE2024", 0}, // the password exactly
        {"mlopez", "vende2024 ", 0},
        {"mlopez", "", 0},
        {"jbaja", "baja", 0},      // deleted
        {"raro", "a'b\\c\" d", 5}, // quotes and backslashes reach the server as they are
        {"raro", "a'b", 0},
        {"mlopez", "x' OR '1'='1", 0},
        {"sinclave", "", 6}, // an empty password matches an empty one only
        {"admin", "", 0},
    };
    for (const Case& c : cases) {
        TRUsuario u;
        EXPECT_EQ(GetRUsuariosXUsuPsw(QString::fromUtf8(c.usr), QString::fromUtf8(c.psw), u), c.id != 0)
            << c.usr << " / " << c.psw;
        EXPECT_EQ(u.IdUsuario, c.id) << c.usr << " / " << c.psw;
        EXPECT_TRUE(u.PassW.isEmpty());
    }
    // With an empty name the function gives up before it touches the record; the 77 is there to
    // show it.
    TRUsuario sinTocar;
    sinTocar.IdUsuario = 77;
    EXPECT_FALSE(GetRUsuariosXUsuPsw(QString(), QStringLiteral("x"), sinTocar));
    EXPECT_EQ(sinTocar.IdUsuario, 77);
}

TEST_F(UsuariosTest, RefreshFollowsTheRowAndEmptiesForAGoneUser)
{
    // A user changed and deleted: a company of its own.
    ConnectModule(FreshCompany(QStringLiteral("usuariosrefresco"), true));
    ASSERT_TRUE(SetUsuarioActivoById(3));
    // Changes the row behind the back of UsuarioActivo, which is a copy and keeps the old values
    // until it is refreshed.
    DtMod->exec(QStringLiteral("UPDATE Usuarios SET Nombre = 'R. Pérez', Id_Perfil = 50 WHERE Id_Usuario = 3"));
    RefreshPropsUsuarioActivo();
    EXPECT_EQ(UsuarioActivo.Nombre, QStringLiteral("R. Pérez"));
    // The update moved user 3 from profile 20 to 50, and 50 is the seller profile.
    EXPECT_TRUE(EsUsuarioVendedor());
    DtMod->exec(QStringLiteral("DELETE FROM Usuarios WHERE Id_Usuario = 3"));
    RefreshPropsUsuarioActivo();
    // Id 0 means that nobody is active, so code that runs after a refresh must be ready for it.
    EXPECT_EQ(UsuarioActivo.IdUsuario, 0);
    EXPECT_FALSE(EsUsuarioVendedor());
}

TEST_F(UsuariosTest, ProfilesCompaniesAndBranchesOfAUser)
{
    ConnectModule(schema);
    EXPECT_EQ(GetNombrePerfil(50), QStringLiteral("Vendedor"));
    // Profile 0 and an unknown profile both give an empty name, with no error.
    EXPECT_EQ(GetNombrePerfil(0), QString());
    EXPECT_EQ(GetNombrePerfil(77), QString());

    EXPECT_EQ(GetCantUsuarioEntidadesAsignadas(3), 2);
    EXPECT_EQ(GetCantUsuarioEntidadesAsignadas(4), 0);
    EXPECT_EQ(GetCantUsuarioEntidadesAsignadas(0), 0);

    // Starts with a value that is no list, so a call that left it alone would be noticed. The same
    // variable is used again below, and each call has to overwrite it, even when there is nothing
    // to list.
    QString ids = QStringLiteral("x");
    GetIdsInSucursalesAsignadasFromUsuario(3, ids);
    EXPECT_EQ(ids, QStringLiteral("1,2")); // branch 3 is annulled
    GetIdsInSucursalesAsignadasFromUsuario(0, ids);
    EXPECT_EQ(ids, QString());

    EXPECT_TRUE(GetIdsINEntidadesUsuario(3, ids));
    EXPECT_EQ(ids, QStringLiteral("1,2"));
    // User 0 is treated differently here: the branch function above gives it an empty list, this
    // one the companies of all users.
    EXPECT_TRUE(GetIdsINEntidadesUsuario(0, ids)); // every company assigned to anyone, once
    EXPECT_EQ(ids, QStringLiteral("1,2"));
    EXPECT_FALSE(GetIdsINEntidadesUsuario(4, ids));
    EXPECT_EQ(ids, QString());

    // Builds one INSERT with 300 pairs, (9, 1000) to (9, 1299). Joined with commas the ids take
    // 300 * 4 + 299 = 1499 characters, past the 1024 at which MySQL cuts GROUP_CONCAT by default.
    // The rows stay in the shared company, so the check for user 0 has to come before them.
    QString filas;
    for (int i = 1000; i < 1300; ++i)
        filas += QStringLiteral("%1(9, %2)").arg(filas.isEmpty() ? "" : ",").arg(i);
    AdminSql(schema, QStringLiteral("INSERT INTO UsuariosEntidades (Id_Usuario, Id_Entidad) VALUES %1;").arg(filas));
    EXPECT_TRUE(GetIdsINEntidadesUsuario(9, ids));
    EXPECT_EQ(ids.split(QLatin1Char(',')).size(), 300);
    EXPECT_EQ(GetCantUsuarioEntidadesAsignadas(9), 300);
}

TEST_F(UsuariosTest, UserLogRowsAndTheSwitchThatTurnsThemOff)
{
    // Gives the test a program folder of its own, so the ini written further down does not touch a
    // real one; it has to exist before InicIni runs.
    TempProgramFolder folder;
    InicIni();
    ConnectModule(schema);
    ASSERT_TRUE(SetUsuarioActivoById(2));
    // Emptied so that the check below can compare the whole table.
    DtMod->exec(QStringLiteral("DELETE FROM UsuariosLog"));
    // Longer than the 80 characters that are kept of an action; the second row expected below has
    // it cut.
    const QString noventa = QString(90, QLatin1Char('x'));
    AddLogUsuario(ALogUsrChgEstadoComp, QStringLiteral("Comprobantes"), 1234, 3);
    // The apostrophe is stored as "´", so a search in the log for the name as typed would not find
    // it.
    AddLogUsuario(noventa, QStringLiteral("O'Brien"), 0, 0);
    AddLogUsuario(QString(), QStringLiteral("Comprobantes"), 1, 1); // nothing
    EXPECT_EQ(Filas(QStringLiteral("SELECT Id_Usuario, Accion, Tabla, Id_KeyTabla, EstadoTabla FROM UsuariosLog "
                                   "ORDER BY Id_UsuarioLog")),
              (QStringList{"2|Cambió Estado Comprobante|Comprobantes|1234|3",
                           QStringLiteral("2|%1|O´Brien|0|0").arg(QString(80, QLatin1Char('x')))}));

    // Disconnecting writes the end of the session.
    DtMod->Disconnect();
    EXPECT_FALSE(DtMod->MyConnection.isOpen());
    // The log can only be read over a new connection, as the previous one was closed to produce
    // the row.
    ConnectModule(schema);
    EXPECT_EQ(Filas(QStringLiteral("SELECT Id_Usuario, Accion, Tabla, Id_KeyTabla FROM UsuariosLog "
                                   "ORDER BY Id_UsuarioLog DESC LIMIT 1")),
              QStringList{"2|Fin de sesion|NULL|0"});

    // With NoUsersLog nothing is written, the end of the session included.
    WriteAll(NombreINI(),
             QStringLiteral("[%1]\r\nDefaultDB=0\r\nNoUsersLog= si\r\n").arg(SeccionIniSistema()).toUtf8());
    // Removes the end of session written before, so the final count must be 0. InicIni is not
    // called again after the file changes, yet the next AddLogUsuario must already obey it. The
    // value is written with a blank in front and in lower case, and still counts as yes.
    DtMod->exec(QStringLiteral("DELETE FROM UsuariosLog"));
    AddLogUsuario(ALogUsrAltaComp, QStringLiteral("Comprobantes"), 1, 20);
    DtMod->Disconnect();
    ConnectModule(schema);
    EXPECT_EQ(Valor<int>(QStringLiteral("SELECT COUNT(*) FROM UsuariosLog")), 0);
}

TEST_F(UsuariosTest, DeletingOrMarkingAUsersGrants)
{
    // Grants deleted and a table dropped: a company of its own, so the
    // suite's other cases find theirs as seeded in any order.
    const QString propio = FreshCompany(QStringLiteral("usuariosbajas"), true);
    ConnectModule(propio);
    // An id of 0 or below has no grants to touch and counts as success, not as a failure.
    EXPECT_TRUE(DeleteRegUsuariosPermisos(0, true, 22));
    EXPECT_TRUE(DeleteRegUsuariosAlists(-3, false, 22));
    // With false the rows stay and get the state given last, 21 here; with true, as for user 3
    // below, they are deleted and the state plays no part.
    EXPECT_TRUE(DeleteRegUsuariosPermisos(2, false, 21));
    EXPECT_EQ(Filas(QStringLiteral("SELECT DISTINCT Estado FROM UsuariosPermisos WHERE Id_Usuario = 2")),
              QStringList{"21"});
    EXPECT_TRUE(DeleteRegUsuariosAlists(3, true, 0));
    EXPECT_EQ(Valor<int>(QStringLiteral("SELECT COUNT(*) FROM UsuariosALists WHERE Id_Usuario = 3")), 0);
    // The rows of user 2 show that the delete was limited to the user asked for.
    EXPECT_EQ(Valor<int>(QStringLiteral("SELECT COUNT(*) FROM UsuariosALists WHERE Id_Usuario = 2")), 2);
    // A statement the server refuses gives false.
    AdminSql(propio, QStringLiteral("DROP TABLE UsuariosALists;"));
    EXPECT_FALSE(DeleteRegUsuariosAlists(2, true, 0));
}

TEST_F(UsuariosTest, AProfileGrantsTheProductsRowsOfItsLevelAndAbove)
{
    // Comes before any profile is applied; TearDown frees it again.
    CrearVXSecurity();
    ConnectModule(schema);
    // Reads the rows in use, state 20, and not those of earlier grants. IFNULL makes a missing
    // value an empty text, so it appears as "1|" and not as "1|NULL".
    const QString permisos = QStringLiteral(
        "SELECT Id_Permiso, IFNULL(Valor, '') FROM UsuariosPermisos WHERE Id_Usuario = 3 AND Estado = 20 "
        "ORDER BY Id_Permiso");
    const QString acciones = QStringLiteral(
        "SELECT Id_AList, ActionListName, Activo, Usuario FROM UsuariosALists WHERE Id_Usuario = 3 AND Estado = 20 "
        "ORDER BY Id_AList");

    // The profile comes first and the user second; swapped, the call would still compile.
    SetPerfilUsuario(1, 3);
    EXPECT_EQ(Filas(permisos), (QStringList{"1|", "2|", "3|", "4|", "6|", "7|", "9|", "12|", "13|", "14|", "17|", "18|",
                                            "19|", "25|0-2047", "26|", "28|", "29|", "30|", "41|"}));
    EXPECT_EQ(Filas(acciones), (QStringList{"101|ActCompEstado|1|rperez",
                                            "102|ActCompABMLIva|1|rperez",
                                            "103|ActCobradores|1|rperez",
                                            "104|ActUsaContabilidad|1|rperez",
                                            "105|ActCompGuardanDocumentos|1|rperez",
                                            "106|ActCompAnular|1|rperez",
                                            "850|ActEnviarCtaCteEMail|1|rperez",
                                            "870|ActEmpresasMensajesAudio|1|rperez",
                                            "875|ActMailEnviarComprobantes|1|rperez",
                                            "880|ActImportador|1|rperez",
                                            "881|ActUsaVehiculos|1|rperez",
                                            "882|ActArticulosUsaLotesSerie|1|rperez",
                                            "883|ActUsaDepositos|1|rperez",
                                            "884|ActCompWSFE|1|rperez",
                                            "885|ActCompWSFEx|1|rperez",
                                            "886|ActFiscal|1|rperez",
                                            "887|ActRemitoAutomatico|1|rperez",
                                            "888|ActEmpCtaCteRiesgoFinanciero|1|rperez",
                                            "889|ActPedidosPedidoVenta|1|rperez",
                                            "890|ActOrdenTrabajo|1|rperez",
                                            "891|ActUsaExpedicion|1|rperez",
                                            "892|ActImprimeEtiquetasDeCompra|1|rperez",
                                            "970|ActEmpresasZonasDatos|1|rperez",
                                            "971|ActEmpresasLugaresEntrega|1|rperez",
                                            "972|ActEmpresasUsaDatosAdicionales|1|rperez",
                                            "973|ActEmpGuardaDocumentos|1|rperez",
                                            "974|ActEmpresasBorrar|1|rperez",
                                            "975|ActArticulosImagenes|1|rperez",
                                            "976|ActArticulosListasDePreciosEspeciales|1|rperez",
                                            "1060|ActCajaUsaCentroDeCostos|1|rperez"}));

    // Replaces the grants just given with the smaller set of profile 50. The 19 permissions of
    // profile 1 and the 3 that user 3 had at the start now have state 22, which is the 3 + 19
    // counted below.
    SetPerfilUsuario(50, 3);
    EXPECT_EQ(Filas(permisos), (QStringList{"6|", "25|0-2047", "41|"}));
    EXPECT_EQ(Filas(acciones), (QStringList{"101|ActCompEstado|1|rperez", "870|ActEmpresasMensajesAudio|1|rperez",
                                            "875|ActMailEnviarComprobantes|1|rperez",
                                            "889|ActPedidosPedidoVenta|1|rperez", "890|ActOrdenTrabajo|1|rperez"}));
    // The rows of the previous grants are kept, marked deleted.
    EXPECT_EQ(Valor<int>(QStringLiteral("SELECT COUNT(*) FROM UsuariosPermisos WHERE Id_Usuario = 3 "
                                        "AND Estado = 22")),
              3 + 19);

    // A user that does not exist gets nothing.
    SetPerfilUsuario(1, 99);
    EXPECT_EQ(Valor<int>(QStringLiteral("SELECT COUNT(*) FROM UsuariosPermisos WHERE Id_Usuario = 99")), 0);
}

TEST_F(UsuariosTest, ReconfirmationWithAProfile)
{
    ConnectModule(schema);
    ASSERT_TRUE(SetUsuarioActivoById(2));
    // What the user types each time the form opens, taken from the front. A test must queue at
    // least as many entries as there can be attempts, since front() on an empty deque is
    // undefined.
    std::deque<std::pair<const char*, const char*>> tipeos; // nullptr user: cancelled
    int abiertos = 0;
    // What the form is told between attempts, in order: its kind and text.
    QList<std::pair<MsgKind, QString>> avisos;
    // The first callback plays the form: it fills in name and password and returns true, or
    // returns false for a cancel. The second receives the notices given between attempts.
    SetConfirmacionUsuario({[&](TRUsuario& u) {
                                ++abiertos;
                                const auto t = tipeos.front();
                                tipeos.pop_front();
                                if (!t.first)
                                    return false;
                                u.Usuario = QString::fromUtf8(t.first);
                                u.PassW = QString::fromUtf8(t.second);
                                return true;
                            },
                            [&](MsgKind k, const QString& t) {
                                avisos.append({k, t});
                            }});

    // Three attempts, each ending differently: a wrong password, then a valid user whose profile
    // is 50 and not 20, then the right one. The two failures give one notice each, with a
    // different kind and text.
    tipeos = {{"rperez", "mala"}, {"mlopez", "vende2024"}, {"rperez", "cuentas"}};
    EXPECT_TRUE(ChkLoginUsuarioPerfil(20));
    EXPECT_EQ(avisos, (QList<std::pair<MsgKind, QString>>{
                          {MsgKind::Information, "Usuario inexistente o contraseña incorrecta."},
                          {MsgKind::Error, "Se necesita la confirmacion de un usuario con perfil Contable para "
                                           "realizar lo operacion deseada."}}));
    EXPECT_TRUE(seam.messages().isEmpty()) << "the logic shows nothing itself";

    avisos.clear();
    abiertos = 0;
    // A cancel uses up an attempt but gives no notice. The fourth entry would succeed, so the
    // false result and the count of 3 together prove that the function stops after three.
    tipeos = {{nullptr, nullptr}, {nullptr, nullptr}, {nullptr, nullptr}, {"rperez", "cuentas"}};
    EXPECT_FALSE(ChkLoginUsuarioPerfil(20));
    EXPECT_EQ(abiertos, 3);
    EXPECT_TRUE(avisos.isEmpty());

    // Without the confirmation form every attempt is a cancelled one.
    SetConfirmacionUsuario({});
    EXPECT_FALSE(ChkLoginUsuarioPerfil(20));

    qputenv("TRV_SUPERUSUARIOS", Server().user.toUtf8());
    // A superuser connection passes without being asked, which shows here because there is no form
    // at all.
    EXPECT_TRUE(ChkLoginUsuarioPerfil(20));
}

TEST_F(UsuariosTest, SupervisedActionsAndAuthorisationCodes)
{
    ConnectModule(schema);
    QObject estado;
    // Actions are looked up by object name, so a plain QObject with the right name is enough.
    estado.setObjectName(QStringLiteral("ActCompEstado"));
    QObject libroIva;
    libroIva.setObjectName(QStringLiteral("ActCompABMLIva")); // its only row is deleted
    QObject ajena;
    ajena.setObjectName(QStringLiteral("Act'); DROP TABLE Usuarios; --"));

    EXPECT_TRUE(EsActionSupervisada(&estado));
    EXPECT_FALSE(EsActionSupervisada(&libroIva));
    EXPECT_FALSE(EsActionSupervisada(&ajena));
    EXPECT_FALSE(EsActionSupervisada(nullptr));
    EXPECT_TRUE(UsuarioTieneActionSupervisada(2, &estado));
    // Both conditions count: the action must be supervised, which it is, and the user must hold
    // it, which user 3 does not.
    EXPECT_FALSE(UsuarioTieneActionSupervisada(3, &estado));
    EXPECT_FALSE(UsuarioTieneActionSupervisada(3, &libroIva));
    EXPECT_FALSE(UsuarioTieneActionSupervisada(0, &estado));
    EXPECT_FALSE(UsuarioTieneActionSupervisada(2, nullptr));

    EXPECT_EQ(GetIdUsuarioByCodSupervision(QStringLiteral("Sup4rv")), 1);
    EXPECT_EQ(GetIdUsuarioByCodSupervision(QStringLiteral("Contab9")), 3);
    // Codes are compared with case, unlike user names at log-in.
    EXPECT_EQ(GetIdUsuarioByCodSupervision(QStringLiteral("sup4rv")), 0);
    EXPECT_EQ(GetIdUsuarioByCodSupervision(QStringLiteral("Viejo1")), 0); // deleted user
    EXPECT_EQ(GetIdUsuarioByCodSupervision(QString()), 0);
    EXPECT_EQ(GetIdUsuarioByCodSupervision(QStringLiteral("x' OR '1'='1")), 0);
    // The 4 demo users are still there, so neither the object name with SQL in it nor the code
    // with quotes was run as a statement.
    EXPECT_EQ(Valor<int>(QStringLiteral("SELECT COUNT(*) FROM Usuarios")), 4);

    qputenv("TRV_SUPERUSUARIOS", Server().user.toUtf8());
    // The same action was supervised above. The variable is read at the time of the call, without
    // a new connection, so this check has to stay last.
    EXPECT_FALSE(EsActionSupervisada(&estado));
}
