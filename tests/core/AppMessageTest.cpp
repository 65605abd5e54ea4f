/*
 * Checks how a failure turns into the text the user reads and the line the log keeps. The first
 * tests hand texts and numbers straight to ClasificaExcepcion and LineaFalla, or throw inside
 * RunGuarded and read what a ScriptedSeam collected. ExceptionHookDb repeats the exercise against
 * a real server, with one schema for the suite and a new connection for each test, and reads the
 * log file back. The last test loses its connection eight times in a child process, while the
 * parent checks the exit code, the stderr text and the log.
 */
#include "core/data/Consulta.h"
#include "support/QStringPrint.h"
#include "core/messages/AppMessage.h"
#include "core/text/Cp1252.h"
#include "core/data/DataModule.h"
#include "core/seam/DbError.h"
#include "core/seam/ErrorAlUsuario.h"
#include "core/seam/ExitPath.h"
#include "core/program/Program.h"
#include "core/settings/Log.h"
#include "core/settings/LogFalla.h"
#include "support/ScriptedSeam.h"
#include "support/TempProgramFolder.h"
#include "support/TestDb.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSqlError>

using namespace trv;
using namespace trv::test;

namespace {

// The server's message, once cleaned, is appended after "Mensaje : ", so tests use this either as
// the first half of an exact text or as a prefix. The break in the middle is a lone CR.
const QString kPerdida = QStringLiteral("Se ha interrumpido la conexión con el Servidor.\rMensaje : ");
const QString kDuplicado = QStringLiteral("El Codigo o la Clave, ya existen. Intente otro valor.");

// Makes a server error without a server. The text goes in as the database text and the code as the
// native error code, which QSqlError holds as a string. "SELECT 1" is the statement that
// LineaFalla later shows in brackets.
DbError ErrorDb(int code, const QString& text)
{
    return DbError(QSqlError(QStringLiteral("QMYSQL: Unable to execute query"), text, QSqlError::StatementError,
                             QString::number(code)),
                   QStringLiteral("SELECT 1"));
}

// The lines of a log, without their CR LF ends.
QStringList LineasLog(const QString& fileName)
{
    QStringList lines = QString::fromUtf8(ReadAll(fileName)).split(QStringLiteral("\r\n"));
    // A file that ends in CR LF splits into one empty piece too many. Dropping it makes last() the
    // last line written and size() the true line count. An empty file splits into a single empty
    // piece, which goes as well, so callers get an empty list.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

// The module's connection as the server numbers it.
QString IdConexion() { return Valor<QString>(QStringLiteral("SELECT CONNECTION_ID()")); }

} // namespace

TEST(ExceptionHook, KnownServerAndClientNumbersGiveTheFixedTexts)
{
    struct Case {
        int code;
        QString text;
        AccionExcepcion accion;
        QString shown;
    };
    // The lost-connection rows show the prefix plus the cleaned message. For 2005, "Unknown server
    // host 'nohost' (-2)" loses its apostrophes, parentheses and digit but keeps the hyphen, which
    // gives "Unknown server host nohost -". In the 1146 row 'kdm00.nada' shrinks to "kdmnada".
    const Case cases[] = {
        {1062, QStringLiteral("Duplicate entry '7' for key 'PRIMARY'"), AccionExcepcion::Mensaje, kDuplicado},
        {1045, QStringLiteral("Access denied for user 'x'@'h' (using password: YES)"), AccionExcepcion::Mensaje,
         QStringLiteral("El Usuario no se encuentra registrado o Contraseña incorrecta")},
        {1049, QStringLiteral("Unknown database 'kdm99'"), AccionExcepcion::Mensaje,
         QStringLiteral("La DB no se encuentra registrada.")},
        {2002, QStringLiteral("Can't connect to server on '127.0.0.1' (115)"), AccionExcepcion::Mensaje,
         QStringLiteral("Servidor no encontrado.")},
        {2003, QStringLiteral("Can't connect to MySQL server on 'h' (111)"), AccionExcepcion::Mensaje,
         QStringLiteral("Servidor no encontrado.")},
        {2005, QStringLiteral("Unknown server host 'nohost' (-2)"), AccionExcepcion::PerdidaConexion,
         kPerdida + QStringLiteral("Unknown server host nohost -")},
        {2006, QStringLiteral("Server has gone away"), AccionExcepcion::PerdidaConexion,
         kPerdida + QStringLiteral("Server has gone away")},
        {2013, QStringLiteral("Lost connection to server during query"), AccionExcepcion::PerdidaConexion,
         kPerdida + QStringLiteral("Lost connection to server during query")},
        {1927, QStringLiteral("Connection was killed"), AccionExcepcion::PerdidaConexion,
         kPerdida + QStringLiteral("Connection was killed")},
        // Any other number: the cleaned message.
        {1146, QStringLiteral("Table 'kdm00.nada' doesn't exist"), AccionExcepcion::Mensaje,
         QStringLiteral("Table kdmnada doesnt exist")},
    };
    for (const Case& c : cases) {
        const RespuestaExcepcion r = ClasificaExcepcion(c.text, c.code);
        // The code is printed on failure because the loop goes on after a mismatch, and the row
        // could not be told otherwise.
        EXPECT_EQ(r.accion, c.accion) << c.code;
        EXPECT_EQ(r.texto, c.shown) << c.code;
    }
}

TEST(ExceptionHook, MessagesWithoutANumberAreReadByTheirWording)
{
    struct Case {
        QString text;
        AccionExcepcion accion;
        QString shown;
    };
    // The second row proves that case does not matter. Cleaning removes characters but leaves the
    // spaces around them: "Socket Error Code: 10054" keeps its trailing space, and "error 32,
    // año_2024" becomes "error  año_" with two spaces. Accented letters, underscores and hyphens
    // stay.
    const Case cases[] = {
        {QStringLiteral("Duplicate entry 'A' for key 'Codigo'"), AccionExcepcion::Mensaje, kDuplicado},
        {QStringLiteral("duplicate ENTRY"), AccionExcepcion::Mensaje, kDuplicado},
        {QStringLiteral("Can't connect to MySQL server on 'srv' (10061)"), AccionExcepcion::Mensaje,
         QStringLiteral("Servidor no encontrado.")},
        {QStringLiteral("Unknown database 'x'"), AccionExcepcion::Mensaje,
         QStringLiteral("La DB no se encuentra registrada.")},
        {QStringLiteral("Access denied for user 'a'"), AccionExcepcion::Mensaje,
         QStringLiteral("El Usuario no se encuentra registrado o Contraseña incorrecta")},
        {QStringLiteral("Access violation at address 0045A1B2 in module 'x'. Read of address 0"),
         AccionExcepcion::Mensaje, QStringLiteral("\"Access violation\" - Clase no inicializada.")},
        {QStringLiteral("Lost connection to MySQL server during query"), AccionExcepcion::PerdidaConexion,
         kPerdida + QStringLiteral("Lost connection to MySQL server during query")},
        {QStringLiteral("Socket Error Code: 10054"), AccionExcepcion::PerdidaConexion,
         kPerdida + QStringLiteral("Socket Error Code ")},
        {QStringLiteral("Unknown host 'q'"), AccionExcepcion::PerdidaConexion,
         kPerdida + QStringLiteral("Unknown host q")},
        // Everything else, without apostrophes, quotes, punctuation and digits.
        {QStringLiteral("No se pudo abrir \"C:\\a.txt\": error 32, año_2024 - ñandú!"), AccionExcepcion::Mensaje,
         QStringLiteral("No se pudo abrir Catxt error  año_ - ñandú")},
    };
    for (const Case& c : cases) {
        // Code 0 means that no server number is known, so the wording alone has to decide.
        const RespuestaExcepcion r = ClasificaExcepcion(c.text, 0);
        EXPECT_EQ(r.accion, c.accion) << c.text.toStdString();
        EXPECT_EQ(r.texto, c.shown) << c.text.toStdString();
    }
}

TEST(ExceptionHook, ErrorsEscapingAPieceOfWorkReachTheHook)
{
    ScriptedSeam seam;
    // Work that ends normally returns true and adds no message, which is why the list below holds
    // three texts for four calls.
    EXPECT_TRUE(RunGuarded([] {}));
    // The text matches no known wording, so the fixed message can only come from the number 1062.
    EXPECT_FALSE(RunGuarded([] { throw ErrorDb(1062, QStringLiteral("whatever the server says")); }));
    // A standard exception brings no number and is classified by its wording.
    EXPECT_FALSE(RunGuarded([] { throw std::runtime_error("Unknown database 'x'"); }));
    // An int is no std::exception and has no text to read, so the guard has to catch it separately
    // and show a generic message.
    EXPECT_FALSE(RunGuarded([] { throw 42; }));
    EXPECT_EQ(seam.messages(), (QStringList{kDuplicado, QStringLiteral("La DB no se encuentra registrada."),
                                            QStringLiteral("Error desconocido")}));
}

// A refusal in the system's own words reaches the user as it stands; a
// plain AppError is cleaned of numbers and signs by the hook.
TEST(ExceptionHook, ARefusalInTheSystemsWordsIsShownAsItStands)
{
    ScriptedSeam seam;
    // The colons, dots and digits matter here: a text with nothing to clean could not tell the two
    // error types apart.
    const QString texto = QStringLiteral("Imposible conectar al servidor SMTP : 127.0.0.1:2525");
    EXPECT_FALSE(RunGuarded([&] { throw ErrorAlUsuario(texto); }));
    EXPECT_FALSE(RunGuarded([&] { throw AppError(texto); }));
    // Stops the test if a message is absent, since the lines below index into the list.
    ASSERT_EQ(seam.messages().size(), 2);
    EXPECT_EQ(seam.messages()[0], texto);
    EXPECT_EQ(seam.events()[0].kind, MsgKind::Error);
    EXPECT_NE(seam.messages()[1], texto);
}

// The reason of a failure a routine answers for itself: the place, the
// server's number, its words and the statement's opening.
TEST(ExceptionHook, TheLoggedReasonNamesThePlaceTheNumberAndTheStatement)
{
    // The database text comes before the driver text, the order in which QSqlError::text() joins
    // them.
    EXPECT_EQ(
        LineaFalla(QStringLiteral("Cheque 3"), ErrorDb(1644, QStringLiteral("falla forzada"))),
        QStringLiteral("Cheque 3: error 1644 del servidor: falla forzada QMYSQL: Unable to execute query [SELECT 1]"));
    // An AppError has neither number nor statement, so only the place and its text remain.
    EXPECT_EQ(LineaFalla(QStringLiteral("Ticket"), AppError(QStringLiteral("archivo ilegible"))),
              QStringLiteral("Ticket: archivo ilegible"));
}

class ExceptionHookDb : public ::testing::Test {
protected:
    // Runs once for the whole suite, so the tests share the schema and whatever rows they leave in
    // it.
    static void SetUpTestSuite() { schema = FreshCompany(QStringLiteral("hook"), true); }
    void SetUp() override
    {
        // The count of lost connections outlives a test. Without this, losses from an earlier test
        // would upset the exact counts checked below and bring the process closer to the loss that
        // ends it.
        ResetNoConnectionTriesForTests();
        InicLog();
        ConnectModule(schema);
    }
    void TearDown() override
    {
        LiberarDataModule();
        ResetNoConnectionTriesForTests();
        ResetFinalizersForTests();
    }
    static QString schema;
    // Built with the fixture object, before SetUp, so the folder is in place when InicLog runs.
    TempProgramFolder folder;
};
QString ExceptionHookDb::schema;

TEST_F(ExceptionHookDb, DuplicateKeyFromTheServerIsToldInPlainWordsAndTheProgramGoesOn)
{
    ScriptedSeam seam;
    // Entity 1 already exists in the schema, so the server refuses the insert on its key.
    const bool sinError = RunGuarded(
        [] { DtMod->exec(QStringLiteral("INSERT INTO entidades (Id_Entidad, RazonSocial) VALUES (1, 'OTRA')")); });
    EXPECT_FALSE(sinError);
    EXPECT_EQ(seam.messages(), QStringList{kDuplicado});
    // The log keeps the server's own words.
    const QStringList log = LineasLog(NombreLog());
    // last() may not be called on an empty list, so the test has to stop here.
    ASSERT_FALSE(log.isEmpty());
    // mid(17) skips what precedes the text of a log line, ending in the " - " separator.
    EXPECT_TRUE(log.last().mid(17).startsWith(QStringLiteral("Excepción : Duplicate entry '1' for key")))
        << log.last().toStdString();
    EXPECT_EQ(seam.events().first().caption, QStringLiteral("Error"));
    // The connection is still good.
    EXPECT_TRUE(RunGuarded([] { Valor<QVariant>(QStringLiteral("SELECT 1")); }));
    // Still one message: the SELECT after the failure succeeded and told nothing.
    EXPECT_EQ(seam.messages().size(), 1);
}

// The guard with a message of its own shows that message, and the log
// keeps the reason it replaced.
TEST_F(ExceptionHookDb, TheGuardWithItsOwnMessageLogsTheReasonItHides)
{
    ScriptedSeam seam;
    const QString mensaje = QStringLiteral("No se pudo grabar el tributo.");
    // The table does not exist, which the server answers with 1146. The second argument replaces
    // the text the hook would have chosen.
    EXPECT_FALSE(RunGuarded([] { DtMod->exec(QStringLiteral("SELECT * FROM tabla_que_no_existe")); }, mensaje));
    EXPECT_EQ(seam.messages(), QStringList{mensaje});
    const QStringList log = LineasLog(NombreLog());
    ASSERT_FALSE(log.isEmpty());
    // The line has the shape LineaFalla gives, with the guard's message standing where the place
    // would be.
    EXPECT_TRUE(log.last().mid(17).startsWith(mensaje + QStringLiteral(": error 1146 del servidor: ")))
        << log.last().toStdString();
    EXPECT_TRUE(log.last().contains(QStringLiteral("[SELECT * FROM tabla_que_no_existe]"))) << log.last().toStdString();
}

TEST_F(ExceptionHookDb, AConnectionKilledFromAnotherIsToldEveryTime)
{
    ScriptedSeam seam;
    for (int perdida = 1; perdida <= 3; ++perdida) {
        // The previous pass left the module with a dead connection, so each pass needs a new one.
        ConnectModule(schema);
        // IdConexion asks on the module's own connection, and that session is then killed through
        // another. The module learns of it only at its next statement.
        AdminSql(schema, QStringLiteral("KILL %1").arg(IdConexion()));
        EXPECT_FALSE(RunGuarded([] { Valor<QVariant>(QStringLiteral("SELECT COUNT(*) FROM entidades")); }));
        ASSERT_EQ(seam.messages().size(), perdida);
        EXPECT_TRUE(seam.lastMessage().startsWith(kPerdida)) << seam.lastMessage().toStdString();
        // The counter starts at 1 after the reset and each loss adds one, so it reads 2, 3 and 4.
        EXPECT_EQ(NoConnectionTries(), 1 + perdida);
    }
    const QStringList log = LineasLog(NombreLog());
    EXPECT_EQ(log.filter(QStringLiteral(" - Excepción : ")).size(), 3);
}

// The eighth lost connection of a run ends the process through the exit
// path, after the log's closing line. Run in a child process (the death test
// runs this body again there, with the schema and folder handed down).
TEST(ExceptionHookLoss, TheEighthLostConnectionEndsTheProgram)
{
    // In this style the child starts the test binary again and runs the test from its first line,
    // so everything above the death check happens in both processes.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    QString schema = qEnvironmentVariable("TRV_TEST_LOSS_SCHEMA");
    QString carpeta = qEnvironmentVariable("TRV_TEST_LOSS_DIR");
    TempProgramFolder folder;
    // Only the parent finds the variable empty. It creates the company and publishes schema and
    // folder in the environment, which the child inherits. Otherwise the child would build a
    // second company and log where the parent does not look.
    if (schema.isEmpty()) {
        schema = FreshCompany(QStringLiteral("loss"), true);
        carpeta = folder.folder();
        qputenv("TRV_TEST_LOSS_SCHEMA", schema.toUtf8());
        qputenv("TRV_TEST_LOSS_DIR", carpeta.toUtf8());
    }
    auto killEightTimes = [&] {
        // Points the child at the parent's folder, so its log is the one read below.
        qputenv("TRV_PROGRAM_DIR", carpeta.toUtf8());
        StartUnits();
        for (int i = 1; i <= 8; ++i) {
            ConnectModule(schema);
            AdminSql(schema, QStringLiteral("KILL %1").arg(IdConexion()));
            RunGuarded([] { Valor<QVariant>(QStringLiteral("SELECT 1")); });
            // Marks each loss the process outlived. The expected pattern needs seven of these,
            // each after a message, and then an eighth message.
            std::fprintf(stderr, "survived loss %d\n", i);
        }
        // Code 0 would fail the check for exit code 1, so surviving all eight losses cannot pass
        // unnoticed.
        std::exit(0); // not reached
    };
    // The console seam writes each message to stderr: seven told and survived,
    // the eighth told, and the process ends.
    EXPECT_EXIT(killEightTimes(), ::testing::ExitedWithCode(1),
                "(interrumpido la conexi.*survived loss.*){7}interrumpido la conexi");
    // Reached only in the parent. If the variables stayed set, a repeated run in this process
    // would take itself for the child and reuse the old schema.
    qunsetenv("TRV_TEST_LOSS_SCHEMA");
    qunsetenv("TRV_TEST_LOSS_DIR");

    QStringList logs = QDir(carpeta).entryList({QStringLiteral("*.Log")}, QDir::Files);
    ASSERT_EQ(logs.size(), 1);
    // The name is joined directly to the folder, which relies on that path ending in a separator.
    const QStringList log = LineasLog(carpeta + logs.first());
    // One opening line, eight losses and one closing line make ten.
    ASSERT_EQ(log.size(), 10);
    EXPECT_TRUE(log.first().endsWith(QStringLiteral(" - Inició Aplicación.")));
    EXPECT_EQ(log.filter(QStringLiteral(" - Excepción : Lost connection")).size(), 8);
    EXPECT_TRUE(log.last().endsWith(QStringLiteral(" - Finalizó Aplicación."))) << log.last().toStdString();
}
