// The withholdings tab of a payment on the composition's temporary tables:
// the proposal written into them, what each change sets off, the totals and
// the questions of its buttons.
#include "core/data/DataModule.h"
#include "core/data/Usuarios.h"
#include "core/ui/Pantalla.h"
#include "support/ScriptedSeam.h"
#include "support/TestDb.h"
#include "treasury/RetencionesConformacion.h"
#include "treasury/TablasTemporalesConformacion.h"
#include "vouchers/Comprobantes.h"

#include <gtest/gtest.h>

using namespace trv;
using namespace trv::test;

namespace {

// A withholding row with only its regime code.
TRRetencionPago ConRegimen(const QString& codigo)
{
    // The other fields keep their defaults; the tests use such a row only to look up a concept by
    // its code.
    TRRetencionPago r;
    r.CodigoRegimen = codigo;
    return r;
}

TDateTime D(int y, int m, int d) { return EncodeDate(y, m, d); }

// Each test drives the composition object c as the tab would and reads the outcome back from the
// temporary tables, not from the object alone. Questions are answered beforehand through seam, and
// the message shown is checked afterwards.
class RetencionesConformacionTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // The database is built once and shared by all the tests; what keeps them apart is that
        // SetUp connects again and creates the temporary tables for each one.
        schema =
            FreshCompany(QStringLiteral("retconf"), true, {QStringLiteral("tests/treasury/seeds/retenciones-mes.sql")});
    }
    void SetUp() override
    {
        // The connection comes first, as the user, the voucher types and the tables below depend
        // on it.
        ConnectModule(schema, 1, 1);
        SetUsuarioActivoById(2);
        DefinirComprobantesAUtilizar(2);
        CrearTablasTemporalesConformacion();
        // The common case: a supplier (class P) with VAT condition 2, paid on 25 September. The
        // month matters, because income tax is worked out on what was paid and withheld during it.
        TOperacionRetenciones& op = c.R.Op;
        op.E.IdEmpresa = 931;
        op.E.Codigo = "9931";
        op.E.Nombre = "FUNDICION LOS ANDES S.A.";
        op.E.Clase = 'P';
        op.E.CodCondIVA = 2;
        op.E.CodigoProvincia = 4;
        op.FechaImputacion = D(2026, 9, 25);
        op.IdPtoVta = 3;
        // The amount includes VAT: 100,000 net plus 21,000 of VAT at 21 %, the single VAT row set
        // below. The net figures expected in the tests start from here.
        op.ImpAImputar = 121000;
        op.ACIVA[1] = {0, 0, 5, 21, 100000, 0, 21000};
    }
    void TearDown() override { LiberarDataModule(); }
    // Static because SetUpTestSuite fills it before a fixture object exists.
    static inline QString schema;
    ScriptedSeam seam;
    TConsultasRetencionesDb q;
    TPreguntasPantalla preguntas = PreguntasAlUsuario();
    // Must stay declared after q and preguntas: members are built in the order of declaration, and
    // c is built from those two.
    TRetencionesConformacion c{q, preguntas};
};

} // namespace

