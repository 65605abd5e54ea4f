// The month of a supplier's income tax on the real server when its
// certificates keep the regime code with leading zeros ("078") and the
// agency's list without ("78"): both count for the concept, whichever way
// the code is asked for, and the payment's withholding takes them in.
#include "core/data/DataModule.h"
#include "core/data/Usuarios.h"
#include "core/ui/Pantalla.h"
#include "support/QStringPrint.h"
#include "support/ScriptedSeam.h"
#include "support/TestDb.h"
#include "treasury/RetencionesPagos.h"
#include "vouchers/Comprobantes.h"

#include <gtest/gtest.h>

using namespace trv;
using namespace trv::test;

namespace {

class RetencionesPagosCodigoRegimen : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        schema = FreshCompany(QStringLiteral("retceros"), true,
                              {QStringLiteral("tests/treasury/seeds/retenciones-codigo-ceros.sql")});
    }
    void SetUp() override
    {
        ConnectModule(schema, 1, 1);
        SetUsuarioActivoById(2);
        DefinirComprobantesAUtilizar(2);
    }
    void TearDown() override { LiberarDataModule(); }
    static QString schema;
    ScriptedSeam seam;
    TConsultasRetencionesDb q;
};
QString RetencionesPagosCodigoRegimen::schema;

TEST_F(RetencionesPagosCodigoRegimen, LeadingZerosDoNotSplitTheMonth)
{
    const TDateTime desde = EncodeDate(2026, 9, 1);
    const TDateTime hasta = EncodeDate(2026, 9, 30);
    // 200000.00 kept as "078" and 95000.00 as "78"; 1420.00 withheld.
    for (const QString& codigo : {QStringLiteral("78"), QStringLiteral("078"), QStringLiteral("0078")}) {
        EXPECT_DOUBLE_EQ(q.BaseImpAcumuladaGanancias(934, codigo, desde, hasta), 295000.00) << codigo.toStdString();
        EXPECT_DOUBLE_EQ(q.RetenidoGanancias(934, codigo, desde, hasta), 1420.00) << codigo.toStdString();
    }
    // Another concept stays apart.
    EXPECT_DOUBLE_EQ(q.BaseImpAcumuladaGanancias(934, QStringLiteral("94"), desde, hasta), 0);
    EXPECT_DOUBLE_EQ(q.BaseImpAcumuladaGanancias(934, QStringLiteral("780"), desde, hasta), 0);

    EXPECT_TRUE(MismoCodigoRegimen(QStringLiteral("078"), QStringLiteral("78")));
    EXPECT_FALSE(MismoCodigoRegimen(QStringLiteral("078"), QStringLiteral("780")));
}

TEST_F(RetencionesPagosCodigoRegimen, TheThirdPaymentOfTheMonthWithholdsOnTheWholeBase)
{
    const TPreguntasPantalla preguntas = PreguntasAlUsuario();
    TRetencionesPagos r(q, preguntas);
    r.Op.E.IdEmpresa = 934;
    r.Op.E.IdEntidad = 1;
    r.Op.E.Codigo = "9934";
    r.Op.E.Nombre = "METALURGICA DEL SUR S.A.";
    r.Op.E.Clase = 'P';
    r.Op.E.CodCondIVA = 2;
    r.Op.FechaImputacion = EncodeDate(2026, 9, 25);
    r.Op.IdPtoVta = 2;
    // A row whose code came with its zeros, and one without.
    for (const QString& codigo : {QStringLiteral("078"), QStringLiteral("78")}) {
        TRRetencionPago f = r.NuevaRetGanPago();
        f.CodigoRegimen = codigo;
        const TResultadoRG830 res = r.CalcularRG830(f, 100000);
        // (295000 + 100000 - 224000) at 2 % = 3420.00, less 1420.00.
        EXPECT_TRUE(res.Ok) << codigo.toStdString();
        EXPECT_DOUBLE_EQ(res.BaseAcumuladaMes, 295000) << codigo.toStdString();
        EXPECT_DOUBLE_EQ(res.RetenidoMes, 1420) << codigo.toStdString();
        EXPECT_DOUBLE_EQ(f.Importe, 2000.00) << codigo.toStdString();
        EXPECT_DOUBLE_EQ(f.Porc, 2) << codigo.toStdString();
        EXPECT_EQ(f.CodigoRegimen, codigo); // kept as it was
    }
}

} // namespace
