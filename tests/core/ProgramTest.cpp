/*
 * Runs the program's start from its argument list to the callback that would show the main window.
 * Each test builds the scrambled argument from a connection and passes it to RunModule, which
 * connects, runs the callback and returns 0, or shows one message and returns 1 without running
 * it. The callback records what is active at that moment, and DtMod tells whether a connection was
 * tried. The data module stays after RunModule returns, so it has to be released before another
 * start can be judged.
 */
#include "core/data/DataModule.h"
#include "core/settings/LocalSettings.h"
#include "core/program/Program.h"
#include "core/settings/Log.h"
#include "core/settings/Scrambler.h"
#include "support/ScriptedSeam.h"
#include "support/TempProgramFolder.h"
#include "support/TestDb.h"
#include "taxexports/ui/FrmPpal.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QTimer>
#include <QWidget>

using namespace trv;
using namespace trv::test;

class ProgramTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { schema = FreshCompany(QStringLiteral("start"), true); }
    // The guard logs what it shows: the log goes to a folder of the test's.
    void SetUp() override { InicLog(); }
    // Runs even when a failed ASSERT leaves a test early, so the next test does not inherit a
    // connected module.
    void TearDown() override { LiberarDataModule(); }
    TempProgramFolder carpeta;
    // Builds the argument as a host would pass it: the connection as plain text, then scrambled.
    // Static, so that lambdas can call it without capturing the fixture.
    static QString Arg(const TRMySQLConnection& c) { return VxEncriptaStr(PlainStartArgument(c)); }
    static QString schema;
    ScriptedSeam seam;
};
QString ProgramTest::schema;

TEST_F(ProgramTest, StartsOnTheArgumentsCompanyAndShowsTheMainWindow)
{
    // These start at values the run cannot be expected to give, so a callback that never ran shows
    // up in the checks below.
    QString caption;
    qint64 company = -1;
    int branch = -1;
    // Close the main window as soon as it is up.
    QTimer::singleShot(0, [&] {
        // The timer fires once an event loop runs, by which time the main window must be the
        // active modal one. Closing it is what lets PrendePpal return; the test would otherwise
        // wait for a user.
        QWidget* w = QApplication::activeModalWidget();
        ASSERT_NE(w, nullptr);
        caption = w->windowTitle();
        w->close();
    });
    const int code = RunModule({Arg(ConnectionTo(schema, 2, 3))}, [&] {
        company = GetIdEntidadActiva();
        branch = GetIdSucursalActiva();
        PrendePpal();
    });
    EXPECT_EQ(code, 0);
    EXPECT_EQ(company, 2);
    EXPECT_EQ(branch, 3);
    EXPECT_EQ(caption, QStringLiteral("Modulo Externo TRV - Impuestos | GOMEZ JUAN CARLOS"));
    // Only the main window's own notice and its exit question: no error.
    for (const SeamEvent& e : seam.events())
        EXPECT_NE(e.kind, MsgKind::Error) << e.text.toStdString();
}

TEST_F(ProgramTest, CompanyWithoutRowLeavesTheFirstOneActive)
{
    qint64 company = -1;
    // Company 404 has no row. That is not a failed start: the result is still 0 and company 1
    // becomes the active one.
    EXPECT_EQ(RunModule({Arg(ConnectionTo(schema, 404, 1))}, [&] { company = GetIdEntidadActiva(); }), 0);
    EXPECT_EQ(company, 1);
}

