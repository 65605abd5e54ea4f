// The withholdings of a payment on the real server: what was withheld from a
// supplier in the month, the company's agent concepts, the agency's tables,
// and a proposal read from the database.
#include "core/data/DataModule.h"
#include "core/data/Usuarios.h"
#include "core/ui/Pantalla.h"
#include "entities/Empresas.h"
#include "support/Rechazo.h"
#include "support/ScriptedSeam.h"
#include "support/TestDb.h"
#include "treasury/RetencionesPagos.h"
#include "vouchers/Comprobantes.h"

#include <gtest/gtest.h>

using namespace trv;
using namespace trv::test;

namespace {

// Runs the withholding look-ups, and the calculator that uses them, against a seeded schema on the
// database server. The suite creates the schema once; each test then connects to it, picks a user
// and reads through TConsultasRetencionesDb. Some tests compare the answers of the look-ups
// directly, while others hand them to TRetencionesPagos, fill in its operation and let it compute
// or propose rows. The sums expected here depend on the seeded rows, so the seed and the tests
// have to change together.
TDateTime D(int y, int m, int d) { return EncodeDate(y, m, d); }

class RetencionesConsultasTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // The whole suite shares this schema, so a test that wrote rows to it could change the
        // sums another test expects.
        schema = FreshCompany(QStringLiteral("retpagos"), true,
                              {QStringLiteral("tests/treasury/seeds/retenciones-mes.sql")});
    }
    void SetUp() override
    {
        // TearDown releases the module, so each test has to connect again. Choosing the user here
        // as well undoes the switch to user 1 that one of the tests makes.
        ConnectModule(schema, 1, 1);
        // A user who sees only the active company's rows.
        SetUsuarioActivoById(2);
        DefinirComprobantesAUtilizar(2);
    }
    void TearDown() override { LiberarDataModule(); }
    static QString schema;
    ScriptedSeam seam;
    TConsultasRetencionesDb q;
};
QString RetencionesConsultasTest::schema;

// Class 'P' and VAT condition 2 keep the proposal clear of the questions asked for non-suppliers
// and for Monotributo. The province decides which gross income concepts can apply.
TREmpresa Proveedor(qint32 id, const char* codigo, const char* nombre, quint8 provincia)
{
    TREmpresa e;
    e.IdEmpresa = id;
    e.IdEntidad = 1;
    e.Codigo = codigo;
    e.Nombre = nombre;
    e.Clase = 'P';
    e.CodCondIVA = 2;
    e.CodigoProvincia = provincia;
    return e;
}

} // namespace

TEST_F(RetencionesConsultasTest, TheMonthSumsCountOnlyTheSuppliersPaymentsOfTheRegime)
{
    const TDateTime desde = D(2026, 9, 1);
    const TDateTime hasta = D(2026, 9, 30);
    EXPECT_DOUBLE_EQ(q.BaseImpAcumuladaGanancias(931, QStringLiteral("78"), desde, hasta), 450000.00);
    EXPECT_DOUBLE_EQ(q.RetenidoGanancias(931, QStringLiteral("78"), desde, hasta), 4520.00);
    EXPECT_DOUBLE_EQ(q.BaseImpAcumuladaGanancias(931, QStringLiteral("94"), desde, hasta), 333.00);
    EXPECT_DOUBLE_EQ(q.BaseImpAcumuladaGanancias(932, QStringLiteral("78"), desde, hasta), 666.00);
    EXPECT_DOUBLE_EQ(q.RetenidoGanancias(932, QStringLiteral("78"), desde, hasta), 666.00);
    // A month without withholdings has to add up to 0 instead of failing.
    EXPECT_DOUBLE_EQ(q.RetenidoGanancias(931, QStringLiteral("78"), D(2026, 11, 1), D(2026, 11, 30)), 0);
    EXPECT_EQ(q.UltCodigoRegimenGanancias(931), QStringLiteral("78"));
    EXPECT_EQ(q.UltCodigoRegimenGanancias(933), QString());

    // A user who sees every company of the database counts the other
    // company's row too.
    SetUsuarioActivoById(1);
    // This is 999.00 more than the first sum for the same supplier, regime and dates; only the
    // user has changed.
    EXPECT_DOUBLE_EQ(q.BaseImpAcumuladaGanancias(931, QStringLiteral("78"), desde, hasta), 450999.00);
}

