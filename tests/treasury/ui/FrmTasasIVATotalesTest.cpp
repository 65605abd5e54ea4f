// "Totales de IVA" offscreen, on seven rates given to it.
#include "support/ScriptedSeam.h"
#include "treasury/ui/FrmTasasIVATotales.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>

using namespace trv;
using trv::test::ScriptedSeam;

namespace {

// Checks the VAT totals per rate, first through the dialog and at the end through TTasasIVATotales
// alone. Each dialog test starts from the same two rows, 10.5 % and 27 %, loaded by PreparaFrm; it
// then changes a base or VAT field as a user would, reads the recomputed texts and calls
// EscribirSiModifico to see which rows of the array were touched. Fields are indexed by the rate's
// id, not by its place among the rows.
QList<TRTasaIVA> SieteTasas()
{
    return {{1, 1, QStringLiteral("No Gravado"), 0, true}, {2, 1, QStringLiteral("Exento"), 0, true},
            {3, 1, QStringLiteral("0%"), 0, true},         {4, 1, QStringLiteral("10,5%"), 10.5, true},
            {5, 1, QStringLiteral("21%"), 21, true},       {6, 1, QStringLiteral("27%"), 27, true},
            {7, 1, QStringLiteral("5%"), 5, false}};
}

// Searches SieteTasas only, so an id outside 1 to 7 gives 0, the same answer as for the rates that
// really are 0 %.
double Porc(quint8 id)
{
    for (const TRTasaIVA& t : SieteTasas())
        if (t.IdTasaIVA == id)
            return t.PorcIVA;
    return 0;
}

// The rows of a payment of one voucher at 10.5 % and 27 %.
TARCompIVA Pago()
{
    TARCompIVA a;
    a[1] = {0, 0, 4, 10.5, 1000, 0, 105};
    a[2] = {0, 0, 6, 27, 200, 0, 54};
    return a;
}

// Typing into a field and leaving it.
void Teclear(QLineEdit* e, const QString& texto)
{
    e->setText(texto);
    // setText clears the modified flag and emits no textEdited, so both must be supplied after it;
    // editingFinished comes last, as when the focus leaves.
    e->setModified(true);
    emit e->textEdited(texto);
    emit e->editingFinished();
}

// The seam is declared first so that it exists before the dialog and outlives it. PreparaFrm waits
// for the constructor body because the rows are initialised after the dialog.
struct Dialogo {
    ScriptedSeam seam;
    TFrmTasasIVATotales frm{SieteTasas(), Porc};
    TARCompIVA a = Pago();
    Dialogo() { frm.PreparaFrm(a); }
};

} // namespace

TEST(FrmTasasIVATotales, OpensWithTheRatesTheRowsAndTheTotals)
{
    Dialogo d;
    EXPECT_EQ(d.frm.windowTitle(), QStringLiteral("Totales de IVA"));
    EXPECT_EQ(d.frm.findChild<QLabel*>(QStringLiteral("LblTasa5"))->text(), QStringLiteral("21%"));
    EXPECT_TRUE(d.frm.LblTasa[5]->isEnabled());
    EXPECT_FALSE(d.frm.LblTasa[7]->isEnabled());
    EXPECT_EQ(d.frm.findChild<QLineEdit*>(QStringLiteral("JvValBaseImp4"))->text(), QStringLiteral("1.000,00"));
    EXPECT_EQ(d.frm.JvValTtl[4]->property("tag").toInt(), 4);
    EXPECT_EQ(d.frm.JvValTtl[6]->text(), QStringLiteral("54,00"));
    EXPECT_EQ(d.frm.JvCalcEdtTtlBaseImp->text(), QStringLiteral("1.200,00"));
    EXPECT_EQ(d.frm.JvCalcEdtTtlIVA->text(), QStringLiteral("159,00"));
    EXPECT_FALSE(d.frm.JvCalcEdtTtlIVA->isEnabled());
    EXPECT_FALSE(d.frm.Modifico);
}

