// Withholdings practised on payments, computed against look-ups kept in
// memory; questions and notices asked as a window asks them, answered by the
// scripted seam.
#include "treasury/RetencionesPagos.h"

#include "core/ui/Pantalla.h"
#include "support/Rechazo.h"
#include "support/ScriptedSeam.h"

#include <gtest/gtest.h>

using namespace trv;
using trv::test::ScriptedSeam;

namespace {

// Checks how TRetencionesPagos computes and proposes withholdings, with look-ups held in memory
// and a seam that supplies the user's answers. Escenario builds a payment to a registered
// supplier, and each test changes the few values it is about. CalculaIVA and then
// CalculaNetoGragado turn the operation into the figures of VTTOT, which the calculators read,
// though some tests set VTTOT by hand. The first groups call one calculator on a new row; the
// Propuesta group runs InicRetencionesPagos and looks at the row lists and the messages. The
// look-ups can be altered between calls, and the next call sees the change.
TDateTime D(int y, int m, int d) { return EncodeDate(y, m, d); }

// Two kinds of minimum are easy to confuse here. ImporteMinimo is the part of the base that is not
// taxed, while the two ImporteMinRet fields are the smallest withholding worth making; 0 sets no
// such floor.
TRConceptoRG830 Concepto(const QString& codigo, double porcInsc, double porcNoInsc, double noSujeto, double minInsc = 0,
                         double minNoInsc = 0)
{
    TRConceptoRG830 c;
    c.Codigo = codigo;
    c.Descripcion = QStringLiteral("Concepto ") + codigo;
    c.PorcInscriptos = porcInsc;
    c.PorcNoInscriptos = porcNoInsc;
    c.ImporteMinimo = noSujeto;
    c.ImporteMinRetInscripto = minInsc;
    c.ImporteMinRetNoInscriptos = minNoInsc;
    return c;
}

// A row gives the fixed amount plus the rate on what exceeds excedente. With 12000 in the row 8000
// to 16000, that is 400 + 9 % of 4000 = 760.00. The values are placed by position, so they depend
// on the field order of TREscalaRG830.
TREscalaRG830 Tramo(double desde, double hasta, double fijo, double porc, double excedente)
{
    return {desde, hasta, fijo, porc, excedente, 20};
}

// The id is what an exemption refers to. The tests use tribute 2 for gross income, 3 for VAT, 4
// for income tax and 5 for social security. With padron set, the rate given here is only the
// fallback for a supplier without a registry row.
TRAgenteRetencion Agente(qint32 id, quint16 tributo, quint16 provincia, const QString& concepto, double porc,
                         double minimo = 0, bool padron = false)
{
    TRAgenteRetencion a;
    a.IdAgentePercRet = id;
    a.IdTipoTributo = tributo;
    a.IdProvincia = provincia;
    a.Concepto = concepto;
    a.PorcDefault = porc;
    a.ImporteMinimo = minimo;
    a.UsaPadron = padron;
    return a;
}

// The row is for tribute 2, gross income. The end date is inclusive: a row ending on the current
// day still gives its rate, and one ending the day before stops the payment.
TREmpPercRet Registro(qint32 idEmp, quint16 provincia, double retencion, TDateTime hasta)
{
    TREmpPercRet r;
    r.IdEmpresa = idEmp;
    r.IdTipoTributo = 2;
    r.IdProvincia = provincia;
    r.FHasta = hasta;
    r.Retencion = retencion;
    return r;
}

// Member order matters: r is initialised from q and preguntas, and C++ initialises members in the
// order they are declared. r goes on reading q afterwards, which is why the constructor body and
// the tests can still fill it in.
struct Escenario {
    TConsultasRetencionesMemoria q;
    TPreguntasPantalla preguntas = PreguntasAlUsuario();
    TRetencionesPagos r{q, preguntas};
    ScriptedSeam seam;

    Escenario()
    {
        // A TDateTime counts in days, so the half added is noon. It shows that dates valid through
        // today still hold in the middle of the day, and that rows store the date without the
        // hour.
        q.Ahora = D(2026, 11, 20) + 0.5;
        q.FechaHoy = D(2026, 11, 20);
        q.Abreviaturas = {{100, QStringLiteral("CRG")},  {105, QStringLiteral("CRIB")}, {115, QStringLiteral("CRS")},
                          {116, QStringLiteral("CRIV")}, {120, QStringLiteral("RET")},  {52, QStringLiteral("RIVA")}};
        q.Provincias = {{1, QStringLiteral("Capital Federal")},
                        {2, QStringLiteral("Buenos Aires")},
                        {14, QStringLiteral("Misiones")}};
        q.TasasIva = {{4, 10.5}, {5, 21.0}};
        q.ProximoNumero = {{100, 41}, {115, 7}};
        // Concept 78 taxes registered suppliers at 2 % of what exceeds 224000, and unregistered
        // ones at 10 %. Concept 94 has a rate of 0 for registered suppliers, which sends the
        // calculation to the scale below.
        q.Rg830 = {Concepto(QStringLiteral("78"), 2, 10, 224000), Concepto(QStringLiteral("94"), 0, 28, 0)};
        // The fixed amounts follow from the rows before: 8000 at 5 % is 400, and 400 plus 8000 at
        // 9 % is 1120.
        q.Escala = {Tramo(0, 8000, 0, 5, 0), Tramo(8000, 16000, 400, 9, 8000), Tramo(16000, 24000, 1120, 12, 16000)};

        Op().EsPago = true;
        Op().E.IdEmpresa = 12;
        Op().E.Codigo = "P0012";
        Op().E.Nombre = "METALURGICA SAN MARTIN S.R.L.";
        // Class 'P', VAT condition 2 and province 1 form the plain case. Tests of questions,
        // exemptions from tax or other provinces move away from it one field at a time.
        Op().E.Clase = 'P';
        Op().E.CodCondIVA = 2;
        Op().E.CodigoProvincia = 1;
        Op().FechaImputacion = D(2026, 11, 20);
        Op().IdPtoVta = 3;
    }
    // Returns the operation inside r itself, so a change made through it is seen by the next
    // calculation.
    TOperacionRetenciones& Op() { return r.Op; }
    // A payment of `total` of one voucher at 21 % without other taxes.
    void PagoAl21(double base)
    {
        // With a base of 20000 the tax is 4200 and the amount to impute 24200; taking the tax off
        // again gives back a net base of 20000.
        Op().ACIVA[1] = {0, 0, 5, 21.0, base, 0, base * 21 / 100};
        Op().ImpAImputar = base + base * 21 / 100;
        // The VAT has to be added up first, because the net base is the amount to impute less that
        // tax.
        r.CalculaIVA();
        r.CalculaNetoGragado();
    }
};

} // namespace

