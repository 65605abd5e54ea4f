// Other-tax rows: the one multi-row insert, reading a voucher's or a
// certificate's rows back, and the aggregates over the demo month.
#include "core/data/Consulta.h"
#include "core/data/DataModule.h"
#include "core/data/ServiciosDataModule.h"
#include "core/data/Usuarios.h"
#include "core/text/Fechas.h"
#include "support/ScriptedSeam.h"
#include "support/TestDb.h"
#include "vouchers/OtrosTributos.h"

#include <gtest/gtest.h>

#include <QScopeGuard>
#include <QSqlQuery>

#include <stdexcept>

using namespace trv;
using namespace trv::test;

namespace {

TDateTime D(int y, int m, int d) { return EncodeDate(y, m, d); }

// Fixture for the other-tax rows. One demo company is built for the whole suite and each test only
// reconnects to it, so a row left behind by one test would count in the aggregates of another.
class OtrosTributosTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { schema = FreshCompany(QStringLiteral("otrib"), true); }
    void SetUp() override
    {
        ConnectModule(schema, 1, 1);
        SetUsuarioActivoById(1);
    }
    void TearDown() override { LiberarDataModule(); }
    static QString schema;
    ScriptedSeam seam;
};
QString OtrosTributosTest::schema;

// Builds a withholding row whose voucher and certificate ids are the same. The agent is not set
// and keeps its default unless a test fills it in.
TROtrosTributos NuevaFila(qint32 idComp, quint8 tributo, quint8 prov, double base, double importe)
{
    TROtrosTributos r;
    r.IdEntidad = 1;
    r.IdSucursal = 1;
    r.IdPtoVta = 2;
    r.IdComp = idComp;
    r.IdTipoAnticipoTributo = 2;
    r.IdCompCertif = idComp;
    r.TipoCompCertif = 100;
    r.IdEmpresa = 13;
    // The insert test finds and deletes its rows by this date, so a change here must also be made
    // in its SQL.
    r.Fecha = D(2026, 11, 28);
    r.IdTributo = tributo;
    r.IdGrupoAFIP = 1;
    r.IdProv = prov;
    r.EsInscripto = true;
    r.CodigoRegimen = "078";
    r.Concepto = "Retención de prueba";
    r.Porc = 2;
    r.BaseImp = base;
    r.Importe = importe;
    r.CodigoImpuesto = "0217"; // never stored
    return r;
}

} // namespace

TEST_F(OtrosTributosTest, ReadsTheRowsOfAVoucherAndOfACertificate)
{
    TAROtrosTributos OT;
    ASSERT_TRUE(GetAROtrosTributos(1, false, OT));
    // Entries are counted from 1.
    EXPECT_EQ(OT[1].IdComp, 1);
    EXPECT_EQ(OT[1].IdTipoAnticipoTributo, 1);
    EXPECT_EQ(OT[1].IdCompCertif, 1);
    EXPECT_EQ(OT[1].TipoCompCertif, 12);
    EXPECT_EQ(OT[1].Fecha, D(2026, 11, 3));
    EXPECT_EQ(OT[1].IdTributo, 3);
    EXPECT_EQ(OT[1].IdGrupoAFIP, 2);
    EXPECT_EQ(OT[1].IdProv, 0);
    EXPECT_EQ(OT[1].CodigoRegimen.str(), QStringLiteral("602"));
    EXPECT_EQ(OT[1].Concepto.str(), QStringLiteral("Percepción IVA RG 2408"));
    EXPECT_DOUBLE_EQ(OT[1].Porc, 3);
    EXPECT_DOUBLE_EQ(OT[1].BaseImp, 850000);
    EXPECT_DOUBLE_EQ(OT[1].Importe, 25500);
    EXPECT_NE(OT[1].IdOT, 0);
    EXPECT_EQ(OT[2].IdTributo, 2);
    EXPECT_EQ(OT[2].IdProv, 4);
    EXPECT_DOUBLE_EQ(OT[2].Importe, 21250);
    // The first entry after the rows read is blank, which is how a caller sees where they end.
    EXPECT_EQ(OT[3], TROtrosTributos());
    // Not read: they stay cleared.
    EXPECT_EQ(OT[1].IdEntidad, 0);
    EXPECT_EQ(OT[1].IdEmpresa, 0);

    // The certificate of the income-tax withholding of payment order 61.
    ASSERT_TRUE(GetAROtrosTributos(62, true, OT));
    EXPECT_EQ(OT[1].IdComp, 61);
    EXPECT_EQ(OT[1].TipoCompCertif, 100);
    EXPECT_EQ(OT[1].IdTributo, 4);
    EXPECT_DOUBLE_EQ(OT[1].Importe, 25480);
    // This entry held the second row of invoice 1 from the read above, so the array is cleared
    // before it is filled again.
    EXPECT_EQ(OT[2], TROtrosTributos());

    // The withholdings a customer made on collection 51: three kinds.
    ASSERT_TRUE(GetAROtrosTributos(51, false, OT));
    EXPECT_EQ(OT[1].TipoCompCertif, 92);
    EXPECT_EQ(OT[2].TipoCompCertif, 52);
    EXPECT_EQ(OT[3].TipoCompCertif, 91);
    EXPECT_EQ(OT[4], TROtrosTributos());

    // The deleted invoice's row is never read; id 0 leaves the array alone.
    EXPECT_FALSE(GetAROtrosTributos(18, false, OT));
    EXPECT_EQ(OT[1], TROtrosTributos());
    // The array is blank at this point, so it gets a mark; otherwise clearing and leaving alone
    // would look the same.
    OT[1].IdComp = 9;
    EXPECT_FALSE(GetAROtrosTributos(0, false, OT));
    EXPECT_EQ(OT[1].IdComp, 9);
}

