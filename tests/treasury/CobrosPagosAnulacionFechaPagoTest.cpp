// A collection that settled an invoice stamps the invoice's payment date.
// When the collection is annulled, or its save fails after the balances
// changed, the invoice goes back to exactly the balance, state and payment
// date it had before: none for an invoice never settled, the date of an
// earlier collection that settled it and still stands.
#include "PruebaCobrosPagos.h"

#include "core/data/DataModule.h"
#include "core/data/FallasInyectadas.h"
#include "core/text/Decimal.h"
#include "support/QStringPrint.h"
#include "support/TestDb.h"
#include "treasury/CobrosPagos.h"
#include "treasury/CobrosPagosAnulacion.h"
#include "treasury/CobrosPagosGuardar.h"
#include "vouchers/ComprobantesLectura.h"

#include <gtest/gtest.h>

using namespace trv;
using namespace trv::test;

namespace {

class AnulacionFechaPago : public PruebaCobrosPagos {
protected:
    AnulacionFechaPago() : PruebaCobrosPagos(QStringLiteral("anufpago")) {}

    void SetUp() override
    {
        PruebaCobrosPagos::SetUp();
        SetSucursal(false, false, false); // plain receipts, numbered by the numerator
    }
    void TearDown() override
    {
        QuitarFallasInyectadas();
        PruebaCobrosPagos::TearDown();
    }

    // The invoice as it stands: "balance|state|payment date" ("-" for none).
    static QString Estado(qint32 id)
    {
        return Filas(QStringLiteral("SELECT Saldo + 0, Estado, FechaPago FROM Comprobantes WHERE Id_Comprobante = %1")
                         .arg(id))
            .value(0);
    }
    static TRComprobante Leer(qint32 id)
    {
        TRComprobante c;
        EXPECT_TRUE(GetRComprobante(id, c));
        return c;
    }