// ---- Income tax ------------------------------------------------------------

struct CasoRG830 {
    // Becomes the last part of the test's name, so it has to be unique and made of letters, digits
    // and underscores.
    const char* nombre;
    QString codigo;
    bool inscripto;
    // Base and tax of earlier payments in the same month; they are stored as one earlier
    // certificate.
    double acumuladoMes;
    double retenidoMes;
    double pago;
    double minimo; // minimum withholding of the concept, both kinds
    bool ok;
    double importe;
    // The rate left on the row. It is set even when nothing is withheld, and is 0 when the scale
    // was used.
    double porc;
};

class RG830 : public ::testing::TestWithParam<CasoRG830> {};

// Runs one row of the table through a new Escenario. A refused amount leaves 0 in both amount
// fields, yet the base and the rate of the row are still filled in.
TEST_P(RG830, AmountToTheCent)
{
    const CasoRG830& c = GetParam();
    Escenario e;
    // Every concept gets the minimum for both kinds of supplier, so it applies whichever concept
    // and registration the case picks.
    for (TRConceptoRG830& k : e.q.Rg830) {
        k.ImporteMinRetInscripto = c.minimo;
        k.ImporteMinRetNoInscriptos = c.minimo;
    }
    // Company 12 is the supplier of Escenario, and 3 November falls in the month of its payment of
    // the 20th. Without earlier figures nothing is stored, which also covers the empty month.
    if (c.acumuladoMes != 0 || c.retenidoMes != 0)
        e.q.Guardadas.append({12, c.codigo, D(2026, 11, 3), c.acumuladoMes, c.retenidoMes});
    TRRetencionPago f = e.r.NuevaRetGanPago();
    f.CodigoRegimen = c.codigo;
    f.EsInscripto = c.inscripto;
    const TResultadoRG830 res = e.r.CalcularRG830(f, c.pago);
    EXPECT_EQ(res.Ok, c.ok);
    EXPECT_DOUBLE_EQ(f.Importe, c.importe);
    EXPECT_DOUBLE_EQ(f.ImporteDiv, c.importe);
    EXPECT_DOUBLE_EQ(f.Porc, c.porc);
    // The row keeps the base of this payment alone; the month's earlier base is returned apart in
    // the result.
    EXPECT_DOUBLE_EQ(f.BaseImp, c.pago);
    EXPECT_DOUBLE_EQ(res.BaseAcumuladaMes, c.acumuladoMes);
    EXPECT_DOUBLE_EQ(res.RetenidoMes, c.retenidoMes);
}

// Registered: (300000 - 224000) at 2 % = 1520.00. With the month: (100000 + 300000 - 224000) at 2
// % = 3520.00, less 1520.00, leaves 2000.00. Unregistered: 10000 at 10 % = 1000.00, with no 224000
// taken off. Truncation: 1234.99 at 2 % is 24.6998, kept as 24.69. Above the scale, 30000 still
// uses the last row: 1120 + 12 % of 14000 = 2800.00.
INSTANTIATE_TEST_SUITE_P(
    Casos, RG830,
    ::testing::Values(CasoRG830{"registered_2pc", "78", true, 0, 0, 300000, 0, true, 1520.00, 2},
                      CasoRG830{"below_minimum", "78", true, 0, 0, 300000, 2000, false, 0, 2},
                      CasoRG830{"month_accumulated", "78", true, 100000, 1520, 300000, 0, true, 2000.00, 2},
                      CasoRG830{"not_registered", "78", false, 0, 0, 10000, 0, true, 1000.00, 10},
                      CasoRG830{"truncated_not_rounded", "78", true, 0, 0, 225234.99, 0, true, 24.69, 2},
                      CasoRG830{"payment_below_non_taxable", "78", true, 0, 0, 100000, 0, false, 0, 2},
                      CasoRG830{"scale_first_row", "94", true, 0, 0, 5000, 0, true, 250.00, 0},
                      CasoRG830{"scale_less_withheld", "94", true, 0, 100, 5000, 0, true, 150.00, 0},
                      CasoRG830{"scale_middle_row", "94", true, 2000, 0, 10000, 0, true, 760.00, 0},
                      CasoRG830{"scale_above_every_row", "94", true, 0, 0, 30000, 0, true, 2800.00, 0}),
    [](const ::testing::TestParamInfo<CasoRG830>& i) { return std::string(i.param.nombre); });

TEST(RG830Mensaje, TheMessageGivesTheAmountWithTwoDecimals)
{
    Escenario e;
    // Entry 0 is concept 78, the one a new row starts with. Its 1520.00 now falls short of 2000,
    // and the message quotes the computed amount, not the minimum.
    e.q.Rg830[0].ImporteMinRetInscripto = 2000;
    TRRetencionPago f = e.r.NuevaRetGanPago();
    const TResultadoRG830 res = e.r.CalcularRG830(f, 300000);
    EXPECT_FALSE(res.Ok);
    EXPECT_EQ(
        res.Mensaje,
        QStringLiteral("El resultado del cálculo $ 1520,00 no supera el monto mínimo de retención. No debe Retener."));
}

