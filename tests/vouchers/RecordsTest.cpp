/*
 * Checks the voucher records in memory, without connecting to a company: text fields that cut what
 * does not fit, arrays indexed from 1, and the helpers that clear records or tell whether they
 * hold anything. FullHeader supplies a filled header, which the clearing tests reset and compare
 * with a default-built one. The assigned tests start from empty records and fill in one thing at a
 * time. The last test pins the constants, so a changed number or table name shows up here.
 */
#include "vouchers/Comprobantes.h"
#include "vouchers/TComprobantes.h"
#include "vouchers/TComprobantesDetalle.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

using namespace trv;

namespace {

QString Repeat(QChar c, int n) { return QString(n, c); }

// A header with every kind of field set, so clearing has something to undo.
TRComprobante FullHeader()
{
    TRComprobante c;
    c.IdComprobante = 77;
    c.IdEntidad = 1;
    c.TipoComprobante = 12;
    c.NroPtoVta = "0003";
    c.NroComprobante = "00001234";
    c.Fecha = 45000;
    c.NombreEmpresa = "FERRETERIA DEL CENTRO S.A.";
    c.Total = 1210.5;
    c.Divisa = 'P';
    c.Concepto = "Venta";
    c.Responsable = "Juan";
    c.AfectoStock = true;
    c.Estado = 2;
    c.EsFE = true;
    return c;
}

} // namespace

TEST(VoucherRecords, LongTextsAreCutToTheFieldCapacityOnAssignment)
{
    TRComprobante c;
    TRCompDetalle d;
    TROtrosTributos ot;
    TRCAI cai;
    // 206 UTF-16 units, longer than the largest capacity below (120), so every field has to cut.
    // The accented letters at the front show that capacity counts QString units and not UTF-8
    // bytes: NroPtoVta, with room for 4, must keep "ÑAND".
    const QString longText = QStringLiteral("ÑANDÚ ") + Repeat(QLatin1Char('x'), 200);
    // Each lambda writes longText to one field of the records above and reads it back. They
    // capture by reference, so the records must outlive the loop that calls them.
    struct Case {
        const char* field;
        std::function<QString()> assignAndRead;
        int capacity;
    };
    const Case cases[] = {
        {"NroPtoVta",
         [&] {
             c.NroPtoVta = longText;
             return c.NroPtoVta.str();
         },
         4},
        {"NroComprobante",
         [&] {
             c.NroComprobante = longText;
             return c.NroComprobante.str();
         },
         20},
        {"CodigoEmpresa",
         [&] {
             c.CodigoEmpresa = longText;
             return c.CodigoEmpresa.str();
         },
         10},
        {"NombreEmpresa",
         [&] {
             c.NombreEmpresa = longText;
             return c.NombreEmpresa.str();
         },
         40},
        {"LocalidadEmpresa",
         [&] {
             c.LocalidadEmpresa = longText;
             return c.LocalidadEmpresa.str();
         },
         20},
        {"Concepto",
         [&] {
             c.Concepto = longText;
             return c.Concepto.str();
         },
         80},
        {"Responsable",
         [&] {
             c.Responsable = longText;
             return c.Responsable.str();
         },
         22},
        {"CAIE",
         [&] {
             c.CAIE = longText;
             return c.CAIE.str();
         },
         20},
        {"DescripcionArticulo",
         [&] {
             d.DescripcionArticulo = longText;
             return d.DescripcionArticulo.str();
         },
         120},
        {"Observacion",
         [&] {
             d.Observacion = longText;
             return d.Observacion.str();
         },
         42},
        {"Aduana",
         [&] {
             d.Aduana = longText;
             return d.Aduana.str();
         },
         10},
        {"OT Concepto",
         [&] {
             ot.Concepto = longText;
             return ot.Concepto.str();
         },
         50},
        {"CodigoRegimen",
         [&] {
             ot.CodigoRegimen = longText;
             return ot.CodigoRegimen.str();
         },
         20},
        {"CAI",
         [&] {
             cai.CAI = longText;
             return cai.CAI.str();
         },
         60},
    };
    for (const Case& k : cases) {
        EXPECT_EQ(k.assignAndRead(), longText.left(k.capacity)) << k.field;
    }
}

