/*
 * Follows the start argument that hands a database connection to the module: fields are joined
 * into delimited text, scrambled into Base64, passed as one argument, then unscrambled, split and
 * checked. The tests climb the same path, from the scrambler and the delimited text to
 * DecriptParamsConnection, which must fill a record completely or refuse with a reason and leave
 * it cleared. The last two cover what remains visible of the command line, first on a block of
 * memory and then on a running module.
 */
#include "core/settings/Scrambler.h"
#include "core/data/StartArgument.h"

#include "support/Rechazo.h"
#include "support/Rutas.h"
#include "support/TempProgramFolder.h"

#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <cstring>
#include <string>

using namespace trv;

namespace {

QString Scr(const QString& plain) { return VxEncriptaStr(plain); }

} // namespace

TEST(Scrambler, RoundTripsDeterministicallyAndKeepsEmpty)
{
    // The password part holds a blank, the delimiter and doubled quotes, and the end has letters
    // beyond ASCII, so the trip covers each kind of character that needs care.
    const QString plain = QStringLiteral("127.0.0.1;3306;kdm00_demo;trv;\"pa ss;wo\"\"rd\";1;1;2;1 ñ€");
    const QString s = VxEncriptaStr(plain);
    // The same text gives the same result, so nothing random goes into it.
    EXPECT_EQ(s, VxEncriptaStr(plain));
    EXPECT_NE(s, plain);
    EXPECT_EQ(VxDesencriptaStr(s), plain);
    EXPECT_EQ(VxEncriptaStr(QString()), QString());
    EXPECT_EQ(VxDesencriptaStr(QString()), QString());
    // Safe as one argument: Base64 only.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[A-Za-z0-9+/=]+$")).match(s).hasMatch());
}

TEST(Scrambler, DependsOnTheKeyAndRejectsForeignText)
{
    const QString plain = QStringLiteral("abc");
    EXPECT_NE(VxEncriptaStrKey(plain, QStringLiteral("k1")), VxEncriptaStrKey(plain, QStringLiteral("k2")));
    // A wrong key need not be noticed: the test only asks that the original text does not come
    // out.
    EXPECT_NE(VxDesencriptaStrKey(VxEncriptaStrKey(plain, QStringLiteral("k1")), QStringLiteral("k2")), plain);
    // Text that is not valid Base64 is answered with the marker kEncrypException as the return
    // value, not with an exception, so callers have to compare.
    EXPECT_EQ(VxDesencriptaStr(QStringLiteral("not base64 at all!")), kEncrypException);
    EXPECT_EQ(VxDesencriptaStr(QStringLiteral("añb")), kEncrypException);
}