TEST(RG830Mes, OtherMonthsEntitiesAndConceptsDoNotCount)
{
    Escenario e;
    // Only the last row counts; the others fail on the month, the supplier and the concept in
    // turn. It is dated after the payment of the 20th, so the sum runs to the end of the month.
    // (50000 + 300000 - 224000) at 2 % = 2520.00.
    e.q.Guardadas = {{12, QStringLiteral("78"), D(2026, 10, 31), 500000, 900},
                     {13, QStringLiteral("78"), D(2026, 11, 5), 500000, 900},
                     {12, QStringLiteral("94"), D(2026, 11, 5), 500000, 900},
                     {12, QStringLiteral("78"), D(2026, 11, 30), 50000, 0}};
    TRRetencionPago f = e.r.NuevaRetGanPago();
    const TResultadoRG830 res = e.r.CalcularRG830(f, 300000);
    EXPECT_DOUBLE_EQ(res.BaseAcumuladaMes, 50000);
    EXPECT_DOUBLE_EQ(f.Importe, 2520.00);
}

TEST(RG830Fila, TheRowOfAPaymentTakesNumberYearAndLastRegime)
{
    Escenario e;
    TRRetencionPago f = e.r.NuevaRetGanPago();
    EXPECT_EQ(f.TipoComprobante, 100);
    EXPECT_EQ(f.TipoStr, QStringLiteral("CRG"));
    EXPECT_EQ(f.NroPtoVta, QStringLiteral("2026"));
    // The number comes from ProximoNumero for type 100, while the point-of-sale text holds the
    // year and IdPtoVta keeps the real point of sale.
    EXPECT_EQ(f.NroComprobante, QStringLiteral("41"));
    EXPECT_EQ(f.IdPtoVta, 3);
    EXPECT_TRUE(f.EsInscripto);
    EXPECT_EQ(f.CodigoRegimen, QStringLiteral("78"));
    // Until here supplier 12 had no last regime and the row started at 78; once there is one, it
    // takes precedence.
    e.q.UltRegimen[12] = QStringLiteral("94");
    EXPECT_EQ(e.r.NuevaRetGanPago().CodigoRegimen, QStringLiteral("94"));
}

// ---- Gross income ---------------------------------------------------------------

struct CasoIIBB {
    const char* nombre;
    quint16 provincia;
    double porc;
    double minimo;
    // Set apart from the net base because the provinces test their minimum against different
    // amounts: the withholding for province 1, the payment for province 2.
    double impAImputar;
    double neto;
    bool ok;
    double importe;
};

class IIBB : public ::testing::TestWithParam<CasoIIBB> {};

// The figures of VTTOT are set by hand, so each case controls the net base without going through
// CalculaIVA.
TEST_P(IIBB, AmountAndMinimum)
{
    const CasoIIBB& c = GetParam();
    Escenario e;
    e.Op().ImpAImputar = c.impAImputar;
    e.r.VTTOT.NetoGravado = c.neto;
    // Rate 4 is chosen to differ from the usual 5, so the last check can tell which rows take over
    // the rate of the operation.
    e.r.VTTOT.IdTasaIVA = 4;
    e.r.VTTOT.PorcIVA = 10.5;
    TRRetencionPago f = e.r.NuevaRetIB();
    f.TipoComprobante = 105;
    f.IdProvincia = c.provincia;
    f.Porc = c.porc;
    f.Minimo = c.minimo;
    const TRRetencionPago antes = f;
    QString msj;
    EXPECT_EQ(e.r.CalcularRetIBB(f, msj), c.ok);
    if (!c.ok) {
        // A refusal must leave the whole row as it was, unlike the income tax calculation, which
        // fills in base and rate even then.
        EXPECT_EQ(f, antes);
        return;
    }
    EXPECT_DOUBLE_EQ(f.Importe, c.importe);
    EXPECT_DOUBLE_EQ(f.BaseImp, c.neto);
    // Province 2 takes the VAT rate id of the operation; the others in the table get 5.
    EXPECT_EQ(f.IdTasaIVA, c.provincia == 2 ? 4 : 5);
}

// Province 1: 9000 at 1 % is 90.00, refused under a minimum of 100 but accepted when the minimum
// is exactly 90. Province 14: 1234.56 at 3.31 % is 40.8639, cut to 40.86. Province 2: a payment of
// 40000 fails a minimum of 50000 but passes one of 1000, although the 826.44 withheld is itself
// below 1000. Province 5 has no rule and is refused.
INSTANTIATE_TEST_SUITE_P(Casos, IIBB,
                         ::testing::Values(CasoIIBB{"agip_below_minimum", 1, 1, 100, 10890, 9000, false, 0},
                                           CasoIIBB{"agip", 1, 1, 100, 24200, 20000, true, 200.00},
                                           CasoIIBB{"agip_minimum_equal", 1, 1, 90, 10890, 9000, true, 90.00},
                                           CasoIIBB{"misiones_truncated", 14, 3.31, 0, 1000, 1234.56, true, 40.86},
                                           CasoIIBB{"arba_payment_below_minimum", 2, 2.5, 50000, 40000, 33057.85, false,
                                                    0},
                                           CasoIIBB{"arba", 2, 2.5, 1000, 40000, 33057.85, true, 826.44},
                                           CasoIIBB{"province_without_rule", 5, 3, 0, 40000, 33057.85, false, 0}),
                         [](const ::testing::TestParamInfo<CasoIIBB>& i) { return std::string(i.param.nombre); });

TEST(IIBBMensaje, BelowTheMinimumSaysWhichMinimum)
{
    Escenario e;
    e.r.VTTOT.NetoGravado = 9000;
    TRRetencionPago f = e.r.NuevaRetIB();
    // 9000 at 1 % gives 90.00, below the 100 set next. Here the message quotes the minimum and not
    // the computed amount.
    f.Porc = 1;
    f.Minimo = 100;
    QString msj;
    EXPECT_FALSE(e.r.CalcularRetIBB(f, msj));
    EXPECT_EQ(msj, QStringLiteral("El cálculo no supera el monto mínimo($ 100,00)de retención. No debe Retener."));
}

// ---- Social security and other ---------------------------------------------------

