/*
 * Runs the data module's service functions against a real test schema: action permissions, SQL
 * scripts, table locks, table and id-list checks, optional modules and mail accounts. Each test
 * connects the module itself, since several check what happens with no connection or with a
 * particular company active. ScriptedSeam stands in for the user, supplying dialog answers and
 * recording the messages shown. The schema is built once for the suite, so rows changed or tables
 * dropped by one test are still that way for the tests after it.
 */
#include "core/data/Consulta.h"
#include "core/data/DataModule.h"
#include "core/data/ServiciosDataModule.h"
#include "core/data/UsuarioActivo.h"
#include "core/settings/IdentidadProducto.h"
#include "core/data/Usuarios.h"
#include "support/ScriptedSeam.h"
#include "support/TestDb.h"
#include "support/QStringPrint.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QSqlQuery>

using namespace trv;
using namespace trv::test;

class ServiciosDataModuleTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { schema = FreshCompany(QStringLiteral("servicios"), true); }
    void SetUp() override { VaciarRUsuarios(UsuarioActivo); }
    // The active user, the environment variable and the global objects belong to the process, not
    // the test, so they are reset here to keep one test's rights out of the next. The releases run
    // even when a test never created the object or has already released it.
    void TearDown() override
    {
        VaciarRUsuarios(UsuarioActivo);
        qunsetenv("TRV_SUPERUSUARIOS");
        LiberarVXSecurity();
        LiberarDataModule();
    }
    static QString schema;
    ScriptedSeam seam;

    static int Cuenta(const QString& sql) { return Valor<int>(sql); }
};
QString ServiciosDataModuleTest::schema;

namespace {

// The state of each action as "name:hidden", "name:disabled" or "name:on".
QStringList Estados(QObject& frm)
{
    QStringList out;
    // Hidden is tested before disabled, so an action that is both reports only ":hidden". Children
    // come back in the order they were created, which is why the expected lists must follow the
    // order of names in Acciones.
    for (QAction* a : frm.findChildren<QAction*>())
        out << a->objectName() + (!a->isVisible() ? ":hidden" : a->isEnabled() ? ":on" : ":disabled");
    return out;
}

void Acciones(QObject& frm)
{
    for (const char* n : {"ActCompEstado", "ActCompABMLIva", "ActCobradores", "ActFacturar", "ActNoListada",
                          "ActModuloContabilidad", "ActVehiculos", "ActListaPreciosEspeciales"}) {
        // The form owns its actions, so they go away with it at the end of each case.
        auto* a = new QAction(&frm);
        a->setObjectName(QLatin1String(n));
    }
}

} // namespace

TEST_F(ServiciosDataModuleTest, ActionListsShowEnableOrHideEachAction)
{
    CrearVXSecurity();
    ConnectModule(schema);
    struct Case {
        const char* who;
        quint16 user;
        bool superuser;
        QStringList estados;
    };
    // The seller and the accountant differ in both directions: ActVehiculos is visible but
    // disabled for the first and hidden for the second, while ActCompABMLIva goes from disabled to
    // on. ActFacturar and ActNoListada stay hidden even for the superuser.
    const Case cases[] = {
        {"seller",
         2,
         false,
         {"ActCompEstado:on", "ActCompABMLIva:disabled", "ActCobradores:hidden", "ActFacturar:hidden",
          "ActNoListada:hidden", "ActModuloContabilidad:hidden", "ActVehiculos:disabled",
          "ActListaPreciosEspeciales:hidden"}},
        {"accountant",
         3,
         false,
         {"ActCompEstado:on", "ActCompABMLIva:on", "ActCobradores:hidden", "ActFacturar:hidden", "ActNoListada:hidden",
          "ActModuloContabilidad:on", "ActVehiculos:hidden", "ActListaPreciosEspeciales:hidden"}},
        {"superuser",
         0,
         true,
         {"ActCompEstado:on", "ActCompABMLIva:on", "ActCobradores:on", "ActFacturar:hidden", "ActNoListada:hidden",
          "ActModuloContabilidad:on", "ActVehiculos:on", "ActListaPreciosEspeciales:on"}},
    };
    for (const Case& c : cases) {
        // Superuser rights come from this variable naming the login of the database server. It is
        // not cleared inside the loop, so the superuser case has to stay last.
        if (c.superuser)
            qputenv("TRV_SUPERUSUARIOS", Server().user.toUtf8());
        VaciarRUsuarios(UsuarioActivo);
        SetUsuarioActivoById(c.user);
        // A new form per case starts from visible, enabled actions, so no state is carried over
        // from the user before.
        QObject frm;
        Acciones(frm);
        ProcActionsList(&frm);
        EXPECT_EQ(Estados(frm), c.estados) << c.who;
        EXPECT_EQ(EsActionsListActiva(frm.findChild<QAction*>(QStringLiteral("ActCompEstado"))),
                  c.estados[0].endsWith(QStringLiteral(":on")));
    }
    EXPECT_FALSE(EsActionsListActiva(nullptr));
}

