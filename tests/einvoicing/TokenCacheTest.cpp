// The per-CUIT token cache: where it lives, who may read it, what it holds.
#include "core/seam/AppError.h"
#include "core/settings/IniFile.h"
#include "einvoicing/Twsaa.h"
#include "support/TempProgramFolder.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryFile>

#include <sys/stat.h>

using namespace trv;

namespace {

// Gives the permission bits together with setuid, setgid and sticky, so comparing with 0600 also
// rules those out. A path that cannot be examined gives -1, which equals no mode.
int Modo(const QString& ruta)
{
    struct stat st {};
    if (::stat(QFile::encodeName(ruta).constData(), &st) != 0)
        return -1;
    return int(st.st_mode & 07777);
}

// The tests that store entries use this one CUIT and so the same file, which is why they remove or
// overwrite it before relying on its contents.
const QString kCuit = QStringLiteral("20123456786");

} // namespace

TEST(TokenCache, LivesInTheUsersOwnCacheFolderOneFilePerCuit)
{
    const QString carpeta = CarpetaTokens();
    EXPECT_EQ(carpeta,
              QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) + QStringLiteral("/trv/"));
    // Modo gives -1 for a missing folder, so this also proves that the folder exists once its path
    // has been asked for.
    EXPECT_EQ(Modo(carpeta), 0700);
    EXPECT_EQ(ArchivoTokens(kCuit), carpeta + QStringLiteral("trvARCA20123456786.tmp"));
    // An empty CUIT is accepted and simply adds nothing to the name. Dashes are kept, so the same
    // number with and without them leads to two different files.
    EXPECT_EQ(ArchivoTokens(QString()), carpeta + QStringLiteral("trvARCA.tmp"));
    EXPECT_EQ(ArchivoTokens(QStringLiteral("30-71234567-4")), carpeta + QStringLiteral("trvARCA30-71234567-4.tmp"));
    EXPECT_FALSE(carpeta.startsWith(QDir(QString::fromLocal8Bit(qgetenv("TRV_PROGRAM_DIR"))).absolutePath()));
}

TEST(TokenCache, CuitThatCouldNameAnotherFileIsRefused)
{
    // The CUIT becomes part of a file name, so separators, dots, blanks and letters outside ASCII
    // are refused. The final newline has its own case because a pattern ending in $ can let one
    // through.
    for (const char* cuit : {"../20123456786", "20/123", "..", "a b", "20123456786\n", "Ñandú", "/etc/x"})
        EXPECT_THROW(ArchivoTokens(QString::fromUtf8(cuit)), AppError) << cuit;
}

TEST(TokenCache, ExpirationTextReadsBackUnchangedAndAnUnreadableOneIsLongPast)
{
    for (const QDateTime& momento :
         {QDateTime(QDate(2026, 11, 20), QTime(22, 5, 9)), QDateTime(QDate(2027, 1, 1), QTime(0, 0, 0)),
          QDateTime(QDate(2030, 12, 31), QTime(23, 59, 59))}) {
        // The text goes down to whole seconds, so moments without milliseconds must come back
        // equal.
        EXPECT_EQ(StrFechaHoraToken(FechaHoraTokenStr(momento)), momento) << qPrintable(FechaHoraTokenStr(momento));
    }
    EXPECT_EQ(FechaHoraTokenStr(QDateTime(QDate(2026, 11, 20), QTime(22, 5, 9))),
              QStringLiteral("20/11/2026 22:05:09"));
    // Unreadable text gives an invalid date, not an exception. That includes a day that does not
    // exist, 31 February, and a date without its time.
    for (const char* texto : {"", "mañana", "31/02/2026 10:00:00", "20/11/2026"})
        EXPECT_FALSE(StrFechaHoraToken(QString::fromUtf8(texto)).isValid()) << texto;
}