// Two rows are put in beforehand to show what the proposal does with rows already there: the one
// of social security goes, the one under "Otra" stays.
TEST_F(RetencionesConformacionTest, TheProposalFillsTheTablesAndLeavesTheOtherWithholdings)
{
    Conexion().exec(QStringLiteral("INSERT INTO CobroConfRetOtraRet (Fecha, TipoComprobante, Concepto, Porc, BaseImp, "
                                   "CotDivisa, ImporteDiv, Importe) VALUES ('2026-09-25', 120, 'Tasa municipal', 1, "
                                   "121000, 1, 1210, 1210)"));
    Conexion().exec(QStringLiteral("INSERT INTO CobroConfRetSUSS (Fecha, TipoComprobante, Porc, CotDivisa, Importe) "
                                   "VALUES ('2026-09-25', 115, 2, 1, 50)"));
    c.AlAbrir();
    EXPECT_DOUBLE_EQ(c.R.VTTOT.NetoGravado, 100000);
    const QList<TRRetencionPago> gan = LeerRetenciones(TTablaRetencion::Ganancias);
    ASSERT_EQ(gan.size(), 1);
    EXPECT_EQ(gan[0].TipoComprobante, 100);
    EXPECT_EQ(gan[0].CodigoRegimen, QStringLiteral("78"));
    EXPECT_TRUE(gan[0].EsInscripto);
    EXPECT_EQ(gan[0].NroPtoVta, QStringLiteral("2026"));
    // 450000 + 100000 - 224000 at 2 %, less 4520.00 withheld in September.
    EXPECT_DOUBLE_EQ(gan[0].Importe, 2000.00);
    // The base of the row is the net of this payment, although its amount was worked out on the
    // total of the month.
    EXPECT_DOUBLE_EQ(gan[0].BaseImp, 100000);
    EXPECT_EQ(gan[0].Fecha, D(2026, 9, 25));
    EXPECT_TRUE(LeerRetenciones(TTablaRetencion::SUSS).isEmpty());
    EXPECT_EQ(LeerRetenciones(TTablaRetencion::Otra).size(), 1);
    // The total takes in the row that was left alone: 2,000 proposed plus 1,210 make 3,210, in two
    // rows.
    EXPECT_DOUBLE_EQ(c.TotalRetenciones(), 2000.00 + 1210);
    EXPECT_EQ(c.CantidadRetenciones(), 2);
}

// Each change works on the figures left by the one before, so the order of the steps is part of
// what is expected.
TEST_F(RetencionesConformacionTest, ChangesOfTheFiguresProposeAgain)
{
    c.AlAbrir();
    // Perceptions of 1000 typed: the base loses them.
    c.CambioOtrosTributos(1000);
    // 121,000 less 21,000 of VAT and 1,000 of perceptions leave 99,000. The tax follows: 450,000 +
    // 99,000 - 224,000 is 325,000, of which 2 % is 6,500, less 4,520 already withheld, 1,980.
    EXPECT_DOUBLE_EQ(c.R.VTTOT.NetoGravado, 99000);
    EXPECT_DOUBLE_EQ(LeerRetenciones(TTablaRetencion::Ganancias)[0].Importe, 1980.00);
    // A VAT typed stays and gives the base.
    c.CambioIVA(20000);
    EXPECT_DOUBLE_EQ(c.R.VTTOT.ImporteIVA, 20000);
    // The perceptions of 1,000 still count: 121,000 - 1,000 - 20,000.
    EXPECT_DOUBLE_EQ(c.R.VTTOT.NetoGravado, 100000);
    // The VAT dialog's rows give it again.
    c.TrasDialogoIVA();
    EXPECT_DOUBLE_EQ(c.R.VTTOT.ImporteIVA, 21000);

    // Letter M above 1000: income tax "099" at 3 % and the whole VAT.
    c.R.Op.EmpresaInscripta = true;
    // Proposes again at once, so EmpresaInscripta has to be set before this call.
    c.CambioFacturaM(true);
    const QList<TRRetencionPago> gan = LeerRetenciones(TTablaRetencion::Ganancias);
    const QList<TRRetencionPago> iva = LeerRetenciones(TTablaRetencion::IVA);
    ASSERT_EQ(gan.size(), 1);
    ASSERT_EQ(iva.size(), 1);
    EXPECT_EQ(gan[0].CodigoRegimen, QStringLiteral("099"));
    EXPECT_DOUBLE_EQ(gan[0].Porc, 3);
    EXPECT_EQ(iva[0].CodigoRegimen, QStringLiteral("499"));
    EXPECT_DOUBLE_EQ(iva[0].Porc, 21);
    EXPECT_DOUBLE_EQ(iva[0].Importe, 21000);
    // Withholdings proposed together take consecutive numbers, even though they go to different
    // tables.
    EXPECT_EQ(iva[0].NroComprobante.toLongLong(), gan[0].NroComprobante.toLongLong() + 1);
    c.CambioFacturaM(false);
    // Going back from letter M must undo both effects: the VAT row disappears and income tax
    // returns to its usual regime.
    EXPECT_TRUE(LeerRetenciones(TTablaRetencion::IVA).isEmpty());
    EXPECT_EQ(LeerRetenciones(TTablaRetencion::Ganancias)[0].CodigoRegimen, QStringLiteral("78"));
}