TEST_F(RetencionesConsultasTest, TheIncomeTaxOfAPaymentAddsToTheMonth)
{
    TConsultasRetencionesDb consultas;
    const TPreguntasPantalla preguntas = PreguntasAlUsuario();
    TRetencionesPagos r(consultas, preguntas);
    r.Op.E = Proveedor(931, "9931", "FUNDICION LOS ANDES S.A.", 4);
    r.Op.FechaImputacion = D(2026, 9, 25);
    r.Op.IdPtoVta = 2;
    TRRetencionPago f = r.NuevaRetGanPago();
    EXPECT_EQ(f.CodigoRegimen, QStringLiteral("78"));
    EXPECT_EQ(f.NroPtoVta, QStringLiteral("2026"));
    EXPECT_FALSE(f.NroComprobante.isEmpty());
    // The call fills in f and returns the month's figures separately, so both are checked below.
    const TResultadoRG830 res = r.CalcularRG830(f, 100000);
    // 450000 + 100000 - 224000 at 2 %, less the 4520.00 already withheld.
    EXPECT_TRUE(res.Ok);
    EXPECT_DOUBLE_EQ(res.BaseAcumuladaMes, 450000);
    EXPECT_DOUBLE_EQ(res.RetenidoMes, 4520);
    // 326000 at 2 % is 6520.00, and taking off the 4520.00 leaves 2000.00.
    EXPECT_DOUBLE_EQ(f.Importe, 2000.00);
}

TEST_F(RetencionesConsultasTest, AgentConceptsOfTheActiveCompanyInOrder)
{
    const QList<TRAgenteRetencion> a = q.ConceptosAgente();
    QStringList conceptos;
    for (const TRAgenteRetencion& x : a)
        conceptos << x.Concepto;
    EXPECT_EQ(conceptos, (QStringList{QStringLiteral("Ret. Ganancias RG 830"), QStringLiteral("Ret. IIBB Buenos Aires"),
                                      QStringLiteral("Ret. IIBB CABA"), QStringLiteral("Ret. SUSS"),
                                      QStringLiteral("Retención IIBB ARBA")}));
    // Position 1 holds "Ret. IIBB Buenos Aires"; the concept with ARBA in its name comes last in
    // the list.
    const TRAgenteRetencion& arba = a[1];
    EXPECT_EQ(arba.IdTipoTributo, 2);
    EXPECT_EQ(arba.IdProvincia, 2);
    EXPECT_TRUE(arba.UsaPadron);
    EXPECT_DOUBLE_EQ(arba.PorcDefault, 1.75);
    EXPECT_DOUBLE_EQ(arba.ImporteMinimo, 400);
    EXPECT_EQ(arba.IdsPtosVtsNOT, QStringLiteral("2"));
}

TEST_F(RetencionesConsultasTest, TheAgencyTables)
{
    const QList<TRConceptoRG830> c = q.ConceptosRG830();
    // A fatal check, because first() and last() need a list that is not empty.
    ASSERT_GE(c.size(), 3);
    // In code order, numbers as numbers: 19, 21, 25 ... 116 last.
    EXPECT_EQ(c.first().Codigo, QStringLiteral("19"));
    // Sorted as text, "116" would come before "19" and be first.
    EXPECT_EQ(c.last().Codigo, QStringLiteral("116"));
    EXPECT_EQ(c.last().CodDesc().left(8), QStringLiteral("116 - Ho"));
    const QList<TREscalaRG830> e = q.EscalaRG830();
    ASSERT_FALSE(e.isEmpty());
    EXPECT_DOUBLE_EQ(e.first().ImportesDesde, 0);
    EXPECT_DOUBLE_EQ(e[1].Fijo, 400);
    const QList<TRConceptoSUSS> s = q.ConceptosSUSS();
    ASSERT_FALSE(s.isEmpty());
    EXPECT_EQ(s.first().RG, QStringLiteral("1556/03"));
    EXPECT_EQ(q.NombreAbrevTipo(5), GetNombreAbrevTipoComp(5));
    EXPECT_DOUBLE_EQ(q.PorcTasaIva(5), 21);
}

TEST_F(RetencionesConsultasTest, AnExpiredRegistryStopsTheProposal)
{
    const TPreguntasPantalla preguntas = PreguntasAlUsuario();
    TRetencionesPagos r(q, preguntas);
    r.Op.E = Proveedor(933, "9933", "GOMEZ RAUL ALBERTO", 2);
    r.Op.FechaImputacion = D(2026, 9, 25);
    r.Op.IdPtoVta = 3;
    r.Op.ImpAImputar = 121000;
    // One rate, id 5 at 21 %: a base of 100000 and a tax of 21000, which add up to the 121000 to
    // impute.
    r.Op.ACIVA[1] = {0, 0, 5, 21, 100000, 0, 21000};
    r.CalculaIVA();
    r.CalculaNetoGragado();
    // The refusal is raised in the user's words; nothing is shown on the way.
    EXPECT_EQ(test::Rechazo([&] { r.InicRetencionesPagos(); }),
              QStringLiteral("Para proseguir con la operación deberá\n"
                             "actualizar el padrón de %RetIBB ARBA de sus Empresas."));
    EXPECT_TRUE(seam.messages().isEmpty());

    // At the point of sale the concept leaves out, the registry is not read.
    seam.clear();
    // The seeded Buenos Aires concept carries "2" in IdsPtosVtsNOT, so the same payment now passes
    // without the refusal.
    r.Op.IdPtoVta = 2;
    r.InicRetencionesPagos();
    EXPECT_TRUE(r.RetIB.isEmpty());
    ASSERT_EQ(r.RetGan.size(), 1);
    EXPECT_EQ(r.RetGan[0].CodigoRegimen, QStringLiteral("78"));
}