TEST(VoucherRecords, TextsThatFitAreKeptAsTheyAre)
{
    TRComprobante c;
    c.NroPtoVta = "0001";
    EXPECT_EQ(c.NroPtoVta.str(), QStringLiteral("0001"));
    // Spaces at both ends are part of the text: assignment cuts at the end when needed but does
    // not trim.
    c.NombreEmpresa = QStringLiteral("  José Pérez & Cía. ");
    EXPECT_EQ(c.NombreEmpresa.str(), QStringLiteral("  José Pérez & Cía. "));
    // A null QString is accepted and leaves the field empty, replacing the earlier name.
    c.NombreEmpresa = QString();
    EXPECT_TRUE(c.NombreEmpresa.isEmpty());
}

TEST(VoucherRecords, ACharacterOutsideTheBasicPlaneIsNeverSplit)
{
    // Capacity is in UTF-16 units and an emoji takes two. "abc" plus the emoji needs 5, so the
    // whole pair is dropped and one unit stays unused; "ab" plus the emoji fills exactly 4, and
    // just the "z" is lost.
    FixedText<4> t;
    t = QStringLiteral("abc\U0001F600");
    EXPECT_EQ(t.str(), QStringLiteral("abc")); // the pair needs two units, one is left
    t = QStringLiteral("ab\U0001F600z");
    EXPECT_EQ(t.str(), QStringLiteral("ab\U0001F600"));
}

TEST(VoucherRecords, ClearingSetsEveryFieldToZeroOrEmpty)
{
    TRComprobante c = FullHeader();
    VaciarRComp(c);
    // Comparing with a default-built record covers the fields that operator== looks at; the checks
    // after it spell out what zero means for a text, a char, a number and a flag.
    EXPECT_EQ(c, TRComprobante{});
    EXPECT_TRUE(c.NroComprobante.isEmpty());
    EXPECT_EQ(c.Divisa, '\0');
    EXPECT_EQ(c.Estado, 0);
    EXPECT_EQ(c.Total, 0.0);
    EXPECT_FALSE(c.EsFE);

    TRCompDetalle d;
    d.IdComprobante = 5;
    d.DescripcionArticulo = "Tornillo";
    d.DivisaArticulo = 'D';
    d.Cantidad = 3;
    VaciarRCompDet(d);
    EXPECT_EQ(d, TRCompDetalle{});
    EXPECT_EQ(d.DivisaArticulo, '\0');
}

TEST(VoucherRecords, ClearingAnArrayClearsEveryEntryToTheLast)
{
    // Entries 1 and 255 are filled because a loop that starts or stops one place off would miss
    // one of them. The array lives on the heap, since 255 headers are a lot for the stack.
    auto a = std::make_unique<TAComprobantes>();
    (*a)[1].Comprobante = FullHeader();
    (*a)[255].Comprobante = FullHeader();
    VaciarAComp(*a);
    // ASSERT ends the test at the first entry that was not cleared, instead of reporting up to 255
    // failures.
    for (int i = 1; i <= 255; ++i)
        ASSERT_EQ((*a)[i].Comprobante, TRComprobante{}) << i;

    // Here and in the two arrays below just the last index is filled (128, 20 and 88), the one a
    // loop running to size() - 1 would skip.
    auto imp = std::make_unique<TAComprobantesImpagos>();
    (*imp)[128].C = FullHeader();
    (*imp)[128].ImporteAImputar = 10;
    VaciarACompImpagos(*imp);
    EXPECT_EQ((*imp)[128], TRComprobanteImpago{});

    TARCompIVA iva;
    iva[20].ImporteIVA = 21;
    VaciarARCompIVA(iva);
    EXPECT_EQ(iva[20], TRCompIVA{});

    auto ot = std::make_unique<TAROtrosTributos>();
    (*ot)[88].Importe = 3;
    (*ot)[88].CodigoImpuesto = "217";
    VaciarAROtrosTributos(*ot);
    EXPECT_EQ((*ot)[88], TROtrosTributos{});
}