TEST_F(ServiciosDataModuleTest, FeaturesUnderDevelopmentAreForTheSuperuserOnly)
{
    ConnectModule(schema);
    // A new action starts visible and enabled, so the first call must switch both off. The second
    // call on the same action switches them back on, which shows that the function sets the state
    // both ways and rereads the variable each time.
    QAction a(nullptr);
    DesactivarObjEnDesarrolo(&a);
    EXPECT_FALSE(a.isVisible());
    EXPECT_FALSE(a.isEnabled());
    qputenv("TRV_SUPERUSUARIOS", Server().user.toUtf8());
    DesactivarObjEnDesarrolo(&a);
    EXPECT_TRUE(a.isVisible());
    EXPECT_TRUE(a.isEnabled());
    DesactivarObjEnDesarrolo(nullptr);
}

TEST(DividirScriptSQL, SplitsAtSemicolonsOutsideQuotesAndComments)
{
    // Semicolons are hidden in each place where they must not split: line comments of both kinds,
    // a block comment, single and double quotes, and backticks. One string also mixes a doubled
    // quote with backslash-escaped ones.
    const QString script = QStringLiteral("-- header comment; not a statement\n"
                                          "UPDATE t SET a = 'x;y' , b = \"--;\"; # trailing; comment\n"
                                          "/* block; comment */ INSERT INTO t VALUES ('it''s; \\'q\\';');\n"
                                          "  \n"
                                          "SELECT `odd;name` FROM t -- last\n"
                                          ";;\n"
                                          "-- only a comment at the end;");
    // A comment stays with the statement whose text it falls in: "# trailing" comes after the
    // first semicolon, so it opens the second statement. Pieces are trimmed, and those holding
    // nothing but blanks or comments are dropped, so seven lines give three statements.
    EXPECT_EQ(DividirScriptSQL(script),
              (QStringList{"-- header comment; not a statement\nUPDATE t SET a = 'x;y' , b = \"--;\"",
                           "# trailing; comment\n/* block; comment */ INSERT INTO t VALUES ('it''s; \\'q\\';')",
                           "SELECT `odd;name` FROM t -- last"}));
    EXPECT_EQ(DividirScriptSQL(QStringLiteral("SELECT 1")), QStringList{"SELECT 1"});
    EXPECT_TRUE(DividirScriptSQL(QStringLiteral(" ; -- nada\n")).isEmpty());
    // In MySQL two dashes start a comment only when a blank or control character follows. Reading
    // "--2" as a comment would swallow the next semicolon and return one statement in place of
    // two.
    EXPECT_EQ(DividirScriptSQL(QStringLiteral("SELECT 5--2;SELECT 2")), (QStringList{"SELECT 5--2", "SELECT 2"}));
}