TEST_F(OtrosTributosTest, WritesExactlyTheFilledEntriesInOneStatement)
{
    TAROtrosTributos OT;
    OT[1] = NuevaFila(64, 4, 0, 77830, 1556.6);
    // Entries 2 and 4 stay empty on purpose: gaps after the first entry are skipped. The base has
    // twelve decimals to show what the column keeps.
    OT[3] = NuevaFila(64, 2, 4, 175450.123456789123, 1754.5);
    OT[3].IdAgentePercRet = 0;
    OT[3].CodigoRegimen = QString();
    OT[5] = NuevaFila(64, 3, 0, 30450, 15225);
    OT[5].IdAgentePercRet = 12;
    // An apostrophe and a backslash, the two characters that would upset a quoted SQL text.
    OT[5].Concepto = "Retención IVA O'Higgins \\ sucursal";

    const QString sql = InsertAROtrosTributosSQL(OT);
    EXPECT_EQ(sql.count(QStringLiteral("INSERT INTO")), 1);
    // State 20 is the last value of each row, so counting its closing text counts the rows.
    EXPECT_EQ(sql.count(QStringLiteral(",20)")), 3);
    EXPECT_TRUE(sql.endsWith(QStringLiteral(",20);")));

    const qint64 previas = Valor<qint64>(QStringLiteral("SELECT COUNT(*) FROM ComprobantesFacturasOtrosTributos"));
    // The rows written here (the only ones of that day) go again at the end,
    // so the month's aggregates of the other tests stay the demo's.
    auto quitar = qScopeGuard([] {
        DtMod->exec(QStringLiteral("DELETE FROM ComprobantesFacturasOtrosTributos WHERE Fecha = '2026-11-28'"));
    });
    ASSERT_TRUE(InsertAROtrosTributos(OT));
    EXPECT_EQ(Valor<qint64>(QStringLiteral("SELECT COUNT(*) FROM ComprobantesFacturasOtrosTributos")), previas + 3);

    // Ordering by the row id gives the order of insertion: entries 1, 3 and 5.
    QSqlQuery q = DtMod->query(QStringLiteral(
        "SELECT Id_Tributo, Id_Provincia, Id_AgentePercRet, CodigoRegimen, BaseImp, Importe, Estado, EsInscripto, "
        "Id_Emisor, Concepto FROM ComprobantesFacturasOtrosTributos WHERE Fecha = '2026-11-28' ORDER BY Id_OtroTributo"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 4);
    EXPECT_EQ(q.value(1).toInt(), 0);
    EXPECT_FALSE(q.value(1).isNull()); // province 0 is stored as 0
    EXPECT_TRUE(q.value(2).isNull());  // agent 0 is stored as NULL
    EXPECT_TRUE(q.value(8).isNull());
    EXPECT_EQ(q.value(6).toInt(), 20);
    EXPECT_TRUE(q.value(7).toBool());
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(1).toInt(), 4);
    // An empty regime code is stored as NULL.
    EXPECT_TRUE(q.value(3).isNull());
    // Nine decimals survive: 175450.123456789123 was written.
    EXPECT_DOUBLE_EQ(q.value(4).toDouble(), 175450.123456789);
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(2).toInt(), 12);
    // The apostrophe is stored as an acute accent and the backslash as a slash.
    EXPECT_EQ(q.value(9).toString(), QStringLiteral("Retención IVA O´Higgins / sucursal"));
    EXPECT_FALSE(q.next());

    // What was written reads back through the certificate too.
    TAROtrosTributos leidos;
    ASSERT_TRUE(GetAROtrosTributos(64, false, leidos));
    EXPECT_DOUBLE_EQ(leidos[3].Importe, 1556.6); // after the two rows of the demo month
    // The aggregates add the new rows to the month's.
    EXPECT_DOUBLE_EQ(GetImporteTotalFromOtrosTibutos(64), 1556.6 + 15225 + 1556.6 + 1754.5 + 15225);
    // The period of a single day shuts out the demo's withholdings, and tax 4 leaves only the
    // first of the new rows.
    EXPECT_DOUBLE_EQ(GetTotalImporteRetencion(true, 13, 100, 4, QString(), D(2026, 11, 28), D(2026, 11, 28)), 1556.6);
    EXPECT_DOUBLE_EQ(
        GetBaseImpAcumuladaXTipoTributo(true, 13, {5}, false, 2, QString(), D(2026, 11, 28), D(2026, 11, 28)),
        175450.123456789);
    EXPECT_TRUE(seam.messages().isEmpty());
}