TEST(VoucherRecords, ArraysAreIndexedFromOneAndRefuseOtherIndexes)
{
    EXPECT_EQ(TAComprobantes::size(), 255);
    EXPECT_EQ(TACompDetalle::size(), 128);
    EXPECT_EQ(TARCompIVA::size(), 20);
    EXPECT_EQ(TAROtrosTributos::size(), 88);
    EXPECT_EQ(TAComprobantesImpagos::size(), 128);

    // Both ends of the range are tried from each side: 1 and 20 are accepted, 0 and 21 throw. Code
    // that loops over these arrays from 0 therefore fails on its first access.
    TARCompIVA iva;
    EXPECT_NO_THROW(iva[1].IdTasaIVA = 5);
    EXPECT_NO_THROW(iva[20].IdTasaIVA = 6);
    EXPECT_THROW(iva[0], std::out_of_range);
    EXPECT_THROW(iva[21], std::out_of_range);
    EXPECT_EQ(iva.begin()->IdTasaIVA, 5); // entry 1 is the first element
    auto det = std::make_unique<TACompDetalle>();
    EXPECT_THROW((*det)[129], std::out_of_range);
}

TEST(VoucherRecords, HeaderAssignedTests)
{
    // The two predicates differ on purpose in this table, so each case states both answers;
    // swapping one for the other in a caller changes which vouchers count as filled.
    struct Case {
        const char* what;
        std::function<void(TRComprobante&)> fill;
        bool asignado;     // EsRComprobanteAsignado
        bool compAsignado; // EsRCompAsignado
    };
    // EsRComprobanteAsignado also accepts a number such as "Sin Autorizar", a name alone or a
    // total alone, while EsRCompAsignado is true here just for the id, the point of sale, the type
    // and the counterpart. Texts made only of zeros count as empty for both.
    const Case cases[] = {
        {"cleared", [](TRComprobante&) {}, false, false},
        {"only the number 'Sin Autorizar'", [](TRComprobante& c) { c.NroComprobante = "Sin Autorizar"; }, true, false},
        {"id 10 alone", [](TRComprobante& c) { c.IdComprobante = 10; }, true, true},
        {"zeros only",
         [](TRComprobante& c) {
             c.NroPtoVta = "0000";
             c.NroComprobante = "00000000";
             c.CodigoEmpresa = "000";
         },
         false, false},
        {"point of sale 0002", [](TRComprobante& c) { c.NroPtoVta = "0002"; }, true, true},
        {"type alone", [](TRComprobante& c) { c.TipoComprobante = 12; }, true, true},
        {"counterpart alone", [](TRComprobante& c) { c.IdEmpresa = 40; }, true, true},
        {"name alone", [](TRComprobante& c) { c.NombreEmpresa = "A"; }, true, false},
        {"total 0.4", [](TRComprobante& c) { c.Total = 0.4; }, false, false},
        {"total 0.5", [](TRComprobante& c) { c.Total = 0.5; }, true, false},
        {"total 100", [](TRComprobante& c) { c.Total = 100; }, true, false},
        {"total -0.3 keeps its sign", [](TRComprobante& c) { c.Total = -0.3; }, true, false},
        {"total -0.0", [](TRComprobante& c) { c.Total = -0.0; }, false, false},
        {"other fields do not count",
         [](TRComprobante& c) {
             c.IdEntidad = 1;
             c.Fecha = 45000;
             c.Estado = 2;
             c.Concepto = "x";
         },
         false, false},
    };
    for (const Case& k : cases) {
        // A new record for each case, so that nothing filled by the one before can make this one
        // look assigned.
        TRComprobante c;
        k.fill(c);
        EXPECT_EQ(EsRComprobanteAsignado(c), k.asignado) << k.what;
        EXPECT_EQ(EsRCompAsignado(c), k.compAsignado) << k.what;
    }
}