TEST_F(ServiciosDataModuleTest, AScriptWithCommentsRunsWhole)
{
    ConnectModule(schema);
    ExecuteScriptSQL(QStringLiteral("-- work table of the test\n"
                                    "CREATE TEMPORARY TABLE TmpScript (Id INT, Texto VARCHAR(40));\n"
                                    "/* two rows; one with a semicolon */\n"
                                    "INSERT INTO TmpScript VALUES (1, 'uno;dos'), (2, 'tres -- cuatro');\n"
                                    "# and a third\n"
                                    "INSERT INTO TmpScript VALUES (3, 'it''s');"),
                     false, false);
    // A temporary table exists only for the connection that created it, so this query works only
    // because the script ran on the module's own connection.
    QSqlQuery q = DtMod->query(QStringLiteral("SELECT GROUP_CONCAT(Texto ORDER BY Id SEPARATOR '|') FROM TmpScript"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), QStringLiteral("uno;dos|tres -- cuatro|it's"));
    EXPECT_TRUE(seam.events().isEmpty());

    ExecuteScriptSQL(QString(), false, false); // nothing
}

TEST_F(ServiciosDataModuleTest, AFailingStatementSaysWhichOneAndWhatTheServerSaid)
{
    ConnectModule(schema);
    // The comment line belongs to the second statement, so the script counts three statements and
    // the failing one is number 2, counting from 1.
    const QString script = QStringLiteral("UPDATE TasasIva SET Descripcion = 'primera' WHERE Id_TasaIVA = 5;\n"
                                          "-- this one fails\n"
                                          "UPDATE TablaQueNoExiste SET x = 1;\n"
                                          "UPDATE TasasIva SET Descripcion = 'tercera' WHERE Id_TasaIVA = 4;");
    try {
        ExecuteScriptSQL(script, false, false);
        FAIL() << "the script should fail";
    } catch (const ScriptSQLError& e) {
        EXPECT_EQ(e.sentencia(), 2);
        EXPECT_EQ(e.sentencias(), 3);
        // 1146 is the MySQL error for a table that doesn't exist.
        EXPECT_EQ(e.nativeCode(), 1146);
        const QString texto = QString::fromUtf8(e.what());
        EXPECT_TRUE(texto.startsWith(QStringLiteral("Error en la sentencia 2 de 3 del script: ")))
            << texto.toStdString();
        // Some servers store and report table names in lower case, so the server's message is
        // compared without regard to case; statement() keeps the script's own spelling.
        EXPECT_TRUE(texto.contains(QStringLiteral("tablaquenoexiste"), Qt::CaseInsensitive)) << texto.toStdString();
        EXPECT_TRUE(e.statement().contains(QStringLiteral("TablaQueNoExiste")));
    }
    // What ran before the failure stays; what follows did not run.
    EXPECT_EQ(Valor<QString>(QStringLiteral("SELECT Descripcion FROM TasasIva WHERE Id_TasaIVA = 5")),
              QStringLiteral("primera"));
    EXPECT_EQ(Valor<QString>(QStringLiteral("SELECT Descripcion FROM TasasIva WHERE Id_TasaIVA = 4")),
              QStringLiteral("10,5%"));
}