TEST(SUSS, FortyIsNotWithheldFortyAndFiveCentsIs)
{
    Escenario e;
    TRRetencionPago f = e.r.NuevaRetSUSS();
    f.Porc = 5;
    QString msj;
    // 800 at 5 % is exactly 40.00, and that is refused: the amount has to exceed the minimum,
    // whereas for gross income reaching it is enough. 801 gives 40.05.
    e.r.VTTOT.NetoGravado = 800;
    // Without a concept, passed as nullptr, the fixed minimum of 40 applies.
    EXPECT_FALSE(e.r.CalcularRetSUSS(f, nullptr, msj));
    EXPECT_DOUBLE_EQ(f.Importe, 0);
    EXPECT_EQ(msj, QStringLiteral("El cálculo no supera el monto mínimo($ 40,00)de retención. No debe Retener."));
    e.r.VTTOT.NetoGravado = 801;
    EXPECT_TRUE(e.r.CalcularRetSUSS(f, nullptr, msj));
    EXPECT_DOUBLE_EQ(f.Importe, 40.05);
    EXPECT_DOUBLE_EQ(f.BaseImp, 801);
}

TEST(SUSS, AConceptWithAMonthlyMinimumUsesItInsteadOfForty)
{
    Escenario e;
    TRConceptoSUSS c{1, QStringLiteral("1784/04"), QStringLiteral("Limpieza de edificios"), 400, 0, 6, 20};
    TRRetencionPago f = e.r.NuevaRetSUSS();
    QString msj;
    e.r.VTTOT.NetoGravado = 6000; // 360.00
    // Choosing a concept copies its code, description and rate to the row and then computes. The
    // copies stay even when the amount is refused, as the next checks show.
    EXPECT_FALSE(e.r.ElegirConceptoSUSS(f, c, msj));
    EXPECT_EQ(f.CodigoRegimen, QStringLiteral("1784/04"));
    EXPECT_EQ(f.Concepto, QStringLiteral("Limpieza de edificios"));
    EXPECT_DOUBLE_EQ(f.Porc, 6);
    EXPECT_EQ(msj, QStringLiteral("El cálculo no supera el monto mínimo($ 400,00)de retención. No debe Retener."));
    e.r.VTTOT.NetoGravado = 7000; // 420.00
    EXPECT_TRUE(e.r.ElegirConceptoSUSS(f, c, msj));
    EXPECT_DOUBLE_EQ(f.Importe, 420.00);
    // Without a monthly minimum the concept falls back to 40. The 42.00 below passes that, but
    // would have failed the 400.
    c.ImpMinMesCal = 0;
    e.r.VTTOT.NetoGravado = 700; // 42.00
    EXPECT_TRUE(e.r.ElegirConceptoSUSS(f, c, msj));
    EXPECT_DOUBLE_EQ(f.Importe, 42.00);
}

TEST(SUSS, AMonotributoSupplierIsExempt)
{
    Escenario e;
    // Condition 7 is Monotributo. The 5 % of 100000 would be 5000.00, far above the minimum, so
    // only the exemption can explain the refusal.
    e.Op().E.CodCondIVA = 7;
    e.r.VTTOT.NetoGravado = 100000;
    TRRetencionPago f = e.r.NuevaRetSUSS();
    f.Porc = 5;
    QString msj;
    EXPECT_FALSE(e.r.CalcularRetSUSS(f, nullptr, msj));
    EXPECT_EQ(msj, QStringLiteral("Sujeto adherido al Monotributo es exento de Retención."));
    EXPECT_DOUBLE_EQ(f.Importe, 0);
}

TEST(SUSS, NewRowsNumberAfterTheRowsAlreadyComposed)
{
    Escenario e;
    TRRetencionPago f = e.r.NuevaRetSUSS();
    EXPECT_EQ(f.NroComprobante, QStringLiteral("7"));
    EXPECT_EQ(f.CodigoRegimen, QStringLiteral("1556/03"));
    EXPECT_EQ(f.NroPtoVta, QStringLiteral("0000"));
    // Creating a row does not add it to the list; the caller does. Only then does the next row
    // move on from 7 to 8, so rows not yet saved do not share a number.
    e.r.RetSUSS.append(f);
    EXPECT_EQ(e.r.NuevaRetSUSS().NroComprobante, QStringLiteral("8"));
}

TEST(OtraRetencion, RateOfTheAmountToImputeTruncated)
{
    Escenario e;
    e.Op().ImpAImputar = 1000.10;
    // The rate applies to the full amount to impute, taxes included: 1000.10 at 2.5 % is 25.0025,
    // cut to 25.00.
    EXPECT_DOUBLE_EQ(e.r.ImporteOtraRetencion(2.5), 25.00);
    const TRRetencionPago f = e.r.NuevaRetOtra();
    EXPECT_EQ(f.TipoComprobante, 120);
    EXPECT_EQ(f.Concepto, QStringLiteral("Retención"));
    EXPECT_DOUBLE_EQ(f.BaseImp, 1000.10);
    EXPECT_DOUBLE_EQ(f.Fecha, D(2026, 11, 20));
}

// ---- Tax figures ------------------------------------------------------------------

TEST(Tributos, OneRateGivesTheBaseAndTheRateOfTheFigures)
{
    Escenario e;
    e.Op().ACIVA[1] = {0, 0, 4, 10.5, 1000, 0, 105};
    e.Op().ImpAImputar = 1145;
    // The other taxes are set by hand and CalculaIVA leaves them alone: 1145 - 40 - 105 gives the
    // base of 1000.
    e.r.VTTOT.ImporteOT = 40;
    e.r.CalculaIVA();
    e.r.CalculaNetoGragado();
    EXPECT_DOUBLE_EQ(e.r.VTTOT.ImporteIVA, 105);
    EXPECT_DOUBLE_EQ(e.r.VTTOT.NetoGravado, 1000);
    EXPECT_EQ(e.r.VTTOT.IdTasaIVA, 4);
    EXPECT_DOUBLE_EQ(e.r.VTTOT.PorcIVA, 10.5);
    EXPECT_EQ(e.r.SetButonIVA(), QStringLiteral("IVA %10,50"));
}