TEST_F(ProgramTest, FailedStartsSayWhyAndConnectNothing)
{
    // Applies one change to a working connection, so that each case differs from a good argument
    // in a single field.
    auto with = [](auto change) {
        TRMySQLConnection c = ConnectionTo(schema);
        change(c);
        return Arg(c);
    };
    struct Case {
        QStringList args;
        QString message;
    };
    // The first six cases are refused on the argument alone. The wrong password and the unknown
    // schema pass those checks and fail only at the server.
    const Case cases[] = {
        {{}, QStringLiteral("Parametro incorrecto")},
        {{QString()}, QStringLiteral("Parametro incorrecto")},
        {{with([](TRMySQLConnection& c) { c.Host.clear(); })}, QStringLiteral("Parametro MySQLHost, sin valor")},
        {{with([](TRMySQLConnection& c) { c.Port = 0; })}, QStringLiteral("Parametro MySQLPort, sin valor")},
        {{with([](TRMySQLConnection& c) { c.DB.clear(); })}, QStringLiteral("Parametro MySQLDB, sin valor")},
        {{with([](TRMySQLConnection& c) { c.User.clear(); })}, QStringLiteral("Parametro MySQLUser, sin valor")},
        {{with([](TRMySQLConnection& c) { c.Psw = QStringLiteral("wrong"); })},
         QStringLiteral("Imposible conectar al motor MySQL por Parametros")},
        {{with([](TRMySQLConnection& c) { c.DB = QStringLiteral("kdm00_no_such_db"); })},
         QStringLiteral("Imposible conectar al motor MySQL por Parametros")},
    };
    for (const Case& c : cases) {
        // Emptied on each turn, so that the single message counted below belongs to this case.
        seam.clear();
        bool shown = false;
        EXPECT_EQ(RunModule(c.args, [&] { shown = true; }), 1) << c.message.toStdString();
        EXPECT_FALSE(shown);
        ASSERT_EQ(seam.messages().size(), 1);
        EXPECT_EQ(seam.lastMessage(), c.message);
        EXPECT_EQ(seam.events().first().caption, QStringLiteral("Error"));
        // The cases that do reach the server are exempt from this check. Releasing the module at
        // the end of each turn keeps one case from affecting the next.
        if (!c.message.startsWith(QStringLiteral("Imposible"))) {
            EXPECT_EQ(DtMod, nullptr) << "no connection may be attempted";
        }
        LiberarDataModule();
    }
}

TEST_F(ProgramTest, FailedConnectionLogsTheServersReasonButNeverThePassword)
{
    InicLog();
    TRMySQLConnection c = ConnectionTo(schema);
    // An unusual text, so that finding it in the log could only mean that the password was written
    // there.
    c.Psw = QStringLiteral("Clave-Erronea-7731");
    seam.clear();
    EXPECT_EQ(RunModule({Arg(c)}, [] {}), 1);
    EXPECT_EQ(seam.lastMessage(), QStringLiteral("Imposible conectar al motor MySQL por Parametros"));
    LiberarDataModule();
    QFile log(NombreLog());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QString text = QString::fromLatin1(log.readAll());
    // The server's reason is logged on its own line, before the guard logs
    // the message the user saw.
    const qsizetype at = text.lastIndexOf(QStringLiteral("Imposible conectar al motor MySQL por Parametros ("));
    // The opening parenthesis in the search tells the line with the server's reason from the
    // message shown to the user, which has none.
    ASSERT_GE(at, 0) << text.toStdString();
    // Cut at the line end, so that the reason and the schema have to be on this very line and not
    // elsewhere in the log.
    const QString line = text.mid(at).section(QStringLiteral("\r\n"), 0, 0);
    EXPECT_TRUE(line.contains(QStringLiteral("Access denied"))) << line.toStdString();
    EXPECT_TRUE(line.contains(schema)) << line.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("Clave-Erronea-7731")));
}

TEST_F(ProgramTest, PasswordWithABlankQuotedIsReadWholeUnquotedFails)
{
    // An account belongs to the server and not to the schema, so an earlier run may have left it
    // there; the grant is needed each time because the schema is new.
    AdminSql(schema, QStringLiteral("CREATE USER IF NOT EXISTS 'trv_blank'@'127.0.0.1' IDENTIFIED BY 'two words';"
                                    "GRANT ALL ON `%1`.* TO 'trv_blank'@'127.0.0.1';")
                         .arg(schema));
    TRMySQLConnection c = ConnectionTo(schema);
    c.User = QStringLiteral("trv_blank");
    c.Psw = QStringLiteral("two words");
    bool shown = false;
    EXPECT_EQ(RunModule({Arg(c)}, [&] { shown = true; }), 0); // the writer quotes it
    EXPECT_TRUE(shown);
    // Without this the module of the successful start would still be there when DtMod is checked
    // at the end.
    LiberarDataModule();

    seam.clear();
    shown = false;
    // The same nine fields written by hand, with the blank in the password left unquoted.
    const QString unquoted =
        QStringLiteral("127.0.0.1;%1;%2;trv_blank;two words;1;1;1;1").arg(Server().port).arg(schema);
    EXPECT_EQ(RunModule({VxEncriptaStr(unquoted)}, [&] { shown = true; }), 1);
    EXPECT_FALSE(shown);
    EXPECT_TRUE(seam.lastMessage().startsWith(QStringLiteral("Parametro incorrecto")));
    // The message must not repeat any piece of the password.
    EXPECT_FALSE(seam.lastMessage().contains(QStringLiteral("words")));
    EXPECT_EQ(DtMod, nullptr);
}