TEST(FrmTasasIVATotales, ABaseOfOneThousandAtTwentyOneGivesTwoHundredTen)
{
    Dialogo d;
    Teclear(d.frm.JvValBaseImp[5], QStringLiteral("1000"));
    EXPECT_EQ(d.frm.JvValTtl[5]->text(), QStringLiteral("210,00"));
    EXPECT_EQ(d.frm.JvCalcEdtTtlBaseImp->text(), QStringLiteral("2.200,00"));
    // 105 + 54 from the loaded rows plus the new 210.
    EXPECT_EQ(d.frm.JvCalcEdtTtlIVA->text(), QStringLiteral("369,00"));
    EXPECT_TRUE(d.frm.Modifico);

    // A rate the rows did not have goes to the first free row with its rate.
    d.frm.EscribirSiModifico(d.a);
    EXPECT_EQ(d.a[1], (TRCompIVA{0, 0, 4, 10.5, 1000, 0, 105}));
    EXPECT_EQ(d.a[2], (TRCompIVA{0, 0, 6, 27, 200, 0, 54}));
    EXPECT_EQ(d.a[3], (TRCompIVA{0, 0, 5, 21, 1000, 0, 210}));
    EXPECT_EQ(d.a[4], TRCompIVA{});
}

TEST(FrmTasasIVATotales, AChangedBaseReplacesItsRowAndAClearedOneRemovesIt)
{
    Dialogo d;
    // Set after the dialog has read the rows, so finding 77 at the end shows that the write keeps
    // the id held by the caller's row.
    d.a[1].IdComprobante = 77;
    Teclear(d.frm.JvValBaseImp[4], QStringLiteral("2.000,50"));
    EXPECT_EQ(d.frm.JvValTtl[4]->text(), QStringLiteral("210,05"));
    Teclear(d.frm.JvValBaseImp[6], QStringLiteral("0"));
    EXPECT_EQ(d.frm.JvValTtl[6]->text(), QStringLiteral("0,00"));
    d.frm.EscribirSiModifico(d.a);
    EXPECT_EQ(d.a[1].IdComprobante, 77);
    EXPECT_DOUBLE_EQ(d.a[1].PorcIVA, 10.5);
    EXPECT_DOUBLE_EQ(d.a[1].BaseImp, 2000.5);
    // The field shows two decimals, but the row gets the unrounded product: 2000.5 * 10.5 / 100 =
    // 210.0525.
    EXPECT_DOUBLE_EQ(d.a[1].ImporteIVA, 210.0525);
    EXPECT_EQ(d.a[2], TRCompIVA{});
}

TEST(FrmTasasIVATotales, ATypedVATStaysUntilItsBaseIsLeft)
{
    Dialogo d;
    // One cent under the computed 105; leaving the VAT field must not bring the 105 back, so the
    // total is 104.99 + 54.
    Teclear(d.frm.JvValTtl[4], QStringLiteral("104,99"));
    EXPECT_EQ(d.frm.JvCalcEdtTtlIVA->text(), QStringLiteral("158,99"));
    d.frm.EscribirSiModifico(d.a);
    EXPECT_DOUBLE_EQ(d.a[1].ImporteIVA, 104.99);
}

TEST(FrmTasasIVATotales, WithoutAChangeNothingIsWritten)
{
    Dialogo d;
    // Leaving a field without typing recomputes it but changes nothing.
    emit d.frm.JvValBaseImp[4]->editingFinished();
    TARCompIVA antes = d.a;
    // A write would put the loaded 105 over this 99.
    d.a[1].ImporteIVA = 99; // what the caller holds stays as it is
    antes[1].ImporteIVA = 99;
    d.frm.EscribirSiModifico(d.a);
    EXPECT_EQ(d.a, antes);
}

TEST(TasasIVATotales, RatesWhoseIdsAreNotOneToSevenUseTheSlotOfTheirId)
{
    // The ids 1 to 6, 8 and 9: the 7th row (id 8) has no slot of its own.
    QList<TRTasaIVA> tasas = SieteTasas();
    tasas.removeLast();
    tasas.append({8, 1, QStringLiteral("5%"), 5, true});
    tasas.append({9, 1, QStringLiteral("2,5%"), 2.5, true});
    TTasasIVATotales t(tasas, Porc);
    TARCompIVA a;
    a[1] = {0, 0, 5, 21, 100, 0, 21};
    a[2] = {0, 0, 8, 5, 300, 0, 15};
    t.Cargar(a);
    // No rate here has id 7, so both calls must be ignored: the totals stay at 100 and 21. The row
    // of id 8 is not counted either, yet Escribir has to leave it as it was.
    t.SetBase(7, 50);
    t.SetIVA(7, 2.5);
    EXPECT_DOUBLE_EQ(t.TotalBases(), 100);
    EXPECT_DOUBLE_EQ(t.TotalIVA(), 21);
    t.SetBase(5, 0);
    t.Escribir(a);
    EXPECT_EQ(a[1], TRCompIVA{});
    EXPECT_EQ(a[2], (TRCompIVA{0, 0, 8, 5, 300, 0, 15}));
    EXPECT_EQ(a[3], TRCompIVA{});
}