TEST_F(ServiciosDataModuleTest, TheScriptDialogAndTheDebugFlag)
{
    ConnectModule(schema);
    const QString script = QStringLiteral("UPDATE TasasIva SET Activo = 0 WHERE Id_TasaIVA = 9");
    // No value means the dialog was cancelled, while an empty string below means it was accepted
    // with no text. Neither may fall back to running the script that was passed in.
    seam.answerText(std::nullopt); // cancelled
    ExecuteScriptSQL(script, false, true);
    ASSERT_EQ(seam.events().size(), 1);
    EXPECT_EQ(seam.events()[0].what, QStringLiteral("askText"));
    EXPECT_EQ(seam.events()[0].caption, QStringLiteral("Ejecute Script SQL"));
    EXPECT_EQ(Cuenta(QStringLiteral("SELECT COUNT(*) FROM TasasIva WHERE Activo = 0")), 0);

    seam.answerText(QString()); // accepted empty
    ExecuteScriptSQL(script, false, true);
    EXPECT_EQ(Cuenta(QStringLiteral("SELECT COUNT(*) FROM TasasIva WHERE Activo = 0")), 0);

    // Accepted after editing: the edited text runs, each statement shown first.
    seam.clear();
    // The edited text touches rates 8 and 9 but the original only 9, so a count of 2 proves that
    // the edited one ran. The statements are shown without their semicolons, as the splitter
    // returns them.
    seam.answerText(QStringLiteral("UPDATE TasasIva SET Activo = 0 WHERE Id_TasaIVA = 8;\n"
                                   "UPDATE TasasIva SET Activo = 0 WHERE Id_TasaIVA = 9;"));
    ExecuteScriptSQL(script, true, true);
    EXPECT_EQ(Cuenta(QStringLiteral("SELECT COUNT(*) FROM TasasIva WHERE Activo = 0")), 2);
    EXPECT_EQ(seam.messages(), (QStringList{"UPDATE TasasIva SET Activo = 0 WHERE Id_TasaIVA = 8",
                                            "UPDATE TasasIva SET Activo = 0 WHERE Id_TasaIVA = 9"}));
}

TEST_F(ServiciosDataModuleTest, TableLocksAndTheirListsChecked)
{
    ConnectModule(schema);
    // Covers the accepted forms in one list: a plain table with WRITE or READ, an alias with READ
    // LOCAL, and a final semicolon.
    LockTables(QStringLiteral("PuntosDeVentas WRITE, TipoDePrecios READ, Usuarios AS u READ LOCAL;"));
    // Under the lock only the locked tables can be used.
    EXPECT_EQ(Cuenta(QStringLiteral("SELECT COUNT(*) FROM PuntosDeVentas")), 4);
    // MySQL applies this restriction only to the session that holds the locks, so the error also
    // shows that Valor queries through the module's connection.
    EXPECT_THROW(Valor<QVariant>(QStringLiteral("SELECT COUNT(*) FROM Sucursales")), DbError);
    UnLockTables();
    EXPECT_EQ(Cuenta(QStringLiteral("SELECT COUNT(*) FROM Sucursales")), 3);
    LockTables(QString()); // nothing

    // In order: a second statement, a missing lock mode, an empty last entry, a subquery, a
    // comment, and quoted identifiers, which are refused although MySQL itself would accept them.
    for (const char* malo : {"PuntosDeVentas WRITE; DROP TABLE Usuarios", "PuntosDeVentas", "Usuarios READ, ",
                             "(SELECT 1) READ", "Usuarios READ -- x", "`Usuarios` WRITE"}) {
        EXPECT_THROW(LockTables(QString::fromUtf8(malo)), SqlTextoRechazado) << malo;
    }
    // Unlocking with nothing locked does no harm in MySQL. The count that follows confirms that
    // the DROP in the first rejected text never reached the server.
    UnLockTables();
    EXPECT_EQ(Cuenta(QStringLiteral("SELECT COUNT(*) FROM Usuarios")), 4);
    EXPECT_TRUE(SinTablasBloqueadas(schema));
}