TEST_F(OtrosTributosTest, AnEmptyFirstEntryWritesNothingAndAFailureIsReported)
{
    TAROtrosTributos OT;
    // Entry 1 is empty, so the array counts as having no rows although entry 2 is filled.
    OT[2] = NuevaFila(64, 4, 0, 100, 2);
    const qint64 previas = Valor<qint64>(QStringLiteral("SELECT COUNT(*) FROM ComprobantesFacturasOtrosTributos"));
    EXPECT_FALSE(InsertAROtrosTributos(OT));
    EXPECT_TRUE(InsertAROtrosTributosSQL(OT).isEmpty());

    // The second row fails on the server: neither row is stored.
    OT[1] = NuevaFila(64, 4, 0, 100, 2);
    AdminSql(
        schema,
        QStringLiteral(
            "ALTER TABLE ComprobantesFacturasOtrosTributos ADD CONSTRAINT chk_prueba CHECK (Importe < 1000000000)"));
    // The first row satisfies the constraint and only this one breaks it. As both travel in one
    // statement, the server rejects them together.
    OT[2].Importe = 5e9;
    EXPECT_FALSE(InsertAROtrosTributos(OT));
    // The tests share this company, so the constraint must not outlive the check.
    AdminSql(schema, QStringLiteral("ALTER TABLE ComprobantesFacturasOtrosTributos DROP CONSTRAINT chk_prueba"));
    EXPECT_EQ(Valor<qint64>(QStringLiteral("SELECT COUNT(*) FROM ComprobantesFacturasOtrosTributos")), previas);
    // Exactly one message: the failed insert reports itself, while the array with an empty first
    // entry gave false without any.
    EXPECT_EQ(seam.messages(), QStringList{QStringLiteral("Error al grabar Otros Tributos del Comprobante.")});
}

