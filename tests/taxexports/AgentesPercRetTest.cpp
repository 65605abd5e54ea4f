// The agents' concepts as stored: the column map against its table, the
// duplicate check of a new concept, the stamps of a save and the list.
#include "core/data/Consulta.h"
#include "core/data/DataCursor.h"
#include "core/data/DataModule.h"
#include "core/data/UsuarioActivo.h"
#include "core/data/Usuarios.h"
#include "core/seam/ErrorAlUsuario.h"
#include "support/ColumnasTabla.h"
#include "support/TestDb.h"
#include "taxexports/AgentesPercRet.h"
#include "taxexports/AgentesPercRetColumnas.h"

#include <gtest/gtest.h>

namespace trv::test {
namespace {

class AgentesPercRet : public ::testing::Test {
protected:
    static void SetUpTestSuite() { schema = new QString(FreshCompany(QStringLiteral("agentes"), true)); }
    static void TearDownTestSuite()
    {
        delete schema;
        schema = nullptr;
    }
    void SetUp() override
    {
        ConnectModule(*schema, 1, 1);
        SetUsuarioActivoById(1);
    }
    void TearDown() override { LiberarDataModule(); }
    static inline QString* schema = nullptr;
};

TEST_F(AgentesPercRet, TheMapAgreesWithTheTable) { EXPECT_EQ(DiferenciasConTabla(ColumnasAgentePercRet()), QString()); }

TEST_F(AgentesPercRet, NewConceptOfAKindTheCompanyHasIsRefusedAnExistingOneIsSaved)
{
    // Company 1 withholds gross income of Buenos Aires (680).
    TRAgentePercRet a;
    a.TipoAgente = kTipoAgenteRetencion;
    a.IdTipoTributo = 2;
    a.IdProvincia = 2;
    a.Concepto = QStringLiteral("Ret.Impuestos provinciales de Buenos Aires");
    EXPECT_EQ(RechazoAgentePercRet(a, true), kTributoYaAsignado);
    EXPECT_THROW(GrabarAgentePercRet(a), ErrorAlUsuario);
    EXPECT_EQ(a.IdAgentePercRet, 0);
    // A perception of the same tax and province is another kind.
    a.TipoAgente = kTipoAgentePercepcion;
    EXPECT_EQ(RechazoAgentePercRet(a, true), QString());

    // Saving the existing row skips the test, and stamps it.
    TRAgentePercRet e = GetRAgentePercRet(680);
    ASSERT_EQ(e.IdAgentePercRet, 680);
    EXPECT_EQ(RechazoAgentePercRet(e, false), QString());
    e.PorcDefault = 1.8;
    e.Usuario = QStringLiteral("otro");
    e.FechaAlta = 0;
    GrabarAgentePercRet(e);
    EXPECT_EQ(Valor<QString>(QStringLiteral("SELECT CONCAT_WS('|', PorcDefault + 0, Usuario, Estado, FechaAlta = "
                                            "CURDATE(), Id_Entidad) FROM Entidades_AgentePercRet WHERE "
                                            "Id_AgentePercRet = 680")),
              QStringLiteral("1.8000|admin|20|1|1"));

    // The refusals of an empty kind and of no tax.
    TRAgentePercRet n;
    EXPECT_EQ(RechazoAgentePercRet(n, true), kFaltaTipoAgente);
    n.TipoAgente = kTipoAgentePercepcion;
    EXPECT_EQ(RechazoAgentePercRet(n, true), kFaltaTributo);
}

TEST_F(AgentesPercRet, ListLeavesOutDeletedAndOtherCompaniesRowsAndKindReadsAsNumber)
{
    DataCursor q{QString()};
    AbrirAgentesPercRet(q);
    QStringList ids;
    for (int r = 0; r < q.recordCount(); ++r)
        ids << QString::number(AgentePercRetDeFila(q.record(r)).IdAgentePercRet);
    // 4 is deleted, 5 belongs to company 2.
    EXPECT_EQ(ids.join(QLatin1Char(',')), QStringLiteral("1,2,682,680,681,683,3"));
    EXPECT_EQ(Valor<qint64>(QStringLiteral("SELECT COUNT(*) FROM Entidades_AgentePercRet WHERE TipoAgente = 1")), 2);
    EXPECT_EQ(
        Valor<qint64>(QStringLiteral("SELECT COUNT(*) FROM Entidades_AgentePercRet WHERE TipoAgente = 'Retención'")),
        Valor<qint64>(QStringLiteral("SELECT COUNT(*) FROM Entidades_AgentePercRet WHERE TipoAgente = 2")));
    EliminarAgentePercRet(683);
    AbrirAgentesPercRet(q);
    EXPECT_EQ(q.recordCount(), 6);
}

TEST_F(AgentesPercRet, PointsOfSaleTextFollowsTheListsOrder)
{
    EXPECT_EQ(TextoPtosVtaNoAfectados(QStringLiteral(",3,2,3")), QStringLiteral("0003;0002;0003;"));
    EXPECT_EQ(TextoPtosVtaNoAfectados(QStringLiteral("2-3")), QStringLiteral("0002;0003;"));
    EXPECT_EQ(TextoPtosVtaNoAfectados(QString()), QString());
    // An id no point of sale has is left out.
    EXPECT_EQ(TextoPtosVtaNoAfectados(QStringLiteral("99,2")), QStringLiteral("0002;"));
}

} // namespace
} // namespace trv::test