    // A collection of the customer dated `fecha`, in cash, paying `importe`
    // of invoice `idFactura`; the result of the save.
    bool Cobrar(qint32 idFactura, double importe, TDateTime fecha)
    {
        TAComprobantesImpagos imp;
        imp[1] = Impago(Leer(idFactura), importe);
        TConformacionCobrosPagos W;
        bool abierta = false;
        [&] { // ASSERT inside a lambda returning void
            ASSERT_TRUE(W.Abrir(TOperCobranza::TOCCobro, TOrigenImputacion::TOIMenu, imp, fecha, Empresa(kCliente), 'P',
                                importe));
            abierta = true;
        }();
        if (!abierta)
            return false;
        W.IdUsuarioCaja = 1;
        W.Concepto = QStringLiteral("Cobranza factura");
        W.VTTOT.NetoGravado = DecimalNumber::FromDouble(importe / 1.21).truncated(2).toDouble();
        W.VTTOT.ImporteIVA = DecimalNumber::FromDouble(importe - W.VTTOT.NetoGravado).toDouble();
        EXPECT_TRUE(W.AgregarEfectivo('P', 1, importe));
        return PruebaCobrosPagos::Cobrar(W);
    }
};

const TDateTime k3Dic = EncodeDate(2026, 12, 3);
const TDateTime k10Dic = EncodeDate(2026, 12, 10);

TEST_F(AnulacionFechaPago, AnInvoiceSettledByAnAnnulledReceiptOwesAgainWithoutAPaymentDate)
{
    const qint32 f = Factura(12, kCliente, QStringLiteral("00001801"), 726000, EncodeDate(2026, 11, 20)).IdComprobante;
    const QString antes = Estado(f);
    ASSERT_EQ(antes, QStringLiteral("726000|2|-"));
    ASSERT_TRUE(Cobrar(f, 726000, k10Dic)) << mensajes.join(QStringLiteral(" / ")).toStdString();
    ASSERT_EQ(Estado(f), QStringLiteral("0|1|2026-12-10"));
    ASSERT_TRUE(AnularEliminarCobroPago(idCobro, 3));
    EXPECT_EQ(Estado(f), antes);
    // Annulled twice (a second workstation, a retry): nothing more changes.
    ASSERT_TRUE(AnularEliminarCobroPago(idCobro, 3));
    EXPECT_EQ(Estado(f), antes);
}

TEST_F(AnulacionFechaPago, ASaveThatFailsAfterSettlingTheInvoiceGivesBackItsPaymentDate)
{
    const qint32 f = Factura(12, kCliente, QStringLiteral("00001802"), 181500, EncodeDate(2026, 11, 21)).IdComprobante;
    const QString antes = Estado(f);
    // The cash row, written after the invoice was settled, is refused.
    InyectarFalla(QStringLiteral("INSERT"), QStringLiteral("Caja"), 1);
    EXPECT_FALSE(Cobrar(f, 181500, k10Dic));
    EXPECT_FALSE(HayFallasPendientes());
    EXPECT_EQ(Valor(QStringLiteral("SELECT Estado FROM Comprobantes WHERE Id_Comprobante = %1").arg(idCobro)).toInt(),
              22);
    EXPECT_EQ(Estado(f), antes);
}

TEST_F(AnulacionFechaPago, TheSecondReceiptThatCompletedAPartPaidInvoiceIsAnnulled)
{
    const qint32 f = Factura(12, kCliente, QStringLiteral("00001803"), 484000, EncodeDate(2026, 11, 22)).IdComprobante;
    ASSERT_TRUE(Cobrar(f, 200000, k3Dic)) << mensajes.join(QStringLiteral(" / ")).toStdString();
    const qint32 primero = idCobro;
    const QString parte = Estado(f);
    ASSERT_EQ(parte, QStringLiteral("284000|2|-"));
    ASSERT_TRUE(Cobrar(f, 284000, k10Dic)) << mensajes.join(QStringLiteral(" / ")).toStdString();
    ASSERT_EQ(Estado(f), QStringLiteral("0|1|2026-12-10"));
    ASSERT_TRUE(AnularEliminarCobroPago(idCobro, 3));
    EXPECT_EQ(Estado(f), parte);
    ASSERT_TRUE(AnularEliminarCobroPago(primero, 3));
    EXPECT_EQ(Estado(f), QStringLiteral("484000|2|-"));
}

TEST_F(AnulacionFechaPago, AnInvoiceSettledBeforeByAStandingReceiptGetsThatDateBack)
{
    // Settled on 3 December; 12,100.00 charged again on it later (a rejected
    // cheque's expenses) and collected on 10 December.
    const qint32 f = Factura(12, kCliente, QStringLiteral("00001804"), 60500, EncodeDate(2026, 11, 23)).IdComprobante;
    ASSERT_TRUE(Cobrar(f, 60500, k3Dic)) << mensajes.join(QStringLiteral(" / ")).toStdString();
    Exec(QStringLiteral("UPDATE Comprobantes SET Saldo = 12100, Estado = 2 WHERE Id_Comprobante = %1").arg(f));
    ASSERT_EQ(Estado(f), QStringLiteral("12100|2|2026-12-03"));
    ASSERT_TRUE(Cobrar(f, 12100, k10Dic)) << mensajes.join(QStringLiteral(" / ")).toStdString();
    ASSERT_EQ(Estado(f), QStringLiteral("0|1|2026-12-10"));
    ASSERT_TRUE(AnularEliminarCobroPago(idCobro, 3));
    EXPECT_EQ(Estado(f), QStringLiteral("12100|2|2026-12-03"));
}

TEST_F(AnulacionFechaPago, AFailureBeforeTheBalancesChangedLeavesThePartPaidInvoiceAlone)
{
    // Paid in part on 3 December; the receipt for the rest fails when the
    // invoice's new balance is written: nothing of the invoice moves.
    const qint32 f = Factura(12, kCliente, QStringLiteral("00001805"), 60500, EncodeDate(2026, 11, 23)).IdComprobante;
    ASSERT_TRUE(Cobrar(f, 48400, k3Dic)) << mensajes.join(QStringLiteral(" / ")).toStdString();
    const QString antes = Estado(f);
    ASSERT_EQ(antes, QStringLiteral("12100|2|-"));
    InyectarFalla(QStringLiteral("UPDATE"), QStringLiteral("Comprobantes"), 1);
    EXPECT_FALSE(Cobrar(f, 12100, k10Dic));
    EXPECT_FALSE(HayFallasPendientes());
    EXPECT_EQ(Estado(f), antes);
}

} // namespace