// Credit notes among the means lower the figures that the withholding is based on.
TEST_F(RetencionesConformacionTest, CreditNotesOfTheCompositionCorrectTheBase)
{
    // Nothing composed: nothing changes.
    c.AlAbrir();
    c.TrasNotaCredito();
    EXPECT_DOUBLE_EQ(c.R.VTTOT.NetoGravado, 100000);

    // Credit note 9309: VAT 2100.00, perception 100.00, amount 12200.00.
    Conexion().exec(QStringLiteral("INSERT INTO CobroConfNotasCredito (Fecha, IdCompNC, Importe) VALUES "
                                   "('2026-09-20', 9309, 12200)"));
    c.TrasNotaCredito();
    EXPECT_DOUBLE_EQ(c.R.Op.TotNCs, 12200);
    EXPECT_DOUBLE_EQ(c.R.VTTOT.ImporteIVA, 21000 - 2100);
    EXPECT_DOUBLE_EQ(c.R.VTTOT.ImporteOT, -100);
    // This comes to 90,000. Seen the other way, the credit note has a net of 12,200 - 2,100 - 100
    // = 10,000, which is what the base of 100,000 loses.
    EXPECT_DOUBLE_EQ(c.R.VTTOT.NetoGravado, 121000 + 100 - 18900 - 12200);
    // 450000 + 90000 - 224000 at 2 %, less 4520.00.
    EXPECT_DOUBLE_EQ(LeerRetenciones(TTablaRetencion::Ganancias)[0].Importe, 1800.00);
}

// The result of NuevaGananciasPago tells whether a row was added; false covers both the existing
// row to be edited and the refusal of the operator.
TEST_F(RetencionesConformacionTest, TheIncomeTaxSubTabOfAPayment)
{
    EXPECT_TRUE(c.NuevaGananciasPago());
    // With exactly one row, New edits it.
    EXPECT_FALSE(c.NuevaGananciasPago());
    EXPECT_EQ(LeerRetenciones(TTablaRetencion::Ganancias).size(), 1);

    // Answers are given before the call that asks. With No the row stays and the result is false;
    // with Yes the row is deleted.
    seam.answerMessage(mrNo);
    EXPECT_FALSE(c.PresentaCertificadoExencion(0));
    EXPECT_EQ(LeerRetenciones(TTablaRetencion::Ganancias).size(), 1);
    seam.answerMessage(mrYes);
    EXPECT_TRUE(c.PresentaCertificadoExencion(0));
    EXPECT_TRUE(LeerRetenciones(TTablaRetencion::Ganancias).isEmpty());
    EXPECT_EQ(seam.lastMessage(), QStringLiteral("Recuerde que para cumplir esta condición, el beneficiario deberá \n"
                                                 "entregar copia del comprobante de acreditación de inscripción "
                                                 "vigente.\nAnula la Retención?"));

    // For condition 7 the method asks before applying the withholding, and No leaves the table
    // empty.
    c.R.Op.E.CodCondIVA = 7;
    seam.answerMessage(mrNo);
    EXPECT_FALSE(c.NuevaGananciasPago());
    EXPECT_TRUE(seam.lastMessage().endsWith(QStringLiteral("vigente.\nAplicar Retención?")));
    EXPECT_TRUE(seam.lastMessage().startsWith(QStringLiteral("Sujeto adherido")));
    EXPECT_TRUE(LeerRetenciones(TTablaRetencion::Ganancias).isEmpty());

    // The second argument says whether the payee is registered, and the date supplies the month
    // named in the labels. Regime 25 has its own label and an editable payment.
    const TTextosRG830 t = TextosRG830(c.R.ConceptoRG830(ConRegimen(QStringLiteral("25"))), true, D(2026, 9, 25));
    EXPECT_EQ(t.NoSujeto, QStringLiteral("16.830,00"));
    EXPECT_EQ(t.Tasa, QStringLiteral("% 0,00"));
    EXPECT_TRUE(t.PagoActualEditable);
    EXPECT_EQ(t.LabelPagoActual, QStringLiteral("Importe Actual Comisión sin Impuestos :"));
    EXPECT_EQ(t.LabelBaseMes, QStringLiteral("Total base Imponible del mes 9 :"));
    EXPECT_EQ(t.LabelRetenidoMes, QStringLiteral("Total retenido del mes 9 :"));
    // Not registered, regime 78 has no untaxed amount and a rate of 10 %; the last test uses the
    // same figures in a calculation.
    const TTextosRG830 n = TextosRG830(c.R.ConceptoRG830(ConRegimen(QStringLiteral("78"))), false, D(2026, 9, 25));
    EXPECT_EQ(n.NoSujeto, QStringLiteral("0,00"));
    EXPECT_EQ(n.Tasa, QStringLiteral("% 10,00"));
    EXPECT_EQ(n.LabelPagoActual, QStringLiteral("Pago actual sin impuestos :"));
}

