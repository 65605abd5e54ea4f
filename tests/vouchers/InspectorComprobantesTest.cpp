// The inspector's reading of one voucher on the demo month: header and
// names, lines with their pending quantities, the imputations a paid invoice
// received and the vouchers a receipt was applied to, the payment breakdown
// of each kind of means, VAT rates and other taxes; the number search.
#include "core/data/Consulta.h"
#include "core/data/DataModule.h"
#include "core/data/UsuarioActivo.h"
#include "core/data/Usuarios.h"
#include "support/QStringPrint.h"
#include "support/TestDb.h"
#include "vouchers/Comprobantes.h"
#include "vouchers/ComprobantesInspector.h"

#include <gtest/gtest.h>

using namespace trv;
using namespace trv::test;

namespace {

// The company schema is built once for the suite because these tests only look vouchers up; the
// connection and the active user are set up again for each test.
class InspectorComprobantes : public ::testing::Test {
protected:
    static void SetUpTestSuite() { schema = new QString(FreshCompany(QStringLiteral("inspector"), true)); }
    static void TearDownTestSuite()
    {
        // The name is held through a pointer so that it can be released here, when the suite ends;
        // the null that follows keeps a stale address from being used.
        delete schema;
        schema = nullptr;
    }
    void SetUp() override
    {
        // The active user is global and may still hold what an earlier test left. It is emptied
        // first, then the connection is opened, and user 1 is set once there is a database to work
        // with.
        VaciarRUsuarios(UsuarioActivo);
        ConnectModule(*schema, 1, 1);
        SetUsuarioActivoById(1);
        DefinirComprobantesAUtilizar(0);
    }
    void TearDown() override { LiberarDataModule(); }
    static inline QString* schema = nullptr;
};

} // namespace

TEST_F(InspectorComprobantes, PaidInvoiceWithItsImputationsRatesAndTaxes)
{
    const auto c = LeerComprobanteInspector(1);
    // ASSERT stops the test here when the voucher is not found; going on would dereference an
    // empty optional.
    ASSERT_TRUE(c.has_value());
    EXPECT_EQ(TituloInspector(*c), QStringLiteral("Factura A 0003-00001531"));
    EXPECT_EQ(c->Cab.Estado, 1);
    EXPECT_EQ(c->EstadoNombre, QStringLiteral("Cancelado"));
    EXPECT_EQ(c->Cab.NombreEmpresa, QStringLiteral("CONSTRUCTORA MEDITERRANEA S.R.L."));
    // The voucher reading tests expect 900 in this field for voucher 1 of the demo data, so the
    // inspector does not fill it the way GetRComprobante does.
    EXPECT_EQ(c->Cab.CodigoVendedor, QStringLiteral("901"));
    EXPECT_EQ(c->Cab.Usuario, QStringLiteral("admin"));
    // Equal to its parts checked below: 850000 net + 178500 VAT + 46750 other taxes = 1075250.
    EXPECT_DOUBLE_EQ(c->Cab.Total, 1075250.00);
    EXPECT_FALSE(c->CondIVANombre.isEmpty());
    // The credit note and the receipt applied to it, oldest first.
    ASSERT_EQ(c->Imputaciones.size(), 2);
    EXPECT_EQ(c->Imputaciones[0].IdComprobante, 6);
    // The two amounts applied pay the invoice exactly: 53130 from the credit note and 1022120 from
    // the receipt make 1075250. That is why the balance after the second one is 0.
    EXPECT_DOUBLE_EQ(c->Imputaciones[0].ImporteAplicado, 53130.00);
    EXPECT_EQ(c->Imputaciones[1].IdComprobante, 51);
    // The last 13 characters are the number itself, four digits, a dash and eight digits; whatever
    // type name precedes it is not fixed by this test.
    EXPECT_EQ(c->Imputaciones[1].TipoNroLegal.right(13), QStringLiteral("0002-00000410"));
    EXPECT_DOUBLE_EQ(c->Imputaciones[1].SaldoPos, 0.0);
    // The delivery note's zero link (state 42) is an applied voucher of its own.
    ASSERT_EQ(c->TasasIva.size(), 1);
    // 178500 over 850000 is the 21 percent rate.
    EXPECT_DOUBLE_EQ(c->TasasIva[0].Importe, 178500.00);
    EXPECT_DOUBLE_EQ(c->TasasIva[0].Gravado, 850000.00);
    ASSERT_EQ(c->OtrosTributos.size(), 2);
    // Only the sum is checked, so the order in which the two taxes come back does not matter.
    EXPECT_DOUBLE_EQ(c->OtrosTributos[0].Importe + c->OtrosTributos[1].Importe, 46750.00);
    EXPECT_DOUBLE_EQ(c->TotalOtrosTributos, 46750.00);
    // The payment breakdown belongs to the receipt that paid the invoice, as the next test shows,
    // and not to the invoice.
    EXPECT_TRUE(c->FormaPago.isEmpty());
}

