/*
 * Checks that reading vouchers and company document types in bulk gives what the one-at-a-time
 * readers give. The same ids go to both sides, and first presence and then content are compared.
 */
#include "core/data/DataModule.h"
#include "support/TestDb.h"
#include "taxexports/Sicore.h"
#include "vouchers/ComprobantesLectura.h"
#include "entities/Empresas.h"

#include <gtest/gtest.h>

using namespace trv;
using namespace trv::test;

namespace {

// A field added to TCompSicore has to be added here too, or a difference in it goes unnoticed.
bool Iguales(const TCompSicore& a, const TCompSicore& b)
{
    return a.IdComprobante == b.IdComprobante && a.TipoComprobante == b.TipoComprobante && a.NroPtoVta == b.NroPtoVta &&
           a.NroComprobante == b.NroComprobante && a.Fecha == b.Fecha && a.IdEmpresa == b.IdEmpresa &&
           a.TipoDoc == b.TipoDoc && a.NroCUIT == b.NroCUIT && a.Total == b.Total;
}

} // namespace

class SicoreLecturaTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        schema = FreshCompany(QStringLiteral("sicorelec"), true, {QStringLiteral("tests/taxexports/seeds/sicore.sql")});
    }
    void SetUp() override { ConnectModule(schema); }
    void TearDown() override { LiberarDataModule(); }
    static inline QString schema;
};

// The export reads many vouchers at once; what it reads must be what the
// one-voucher reader reads, or the file would change.
TEST_F(SicoreLecturaTest, BulkReadingGivesWhatTheOneByOneReadersGive)
{
    QList<qint32> ids;
    for (qint32 id = 1; id <= 70; ++id)
        ids << id; // the demo month, with its NULL columns
    for (qint32 id = 9001; id <= 9099; ++id)
        ids << id; // the seed, and ids without a row
    // Repeats and a zero id must not disturb the bulk read.
    ids << 61 << 61 << 0;
    const QHash<qint32, TCompSicore> leidos = LeerComprobantesSicore(ids);
    int encontrados = 0;
    for (qint32 id : ids) {
        TRComprobante C;
        const bool hay = GetRComprobante(id, C);
        // Both readers must also agree on which ids have no voucher.
        ASSERT_EQ(hay, leidos.contains(id)) << id;
        if (!hay)
            continue;
        ++encontrados;
        EXPECT_TRUE(Iguales(leidos.value(id), CompSicore(C))) << id;
    }
    // Guards against both sides finding nothing and so agreeing.
    EXPECT_GT(encontrados, 40);

    QList<qint32> empresas{0, 1, 2, 4, 12, 21, 901, 902, 999};
    const QHash<qint32, quint8> tipos = LeerTiposDocEmpresas(empresas);
    // A company the bulk read does not return counts as type 0, which the single reader must give
    // as well.
    for (qint32 id : empresas)
        EXPECT_EQ(tipos.value(id, 0), GetTipoDocEmpresa(id)) << id;
}