TEST(TokenCache, EntriesOfSeveralServicesShareTheFileWhichOnlyItsOwnerMayRead)
{
    const QString archivo = ArchivoTokens(kCuit);
    QFile::remove(archivo);
    // A file left readable by others is made private by the next write.
    test::WriteAll(archivo, "[wsfex]\r\nToken=viejo\r\n");
    QFile::setPermissions(archivo, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);

    const QDateTime vence(QDate(2026, 11, 20), QTime(22, 0, 0));
    // The file as it stands has no format section, so this write starts it afresh and drops the
    // old wsfex token, viejo.
    GuardarEntradaToken(archivo, QStringLiteral("wsfe"), {QStringLiteral("PD94bWwg"), QStringLiteral("c2ln"), vence});
    // This write has to keep the wsfe section just stored. Its expiry is a minute later, 22:01:00,
    // so the two entries cannot be confused.
    GuardarEntradaToken(archivo, QStringLiteral("wsfex"),
                        {QStringLiteral("T2"), QStringLiteral("S2"), vence.addSecs(60)});
    EXPECT_EQ(Modo(archivo), 0600);

    const EntradaToken fe = LeerEntradaToken(archivo, QStringLiteral("wsfe"));
    EXPECT_EQ(fe.Token, QStringLiteral("PD94bWwg"));
    EXPECT_EQ(fe.Sign, QStringLiteral("c2ln"));
    EXPECT_EQ(fe.Expiration, vence);
    const EntradaToken fex = LeerEntradaToken(archivo, QStringLiteral("wsfex"));
    EXPECT_EQ(fex.Token, QStringLiteral("T2"));
    EXPECT_EQ(fex.Expiration, vence.addSecs(60));
    // The older file held nothing readable; values are written encoded.
    EXPECT_EQ(test::ReadAll(archivo),
              QByteArray("[_Formato]\r\nVersion=2\r\n"
                         "[wsfe]\r\nToken=UEQ5NGJXd2c=\r\nSign=YzJsbg==\r\nExpiration=20/11/2026 22:00:00\r\n"
                         "[wsfex]\r\nToken=VDI=\r\nSign=UzI=\r\nExpiration=20/11/2026 22:01:00\r\n"));

    // A service with no section gives an empty entry with an invalid expiry, and no error.
    const EntradaToken nada = LeerEntradaToken(archivo, QStringLiteral("wsmtxca"));
    EXPECT_TRUE(nada.Token.isEmpty());
    EXPECT_FALSE(nada.Expiration.isValid());
    QFile::remove(archivo);
}

// Run only by the test below, in processes of its own.
TEST(TokenCacheEscritor, DISABLED_EscribeEntradas)
{
    const QString archivo = QString::fromLocal8Bit(qgetenv("TRV_TEST_ARCHIVO_TOKENS"));
    const QString yo = QString::fromLocal8Bit(qgetenv("TRV_TEST_ESCRITOR"));
    // Without the variables that the parent test sets there is no file to write to, so a run of
    // this test by hand stops here.
    ASSERT_FALSE(archivo.isEmpty());
    for (int i = 0; i < 150; ++i) {
        // Writer 2 on its turn 17 stores T2-17 and S2-17, so the two texts are equal once the
        // first letter is dropped.
        const QString n = yo + QLatin1Char('-') + QString::number(i);
        GuardarEntradaToken(archivo, QStringLiteral("wsfe"),
                            {QStringLiteral("T") + n, QStringLiteral("S") + n, QDateTime::currentDateTime()});
        // Another writer may have stored its own entry in between, so the token is compared with
        // the sign it came with and not with the n just written.
        const EntradaToken e = LeerEntradaToken(archivo, QStringLiteral("wsfe"));
        ASSERT_EQ(e.Token.mid(1), e.Sign.mid(1)) << "token and sign of different logins";
    }
}