TEST_F(ServiciosDataModuleTest, ExisteTablaAndCountsOverIdLists)
{
    ConnectModule(schema);
    // Entity 8 is given Estado 22, which the count leaves out: the list "1, 8" further down gives
    // 1, while "1,2,7" gives 3.
    AdminSql(schema, QStringLiteral("INSERT INTO entidades (Id_Entidad, RazonSocial) VALUES (7, 'SIETE'), "
                                    "(8, 'OCHO BORRADA');"
                                    "UPDATE entidades SET Estado = 22 WHERE Id_Entidad = 8;"));
    EXPECT_TRUE(ExisteTabla(QStringLiteral("PuntosDeVentas")));
    EXPECT_TRUE(ExisteTabla(QStringLiteral("vxtables.Provincias")));
    EXPECT_TRUE(ExisteTabla(QStringLiteral("CuentasMail")));
    EXPECT_FALSE(ExisteTabla(QStringLiteral("ComprobantesArchivados")));
    EXPECT_FALSE(ExisteTabla(QString()));
    EXPECT_TRUE(seam.messages().isEmpty());

    EXPECT_EQ(
        GetCountWhereINFromTable(QStringLiteral("entidades"), QStringLiteral("Id_Entidad"), QStringLiteral("1,2,7")),
        3);
    EXPECT_EQ(GetCountWhereINFromTable(QStringLiteral("entidades"), QStringLiteral("Id_Entidad"), QStringLiteral("2")),
              1);
    EXPECT_EQ(
        GetCountWhereINFromTable(QStringLiteral("entidades"), QStringLiteral("Id_Entidad"), QStringLiteral("1, 8")), 1);
    // An empty list or table name gives 0 without a query, as IN () is not valid in MySQL.
    EXPECT_EQ(GetCountWhereINFromTable(QStringLiteral("entidades"), QStringLiteral("Id_Entidad"), QString()), 0);
    EXPECT_EQ(GetCountWhereINFromTable(QString(), QStringLiteral("Id_Entidad"), QStringLiteral("1")), 0);

    // Names and lists from callers are checked before any SQL is built.
    for (const char* malo :
         {"Usuarios; DROP TABLE Usuarios", "Usuarios WHERE 1", "`Usuarios`", "1Usuarios", "a.b.c", "Usuarios--"})
        EXPECT_THROW(ExisteTabla(QString::fromUtf8(malo)), SqlTextoRechazado) << malo;
    // Pasted into IN (...), this list would close the parenthesis and match every row, so only
    // plain ids separated by commas get through. The table and column names are held to the same
    // strictness below.
    EXPECT_THROW(GetCountWhereINFromTable(QStringLiteral("entidades"), QStringLiteral("Id_Entidad"),
                                          QStringLiteral("1) OR (1=1")),
                 SqlTextoRechazado);
    EXPECT_THROW(
        GetCountWhereINFromTable(QStringLiteral("entidades"), QStringLiteral("Id_Entidad"), QStringLiteral("1,,2")),
        SqlTextoRechazado);
    EXPECT_THROW(
        GetCountWhereINFromTable(QStringLiteral("entidades"), QStringLiteral("1=1 OR Id_Entidad"), QStringLiteral("1")),
        SqlTextoRechazado);
    EXPECT_THROW(GetCountWhereINFromTable(QStringLiteral("entidades e, Usuarios"), QStringLiteral("Id_Entidad"),
                                          QStringLiteral("1")),
                 SqlTextoRechazado);
    EXPECT_EQ(Cuenta(QStringLiteral("SELECT COUNT(*) FROM Usuarios")), 4);
}

TEST_F(ServiciosDataModuleTest, OptionalModulesAndPriceTypeNames)
{
    ConnectModule(schema);
    EXPECT_TRUE(UsaModuloContabilidad());
    EXPECT_TRUE(UsaVehiculos());
    EXPECT_FALSE(UsaListaPreciosEspeciales()); // its only row is deleted
    EXPECT_EQ(GetNombrePrecio(1), QStringLiteral("Lista 1"));
    // Price types count from 1; zero and numbers with no entry give an empty name and not an
    // error.
    EXPECT_EQ(GetNombrePrecio(0), QString());
    EXPECT_EQ(GetNombrePrecio(9), QString());
    EXPECT_EQ(GetNombrePrecioEqEnTablaArticulos(2), QStringLiteral("Precio2"));
    EXPECT_EQ(GetNombrePrecioEqEnTablaArticulos(0), QString());
    // The accounting check reads this table, so dropping it forces a failing query. The table is
    // not put back, so later tests in this suite must do without it.
    AdminSql(schema, QStringLiteral("DROP TABLE UsuariosAListsEspeciales;"));
    EXPECT_FALSE(UsaModuloContabilidad()); // an error reads as not used
    // With the module gone the answer is false and not a failure. TearDown releases it once more
    // afterwards.
    LiberarDataModule();
    EXPECT_FALSE(UsaVehiculos());
}