TEST(VoucherRecords, WholeNumberFormOfTheTotal)
{
    // Halves go away from zero: 2.5 gives 3 and -2.5 gives -3, where rounding to even would give 2
    // and -2. A small negative keeps its sign as "-0", which is a different text from "0"; in the
    // header cases above, a total of -0.3 likewise counts as assigned while 0.4 does not.
    EXPECT_EQ(FormatoEnteroTotal(0), QStringLiteral("0"));
    EXPECT_EQ(FormatoEnteroTotal(-0.49), QStringLiteral("-0"));
    EXPECT_EQ(FormatoEnteroTotal(2.5), QStringLiteral("3"));
    EXPECT_EQ(FormatoEnteroTotal(-2.5), QStringLiteral("-3"));
    EXPECT_EQ(FormatoEnteroTotal(1234567.4), QStringLiteral("1234567"));
}

TEST(VoucherRecords, LineAndArrayAssignedTests)
{
    TRCompDetalle d;
    EXPECT_FALSE(EsRCompDetAsignado(d));
    // As in the header, a text made only of zeros is no content.
    d.DescripcionArticulo = "000";
    EXPECT_FALSE(EsRCompDetAsignado(d));
    d.DescripcionArticulo = "Clavos";
    EXPECT_TRUE(EsRCompDetAsignado(d));

    auto lines = std::make_unique<TACompDetalle>();
    EXPECT_FALSE(EsACompDetAsignado(*lines));
    (*lines)[128].IdEmpresa = 3;
    EXPECT_TRUE(EsACompDetAsignado(*lines));

    auto unpaid = std::make_unique<TAComprobantesImpagos>();
    EXPECT_FALSE(EsAComprobantesImpagosAsignado(*unpaid));
    (*unpaid)[128].C.IdComprobante = 10;
    EXPECT_TRUE(EsAComprobantesImpagosAsignado(*unpaid));
    (*unpaid)[128].C.IdComprobante = 0;
    (*unpaid)[1].ImporteAImputar = 50; // amounts of the entry are not the voucher
    EXPECT_FALSE(EsAComprobantesImpagosAsignado(*unpaid));
}

TEST(VoucherRecords, ModelConstants)
{
    // The index is the model, 0 to 4, and the value the voucher type, so model 1 gives invoice 12,
    // debit note 15 and credit note 18. Credit notes have 18 for both model 0 and model 1, so a
    // type cannot be turned back into its model there.
    const quint8 facturas[] = {1, 12, 13, 14, 44};
    const quint8 debitos[] = {7, 15, 16, 17, 45};
    const quint8 creditos[] = {18, 18, 19, 20, 46};
    for (int m = 0; m <= 4; ++m) {
        EXPECT_EQ(FacturaModelo[m], facturas[m]) << m;
        EXPECT_EQ(NotaDebitoModelo[m], debitos[m]) << m;
        EXPECT_EQ(NotaCreditoModelo[m], creditos[m]) << m;
    }
    // The range text joins consecutive states and leaves gaps out: 15 to 19 are not states, and 98
    // stands alone.
    EXPECT_EQ(EstadosAnulacion.members(), (QList<int>{3, 21, 22}));
    EXPECT_EQ(TodosLosEstados.toRangeText(), QStringLiteral("0-14, 20-22, 30-43, 98"));
    EXPECT_EQ(NombreTablaComprobante, QStringLiteral("Comprobantes"));
    EXPECT_EQ(NombreTablaComprobanteDetalle, QStringLiteral("ComprobantesDetalles"));
    // The numeric values are pinned as well as the names, so inserting an enumerator before these
    // would fail here.
    EXPECT_EQ(int(TOperCobranza::TOCCobro), 0);
    EXPECT_EQ(int(TOperCobranza::TOCVtaChq), 3);
}