TEST(TokenCache, ProcessesWritingAtOnceNeverLeaveATokenWithAnotherLoginsSign)
{
    const QString archivo = ArchivoTokens(kCuit);
    QFile::remove(archivo);
    QList<QProcess*> escritores;
    for (int n = 0; n < 4; ++n) {
        // The writers are copies of this same test program, as a lock that works between threads
        // might not hold between processes. The filter picks the one test, and the second option
        // is needed because its name starts with DISABLED_.
        auto* p = new QProcess;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("TRV_TEST_ARCHIVO_TOKENS"), archivo);
        env.insert(QStringLiteral("TRV_TEST_ESCRITOR"), QString::number(n));
        p->setProcessEnvironment(env);
        // Both output channels are joined so that readAll below shows the whole report of a writer
        // that failed.
        p->setProcessChannelMode(QProcess::MergedChannels);
        p->start(QCoreApplication::applicationFilePath(),
                 {QStringLiteral("--gtest_filter=TokenCacheEscritor.DISABLED_EscribeEntradas"),
                  QStringLiteral("--gtest_also_run_disabled_tests")});
        escritores << p;
    }
    int lecturas = 0;
    auto escribiendo = [&] {
        for (QProcess* p : escritores)
            if (p->state() != QProcess::NotRunning)
                return true;
        return false;
    };
    while (escribiendo()) {
        // Until the first write there may be no file, and then token and sign are both empty,
        // which also counts as a match.
        const EntradaToken e = LeerEntradaToken(archivo, QStringLiteral("wsfe"));
        EXPECT_EQ(e.Token.mid(1), e.Sign.mid(1));
        ++lecturas;
        // No event loop runs here, so this wait is what lets each QProcess notice that its child
        // has ended. Without it state() would go on saying Running and the loop would not finish.
        for (QProcess* p : escritores)
            p->waitForFinished(1);
    }
    for (QProcess* p : escritores) {
        // -1 waits without a time limit. The exit code is nonzero when an ASSERT failed inside the
        // writer.
        p->waitForFinished(-1);
        EXPECT_EQ(p->exitCode(), 0) << p->readAll().constData();
        delete p;
    }
    // Guards against a run in which no read took place alongside the writers, which would prove
    // nothing.
    EXPECT_GT(lecturas, 0);
    // After 600 writes the section still has just Token, Sign and Expiration: an entry is
    // replaced, not added to.
    EXPECT_EQ(IniFile(archivo).ReadSection(QStringLiteral("wsfe")).size(), 3);
    EXPECT_EQ(Modo(archivo), 0600);
    QFile::remove(archivo);
}

TEST(TokenCache, ValuesOfAnyTextComeBackExactlyAndMakeNoKeyOfTheirOwn)
{
    const QString archivo = ArchivoTokens(kCuit);
    QFile::remove(archivo);
    const QDateTime vence(QDate(2026, 11, 20), QTime(22, 0, 0));
    // If written raw, these would break lines, open sections, add keys or lose their outer blanks
    // or quotes. The last one is empty, and must also come back as it was.
    const char* const valores[] = {
        "PD94bWwg\nc2Vn\nZHVu", // a token wrapped at its line length
        "PD94\r\nbWwg\r\n",     // wrapped with CR LF, ending in one
        "a\rb",
        "Zm9v==",
        "x\nSign=inyectado\nExpiration=31/12/2099 23:59:59",
        "T\r\n[wsfex]\r\nToken=ajeno\r\nSign=ajeno",
        "[wsfe]",
        "  con blancos  ",
        "\"entre comillas\"",
        "año ñandú €",
        "",
    };
    for (const char* v : valores) {
        const QString valor = QString::fromUtf8(v);
        // The sign is the token with a suffix, so the two differ even for the empty value and a
        // swap between them would show.
        GuardarEntradaToken(archivo, QStringLiteral("wsfe"), {valor, valor + QStringLiteral("|firma"), vence});
        const EntradaToken e = LeerEntradaToken(archivo, QStringLiteral("wsfe"));
        EXPECT_EQ(e.Token, valor) << v;
        EXPECT_EQ(e.Sign, valor + QStringLiteral("|firma")) << v;
        EXPECT_EQ(e.Expiration, vence) << v;
        // Nothing else came into being: the format's section and one service
        // of three keys.
        EXPECT_FALSE(IniFile(archivo).SectionExists(QStringLiteral("wsfex"))) << v;
        EXPECT_EQ(IniFile(archivo).ReadSection(QStringLiteral("wsfe")).size(), 3) << v;
        // Six lines: two section headers, Version, and the three keys. A line break that reached
        // the file unencoded as CR LF would raise the count.
        EXPECT_EQ(test::ReadAll(archivo).count("\r\n"), 6) << v;
    }
    EXPECT_EQ(Modo(archivo), 0600);
    QFile::remove(archivo);
}