TEST_F(ServiciosDataModuleTest, MailAccountOfTheActiveCompanyAndBranch)
{
    TRMail m;
    EXPECT_FALSE(InicRMail(1, m)); // no connection
    // Company 1 and branch 1 become the active pair, and InicRMail loads an account only if it
    // belongs to them.
    ConnectModule(schema, 1, 1);
    ASSERT_TRUE(InicRMail(1, m));
    EXPECT_EQ(m.IdCuentaMail, 1);
    EXPECT_EQ(m.IdEntidad, 1);
    EXPECT_EQ(m.Idsucursal, 1);
    EXPECT_EQ(m.TCuentaMail, 1);
    EXPECT_EQ(m.Server, QStringLiteral("smtp.ferrecentro.com.ar"));
    EXPECT_EQ(m.Port, 587);
    EXPECT_EQ(m.Usr, QStringLiteral("ventas@ferrecentro.com.ar"));
    EXPECT_EQ(m.PassW, QStringLiteral("correo-demo")); // unscrambled
    EXPECT_TRUE(m.ConAutenticacion);
    EXPECT_FALSE(m.UsaSSL);
    EXPECT_TRUE(m.SystemOwnerSign);
    EXPECT_EQ(m.Emisor, QStringLiteral("ventas@ferrecentro.com.ar"));
    EXPECT_EQ(m.NombreEmisor, QStringLiteral("Ferretería del Centro"));
    EXPECT_EQ(m.URLLogoEmisor, QStringLiteral("https://www.ferrecentro.com.ar/logo.png"));
    EXPECT_EQ(m.Asunto, QStringLiteral("Comprobante de Ferretería del Centro"));
    EXPECT_EQ(m.MailDestinatario, QString());
    EXPECT_EQ(m.MailCC, QStringLiteral("administracion@ferrecentro.com.ar"));
    EXPECT_EQ(m.MailCCO, QString());
    EXPECT_EQ(m.Mensaje, (QStringList{"Estimado cliente:", "Le enviamos adjunto su comprobante."}));
    EXPECT_EQ(m.Footer, QStringList{"Ferretería del Centro - Av. Colón 1234 - Córdoba"});
    EXPECT_TRUE(m.CC.isEmpty());
    EXPECT_TRUE(m.FAdjuntos.isEmpty());

    // Another branch's, a deleted, another company's and a missing account:
    // failure, and nothing of the account before stays in the record.
    for (int id : {2, 3, 4, 99}) {
        EXPECT_FALSE(InicRMail(id, m)) << id;
        EXPECT_EQ(m.IdCuentaMail, 0) << id;
        EXPECT_TRUE(m.PassW.isEmpty()) << id;
        EXPECT_TRUE(m.Server.isEmpty()) << id;
    }

    EXPECT_EQ(GetIdCMailDefault(), 1);
    EXPECT_EQ(GetCountCMail(), 2);
    EXPECT_EQ(GetFirstCMail(), 1);
    // The three lookups follow the active company: after the switch the default is account 4, the
    // very one refused above while company 1 was active.
    ASSERT_TRUE(SetIdEntidadActiva(2));
    EXPECT_EQ(GetIdCMailDefault(), 4);
    EXPECT_EQ(GetCountCMail(), 1);
    // With all of company 2's accounts at Estado 22 nothing is left to choose, and each lookup
    // answers 0, which therefore means "no account" and is not a usable id.
    DtMod->exec(QStringLiteral("UPDATE CuentasMail SET Estado = 22 WHERE Id_Entidad = 2"));
    EXPECT_EQ(GetIdCMailDefault(), 0);
    EXPECT_EQ(GetCountCMail(), 0);
    EXPECT_EQ(GetFirstCMail(), 0);
}