TEST(Tributos, SeveralRatesOrNoneGiveRateFiveAtTwentyOne)
{
    Escenario e;
    EXPECT_EQ(e.r.SetButonIVA(), QStringLiteral("Sin IVA"));
    // The label is "Sin IVA" with no rates, yet the figures still get a usable rate, id 5 at 21 %.
    e.r.CalculaIVA();
    EXPECT_EQ(e.r.VTTOT.IdTasaIVA, 5);
    EXPECT_DOUBLE_EQ(e.r.VTTOT.PorcIVA, 21.0);
    e.Op().ACIVA[1] = {0, 0, 4, 10.5, 1000, 0, 105};
    // Slot 2 stays empty on purpose, since the rates in use need not be next to each other. Both
    // taxes are 105, so the total is 210.
    e.Op().ACIVA[3] = {0, 0, 5, 21, 500, 0, 105};
    e.r.CalculaIVA();
    EXPECT_DOUBLE_EQ(e.r.VTTOT.ImporteIVA, 210);
    EXPECT_EQ(e.r.VTTOT.IdTasaIVA, 5);
    EXPECT_DOUBLE_EQ(e.r.VTTOT.PorcIVA, 21.0);
    EXPECT_EQ(e.r.SetButonIVA(), QStringLiteral("Tasas IVA(2)"));
}

TEST(Tributos, TheBaseIsTruncatedThenLosesTheCreditNotes)
{
    Escenario e;
    // 1210.019 - 210 is 1000.019, which is cut to 1000.01.
    e.Op().ImpAImputar = 1210.019;
    e.r.VTTOT.ImporteIVA = 210;
    e.r.CalculaNetoGragado();
    EXPECT_DOUBLE_EQ(e.r.VTTOT.NetoGravado, 1000.01);
    e.Op().TotNCs = 100;
    // Each call starts again from the amount to impute, so only the 100 of credit notes comes off
    // and nothing is deducted twice.
    e.r.CalculaNetoGragado();
    EXPECT_DOUBLE_EQ(e.r.VTTOT.NetoGravado, 900.01);
}

TEST(Tributos, AForeignCurrencyBaseIsInTheDefaultCurrency)
{
    Escenario e;
    e.Op().DivisaOperacion = 'D';
    e.Op().CotOperacion = 1000;
    // One dollar of base and 0.21 of tax: 1.21 - 0.21 = 1.00, which at a rate of 1000 makes 1000
    // pesos.
    e.Op().ACIVA[1] = {0, 0, 5, 21, 1, 0, 0.21};
    e.Op().ImpAImputar = 1.21;
    e.r.CalculaIVA();
    e.r.CalculaNetoGragado();
    EXPECT_DOUBLE_EQ(e.r.VTTOT.NetoGravado, 1000);
}

TEST(Tributos, CreditNotesTakeTheirVATAndOtherTaxesOff)
{
    Escenario e;
    e.Op().ACIVA[1] = {0, 0, 5, 21, 1000, 0, 210};
    e.Op().TotalOTFacturas = 40;
    e.Op().ImpAImputar = 1250;
    // The look-up returns the taxes of the credit notes as negative amounts, which are added to
    // the totals: 210 - 21 = 189 and 40 - 4 = 36.
    e.q.NotasCreditoIVA = -21;
    e.q.NotasCreditoOT = -4;
    // This one call adds up the VAT, corrects both taxes and recomputes the net base, so the test
    // does not call CalculaIVA first. The base ends at 904.
    e.r.CorreccionNotasCredito(QStringLiteral("501,502"), 121);
    EXPECT_EQ(e.q.UltimasNotasCredito, QStringLiteral("501,502"));
    EXPECT_DOUBLE_EQ(e.Op().TotNCs, 121);
    EXPECT_DOUBLE_EQ(e.r.VTTOT.ImporteIVA, 189);
    EXPECT_DOUBLE_EQ(e.r.VTTOT.ImporteOT, 36);
    EXPECT_DOUBLE_EQ(e.r.VTTOT.NetoGravado, 1250 - 36 - 189 - 121);
}

// ---- Foreign currency ---------------------------------------------------------------

TEST(Divisa, TheAmountComputedInPesosIsStoredInTheOperationCurrency)
{
    Escenario e;
    e.Op().DivisaOperacion = 'D';
    e.Op().CotOperacion = 1000;
    e.Op().ImpAImputar = 363; // dollars
    e.Op().ACIVA[1] = {0, 0, 5, 21, 300, 0, 63};
    e.r.CalculaIVA();
    e.r.CalculaNetoGragado(); // 300000 pesos
    TRRetencionPago f = e.r.NuevaRetGanPago();
    EXPECT_EQ(f.CodDivisa, 'P');
    EXPECT_DOUBLE_EQ(f.CotDivisa, 1000);
    ASSERT_TRUE(e.r.CalcularRG830(f, e.r.VTTOT.NetoGravado).Ok);
    // ImporteDiv holds the pesos and Importe the currency of the operation: 1520.00 / 1000 = 1.52.
    // The base stays in pesos.
    EXPECT_DOUBLE_EQ(f.ImporteDiv, 1520.00);
    EXPECT_DOUBLE_EQ(f.Importe, 1.52);
    EXPECT_DOUBLE_EQ(f.BaseImp, 300000);

    // The ARBA minimum is compared with the payment in pesos.
    TRRetencionPago ib = e.r.NuevaRetIB();
    ib.IdProvincia = 2;
    ib.Porc = 1;
    // The payment of 363 dollars is 363000 pesos and passes this minimum; compared without
    // conversion, 363 would fail it.
    ib.Minimo = 50000;
    QString msj;
    ASSERT_TRUE(e.r.CalcularRetIBB(ib, msj));
    EXPECT_DOUBLE_EQ(ib.ImporteDiv, 3000.00);
    EXPECT_DOUBLE_EQ(ib.Importe, 3.00);
}

// ---- Proposal -------------------------------------------------------------------------

TEST(Propuesta, ACollectionProposesNothing)
{
    Escenario e;
    e.Op().EsPago = false;
    e.q.Agentes = {Agente(1, 2, 1, QStringLiteral("IIBB CABA"), 3)};
    // An empty marker row: if it is still there afterwards, the call returned before clearing the
    // lists.
    e.r.RetIB.append(TRRetencionPago{});
    e.r.InicRetencionesPagos();
    EXPECT_EQ(e.r.RetIB.size(), 1);
    EXPECT_TRUE(e.seam.messages().isEmpty());
}