TEST_F(OtrosTributosTest, AggregatesSumTheRows)
{
    EXPECT_DOUBLE_EQ(GetImporteTotalFromOtrosTibutos(1), 46750);
    EXPECT_DOUBLE_EQ(GetImporteTotalFromOtrosTibutos(35), 2940 + 1960 + 5050);
    EXPECT_EQ(GetImporteTotalFromOtrosTibutos(18), 0);
    EXPECT_EQ(GetImporteTotalFromOtrosTibutos(0), 0);

    const TDateTime desde = D(2026, 11, 1), hasta = D(2026, 11, 30);
    // VAT perceptions suffered with regime 493, the credit note subtracting.
    EXPECT_DOUBLE_EQ(GetBaseImpAcumuladaXTipoTributo(false, 0, {}, true, 3, QStringLiteral("493"), desde, hasta),
                     1560000 + 426500 + 98000 - 62000);
    // VAT perceptions charged on A invoices (the deleted one left out).
    EXPECT_DOUBLE_EQ(GetBaseImpAcumuladaXTipoTributo(false, 0, {12}, true, 3, QString(), desde, hasta),
                     850000 + 1420000 + 12500 + 615000 + 428000 + 96000 + 64500);
    EXPECT_DOUBLE_EQ(GetBaseImpAcumuladaXTipoTributo(true, 12, {}, false, 4, QString(), desde, hasta), 1274000);
    // The regime is compared as a text, quotes included. No row has it, so the sum is 0 and not
    // the 1274000 found without a regime.
    EXPECT_EQ(GetBaseImpAcumuladaXTipoTributo(true, 12, {}, false, 4, QStringLiteral("x' OR '1'='1"), desde, hasta), 0);

    EXPECT_DOUBLE_EQ(GetTotalImporteRetencion(false, 0, 100, 4, QString(), desde, hasta), 25480 + 1556.6);
    // The flag switches the company filter on: company 12 alone leaves 25480 of the 27036.6 above.
    EXPECT_DOUBLE_EQ(GetTotalImporteRetencion(true, 12, 100, 4, QString(), desde, hasta), 25480);
    EXPECT_DOUBLE_EQ(GetTotalImporteRetencion(false, 0, 100, 4, QStringLiteral("094"), desde, hasta), 1556.6);
    EXPECT_EQ(GetTotalImporteRetencion(false, 0, 100, 4, QString(), D(2026, 12, 1), D(2026, 12, 31)), 0);

    EXPECT_EQ(GetUltCodigoRegimenRetPerc(21, 100), QStringLiteral("094"));
    EXPECT_EQ(GetUltCodigoRegimenRetPerc(12, 100), QStringLiteral("078"));
    EXPECT_EQ(GetUltCodigoRegimenRetPerc(0, 100), QString());
    // Company 13 is the one NuevaFila uses. Rows left over from the insert test would turn this
    // answer into 078.
    EXPECT_EQ(GetUltCodigoRegimenRetPerc(13, 100), QString());

    EXPECT_DOUBLE_EQ(GetImporteFromCobroPagoXTipoMovCaja(51, {10, 11, 12}), 15820 + 17850 + 8080);
    EXPECT_DOUBLE_EQ(GetImporteFromCobroPagoXTipoMovCaja(51, {3}), 980370);
    // An empty set of movement types adds up nothing; it does not mean all types.
    EXPECT_EQ(GetImporteFromCobroPagoXTipoMovCaja(51, {}), 0);

    // Totals of vouchers by type: every type of the set counts.
    const double a = GetImporteTotalxTipoComp(false, 0, {12}, {}, desde, hasta);
    const double b = GetImporteTotalxTipoComp(false, 0, {13}, {}, desde, hasta);
    EXPECT_DOUBLE_EQ(a, 1075250 + 1777400 + 15875 + 771825 + 541420 + 120480 + 81592.5);
    // If only the first type of the set counted, this would equal the invoice A total alone.
    EXPECT_DOUBLE_EQ(GetImporteTotalxTipoComp(false, 0, {12, 13}, {}, desde, hasta), a + b);
    // Zero dates leave the period open: the amount of 541420, also part of the sum above, is still
    // found.
    EXPECT_DOUBLE_EQ(GetImporteTotalxTipoComp(true, 1, {12}, {2}, 0, 0), 541420);
    // Here an empty set of voucher types gives 0, unlike in GetBaseImpAcumuladaXTipoTributo, where
    // it lifts the restriction.
    EXPECT_EQ(GetImporteTotalxTipoComp(false, 0, {}, {}, 0, 0), 0);

    EXPECT_DOUBLE_EQ(GetCampoImporteFROMComprobante(1, QStringLiteral("TotalVto")), 1075250);
    EXPECT_EQ(GetCampoImporteFROMComprobante(1, QStringLiteral("Total3Vto")), 0);
    EXPECT_EQ(GetCampoImporteFROMComprobante(1, QString()), 0);
    EXPECT_EQ(GetCampoImporteFROMComprobante(0, QStringLiteral("Total")), 0);
    // A column name cannot be sent as a bound value. A text that is more than a name raises an
    // exception, while an empty one simply gives 0.
    EXPECT_THROW(GetCampoImporteFROMComprobante(1, QStringLiteral("Total FROM Comprobantes UNION SELECT 1")),
                 SqlTextoRechazado);
}

TEST_F(OtrosTributosTest, TheLastRegimeSkips099And499)
{
    // A company of its own, because the rows added for company 21 would change the aggregates and
    // the last regime that the other tests expect.
    const QString fresh = FreshCompany(QStringLiteral("otribreg"), true);
    // SetUp has already connected to the shared company, so that connection is released before
    // opening the new one.
    LiberarDataModule();
    ConnectModule(fresh, 1, 1);
    TAROtrosTributos OT;
    OT[1] = NuevaFila(64, 4, 0, 1000, 20);
    OT[1].IdEmpresa = 21;
    OT[1].CodigoRegimen = "099";
    OT[1].Fecha = D(2026, 11, 29);
    OT[2] = OT[1];
    OT[2].CodigoRegimen = "499";
    ASSERT_TRUE(InsertAROtrosTributos(OT));
    // The two rows just written are passed over because of their codes, and the demo's 094 remains
    // the answer.
    EXPECT_EQ(GetUltCodigoRegimenRetPerc(21, 100), QStringLiteral("094"));
    OT[1].CodigoRegimen = "116";
    // Entry 2 is emptied so that the 499 row is not written a second time.
    OT[2] = TROtrosTributos();
    ASSERT_TRUE(InsertAROtrosTributos(OT));
    // Same company and same date as the skipped rows, yet this one wins over 094. The earlier
    // result was therefore due to the codes and not to the date.
    EXPECT_EQ(GetUltCodigoRegimenRetPerc(21, 100), QStringLiteral("116"));
}