TEST_F(RetencionesConformacionTest, SocialSecurityOtherAndDelete)
{
    // AlAbrir is not called, so no proposal fills the tables. The VAT has to be worked out first,
    // as the net is what remains after taking it off.
    c.R.CalculaIVA();
    c.R.CalculaNetoGragado();
    EXPECT_TRUE(c.NuevaSUSSPago());
    QList<TRRetencionPago> s = LeerRetenciones(TTablaRetencion::SUSS);
    ASSERT_EQ(s.size(), 1);
    EXPECT_EQ(s[0].CodigoRegimen, QStringLiteral("1556/03"));
    EXPECT_EQ(s[0].TipoComprobante, 115);
    // No rate yet: nothing withheld, and the operator is told.
    EXPECT_DOUBLE_EQ(s[0].Importe, 0);
    EXPECT_EQ(seam.lastMessage(), QStringLiteral("El cálculo no supera el monto mínimo($ 40,00)de retención. No debe "
                                                 "Retener."));
    // Unlike income tax, New always adds here: the second call gives a second row with the next
    // number.
    EXPECT_TRUE(c.NuevaSUSSPago());
    s = LeerRetenciones(TTablaRetencion::SUSS);
    ASSERT_EQ(s.size(), 2);
    EXPECT_EQ(s[1].NroComprobante.toLongLong(), s[0].NroComprobante.toLongLong() + 1);

    seam.answerMessage(mrNo);
    EXPECT_FALSE(c.EliminarRetencion(TTablaRetencion::SUSS, 0));
    seam.answerMessage(mrYes);
    EXPECT_TRUE(c.EliminarRetencion(TTablaRetencion::SUSS, 0));
    EXPECT_EQ(seam.lastMessage(), QStringLiteral("Seguro de Eliminar la Retención?"));
    EXPECT_EQ(LeerRetenciones(TTablaRetencion::SUSS).size(), 1);

    // For this condition social security is refused outright with a message, where income tax asks
    // a question.
    c.R.Op.E.CodCondIVA = 7;
    EXPECT_FALSE(c.NuevaSUSSPago());
    EXPECT_EQ(seam.lastMessage(), QStringLiteral("Sujeto adherido al Monotributo es exento de Retención."));

    GuardarRetenciones(TTablaRetencion::Otra, {c.R.NuevaRetOtra()});
    // The base is the whole amount of 121,000 with its VAT, not the net: 1.5 % of it is 1,815.
    c.SalirPorcOtraRetencion(0, 1.5);
    const QList<TRRetencionPago> o = LeerRetenciones(TTablaRetencion::Otra);
    ASSERT_EQ(o.size(), 1);
    EXPECT_EQ(o[0].Concepto, QStringLiteral("Retención"));
    EXPECT_DOUBLE_EQ(o[0].BaseImp, 121000);
    EXPECT_DOUBLE_EQ(o[0].Importe, 1815.00);
}