TEST(DelimitedText, SplitsAsAStringList)
{
    struct Case {
        const char* text;
        QStringList items;
    };
    // Blanks around an item are dropped, and a tab counts as a blank. A final delimiter adds an
    // empty last item, but an empty or blank text gives no items at all. Inside quotes, blanks and
    // delimiters are plain text and a doubled quote stands for one.
    const Case cases[] = {
        {"a;b;c", {"a", "b", "c"}},
        {"  a ; b ;c  ", {"a", "b", "c"}},
        {"a;;c", {"a", "", "c"}},
        {"a;", {"a", ""}},
        {"pa ss;x", {"pa", "ss", "x"}}, // a blank ends an unquoted item
        {"\"pa ss\";x", {"pa ss", "x"}},
        {"\"a;b\";c", {"a;b", "c"}},
        {"\"say \"\"hi\"\"\";z", {"say \"hi\"", "z"}},
        {"\"open", {"open"}}, // no closing quote: the rest
        {"", {}},
        {"   ", {}},
        {"a\tb", {"a", "b"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SplitDelimitedText(QString::fromUtf8(c.text)), c.items) << c.text;
}

TEST(DelimitedText, JoinQuotesWhatNeedsIt)
{
    const QStringList items{"host", "", "p w;\"x\"", "ñ"};
    const QString joined = JoinDelimitedText(items);
    // Only the third item needs quotes, because of its blank, delimiter and quotes. The empty item
    // is simply nothing between two delimiters, and splitting gives it back.
    EXPECT_EQ(joined, QStringLiteral("host;;\"p w;\"\"x\"\"\";ñ"));
    EXPECT_EQ(SplitDelimitedText(joined), items);
}

TEST(StartArgument, FillsTheNineFields)
{
    TRMySQLConnection r;
    // The order of the fields is fixed, and the password is quoted so that its blank does not end
    // the item. The id needs 64 bits.
    ASSERT_NO_THROW(
        DecriptParamsConnection(Scr(QStringLiteral("db.local;3307;kdm00_demo;trv;\"se cret\";9000000000;2;3;4")), r));
    EXPECT_EQ(r.Host, QStringLiteral("db.local"));
    EXPECT_EQ(r.Port, 3307);
    EXPECT_EQ(r.DB, QStringLiteral("kdm00_demo"));
    EXPECT_EQ(r.User, QStringLiteral("trv"));
    EXPECT_EQ(r.Psw, QStringLiteral("se cret"));
    EXPECT_EQ(r.IdEntidad, 9000000000LL);
    EXPECT_EQ(r.IdSuc, 2);
    EXPECT_EQ(r.IdPtoVta, 3);
    EXPECT_EQ(r.IdInterfaceUser, 4);
}

TEST(StartArgument, NumbersMustBeInTheirRangeNeverWrapped)
{
    TRMySQLConnection r;
    // The outermost accepted values: 0 and 65535 for the small numbers and the lowest 64-bit
    // integer for IdEntidad.
    ASSERT_NO_THROW(
        DecriptParamsConnection(Scr(QStringLiteral("h;65535;d;u;p;-9223372036854775808;65535;0;65535")), r));
    EXPECT_EQ(r.Port, 65535);
    EXPECT_EQ(r.IdEntidad, INT64_MIN);
    EXPECT_EQ(r.IdSuc, 65535);
    EXPECT_EQ(r.IdPtoVta, 0);
    EXPECT_EQ(r.IdInterfaceUser, 65535);

    struct Case {
        const char* plain;
        const char* field;
    };
    // Most cases lie just outside a limit. Cut to 16 bits, 65537 would turn into 1 and -1 into
    // 65535, both of which look like valid ids, so the range must be checked before narrowing. The
    // reason has to name the field at fault.
    const Case cases[] = {
        {"h;65536;d;u;p;1;1;1;1", "Port"},
        {"h;-1;d;u;p;1;1;1;1", "Port"},
        {"h;3306;d;u;p;9223372036854775808;1;1;1", "IdEntidad"},
        {"h;3306;d;u;p;1;65537;1;1", "IdSuc"},
        {"h;3306;d;u;p;1;-1;1;1", "IdSuc"},
        {"h;3306;d;u;p;1;1;70000;1", "IdPtoVta"},
        {"h;3306;d;u;p;1;1;1;65537", "IdInterfaceUser"},  // was user 1
        {"h;3306;d;u;p;1;1;1;-1", "IdInterfaceUser"},     // was user 65535
        {"h;3306;d;u;p;1;1;1;\u0661", "IdInterfaceUser"}, // a digit of another script
    };
    for (const Case& c : cases) {
        const QString why = test::Rechazo([&] { DecriptParamsConnection(Scr(QString::fromUtf8(c.plain)), r); });
        EXPECT_TRUE(why.startsWith(QStringLiteral("Parametro incorrecto: el dato "))) << c.plain;
        EXPECT_TRUE(why.contains(QLatin1String(c.field))) << c.plain << " " << why.toStdString();
        // The record still held 65535 from the accepted argument when the loop began, so zeros
        // show that a refusal clears it.
        EXPECT_EQ(r.IdInterfaceUser, 0);
        EXPECT_EQ(r.Port, 0);
    }
}

TEST(StartArgument, ExactlyNineFieldsAndOnlyTheScramblersOwnText)
{
    TRMySQLConnection r;
    // A tenth field: an unquoted blank split one, or one added.
    for (const char* plain : {"h;3306;d;u;pa ss;1;1;1;1", "h;3306;d;u;p;1;1;1;1;9", "h;3306;d;u;p;1;1 2;1;1"}) {
        // In the third text the blank splits a number: "1 2" becomes two items, which makes ten.
        const QString why = test::Rechazo([&] { DecriptParamsConnection(Scr(QString::fromUtf8(plain)), r); });
        EXPECT_EQ(why, QStringLiteral("Parametro incorrecto: se esperaban 9 datos y se recibieron 10.")) << plain;
    }
    // The scrambled text without its padding, or with anything around it,
    // is not the host's argument.
    const QString bueno = Scr(QStringLiteral("h;3306;d;u;p;1;1;1;1"));
    // Makes sure that the sample has padding; without it sinRelleno would equal bueno and prove
    // nothing.
    ASSERT_TRUE(bueno.endsWith(QLatin1Char('=')));
    ASSERT_NO_THROW(DecriptParamsConnection(bueno, r));
    QString sinRelleno = bueno;
    while (sinRelleno.endsWith(QLatin1Char('=')))
        sinRelleno.chop(1);
    // Qt's default Base64 decoding skips characters outside the alphabet, so all these variants
    // could decode to the right text. They are refused because the argument must match the
    // scrambler's output exactly.
    for (const QString& malo : {sinRelleno, bueno + QStringLiteral("\n"), QStringLiteral(" ") + bueno,
                                bueno.left(8) + QStringLiteral("\n") + bueno.mid(8)}) {
        EXPECT_FALSE(test::Rechazo([&] { DecriptParamsConnection(malo, r); }).isEmpty()) << malo.toStdString();
        EXPECT_EQ(VxDesencriptaStr(malo), kEncrypException) << malo.toStdString();
    }
}

TEST(StartArgument, RefusesWhatCannotBeRead)
{
    struct Case {
        QString argument;
        const char* reason;
    };
    // Text that cannot be unscrambled, such as "garbage!", is reported as a wrong number of
    // fields, while an empty argument has a reason of its own. A number that is too long for its
    // type is refused like one with a letter in it.
    const Case cases[] = {
        {QString(), "vacío"},
        {Scr(QStringLiteral("h;3306;d;u;p;1;1;1")), "9 datos"},
        {Scr(QStringLiteral("h;3306;d;u;pa ss;1;1;1;1")), "9 datos"}, // unquoted blank adds a field
        {Scr(QStringLiteral("h;33o6;d;u;p;1;1;1;1")), "Port"},
        {Scr(QStringLiteral("h;3306;d;u;p;1;1;1;x")), "IdInterfaceUser"},
        {Scr(QStringLiteral("h;99999999999;d;u;p;1;1;1;1")), "Port"},
        {QStringLiteral("garbage!"), "9 datos"},
    };
    for (const Case& c : cases) {
        TRMySQLConnection r;
        // Put there so that an empty Host afterwards proves the record is cleared, even when the
        // refusal comes before any field is read.
        r.Host = QStringLiteral("stale");
        const QString why = test::Rechazo([&] { DecriptParamsConnection(c.argument, r); });
        EXPECT_TRUE(why.startsWith(QStringLiteral("Parametro incorrecto: "))) << c.reason;
        EXPECT_TRUE(why.endsWith(QLatin1Char('.'))) << why.toStdString();
        EXPECT_TRUE(why.contains(QString::fromUtf8(c.reason))) << why.toStdString();
        EXPECT_TRUE(r.Host.isEmpty());
        EXPECT_TRUE(r.Psw.isEmpty());
        // These two letters end the password of the "pa ss" case, where it is split and could slip
        // into the message.
        EXPECT_FALSE(why.contains(QStringLiteral("ss"))) << "the reason must not show the password";
    }
}

TEST(StartArgument, RandomAndMalformedArgumentsNeverCrash)
{
    // The fixed seed repeats the same 3000 rounds on every run, so a failure can be reproduced.
    QRandomGenerator rng(20261214);
    // Delimiters and quotes appear more than once to make them more frequent in the random texts.
    const QString alphabet = QStringLiteral("ab;\" \t0123456789-+;;\"\"ñ€\x01");
    for (int i = 0; i < 3000; ++i) {
        QString plain;
        const int len = int(rng.bounded(60));
        for (int k = 0; k < len; ++k)
            plain.append(alphabet.at(int(rng.bounded(alphabet.size()))));
        TRMySQLConnection r;
        test::Rechazo([&] { DecriptParamsConnection(Scr(plain), r); });
        SplitDelimitedText(plain);
        // Up to 39 random bytes go in without scrambling, which tests the decoding step; the
        // scrambled text above gets past it and tests the splitting and the field checks.
        QByteArray raw(int(rng.bounded(40)), '\0');
        for (auto& b : raw)
            b = char(rng.bounded(256));
        test::Rechazo([&] { DecriptParamsConnection(QString::fromLatin1(raw), r); });
    }
    SUCCEED();
}

// ---- The command line other accounts can read -------------------------------------

TEST(StartArgument, ArgumentsAreCopiedAndTheOriginalsZeroedInPlace)
{
    // Covers one argument, several with blanks inside, an empty one and none.
    const struct {
        std::vector<std::string> linea;
    } casos[] = {
        {{"trvimpuestos", "Zq3+fF/0aa=="}},
        {{"trvimpuestos", "-platform", "offscreen", "argumento con blancos"}},
        {{"trvimpuestos", ""}},
        {{"trvimpuestos"}},
    };
    for (const auto& c : casos) {
        // One block, as the system lays the command line out.
        std::string bloque;
        for (const std::string& a : c.linea)
            bloque += a + '\0';
        // The pointers are taken only once the block is complete, because appending could move it.
        // Each step skips a string and its zero: 12 letters and 1 for the program's name put the
        // first argument at 13. An empty argument still gets its own pointer.
        std::vector<char*> argv;
        for (std::size_t pos = 0; pos < bloque.size(); pos += std::strlen(bloque.data() + pos) + 1)
            argv.push_back(bloque.data() + pos);
        argv.push_back(nullptr);
        const std::string programa = c.linea.front();

        // The copies are made before the originals are overwritten, so from here on the arguments
        // can be read only through resguardo.
        ResguardoArgumentos resguardo(int(c.linea.size()), argv.data());
        ASSERT_EQ(resguardo.argc(), int(c.linea.size()));
        for (std::size_t i = 0; i < c.linea.size(); ++i) {
            EXPECT_EQ(std::string(resguardo.argv()[i]), c.linea[i]);
            // A different address proves a real copy; a shared pointer would now show zeros.
            EXPECT_NE(resguardo.argv()[i], argv[i]);
        }
        EXPECT_EQ(resguardo.argv()[c.linea.size()], nullptr);
        // The program's name stays; every byte after it is zero.
        EXPECT_EQ(bloque.substr(0, programa.size() + 1), programa + '\0');
        // The search starts at the zero that ends the name, so it also holds for a line without
        // arguments.
        EXPECT_EQ(bloque.find_first_not_of('\0', programa.size()), std::string::npos) << c.linea.size();
    }
}

TEST(StartArgument, TheModulesCommandLineNoLongerShowsItsArgument)
{
    test::TempProgramFolder carpeta;
    TRMySQLConnection c;
    c.Host = QStringLiteral("127.0.0.1");
    c.Port = 1; // nothing answers: the module stops at its message about the server
    c.DB = QStringLiteral("kdm00_demo");
    c.User = QStringLiteral("trv");
    c.Psw = QStringLiteral("clave-en-la-linea-7");
    c.IdEntidad = 1;
    c.IdSuc = 1;
    c.IdPtoVta = 1;
    c.IdInterfaceUser = 1;
    // The scrambled text is plain ASCII, so its length in bytes equals its length in characters,
    // which the count of zeros at the end relies on.
    const QByteArray argumento = Scr(PlainStartArgument(c)).toLocal8Bit();
    const QString programa = BuildPath(QStringLiteral("bin/trvimpuestos"));

    QProcess modulo;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Lets the module show its message on a machine without a display.
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    modulo.setProcessEnvironment(env);
    // The module's output goes straight to that of the test, so no unread pipe has to be emptied.
    modulo.setProcessChannelMode(QProcess::ForwardedChannels);
    modulo.start(programa, {QString::fromLocal8Bit(argumento)});
    ASSERT_TRUE(modulo.waitForStarted()) << qPrintable(modulo.errorString());

    // The log's opening line is written after the command line was cleared;
    // the module then waits for its message about the server to be closed.
    const QString log = carpeta.file(QStringLiteral("trvimpuestos.Log"));
    // Polls every 20 ms for at most two minutes and also stops if the module ends. A new QFileInfo
    // each time avoids a remembered size, and a log that does not exist yet counts as size 0.
    const QDeadlineTimer limite(120000);
    while (QFileInfo(log).size() == 0 && modulo.state() == QProcess::Running && !limite.hasExpired())
        modulo.waitForFinished(20);
    ASSERT_EQ(modulo.state(), QProcess::Running) << "the module ended before its command line was read";
    ASSERT_GT(QFileInfo(log).size(), 0);

    // Linux shows here the memory where the process keeps its arguments, as it is now, so
    // overwritten bytes read as zeros. It must be read while the module still runs, hence the
    // check of its state above.
    QFile cmdline(QStringLiteral("/proc/%1/cmdline").arg(modulo.processId()));
    ASSERT_TRUE(cmdline.open(QIODevice::ReadOnly));
    const QByteArray visto = cmdline.readAll();
    // The module is waiting for its message to be closed and would not end by itself. It is
    // stopped before the comparisons, so a failed one does not leave it running.
    modulo.kill();
    modulo.waitForFinished(-1);

    // What another account sees: the program's name, then as many zeros as
    // the argument had bytes.
    const QByteArray nombre = QFile::encodeName(programa);
    ASSERT_TRUE(visto.startsWith(nombre + '\0')) << visto.constData();
    // The one added to the size is the zero that already ended the argument.
    EXPECT_EQ(visto.mid(nombre.size() + 1), QByteArray(argumento.size() + 1, '\0'));
    EXPECT_FALSE(visto.contains(argumento));
}