TEST(Propuesta, ANonSupplierIsAskedFirstAndNoKeepsTheRows)
{
    Escenario e;
    e.Op().E.Clase = 'C';
    e.q.Agentes = {Agente(1, 2, 1, QStringLiteral("IIBB CABA"), 3)};
    e.r.RetIB.append(TRRetencionPago{});
    // Answers are queued before the call that asks, because the proposal asks and reads the reply
    // within that same call.
    e.seam.answerMessage(mrNo);
    e.r.InicRetencionesPagos();
    EXPECT_EQ(e.seam.messages(),
              QStringList{QStringLiteral("La Empresa P0012 - METALURGICA SAN MARTIN S.R.L. no es un Proveedor, desea "
                                         "practicar retenciónes?")});
    EXPECT_EQ(e.r.RetIB.size(), 1);

    e.seam.answerMessage(mrYes);
    e.PagoAl21(20000);
    e.r.InicRetencionesPagos();
    // Still one row after a Yes: the marker was cleared before the new row was added. 20000 at 3 %
    // is 600.00.
    ASSERT_EQ(e.r.RetIB.size(), 1);
    EXPECT_DOUBLE_EQ(e.r.RetIB[0].Importe, 600.00);
}

TEST(Propuesta, AgipFromTheRegistryWithItsReminderAndItsRow)
{
    Escenario e;
    e.PagoAl21(20000);
    TRAgenteRetencion a = Agente(7, 2, 1, QStringLiteral("IIBB CABA"), 3, 10, true);
    e.q.Agentes = {a};
    // The registry's 1.5 % replaces the concept's 3 %, giving 300.00 on 20000. The row ends today
    // and still counts at noon.
    e.q.Registros = {Registro(12, 1, 1.5, D(2026, 11, 20))};
    e.r.InicRetencionesPagos();
    EXPECT_EQ(e.seam.messages(), QStringList{QStringLiteral("Recuerde actualizar padrón AGIP.")});
    ASSERT_EQ(e.r.RetIB.size(), 1);
    const TRRetencionPago& f = e.r.RetIB[0];
    EXPECT_EQ(f.TipoComprobante, 105);
    EXPECT_EQ(f.TipoStr, QStringLiteral("CRIB"));
    EXPECT_EQ(f.NroPtoVta, QStringLiteral("0000"));
    EXPECT_EQ(f.IdProvincia, 1);
    EXPECT_EQ(f.Provincia, QStringLiteral("Capital Federal"));
    EXPECT_DOUBLE_EQ(f.Porc, 1.5);
    EXPECT_DOUBLE_EQ(f.Minimo, 10);
    EXPECT_DOUBLE_EQ(f.BaseImp, 20000);
    EXPECT_DOUBLE_EQ(f.Importe, 300.00);
    EXPECT_DOUBLE_EQ(f.Fecha, D(2026, 11, 20));
}

TEST(Propuesta, AnExpiredRegistryStopsThePayment)
{
    Escenario e;
    e.PagoAl21(20000);
    e.q.Agentes = {Agente(7, 2, 2, QStringLiteral("IIBB ARBA"), 3, 0, true)};
    e.q.Registros = {Registro(12, 2, 1.5, D(2026, 11, 19))};
    // A marker that shows the lists are emptied before the refusal is raised, so no rows of an
    // earlier proposal are left behind.
    e.r.RetGan.append(TRRetencionPago{});
    // The refusal is raised in the user's words for the window to show.
    EXPECT_EQ(trv::test::Rechazo([&] { e.r.InicRetencionesPagos(); }),
              QStringLiteral("Para proseguir con la operación deberá\n"
                             "actualizar el padrón de %RetIBB ARBA de sus Empresas."));
    EXPECT_TRUE(e.seam.events().isEmpty());
    EXPECT_TRUE(e.r.RetIB.isEmpty());
    EXPECT_TRUE(e.r.RetGan.isEmpty());
}

TEST(Propuesta, WithoutRegistryRowTheDefaultRateOnlyInItsOwnProvince)
{
    Escenario e;
    e.PagoAl21(20000);
    // Both concepts use the registry and it holds no rows. Only the one for the supplier's own
    // province falls back to its default rate: 3 % of 20000, and 4 % once the supplier moves to
    // province 2.
    e.q.Agentes = {Agente(7, 2, 1, QStringLiteral("IIBB CABA"), 3, 0, true),
                   Agente(8, 2, 2, QStringLiteral("IIBB ARBA"), 4, 0, true)};
    e.r.InicRetencionesPagos();
    ASSERT_EQ(e.r.RetIB.size(), 1);
    EXPECT_EQ(e.r.RetIB[0].IdProvincia, 1);
    EXPECT_DOUBLE_EQ(e.r.RetIB[0].Importe, 600.00);

    e.Op().E.CodigoProvincia = 2;
    e.r.InicRetencionesPagos();
    ASSERT_EQ(e.r.RetIB.size(), 1);
    EXPECT_EQ(e.r.RetIB[0].IdProvincia, 2);
    EXPECT_DOUBLE_EQ(e.r.RetIB[0].Importe, 800.00);
}

TEST(Propuesta, BelowItsMinimumTheGrossIncomeRowIsDiscarded)
{
    Escenario e;
    e.PagoAl21(9000);
    e.q.Agentes = {Agente(7, 2, 1, QStringLiteral("IIBB CABA"), 1, 100)};
    e.r.InicRetencionesPagos();
    // 9000 at 1 % is 90.00, under the minimum of 100, and the row is dropped instead of being kept
    // with a zero amount.
    EXPECT_TRUE(e.r.RetIB.isEmpty());
}

TEST(Propuesta, FinalConsumersAreNotWithheldGrossIncome)
{
    Escenario e;
    e.PagoAl21(20000);
    // Condition 1 is the final consumer, who gets no gross income row and no question about it.
    e.Op().E.CodCondIVA = 1;
    e.q.Agentes = {Agente(7, 2, 1, QStringLiteral("IIBB CABA"), 3)};
    e.r.InicRetencionesPagos();
    EXPECT_TRUE(e.r.RetIB.isEmpty());
}