TEST_F(ProgramTest, MalformedArgumentsAreRefusedBeforeAnyConnection)
{
    // Valid by itself, so in the cases that pass it twice or with a companion the refusal comes
    // from the extra argument.
    const QString bueno = Arg(ConnectionTo(schema));
    const QString base = QStringLiteral("127.0.0.1;%1;%2;trv;x;1;%3;1;%4");
    auto plano = [&](const QString& suc, const QString& user) {
        // The first arg call fills %1; the second fills the three markers that remain, in order.
        // User and password need not exist, because these arguments have to be refused before
        // connecting.
        return VxEncriptaStr(base.arg(Server().port).arg(schema, suc, user));
    };
    // Whether an argument ends in padding depends on its length (the
    // schema's name holds the process id): of three lengths in a row one
    // always does.
    QString sinRelleno;
    // The three spellings are the same number and differ only in length, which is what moves the
    // padding.
    for (const QString& user : {QStringLiteral("1"), QStringLiteral("01"), QStringLiteral("001")}) {
        const QString arg = plano(QStringLiteral("1"), user);
        if (arg.endsWith(QLatin1Char('=')) && sinRelleno.isEmpty()) {
            sinRelleno = arg;
            while (sinRelleno.endsWith(QLatin1Char('=')))
                sinRelleno.chop(1);
        }
    }
    ASSERT_FALSE(sinRelleno.isEmpty());
    // 65537 is 65536 + 1, so cut to 16 bits it would pass as 1; it has to be refused as out of
    // range instead.
    const QList<QStringList> casos = {
        {bueno, QStringLiteral("otro")}, // an argument beside the host's
        {bueno, bueno},
        {sinRelleno},                                                                     // padding missing
        {VxEncriptaStr(PlainStartArgument(ConnectionTo(schema)) + QStringLiteral(";9"))}, // ten fields
        {plano(QStringLiteral("1"), QStringLiteral("65537"))},                            // would have been user 1
        {plano(QStringLiteral("65537"), QStringLiteral("1"))},                            // would have been branch 1
        {plano(QStringLiteral("1"), QStringLiteral("-1"))},
    };
    for (const QStringList& args : casos) {
        seam.clear();
        bool shown = false;
        EXPECT_EQ(RunModule(args, [&] { shown = true; }), 1) << args.join(QLatin1Char(' ')).toStdString();
        EXPECT_FALSE(shown);
        ASSERT_EQ(seam.messages().size(), 1);
        EXPECT_TRUE(seam.lastMessage().startsWith(QStringLiteral("Parametro incorrecto")))
            << seam.lastMessage().toStdString();
        EXPECT_EQ(DtMod, nullptr) << "no connection may be attempted";
    }
}

TEST(SuperuserAccounts, ComeFromASettingWithTheBuiltInDefault)
{
    EXPECT_EQ(SuperuserAccounts(), (QStringList{"mantenedor", "celador"}));
    // Changes the environment of the whole process and shows that the setting is read again on
    // each call. The checks are EXPECTs, so the variable is removed at the end even if one fails.
    qputenv("TRV_SUPERUSUARIOS", "soporte");
    EXPECT_EQ(SuperuserAccounts(), QStringList{"soporte"});
    qunsetenv("TRV_SUPERUSUARIOS");
}
