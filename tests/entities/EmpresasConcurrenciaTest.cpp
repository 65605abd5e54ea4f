// New companies written by several workstations at once. A new company's id
// is read back as the highest id of the table, so it is right only while the
// table stays locked from the insert to the read: each process must get back
// its own row, every time, and no lock may outlive the writes.
#include "core/data/Bloqueos.h"
#include "core/data/DataModule.h"
#include "core/data/UsuarioActivo.h"
#include "core/data/Usuarios.h"
#include "core/seam/DbError.h"
#include "entities/Empresas.h"
#include "support/Puestos.h"
#include "support/ScriptedSeam.h"
#include "support/TestDb.h"
#include "support/QStringPrint.h"

#include <gtest/gtest.h>

using namespace trv;
using namespace trv::test;

namespace {

const QStringList kSeeds{QStringLiteral("db/demo/010-empresa.sql"),
                         QStringLiteral("db/demo/050-usuarios-impuestos.sql"),
                         QStringLiteral("db/demo/200-empresas.sql")};
constexpr int kPuestos = 4;
constexpr int kAltasPorPuesto = 12;

TREmpresa Nueva(const QString& codigo)
{
    TREmpresa e;
    e.IdEntidad = 1;
    e.Codigo = codigo;
    e.Nombre = QStringLiteral("ALTA ") + codigo;
    e.Estado = 20;
    return e;
}

qint64 Cuenta(const QString& schema, const QString& sql)
{
    OtraSesion otra(schema);
    return otra.Valor(sql).toLongLong();
}

} // namespace

// One workstation of ParallelInsertsEachReadBackTheirOwnRow, in a process of
// its own; skipped when the test suite runs it directly.
TEST(EmpresasConcurrenciaPuesto, UnPuesto)
{
    const QString schema = EsquemaDelPuesto();
    if (schema.isEmpty())
        GTEST_SKIP() << "run by ParallelInsertsEachReadBackTheirOwnRow";
    const QString prefijo = PrefijoDelPuesto();
    ScriptedSeam seam;
    VaciarRUsuarios(UsuarioActivo);
    ConnectModule(schema, 1, 1);
    for (int i = 1; i <= kAltasPorPuesto; ++i) {
        const QString codigo = prefijo + QString::number(i);
        TREmpresa e = Nueva(codigo);
        ASSERT_TRUE(InsertREmpresa(e)) << codigo.toStdString();
        EXPECT_EQ(e.Codigo.str(), codigo) << "another process's row was read back";
        EXPECT_NE(e.IdEmpresa, 0);
    }
    EXPECT_TRUE(seam.messages().isEmpty()) << seam.lastMessage().toStdString();
    LiberarDataModule();
}

class EmpresasConcurrencia : public ::testing::Test {
protected:
    static void SetUpTestSuite() { schema = FreshCompany(QStringLiteral("empconc"), false, kSeeds); }
    void SetUp() override
    {
        VaciarRUsuarios(UsuarioActivo);
        ConnectModule(schema, 1, 1);
    }
    void TearDown() override
    {
        EXPECT_TRUE(SinTablasBloqueadas(schema));
        LiberarDataModule();
    }
    static QString schema;
    ScriptedSeam seam;
};
QString EmpresasConcurrencia::schema;

TEST_F(EmpresasConcurrencia, ParallelInsertsEachReadBackTheirOwnRow)
{
    const qint64 antes = Cuenta(schema, QStringLiteral("SELECT COUNT(*) FROM Empresas"));
    ASSERT_NO_FATAL_FAILURE(CorrerPuestos(QStringLiteral("EmpresasConcurrenciaPuesto.UnPuesto"), schema,
                                          QStringLiteral("P%1-"), kPuestos, 240000));
    EXPECT_EQ(Cuenta(schema, QStringLiteral("SELECT COUNT(*) FROM Empresas")), antes + kPuestos * kAltasPorPuesto);
    EXPECT_EQ(Cuenta(schema, QStringLiteral("SELECT COUNT(DISTINCT Codigo) FROM Empresas WHERE Codigo LIKE 'P_-%'")),
              kPuestos * kAltasPorPuesto);
}

TEST_F(EmpresasConcurrencia, ATableLockedElsewhereMakesTheInsertFailWithNothingWritten)
{
    const qint64 antes = Cuenta(schema, QStringLiteral("SELECT COUNT(*) FROM Empresas"));
    OtraSesion otra(schema);
    otra.Exec(QStringLiteral("LOCK TABLES Empresas READ"));
    Conexion().exec(QStringLiteral("SET SESSION lock_wait_timeout = 1"));
    TREmpresa e = Nueva(QStringLiteral("BLOQ-1"));
    EXPECT_THROW(InsertREmpresa(e), DbError);
    otra.Exec(QStringLiteral("UNLOCK TABLES"));
    EXPECT_EQ(Cuenta(schema, QStringLiteral("SELECT COUNT(*) FROM Empresas")), antes);
    // Nothing of the failed attempt is held: the next insert goes through.
    ASSERT_TRUE(InsertREmpresa(e));
    EXPECT_EQ(e.Codigo.str(), QStringLiteral("BLOQ-1"));
    EXPECT_EQ(Cuenta(schema, QStringLiteral("SELECT COUNT(*) FROM Empresas")), antes + 1);
}