TEST(Propuesta, MonotributoIsAskedForArbaAndIncomeTax)
{
    Escenario e;
    e.PagoAl21(300000);
    e.Op().E.CodCondIVA = 7;
    e.Op().E.CodigoProvincia = 2;
    e.q.Agentes = {Agente(8, 2, 2, QStringLiteral("IIBB ARBA"), 4), Agente(9, 4, 0, QStringLiteral("Ganancias"), 0)};
    // One answer for each question, used in order: gross income first, then income tax.
    e.seam.answerMessage(mrNo);
    e.seam.answerMessage(mrNo);
    e.r.InicRetencionesPagos();
    EXPECT_TRUE(e.r.RetIB.isEmpty());
    EXPECT_TRUE(e.r.RetGan.isEmpty());
    ASSERT_EQ(e.seam.messages().size(), 2);
    EXPECT_EQ(e.seam.messages()[0], PreguntaMonotributo(QStringLiteral("Aplicar Retención de IBB?")));
    EXPECT_EQ(e.seam.messages()[1], PreguntaMonotributo(QStringLiteral("Aplicar Retención de Ganancias?")));
    EXPECT_TRUE(e.seam.messages()[0].startsWith(
        QStringLiteral("      Sujeto adherido al Monotributo es exento de Retención.\nRecuerde que")));
    EXPECT_TRUE(e.seam.messages()[0].endsWith(
        QStringLiteral("vigente.\n                                Aplicar Retención de IBB?")));

    e.seam.clear();
    e.seam.answerMessage(mrYes);
    e.seam.answerMessage(mrYes);
    e.r.InicRetencionesPagos();
    EXPECT_EQ(e.r.RetIB.size(), 1);
    EXPECT_EQ(e.r.RetGan.size(), 1);
}

TEST(Propuesta, MisionesAsksAndFollowsTheCategoriesOfSotrel)
{
    Escenario e;
    e.PagoAl21(10000);
    TRAgenteRetencion a = Agente(5, 2, 14, QStringLiteral("IIBB Misiones"), 2);
    // A second rate next to the default 2 %, used further down for a supplier of category 3.
    a.PorcRetDefPorConvenio = 1;
    e.q.Agentes = {a};
    e.seam.answerMessage(mrNo);
    e.r.InicRetencionesPagos();
    EXPECT_EQ(e.seam.lastMessage(), QStringLiteral("Desea practicar la Retencion de Misiones ?"));
    EXPECT_TRUE(e.r.RetIB.isEmpty());

    e.seam.answerMessage(mrYes);
    e.r.InicRetencionesPagos();
    ASSERT_EQ(e.r.RetIB.size(), 1);
    EXPECT_DOUBLE_EQ(e.r.RetIB[0].Importe, 200.00);

    // With Sotrel on, the category decides. Category 1 gets neither question nor row; category 3
    // is still asked, and then pays the agreement rate: 10000 at 1 % = 100.00.
    e.q.Sotrel = true;
    e.seam.clear();
    e.Op().E.IdCategoria = 1;
    e.r.InicRetencionesPagos();
    EXPECT_TRUE(e.seam.messages().isEmpty());
    EXPECT_TRUE(e.r.RetIB.isEmpty());
    e.Op().E.IdCategoria = 3;
    e.seam.answerMessage(mrYes);
    e.r.InicRetencionesPagos();
    ASSERT_EQ(e.r.RetIB.size(), 1);
    EXPECT_DOUBLE_EQ(e.r.RetIB[0].Porc, 1);
    EXPECT_DOUBLE_EQ(e.r.RetIB[0].Importe, 100.00);

    // For Misiones a Monotributo supplier is skipped without a question, unlike ARBA, where the
    // user may still choose to withhold.
    e.Op().E.CodCondIVA = 7;
    e.seam.clear();
    e.r.InicRetencionesPagos();
    EXPECT_TRUE(e.seam.messages().isEmpty());
    EXPECT_TRUE(e.r.RetIB.isEmpty());
}

TEST(Propuesta, ExemptionsWithAndWithoutEndDate)
{
    Escenario e;
    e.PagoAl21(20000);
    e.q.Agentes = {Agente(7, 2, 1, QStringLiteral("IIBB CABA"), 3)};

    // Company, concept id and end date; an end date of 0 means the exemption has no end.
    e.q.Exenciones = {{12, 7, 0}};
    e.r.InicRetencionesPagos();
    EXPECT_TRUE(e.r.RetIB.isEmpty());
    EXPECT_EQ(e.seam.lastMessage(), QStringLiteral("La empresa METALURGICA SAN MARTIN S.R.L. posee exención de IIBB "
                                                   "CABA, \nno se practicarán Retenciónes de este tipo."));

    // Valid through its last day, whatever the hour.
    e.q.Exenciones = {{12, 7, D(2026, 11, 20)}};
    e.r.InicRetencionesPagos();
    EXPECT_TRUE(e.r.RetIB.isEmpty());

    // Ended yesterday: said, then withheld.
    e.q.Exenciones = {{12, 7, D(2026, 11, 19)}};
    e.r.InicRetencionesPagos();
    EXPECT_EQ(e.seam.lastMessage(),
              QStringLiteral("La empresa METALURGICA SAN MARTIN S.R.L. posee una exención de IIBB "
                             "CABA expirada en 19/11/2026.\nSe practicarán las Percepciónes "
                             "correspondientes."));
    ASSERT_EQ(e.r.RetIB.size(), 1);
    EXPECT_DOUBLE_EQ(e.r.RetIB[0].Importe, 600.00);

    // Another supplier's exemption is not this one's.
    e.q.Exenciones = {{13, 7, 0}};
    // Drops the message of the expired exemption, so the empty list below speaks for this call
    // alone.
    e.seam.clear();
    e.r.InicRetencionesPagos();
    EXPECT_TRUE(e.seam.messages().isEmpty());
    EXPECT_EQ(e.r.RetIB.size(), 1);
}