TEST(TokenCache, AnOlderOrDamagedFileIsTreatedAsHoldingNoEntry)
{
    const QString archivo = ArchivoTokens(kCuit);
    // The expiry lies an hour ahead, so when an entry is turned down below it is for its format
    // and not for its age.
    const QByteArray vigente =
        "Expiration=" + FechaHoraTokenStr(QDateTime::currentDateTime().addSecs(3600)).toLatin1() + "\r\n";
    const QByteArray casos[] = {
        // the older format: values as they came
        "[wsfe]\r\nToken=PD94bWwg\r\nSign=c2ln\r\n" + vigente,
        // another version
        "[_Formato]\r\nVersion=3\r\n[wsfe]\r\nToken=VDI=\r\nSign=UzI=\r\n" + vigente,
        // a value that does not decode
        "[_Formato]\r\nVersion=2\r\n[wsfe]\r\nToken=V D I\r\nSign=UzI=\r\n" + vigente,
        // a line of neither kind
        "[_Formato]\r\nVersion=2\r\n[wsfe]\r\nToken=VDI=\r\nSign\r\n" + vigente,
    };
    for (const QByteArray& contenido : casos) {
        test::WriteAll(archivo, contenido);
        // A single bad line or value voids the entry: in the last case the token would decode, yet
        // it reads as empty because the Sign line has no equals sign.
        const EntradaToken e = LeerEntradaToken(archivo, QStringLiteral("wsfe"));
        EXPECT_TRUE(e.Token.isEmpty()) << contenido.constData();
        EXPECT_TRUE(e.Sign.isEmpty()) << contenido.constData();
        // The same file seen through the login class: it must report no valid token, so that the
        // damage costs a new login and not an error.
        Twsaa w;
        w.SetCUIT(kCuit);
        EXPECT_FALSE(w.TokenValido(QStringLiteral("wsfe"))) << contenido.constData();
    }
    // The next write makes a file of this format.
    GuardarEntradaToken(archivo, QStringLiteral("wsfe"),
                        {QStringLiteral("T"), QStringLiteral("S"), QDateTime::currentDateTime()});
    // The write above found the last damaged file still in place and replaced it with one that can
    // be read.
    EXPECT_EQ(LeerEntradaToken(archivo, QStringLiteral("wsfe")).Token, QStringLiteral("T"));
    QFile::remove(archivo);
}

TEST(TokenCache, AServiceNameThatCouldNotBeASectionIsRefused)
{
    const QString archivo = ArchivoTokens(kCuit);
    QFile::remove(archivo);
    // The name becomes a section header, so brackets, line breaks and blanks are refused, as are
    // an empty name and a leading dash. _Formato is taken by the section that holds the version.
    for (const char* servicio : {"", "wsfe]\r\n[x", "ws fe", "_Formato", "-x", "wsfe\n"}) {
        EXPECT_THROW(
            GuardarEntradaToken(archivo, QString::fromLatin1(servicio), {QStringLiteral("T"), QStringLiteral("S"), {}}),
            AppError)
            << servicio;
        // Reading is gentler than writing: a refused name throws on a write but gives an empty
        // entry on a read.
        EXPECT_TRUE(LeerEntradaToken(archivo, QString::fromLatin1(servicio)).Token.isEmpty());
    }
    // The name is checked before anything is written, so the refused calls leave no file behind.
    EXPECT_FALSE(QFile::exists(archivo));
}

namespace {

constexpr int kEscrituras = 2000;
constexpr int kServiciosPorEscritor = 4;

QString ServicioDe(int escritor, int n)
{
    // Writer 1 at n = 6 uses p1s2, since 6 % 4 is 2. The writer's number is part of the name, so
    // two writers never touch the same service.
    return QStringLiteral("p%1s%2").arg(escritor).arg(n % kServiciosPorEscritor);
}
// The value carries a section header of its own. If it reached the file unencoded a section p9s9
// would appear, which the parent test looks for at the end.
QString TokenDe(int escritor, int n) { return QStringLiteral("T%1-%2\r\n[p9s9]\r\nToken=ajeno").arg(escritor).arg(n); }

} // namespace