// Changing the point of sale would propose again, which for a company that is not a supplier needs
// a confirmation. Answering No must leave the earlier proposal in place and not an empty table.
TEST_F(RetencionesConformacionTest, ANonSupplierAnsweredNoKeepsTheRowsOfTheTables)
{
    c.AlAbrir();
    c.R.Op.E.Clase = 'C';
    seam.answerMessage(mrNo);
    c.CambioPuntoDeVenta(4);
    EXPECT_EQ(LeerRetenciones(TTablaRetencion::Ganancias).size(), 1);
    EXPECT_EQ(seam.lastMessage(), QStringLiteral("La Empresa 9931 - FUNDICION LOS ANDES S.A. no es un Proveedor, "
                                                 "desea practicar retenciónes?"));
}

TEST_F(RetencionesConformacionTest, CalculationsOfTheRowsOfTheTables)
{
    c.R.CalculaIVA();
    c.R.CalculaNetoGragado();

    // Gross income: New gives the City's row, then its rate is typed.
    c.NuevaIIBB();
    QList<TRRetencionPago> ib = LeerRetenciones(TTablaRetencion::IIBB);
    ASSERT_EQ(ib.size(), 1);
    EXPECT_EQ(ib[0].TipoComprobante, 105);
    // The row gets province 1 although the supplier's is 4.
    EXPECT_EQ(ib[0].IdProvincia, 1);
    EXPECT_EQ(ib[0].NroPtoVta, QStringLiteral("0000"));
    ib[0].Porc = 2.5;
    ib[0].Minimo = 3000;
    GuardarRetenciones(TTablaRetencion::IIBB, ib);
    QString msj;
    // 2.5 % of 100,000 is 2,500, below the minimum of 3,000: the result is false, msj gives the
    // reason and the stored amount is 0. With the minimum at 100 the same 2,500 is withheld.
    EXPECT_FALSE(c.CalcularIIBB(0, msj));
    EXPECT_EQ(msj, QStringLiteral("El cálculo no supera el monto mínimo($ 3000,00)de retención. No debe Retener."));
    EXPECT_DOUBLE_EQ(LeerRetenciones(TTablaRetencion::IIBB)[0].Importe, 0);
    ib[0].Minimo = 100;
    // ib is the list read before the calculation, so it is saved whole, with the rate typed
    // earlier as well as the new minimum.
    GuardarRetenciones(TTablaRetencion::IIBB, ib);
    EXPECT_TRUE(c.CalcularIIBB(0, msj));
    EXPECT_DOUBLE_EQ(LeerRetenciones(TTablaRetencion::IIBB)[0].Importe, 2500.00);

    // Social security with a concept chosen in the list.
    ASSERT_TRUE(c.NuevaSUSSPago());
    const TRConceptoSUSS limpieza = q.ConceptosSUSS().first();
    // New leaves the row without a rate; it is the concept passed here that gives it a description
    // and an amount.
    EXPECT_TRUE(c.CalcularSUSS(0, &limpieza, msj));
    const TRRetencionPago s = LeerRetenciones(TTablaRetencion::SUSS)[0];
    EXPECT_EQ(s.Concepto, QStringLiteral("Servicios de limpieza de inmuebles"));
    EXPECT_DOUBLE_EQ(s.Importe, 6000.00);

    // Income tax: the registered box sets the amount back to 0.
    ASSERT_TRUE(c.NuevaGananciasPago());
    EXPECT_TRUE(c.CalcularGanancias(0, 100000).Ok);
    EXPECT_DOUBLE_EQ(LeerRetenciones(TTablaRetencion::Ganancias)[0].Importe, 2000.00);
    // Only resets the row: the flag changes and the amount becomes 0 until CalcularGanancias is
    // called again. The new result leaves out the 224,000 that a registered payee has deducted.
    c.CambioInscripto(0, false);
    TRRetencionPago g = LeerRetenciones(TTablaRetencion::Ganancias)[0];
    EXPECT_FALSE(g.EsInscripto);
    EXPECT_DOUBLE_EQ(g.Importe, 0);
    // Not registered: 10 % of 450000 + 100000, less 4520.00.
    EXPECT_TRUE(c.CalcularGanancias(0, 100000).Ok);
    EXPECT_DOUBLE_EQ(LeerRetenciones(TTablaRetencion::Ganancias)[0].Importe, 50480.00);
}