TEST_F(InspectorComprobantes, ReceiptBreakdownNamesEachMeansAndItsAppliedInvoice)
{
    const auto c = LeerComprobanteInspector(51);
    ASSERT_TRUE(c.has_value());
    EXPECT_EQ(c->NombreTipo, QStringLiteral("Recibo de Cobranza"));
    // The size is asserted first because the four entries are then read by position.
    ASSERT_EQ(c->FormaPago.size(), 4);
    EXPECT_EQ(c->FormaPago[0].ModoPagoCompleto, QStringLiteral("Efectivo en Pesos"));
    // A means with its own voucher shows its name, a dot and that voucher's number; cash, above,
    // has only a name.
    EXPECT_EQ(c->FormaPago[1].ModoPagoCompleto, QStringLiteral("Retención Ganancias.0001-00000587"));
    EXPECT_EQ(c->FormaPago[1].IdComprobanteModoPago, 52);
    EXPECT_EQ(c->FormaPago[2].ModoPagoCompleto, QStringLiteral("Retención IVA.0001-00000588"));
    EXPECT_EQ(c->FormaPago[3].ModoPagoCompleto, QStringLiteral("Retención Ingresos Brutos.0001-00000589"));
    double suma = 0;
    for (const auto& p : c->FormaPago)
        suma += p.Importe;
    // The four means add up to the amount the receipt applied to invoice 1, checked again below.
    EXPECT_DOUBLE_EQ(suma, 1022120.00);
    ASSERT_EQ(c->Afectados.size(), 1);
    // The same link as in the previous test, seen from the other side: there invoice 1 lists
    // receipt 51, here the receipt lists the invoice.
    EXPECT_EQ(c->Afectados[0].IdComprobante, 1);
    EXPECT_DOUBLE_EQ(c->Afectados[0].ImporteAplicado, 1022120.00);
    EXPECT_EQ(c->Afectados[0].EstadoPosSTR, QStringLiteral("Cancelado"));
}

TEST_F(InspectorComprobantes, OrderLinesCarryPendingAndDollarInvoiceItsCurrency)
{
    const auto pedido = LeerComprobanteInspector(21);
    ASSERT_TRUE(pedido.has_value());
    EXPECT_TRUE(pedido->ConPendientes);
    ASSERT_EQ(pedido->Lineas.size(), 3);
    EXPECT_EQ(pedido->Lineas[0].CodigoArticulo, QStringLiteral("AMO-230"));
    // Pending quantities are looked at line by line; the flag checked above tells that this
    // voucher carries them at all.
    EXPECT_DOUBLE_EQ(pedido->Lineas[0].Pendiente, 2.0);
    EXPECT_DOUBLE_EQ(pedido->Lineas[0].PrecioTotalRenglon, 90000.0);
    EXPECT_DOUBLE_EQ(pedido->Lineas[2].Pendiente, 18.0);

    const auto dolar = LeerComprobanteInspector(5);
    ASSERT_TRUE(dolar.has_value());
    EXPECT_EQ(dolar->Cab.Divisa, 'D');
    EXPECT_EQ(dolar->Cab.Estado, 2);
    const TPanelDivisa p = PanelDivisaInspector(*dolar);
    EXPECT_EQ(p.Comprobante, QStringLiteral("Comprobante en Dólares"));

    // An unknown id gives an empty optional and no exception.
    EXPECT_FALSE(LeerComprobanteInspector(999999).has_value());
}

TEST_F(InspectorComprobantes, NumberSearchFindsSeededVoucherAndNamesMissingOne)
{
    // The internal id of the point of sale is taken from the voucher itself, so the search does
    // not depend on a number written into the test.
    const qint32 id = Valor<qint32>(QStringLiteral("SELECT Id_PtoVta FROM Comprobantes WHERE Id_Comprobante = 1"));
    EXPECT_EQ(BuscarComprobanteXNro(12, id, QStringLiteral("0003"), QStringLiteral("00001531"), 0), 1);
    // A number typed without its zeros must find the same voucher: 1531 is treated as 00001531.
    EXPECT_EQ(BuscarComprobanteXNro(12, id, QStringLiteral("0003"), QStringLiteral("1531"), 0), 1);
    // 0 means not found; it cannot be confused with a real voucher's id.
    EXPECT_EQ(BuscarComprobanteXNro(12, id, QStringLiteral("0003"), QStringLiteral("00009999"), 0), 0);
    EXPECT_EQ(TextoNoSeEncuentra(12, QStringLiteral("0003"), QStringLiteral("00009999")),
              QStringLiteral("No se encuentra Factura A 0003-00009999"));
    // The number 12 is padded to 00000012 and the company name is added after "de". The type's
    // name comes from GetNombreTipoComp, so this check covers how the sentence is built and not
    // that name.
    EXPECT_EQ(TextoNoSeEncuentra(26, QStringLiteral("0004"), QStringLiteral("12"), QStringLiteral("ACME S.A.")),
              QStringLiteral("No se encuentra ") + GetNombreTipoComp(26) +
                  QStringLiteral(" 0004-00000012 de ACME S.A."));
}
