// The test schemas themselves: every fixture gets a schema of its own, a name
// the server already holds (a schema an earlier run could not drop) is passed
// over and left alone, and a schema the server will not drop is told at the
// end without failing anything.
#include "support/TestDb.h"
#include "support/QStringPrint.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>

using namespace trv::test;

namespace {

// The folder of a schema in the server's data directory.
QString CarpetaDe(const QString& schema)
{
    OtraSesion otra(schema);
    return QDir(otra.Valor(QStringLiteral("SELECT @@datadir")).toString()).filePath(schema);
}

// Leaves in a schema's folder the file a trigger DDL cut short leaves
// behind: the server then refuses to drop the schema.
void Romper(const QString& schema)
{
    QFile f(QDir(CarpetaDe(schema)).filePath(QStringLiteral("ccempre.TRG-")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << f.fileName().toStdString();
}

void Reparar(const QString& carpeta, const QString& schema)
{
    QFile::remove(QDir(carpeta).filePath(QStringLiteral("ccempre.TRG-")));
    AdminSql(QStringLiteral("vxtables"), QStringLiteral("DROP DATABASE IF EXISTS `%1`;").arg(schema));
}

bool Existe(const QString& schema)
{
    OtraSesion otra(QStringLiteral("vxtables"));
    return otra.Valor(QStringLiteral("SELECT COUNT(*) FROM information_schema.SCHEMATA WHERE SCHEMA_NAME = '%1'")
                          .arg(schema))
               .toInt() == 1;
}

} // namespace

TEST(EsquemasPrueba, EachFixtureGetsItsOwnNameWithinTheLimitAndPassesOverOneTheServerHolds)
{
    const QString pid = QString::number(QCoreApplication::applicationPid());
    const QString primero = FreshCompany(QStringLiteral("esquemas"), false);
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("^kdm00_t%1_(\\d+)_esquemas$").arg(pid)).match(primero);
    ASSERT_TRUE(m.hasMatch()) << primero.toStdString();
    const int n = m.captured(1).toInt();

    // The next name is already on the server, and cannot be dropped: an
    // earlier process of the same number left it so.
    const QString dejado = QStringLiteral("kdm00_t%1_%2_esquemas").arg(pid).arg(n + 1);
    AdminSql(primero, QStringLiteral("CREATE DATABASE `%1`;").arg(dejado));
    ASSERT_NO_FATAL_FAILURE(Romper(dejado));
    const QString carpeta = CarpetaDe(dejado);

    const QString segundo = FreshCompany(QStringLiteral("esquemas"), false);
    EXPECT_EQ(segundo, QStringLiteral("kdm00_t%1_%2_esquemas").arg(pid).arg(n + 2));
    EXPECT_TRUE(Existe(dejado));
    EXPECT_TRUE(Existe(primero));

    // A long tag is cut; the name stays unique by its number.
    const QString largo = FreshCompany(QStringLiteral("unaetiquetamuchomaslargaquelasdesiempre"), false);
    EXPECT_EQ(largo.size(), kLargoMaximoEsquemaDePrueba) << largo.toStdString();
    EXPECT_TRUE(largo.startsWith(QStringLiteral("kdm00_t%1_%2_unaetiqueta").arg(pid).arg(n + 3)))
        << largo.toStdString();
    Reparar(carpeta, dejado);
}

TEST(EsquemasPrueba, ASchemaTheServerWillNotDropIsToldAndTheOthersAreDropped)
{
    const QString roto = FreshCompany(QStringLiteral("rota"), false);
    const QString sano = FreshCompany(QStringLiteral("sana"), false);
    ASSERT_NO_FATAL_FAILURE(Romper(roto));
    const QString carpeta = CarpetaDe(roto);

    ::testing::internal::CaptureStderr();
    DropCreatedSchemas();
    const QString dicho = QString::fromStdString(::testing::internal::GetCapturedStderr());

    EXPECT_TRUE(dicho.contains(QStringLiteral("test schema %1 was not dropped").arg(roto))) << dicho.toStdString();
    EXPECT_FALSE(dicho.contains(sano)) << dicho.toStdString();
    EXPECT_TRUE(Existe(roto));
    EXPECT_FALSE(Existe(sano));
    Reparar(carpeta, roto);
    EXPECT_FALSE(Existe(roto));
}