// Run only by the test below, in processes of its own: each writes the
// entries of its own services and checks after every write that none of its
// earlier ones was lost.
TEST(TokenCacheEscritor, DISABLED_EscribeServiciosPropios)
{
    const QString archivo = QString::fromLocal8Bit(qgetenv("TRV_TEST_ARCHIVO_TOKENS"));
    const int yo = qEnvironmentVariableIntValue("TRV_TEST_ESCRITOR");
    ASSERT_FALSE(archivo.isEmpty());
    for (int i = 0; i < kEscrituras; ++i) {
        GuardarEntradaToken(archivo, ServicioDe(yo, i),
                            {TokenDe(yo, i), QStringLiteral("S"), QDateTime::currentDateTime()});
        // Looks back over the last four writes, one for each service: at i = 10 they are 7 to 10.
        // max keeps the first turns from going below zero. A write by another process that started
        // from an older copy of the file would make one of these come back stale or empty.
        for (int j = std::max(0, i - kServiciosPorEscritor + 1); j <= i; ++j)
            ASSERT_EQ(LeerEntradaToken(archivo, ServicioDe(yo, j)).Token, TokenDe(yo, j)) << "write " << i;
    }
}

TEST(TokenCache, ProcessesWritingOtherServicesAtOnceLoseNoEntry)
{
    const QString archivo = ArchivoTokens(kCuit);
    QFile::remove(archivo);
    // Three writers with four services each leave twelve entries. The last round is n = 1996 to
    // 1999, which falls on s0 to s3, so those are the tokens expected below.
    constexpr int kEscritores = 3;
    QList<QProcess*> escritores;
    for (int n = 0; n < kEscritores; ++n) {
        auto* p = new QProcess;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("TRV_TEST_ARCHIVO_TOKENS"), archivo);
        env.insert(QStringLiteral("TRV_TEST_ESCRITOR"), QString::number(n));
        p->setProcessEnvironment(env);
        p->setProcessChannelMode(QProcess::MergedChannels);
        p->start(QCoreApplication::applicationFilePath(),
                 {QStringLiteral("--gtest_filter=TokenCacheEscritor.DISABLED_EscribeServiciosPropios"),
                  QStringLiteral("--gtest_also_run_disabled_tests")});
        escritores << p;
    }
    for (QProcess* p : escritores) {
        p->waitForFinished(-1);
        // A crashed writer has no meaningful exit code, so the way it ended is checked first.
        EXPECT_EQ(p->exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(p->exitCode(), 0) << p->readAll().constData();
        delete p;
    }
    // Every service of every writer holds its last write.
    for (int n = 0; n < kEscritores; ++n)
        for (int i = kEscrituras - kServiciosPorEscritor; i < kEscrituras; ++i)
            EXPECT_EQ(LeerEntradaToken(archivo, ServicioDe(n, i)).Token, TokenDe(n, i)) << n << "/" << i;
    EXPECT_FALSE(IniFile(archivo).SectionExists(QStringLiteral("p9s9")));
    EXPECT_EQ(Modo(archivo), 0600);
    EXPECT_EQ(Modo(CarpetaTokens()), 0700);
    // Beside the cache only its lock file stays, empty and private.
    const QString nombre = QFileInfo(archivo).fileName();
    // The pattern takes in whatever starts with the cache file's name, hidden files included, so a
    // temporary file left over from a write would show up as an extra entry.
    EXPECT_EQ(QDir(CarpetaTokens()).entryList({nombre + QStringLiteral("*")}, QDir::Files | QDir::Hidden),
              QStringList({nombre, nombre + QStringLiteral(".lock")}));
    EXPECT_EQ(Modo(archivo + QStringLiteral(".lock")), 0600);
    // The lock file is left in place; the other tests do not mind it, as they look at the cache
    // file alone.
    QFile::remove(archivo);
}