TEST(Propuesta, APointOfSaleOutOfTheConceptIsNotProposed)
{
    Escenario e;
    e.PagoAl21(20000);
    TRAgenteRetencion a = Agente(7, 2, 1, QStringLiteral("IIBB CABA"), 3);
    // The text mixes single numbers and ranges. Point of sale 3, set by Escenario, falls inside
    // 3-4 and is left out, while 5 is not.
    a.IdsPtosVtsNOT = QStringLiteral("1, 3-4");
    e.q.Agentes = {a};
    e.r.InicRetencionesPagos();
    EXPECT_TRUE(e.r.RetIB.isEmpty());
    e.Op().IdPtoVta = 5;
    e.r.InicRetencionesPagos();
    EXPECT_EQ(e.r.RetIB.size(), 1);
    EXPECT_EQ(e.r.RetIB[0].IdPtoVta, 5);
    // A text that is not a set excludes nothing.
    e.q.Agentes[0].IdsPtosVtsNOT = QStringLiteral("5-x");
    // The point of sale is still 5, the number the malformed text begins with, so reading even
    // part of it would drop the row.
    e.r.InicRetencionesPagos();
    EXPECT_EQ(e.r.RetIB.size(), 1);
}

TEST(Propuesta, IncomeTaxRowIsProposedAndComputed)
{
    Escenario e;
    e.PagoAl21(300000);
    e.q.Agentes = {Agente(9, 4, 0, QStringLiteral("Ganancias"), 0), Agente(10, 3, 0, QStringLiteral("IVA"), 0),
                   Agente(11, 5, 0, QStringLiteral("SUSS"), 0)};
    // Markers for the two lists that behave differently: social security rows are cleared by a new
    // proposal, while the other withholdings are kept.
    e.r.RetSUSS.append(TRRetencionPago{});
    e.r.RetOtra.append(TRRetencionPago{});
    e.r.InicRetencionesPagos();
    ASSERT_EQ(e.r.RetGan.size(), 1);
    EXPECT_DOUBLE_EQ(e.r.RetGan[0].Importe, 1520.00);
    EXPECT_EQ(e.r.RetGan[0].NroComprobante, QStringLiteral("41"));
    // Having a VAT or social security concept is not enough to get a row here; in these tests a
    // VAT row appears only with letter M.
    EXPECT_TRUE(e.r.RetIVA.isEmpty());
    EXPECT_TRUE(e.r.RetSUSS.isEmpty());
    EXPECT_EQ(e.r.RetOtra.size(), 1);
    EXPECT_FALSE(e.r.LetraMAplicada());
}

TEST(Propuesta, LetterMOnlyAboveOneThousand)
{
    Escenario e;
    e.Op().EmpresaInscripta = true;
    e.Op().FacturaM = true;
    e.q.Agentes = {Agente(9, 4, 0, QStringLiteral("Ganancias"), 0)};
    // 904.98 + 95.02 is exactly 1000.00, which is not above the limit.
    e.Op().ACIVA[1] = {0, 0, 4, 10.5, 904.98, 0, 95.02};
    e.Op().ImpAImputar = 1000.00;
    e.r.CalculaIVA();
    e.r.CalculaNetoGragado();
    e.r.InicRetencionesPagos();
    EXPECT_FALSE(e.r.LetraMAplicada());
    EXPECT_TRUE(e.r.RetIVA.isEmpty());
    // The base of 904.98 is far below the 224000 not taxed, yet the row stays in the list. Income
    // tax rows are not dropped for lack of an amount, as gross income rows are.
    ASSERT_EQ(e.r.RetGan.size(), 1);
    EXPECT_EQ(e.r.RetGan[0].CodigoRegimen, QStringLiteral("78"));

    e.Op().ACIVA[1] = {0, 0, 4, 10.5, 2000, 0, 210};
    e.Op().ImpAImputar = 2210;
    e.r.CalculaIVA();
    e.r.CalculaNetoGragado();
    e.q.ProximoNumero[100] = 99;
    e.r.InicRetencionesPagos();
    EXPECT_TRUE(e.r.LetraMAplicada());
    ASSERT_EQ(e.r.RetGan.size(), 1);
    const TRRetencionPago& g = e.r.RetGan[0];
    EXPECT_EQ(g.CodigoRegimen, QStringLiteral("099"));
    EXPECT_DOUBLE_EQ(g.Porc, 3.00);
    // 2000 at 3 %, with nothing taken off as not taxed.
    EXPECT_DOUBLE_EQ(g.Importe, 60.00);
    ASSERT_EQ(e.r.RetIVA.size(), 1);
    const TRRetencionPago& v = e.r.RetIVA[0];
    EXPECT_EQ(v.TipoComprobante, 116);
    EXPECT_EQ(v.TipoStr, QStringLiteral("CRIV"));
    EXPECT_EQ(v.NroPtoVta, QStringLiteral("2026"));
    // The income tax row comes first and uses number 99, so the VAT row follows with 100, although
    // it is of type 116.
    EXPECT_EQ(v.NroComprobante, QStringLiteral("100"));
    EXPECT_EQ(v.IdPtoVta, 3);
    EXPECT_TRUE(v.EsInscripto);
    EXPECT_EQ(v.CodigoRegimen, QStringLiteral("499"));
    // The rate of the operation, never 0.
    EXPECT_DOUBLE_EQ(v.Porc, 10.5);
    EXPECT_DOUBLE_EQ(v.BaseImp, 2000);
    // The whole VAT of the operation is withheld, 2000 at 10.5 %.
    EXPECT_DOUBLE_EQ(v.Importe, 210);
}

TEST(Propuesta, LetterMNeedsARegisteredCompanyAndTheBox)
{
    Escenario e;
    // The total of 2420 is above 1000, so the amount cannot be what prevents letter M; each run
    // below changes one of the other two conditions.
    e.PagoAl21(2000);
    e.Op().FacturaM = true;
    e.r.InicRetencionesPagos();
    EXPECT_FALSE(e.r.LetraMAplicada());
    e.Op().EmpresaInscripta = true;
    e.Op().FacturaM = false;
    e.r.InicRetencionesPagos();
    EXPECT_FALSE(e.r.LetraMAplicada());
    e.Op().FacturaM = true;
    e.r.InicRetencionesPagos();
    // The result follows the latest proposal. It is true here although no agent concepts were set
    // up, so letter M does not depend on them.
    EXPECT_TRUE(e.r.LetraMAplicada());
}
