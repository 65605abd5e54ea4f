// Voucher numbering on the demo month: the number a new voucher gets, the
// duplicate tests and their messages, one series shared by invoices, debit
// and credit notes, numbers taken from the table, the CAI of a numerator,
// the give-back of the last number, a forced failure at each step of a
// reservation, and several workstations numbering one series at once.
//
// Demo numerators: point of sale 2 (one series for invoices and notes) types
// 12, 15 and 18 next 1531, type 13 next 8820; point of sale 3 type 12 next
// 245.
#include "core/data/DataModule.h"
#include "core/data/ServiciosDataModule.h"
#include "core/data/UsuarioActivo.h"
#include "core/data/Usuarios.h"
#include "core/seam/DbError.h"
#include "core/text/Fechas.h"
#include "support/Puestos.h"
#include "support/QStringPrint.h"
#include "support/ScriptedSeam.h"
#include "support/TestDb.h"
#include "PruebaComprobantes.h"
#include "vouchers/Comprobantes.h"
#include "vouchers/ComprobantesEscritura.h"
#include "vouchers/ComprobantesLectura.h"
#include "vouchers/ComprobantesNumeracion.h"

#include "core/seam/AppError.h"

#include <gtest/gtest.h>

using namespace trv;
using namespace trv::test;

namespace {

// The refusal the work raises (AppError); empty when it succeeds, "false"
// when it fails without one.
QString Rechazo(const std::function<bool()>& trabajo)
{
    // Only AppError is turned into text. Anything that is not an AppError goes on to the test
    // framework and fails the test, so it cannot pass for a refusal.
    try {
        return trabajo() ? QString() : QStringLiteral("false");
    } catch (const AppError& e) {
        return e.text();
    }
}


// The customer handed to nearly all the sales requests. The first test compares id 2 and this
// exact name with what InicializaRComp copies into the voucher, so they change together.
TREmpresa Cliente()
{
    TREmpresa e;
    e.IdEmpresa = 2;
    e.IdEntidad = 1;
    e.Codigo = "2";
    e.Nombre = "CORRALON EL PROGRESO S.A.";
    e.CUIT = "30711234566";
    e.CodCondIVA = 2;
    return e;
}

// The suppliers of the purchase test share entity and VAT condition. What has to tell them apart
// is the id, which ends up in the voucher as IdEmisor.
TREmpresa Proveedor(qint32 id, const char* codigo, const char* nombre)
{
    TREmpresa e;
    e.IdEmpresa = id;
    e.IdEntidad = 1;
    e.Codigo = codigo;
    e.Nombre = nombre;
    e.CodCondIVA = 2;
    return e;
}

// A prepared voucher with amounts that add up, written.
qint32 Grabar(TRComprobante& c)
{
    // 1000 net plus 210 VAT gives the total of 1210, and the whole total is still open as balance.
    c.SubTotal = 1000;
    c.IVA = 210;
    c.Total = 1210;
    c.Saldo = 1210;
    // A failed insert is reported as id 0, which the callers test with ASSERT_NE. The id is read
    // from the same record after the insert, so the caller's voucher carries it too.
    if (!InsertRegComprobante(c))
        return 0;
    return c.IdComprobante;
}

// Fixture for the numbering tests. Its reads open a session of their own, so an expectation on a
// numerator checks what another workstation would see and not something still pending on the
// connection of the code under test.
class NumeracionComprobantes : public PruebaComprobantes {
protected:
    NumeracionComprobantes() : PruebaComprobantes(QStringLiteral("numcomp"), true) {}
    qint64 Valor(const QString& sql) { return OtraSesion(schema).Valor(sql).toLongLong(); }
    // Reads the column straight from the table and not through GetProxNroComprobante or its
    // relatives, which are themselves under test here.
    qint64 Proximo(int pto, int tipo)
    {
        return Valor(QStringLiteral("SELECT ProximoNro FROM NumeradoresComprobantes WHERE Id_PtoVta = %1 AND Tipo = %2")
                         .arg(pto)
                         .arg(tipo));
    }
};

TEST_F(NumeracionComprobantes, ANewVoucherTakesTheNextNumberAndAdvancesTheNumerator)
{
    TRComprobante c;
    // Point of sale and date are preset and must survive the call. Concepto is filled in only to
    // show that it gets cleared.
    c.IdPtoVta = 3;
    c.Fecha = EncodeDate(2026, 12, 3);
    c.Concepto = "se borra";
    ASSERT_TRUE(InicializaRComp(Cliente(), 12, c));
    EXPECT_EQ(c.NroComprobante.str(), "245");
    EXPECT_EQ(c.NroPtoVta.str(), "0003");
    EXPECT_EQ(c.IdEntidad, 1);
    EXPECT_EQ(c.TipoComprobante, 12);
    EXPECT_EQ(c.Estado, 2);
    EXPECT_EQ(c.IdUsuario, 1);
    EXPECT_EQ(c.IdEmpresa, 2);
    EXPECT_EQ(c.NombreEmpresa.str(), "CORRALON EL PROGRESO S.A.");
    EXPECT_EQ(c.Concepto.str(), "") << "everything not preset is cleared";
    EXPECT_EQ(c.Fecha, EncodeDate(2026, 12, 3));
    // VAT book date and due date were not given, so they take the preset voucher date.
    EXPECT_EQ(c.FechaLibroIVA, c.Fecha);
    EXPECT_EQ(c.Vence, c.Fecha);
    EXPECT_EQ(c.Divisa, 'P');
    // The number is consumed when the voucher is prepared: the numerator already stands at 246
    // although nothing has been inserted.
    EXPECT_EQ(Proximo(3, 12), 246);
    EXPECT_TRUE(seam.messages().isEmpty());
}

TEST_F(NumeracionComprobantes, AnElectronicVoucherWaitsForItsNumberAndTakesNone)
{
    TRComprobante c;
    c.IdPtoVta = 3;
    c.EsFE = true;
    OtraSesion otra(schema);
    // A WRITE lock keeps other sessions from reading as well. Even a plain SELECT on the
    // numerators would wait here, so the call coming back shows that the table was left alone.
    otra.Exec(QStringLiteral("LOCK TABLES NumeradoresComprobantes WRITE"));
    // The numerators are locked by another workstation: no lock is asked for.
    ASSERT_TRUE(InicializaRComp(Cliente(), 12, c));
    // The lock has to go before Proximo below, which reads the same table from yet another session
    // and would wait for it.
    otra.Exec(QStringLiteral("UNLOCK TABLES"));
    EXPECT_EQ(c.NroComprobante.str(), "Sin Autorizar");
    EXPECT_TRUE(c.EsFE);
    EXPECT_EQ(Proximo(3, 12), 245);
}

TEST_F(NumeracionComprobantes, AGivenNumberIsCheckedAndAdvancesOnlyWithoutAPointOfSale)
{
    struct Caso {
        const char* pto;
        const char* nro;
        bool resultado;
        qint64 proximo;
        const char* mensaje;
    };
    // The first two rows are one number in two spellings: 1531 is refused like 00001531, and the
    // message quotes the padded form. The last two are free numbers that differ in whether the
    // point of sale came as text.
    const Caso casos[] = {
        {"0003", "00001531", false, 245, "Ya exite el comprobante Factura A : 0003-00001531"},
        {"0003", "1531", false, 245, "Ya exite el comprobante Factura A : 0003-00001531"},
        {"0003", "00009000", true, 245, ""},
        {"", "00009001", true, 246, ""},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nro);
        // The cases share one company, so the numerator is read again before each call and the
        // check is on the difference.
        const qint64 antes = Proximo(3, 12);
        TRComprobante c;
        c.IdPtoVta = 3;
        c.NroPtoVta = k.pto;
        c.NroComprobante = k.nro;
        // A taken number is refused with the voucher that holds it.
        EXPECT_EQ(Rechazo([&] { return InicializaRComp(Cliente(), 12, c); }), QString::fromUtf8(k.mensaje));
        // The number stays as it was typed, also after a refusal: 1531 is not rewritten as
        // 00001531 in the voucher.
        EXPECT_EQ(c.NroComprobante.str(), k.nro);
        // The expected value works as a switch: 246 means one more than before the call, and 245
        // means unchanged. Only the last case, with an empty point of sale, moves the numerator
        // from 245 to 246.
        EXPECT_EQ(Proximo(3, 12), antes + (k.proximo == 246 ? 1 : 0));
        EXPECT_TRUE(seam.messages().isEmpty());
    }
}

TEST_F(NumeracionComprobantes, TheSharedSeriesChecksTheThreeTypesAndMovesTheirNumerators)
{
    // A debit note A already carries 1531, the invoice numerator's next.
    TRComprobante nd;
    nd.IdPtoVta = 2;
    nd.NroPtoVta = "0002";
    nd.NroComprobante = "00001531";
    // The point of sale is given as text, so taking 1531 by hand does not advance anything. The
    // invoice numerator still offers 1531, and that makes the next request collide.
    ASSERT_TRUE(InicializaRComp(Cliente(), 15, nd));
    ASSERT_NE(Grabar(nd), 0);

    TRComprobante fa;
    fa.IdPtoVta = 2;
    // An invoice is asked for, yet the refusal names the debit note: the duplicate test looks at
    // the other types of the series too and reports the voucher it found.
    EXPECT_EQ(Rechazo([&] { return InicializaRComp(Cliente(), 12, fa); }),
              "Ya exite el comprobante Nota de Debito A : 0002-00001531");
    // A refused request uses up no number.
    EXPECT_EQ(Proximo(2, 12), 1531);

    // Only the invoice row is moved and the two note rows stay at 1531. That tells copying from
    // counting: had each note numerator gone up by one, the checks below would find 1532 and not
    // 1541.
    AdminSql(schema,
             QStringLiteral("UPDATE NumeradoresComprobantes SET ProximoNro = 1540 WHERE Id_PtoVta = 2 AND Tipo = 12"));
    TRComprobante fa2;
    fa2.IdPtoVta = 2;
    ASSERT_TRUE(InicializaRComp(Cliente(), 12, fa2));
    EXPECT_EQ(fa2.NroComprobante.str(), "1540");
    EXPECT_EQ(Proximo(2, 12), 1541);
    EXPECT_EQ(Proximo(2, 15), 1541);
    EXPECT_EQ(Proximo(2, 18), 1541);
}

// The notes of a shared series follow the invoice's numerator as its
// routine reads it after the advance: without an invoice numerator that is 1.
TEST_F(NumeracionComprobantes, TheSharedSeriesFollowsTheInvoiceNumeratorAlsoWhenItHasNone)
{
    AdminSql(schema, QStringLiteral("DELETE FROM NumeradoresComprobantes WHERE Id_PtoVta = 2 AND Tipo = 12"));
    TRComprobante fa;
    fa.IdPtoVta = 2;
    ASSERT_TRUE(InicializaRComp(Cliente(), 12, fa));
    EXPECT_EQ(fa.NroComprobante.str(), "1");
    // The stored routine is called directly to show that it answers 1 for a type without a row,
    // the value the two note numerators are then set to.
    EXPECT_EQ(Valor(QStringLiteral("SELECT GetProxNroTipoComprobante(2, 12)")), 1);
    // The note numerators stood at 1531, so following the invoice can also take them backwards.
    EXPECT_EQ(Proximo(2, 15), 1);
    EXPECT_EQ(Proximo(2, 18), 1);
}

TEST_F(NumeracionComprobantes, ATypeWithoutNumeratorIsNotCheckedButAdvances)
{
    AdminSql(schema, QStringLiteral("INSERT INTO NumeradoresComprobantes (Id_PtoVta, Tipo, Nombre, ProximoNro) "
                                    "VALUES (2, 106, 'Cheque Rechazado', 7)"));
    // The same number is prepared and written twice. The second round would be refused if this
    // type went through the duplicate test.
    for (int i = 0; i < 2; ++i) {
        TRComprobante c;
        c.IdPtoVta = 2;
        c.NroPtoVta = "0002";
        c.NroComprobante = "7";
        ASSERT_TRUE(InicializaRComp(Cliente(), 106, c));
        ASSERT_NE(Grabar(c), 0);
    }
    TRComprobante c;
    c.IdPtoVta = 2;
    ASSERT_TRUE(InicializaRComp(Cliente(), 106, c));
    // Both given numbers came with a point of sale and left the numerator at 7. It now hands out
    // that 7, although two stored vouchers carry it, and moves on to 8.
    EXPECT_EQ(c.NroComprobante.str(), "7");
    EXPECT_EQ(Proximo(2, 106), 8);
}

TEST_F(NumeracionComprobantes, AutoIncrementTakesTheFirstFreeNumberAfterTheTableAndStartsAtOne)
{
    // The 900 is a decoy: with the auto-increment mark the number comes from the stored vouchers,
    // so the first voucher of this type gets 1.
    AdminSql(schema, QStringLiteral(
                         "INSERT INTO NumeradoresComprobantes (Id_PtoVta, Tipo, Nombre, ProximoNro, EsAutoIncremental) "
                         "VALUES (2, 14, 'Factura C', 900, 1)"));
    AdminSql(schema, QStringLiteral(
                         "UPDATE NumeradoresComprobantes SET EsAutoIncremental = 1 WHERE Id_PtoVta = 2 AND Tipo = 13"));
    EXPECT_TRUE(EsTipoCompNroAutoIncremental(2, 13));
    EXPECT_FALSE(EsTipoCompNroAutoIncremental(0, 13));
    EXPECT_FALSE(EsTipoCompNroAutoIncremental(2, 99));

    TRComprobante b;
    b.IdPtoVta = 2;
    ASSERT_TRUE(InicializaRComp(Cliente(), 13, b));
    // The demo's highest invoice B in use is 00000302; 00000303 is annulled
    // but keeps its number.
    EXPECT_EQ(b.NroComprobante.str(), "304");
    // The numerator drops from 8820 to 304, the number just given. In an ordinary series it would
    // hold the following number, here 305.
    EXPECT_EQ(Proximo(2, 13), 304);

    TRComprobante c;
    c.IdPtoVta = 2;
    ASSERT_TRUE(InicializaRComp(Cliente(), 14, c));
    EXPECT_EQ(c.NroComprobante.str(), "1") << "an empty series starts at 1";
    // The voucher must be stored before the next request, because the next number is worked out
    // from the table and not from the numerator.
    ASSERT_NE(Grabar(c), 0);
    TRComprobante c2;
    c2.IdPtoVta = 2;
    ASSERT_TRUE(InicializaRComp(Cliente(), 14, c2));
    EXPECT_EQ(c2.NroComprobante.str(), "2");
}

TEST_F(NumeracionComprobantes, APurchaseIsCheckedAgainstItsOwnSupplier)
{
    const TREmpresa herramientas = Proveedor(12, "500", "HERRAMIENTAS ARGENTINAS S.A.");
    const TREmpresa bulonera = Proveedor(13, "501", "BULONERA CORDOBESA S.R.L.");
    TRComprobante c;
    // A purchase carries the supplier's own number, so both parts are given and no point of sale
    // id is set.
    c.NroPtoVta = "0004";
    c.NroComprobante = "00012399";
    ASSERT_TRUE(InicializaRComp(herramientas, 26, c));
    // The supplier becomes the issuer of the voucher, and the look-ups at the end of this test
    // search by that id.
    EXPECT_EQ(c.IdEmisor, 12);
    ASSERT_NE(Grabar(c), 0);

    TRComprobante otra;
    // 4 and 12399 are the stored 0004 and 00012399 without their zeros. Both parts are brought to
    // full width before comparing, so leaving out zeros does not get round the duplicate test.
    otra.NroPtoVta = "4";
    otra.NroComprobante = "12399";
    EXPECT_EQ(Rechazo([&] { return InicializaRComp(herramientas, 26, otra); }),
              "Ya existe el comprobante Factura A Compra : 0004-00012399")
        << "the same supplier's number twice";

    TRComprobante deOtro;
    deOtro.NroPtoVta = "0004";
    deOtro.NroComprobante = "00012399";
    EXPECT_TRUE(InicializaRComp(bulonera, 26, deOtro)) << "another supplier may use the same number";
    EXPECT_TRUE(seam.messages().isEmpty());
    EXPECT_EQ(GetIdComprobanteCompraXNro(26, 12, "0004", "00012399"), c.IdComprobante);
    // The second supplier's voucher was prepared but not written, so there is nothing to find for
    // id 13.
    EXPECT_EQ(GetIdComprobanteCompraXNro(26, 13, "0004", "00012399"), 0);
}

TEST_F(NumeracionComprobantes, DeletingTheLastNumberGivesItBack)
{
    TRComprobante c;
    c.IdPtoVta = 3;
    ASSERT_TRUE(InicializaRComp(Cliente(), 12, c));
    ASSERT_EQ(c.NroComprobante.str(), "245");
    ASSERT_NE(Grabar(c), 0);
    ASSERT_EQ(Proximo(3, 12), 246);

    // Annulled: the number stays used.
    AdminSql(schema,
             QStringLiteral("UPDATE Comprobantes SET Estado = 3 WHERE Id_Comprobante = %1").arg(c.IdComprobante));
    // The state passed matches the one just stored. With state 3 the call returns false and the
    // numerator stays at 246.
    EXPECT_FALSE(DevolverNroComprobante(c.IdComprobante, 3));
    EXPECT_EQ(Proximo(3, 12), 246);

    AdminSql(schema,
             QStringLiteral("UPDATE Comprobantes SET Estado = 22 WHERE Id_Comprobante = %1").arg(c.IdComprobante));
    // Two things have to hold for a number to come back: the voucher is in the deleted state 22,
    // and its number is the last one given, here 245 with the numerator at 246.
    EXPECT_TRUE(DevolverNroComprobante(c.IdComprobante, 22));
    EXPECT_EQ(Proximo(3, 12), 245);

    TRComprobante otra;
    otra.IdPtoVta = 3;
    ASSERT_TRUE(InicializaRComp(Cliente(), 12, otra)) << "a deleted voucher no longer holds its number";
    // The deleted voucher is still in the table with number 245. The duplicate test passes over
    // it, or the number given back could not be used again.
    EXPECT_EQ(otra.NroComprobante.str(), "245");

    // Not the last number: the numerator stays.
    TRComprobante vieja;
    vieja.IdPtoVta = 3;
    vieja.NroPtoVta = "0003";
    // Number 50 lies far below the numerator and is typed in with its point of sale, so the 246
    // left by the previous voucher does not move.
    vieja.NroComprobante = "50";
    ASSERT_TRUE(InicializaRComp(Cliente(), 12, vieja));
    ASSERT_NE(Grabar(vieja), 0);
    AdminSql(schema,
             QStringLiteral("UPDATE Comprobantes SET Estado = 22 WHERE Id_Comprobante = %1").arg(vieja.IdComprobante));
    EXPECT_FALSE(DevolverNroComprobante(vieja.IdComprobante, 22));
    EXPECT_EQ(Proximo(3, 12), 246);
}

TEST_F(NumeracionComprobantes, NumbersTakenFromTheTable)
{
    // Withholding certificates (105) of point of sale 3: numbers, a range and
    // a number with letters.
    const char* filas[][3] = {
        {"00120", nullptr, "4"}, {"00100", "00150", "4"}, {"A-17", nullptr, "4"}, {"00007", nullptr, "2"}};
    // Each row holds the number, the end of its range if it has one, and the province.
    for (const auto& f : filas) {
        TRComprobante c;
        c.IdPtoVta = 3;
        c.NroPtoVta = "0003";
        c.NroComprobante = f[0];
        c.CodigoProvincia = quint8(QByteArray(f[2]).toInt());
        ASSERT_TRUE(InicializaRComp(Cliente(), 105, c));
        c.CodigoProvincia = quint8(QByteArray(f[2]).toInt()); // the company's province was copied over it
        c.NroCompHasta = f[1] ? f[1] : "";
        ASSERT_NE(Grabar(c), 0);
    }
    // The end of a range counts as used: 00100 to 00150 makes 150 the highest number over all
    // provinces, hence 151. A-17 does not disturb the result.
    EXPECT_EQ(GetProxNroComprobanteEnTabla(3, 105), "151");
    EXPECT_EQ(GetProxNroComprobanteEnTablaXNroPtoVta("0003", 105), "151");
    EXPECT_EQ(GetProxNroComprobanteEnTabla(3, 99), "1");
    // By province the count goes by the voucher number and not by the end of the range. Province 4
    // holds 00120 and 00100, so 121 follows.
    EXPECT_EQ(GetProxNroRetIBBPagosEnTabla(3, 4), "121");
    EXPECT_EQ(GetProxNroRetIBBPagosEnTabla(3, 2), "8");
    // A province without certificates starts at 1.
    EXPECT_EQ(GetProxNroRetIBBPagosEnTabla(3, 21), "1");
    // The last number comes back as stored, with its zeros. The annulled 00000303 is not counted
    // here, whereas the auto-increment series does step over it.
    EXPECT_EQ(GetUltNroComprobanteEnTabla(2, 13), "00000302");
    EXPECT_EQ(GetUltNroComprobanteEnTabla(2, 99), "1");

    // A certificate without a given number takes the next of its province.
    TRComprobante nuevo;
    nuevo.IdPtoVta = 3;
    nuevo.CodigoProvincia = 4;
    ASSERT_TRUE(InicializaRComp(Cliente(), 105, nuevo));
    // The withholding type goes by the province's own count, 121, and not by the 151 that the
    // whole table would give.
    EXPECT_EQ(nuevo.NroComprobante.str(), "121");
}

TEST_F(NumeracionComprobantes, NumeratorReadsAndLookUps)
{
    EXPECT_EQ(GetProxNroComprobante(2, 13), "8820");
    EXPECT_EQ(GetProxNroComprobanteInt(3, 12), 245);
    EXPECT_EQ(GetCantCopiasComprobante(2, 12), 2);
    EXPECT_EQ(GetCantCopiasComprobante(2, 99), 0);
    SetProxNroComprobante(2, 13, 9000);
    // The increment works on the value just set: 9000 becomes 9001.
    IncProxNroComprobante(2, 13);
    EXPECT_EQ(Proximo(2, 13), 9001);

    TRCAI cai;
    ASSERT_TRUE(GetRCAI(2, 12, cai));
    EXPECT_EQ(cai.IdPtoVta, 2);
    EXPECT_EQ(cai.TipoComp, 12);
    EXPECT_EQ(cai.NroPtoVta.str(), "0002");
    EXPECT_EQ(cai.CAI.str(), "46213587902145");
    EXPECT_EQ(cai.FechaVto, EncodeDate(2027, 6, 30));
    EXPECT_EQ(cai.CompHasta, 3000);
    // The record still holds the data of the successful read above, so comparing it with an empty
    // one shows that a failed read clears it.
    EXPECT_FALSE(GetRCAI(2, 99, cai));
    EXPECT_EQ(cai, TRCAI{});

    EXPECT_EQ(ComprobanteTomadoXNro(3, 12, "00001531"), "Ya exite el comprobante Factura A : 0003-00001531");
    // This variant takes the point of sale as text and pads both parts itself: 3 and 1531 become
    // 0003-00001531.
    EXPECT_EQ(ComprobanteTomadoXNroStr(12, "3", "1531"), "Ya existe el comprobante Factura A : 0003-00001531");
    // An empty text means that the number is free.
    EXPECT_EQ(ComprobanteTomadoXNro(3, 12, "00001999"), QString());
    EXPECT_EQ(GetIdComprobanteXNro(12, 3, "00001531"), 1);
    EXPECT_EQ(GetIdComprobanteXNro(12, 3, "1531"), 0) << "the number is matched exactly";
}

TEST_F(NumeracionComprobantes, TheLastAuthorisedVoucherOfAnIssuerQuotesThePointOfSale)
{
    // The look-up goes by issuer, so two demo invoices are first assigned to issuer 1.
    AdminSql(schema, QStringLiteral("UPDATE Comprobantes SET Id_Emisor = 1 WHERE Id_Comprobante IN (1, 2)"));
    TRComprobante c;
    ASSERT_TRUE(GetUltCAIEEmisorPtoVtaTipoComp(1, "0003", 12, c));
    EXPECT_EQ(c.IdComprobante, 2) << "the newest by date";
    EXPECT_EQ(c.CAIE.str(), "76451234571316");

    TRComprobante sinTocar;
    sinTocar.Concepto = "sin tocar";
    // Without a point of sale the call returns false and leaves the caller's record as it was,
    // unlike GetRCAI, which clears it.
    EXPECT_FALSE(GetUltCAIEEmisorPtoVtaTipoComp(1, "", 12, sinTocar));
    EXPECT_EQ(sinTocar.Concepto.str(), "sin tocar");
    // A point-of-sale text that would widen the query is only a text.
    EXPECT_FALSE(GetUltCAIEEmisorPtoVtaTipoComp(1, "0003') OR (1=1", 12, c));
    EXPECT_FALSE(GetUltCAIEEmisorPtoVtaTipoComp(1, "3", 12, c)) << "the point of sale is matched as given";
}

TEST(ArmaPtoVtaYNroComp, LegalNumber)
{
    EXPECT_EQ(ArmaPtoVtaYNroComp("3", "15"), "0003-00000015");
    // Padding to eight digits is a minimum: a number of nine digits is kept whole.
    EXPECT_EQ(ArmaPtoVtaYNroComp("3", "123456789"), "0003-123456789");
    // Without a point of sale the number is returned as it came, with neither dash nor zeros.
    EXPECT_EQ(ArmaPtoVtaYNroComp("", "15"), "15");
    // The point of sale is held to four characters by keeping the first four, so 00031 gives 0003
    // and not 0031.
    EXPECT_EQ(ArmaPtoVtaYNroComp("00031", "15"), "0003-00000015");
}

// A failure forced at each write of a reservation: the error reaches the
// caller, every numerator is as it was and nothing stays locked.
TEST_F(NumeracionComprobantes, AForcedFailureAtEachStepLeavesTheNumeratorsAsTheyWere)
{
    struct Paso {
        const char* nombre;
        int pto;
        int tipo;
        // SQL condition placed in the trigger; NEW is the numerator row about to be updated.
        const char* condicion;
    };
    // The three shared-series entries make the same request and fail it at a different one of its
    // three numerators. Comparing all the numerators afterwards therefore also covers rows updated
    // before the failing one.
    const Paso pasos[] = {
        {"advance of an ordinary series", 3, 12, "NEW.Id_PtoVta = 3"},
        {"advance of the shared series", 2, 12, "NEW.Tipo = 12"},
        {"debit-note numerator of the shared series", 2, 12, "NEW.Tipo = 15"},
        {"credit-note numerator of the shared series", 2, 12, "NEW.Tipo = 18"},
        {"auto-increment numerator", 2, 13, "NEW.Tipo = 13"},
    };
    // This runs before any trigger exists. The one for type 13 would refuse this very UPDATE.
    AdminSql(schema, QStringLiteral(
                         "UPDATE NumeradoresComprobantes SET EsAutoIncremental = 1 WHERE Id_PtoVta = 2 AND Tipo = 13"));
    for (const Paso& p : pasos) {
        SCOPED_TRACE(p.nombre);
        // All numerators are joined into one text in a fixed order, so a change in a row unrelated
        // to the request would show as well.
        const QString antes = OtraSesion(schema)
                                  .Valor(QStringLiteral("SELECT GROUP_CONCAT(ProximoNro ORDER BY Id_PtoVta, Tipo) "
                                                        "FROM NumeradoresComprobantes"))
                                  .toString();
        // SIGNAL in a BEFORE UPDATE trigger makes the server reject the statement. The delimiter
        // is changed because the trigger body contains semicolons of its own.
        AdminSql(schema,
                 QStringLiteral("DELIMITER $$\nCREATE TRIGGER falla_forzada BEFORE UPDATE ON NumeradoresComprobantes "
                                "FOR EACH ROW BEGIN IF %1 THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = "
                                "'falla forzada'; END IF; END$$\nDELIMITER ;")
                     .arg(QLatin1String(p.condicion)));
        TRComprobante c;
        c.IdPtoVta = p.pto;
        EXPECT_THROW(InicializaRComp(Cliente(), quint8(p.tipo), c), DbError);
        // Each round creates the trigger under the same name, so the old one has to be dropped
        // first.
        AdminSql(schema, QStringLiteral("DROP TRIGGER falla_forzada"));
        EXPECT_EQ(OtraSesion(schema)
                      .Valor(QStringLiteral("SELECT GROUP_CONCAT(ProximoNro ORDER BY Id_PtoVta, Tipo) "
                                            "FROM NumeradoresComprobantes"))
                      .toString(),
                  antes);
        EXPECT_TRUE(SinTablasBloqueadas(schema));
        OtraSesion otra(schema);
        // The other session asks for the WRITE lock itself, which it cannot get while the failed
        // reservation still holds the table.
        EXPECT_TRUE(otra.PuedeBloquear(QStringLiteral("NumeradoresComprobantes WRITE")));
    }
    // The reservation works again once the failure is gone.
    TRComprobante c;
    c.IdPtoVta = 3;
    ASSERT_TRUE(InicializaRComp(Cliente(), 12, c));
    // Still the demo's first number: the failed attempts used up none.
    EXPECT_EQ(c.NroComprobante.str(), "245");
}

// ---- several workstations at once ------------------------------------------

int Puestos() { return DelEntorno("TRV_NUM_PUESTOS", 2); }
// The parent test and each workstation process read this separately. They must see the same value,
// or the total the parent expects will not match what was written.
int PedidosPorPuesto() { return DelEntorno("TRV_NUM_PEDIDOS", 200); }

} // namespace

// One workstation of SeveralWorkstationsNeverGetTheSameNumber, in a process of
// its own: numbers invoices A of point of sale 3 and of the shared series of
// point of sale 2 in turn, writing each one.
TEST(NumeracionConcurrenciaPuesto, UnPuesto)
{
    const QString schema = EsquemaDelPuesto();
    // Without a schema the test was started as part of the ordinary run and has nothing to number.
    if (schema.isEmpty())
        GTEST_SKIP() << "run by SeveralWorkstationsNeverGetTheSameNumber";
    const QString prefijo = PrefijoDelPuesto();
    ScriptedSeam seam;
    AbrirComprobantes(schema, true);
    for (int i = 1; i <= PedidosPorPuesto(); ++i) {
        TRComprobante c;
        // Odd requests go to point of sale 2 and even ones to 3. Requests 1 to 4 are a debit note
        // at 2, an invoice at 3, an invoice at 2 and an invoice at 3, so the shared series is
        // entered through two types.
        c.IdPtoVta = i % 2 == 0 ? 3 : 2;
        const quint8 tipo = i % 2 == 0 ? 12 : (i % 4 == 1 ? 15 : 12);
        try {
            ASSERT_TRUE(InicializaRComp(Cliente(), tipo, c)) << seam.lastMessage().toStdString();
            // Set after InicializaRComp, which clears the field. The parent finds the vouchers of
            // the run by this text.
            c.Concepto = prefijo + QString::number(i);
            ASSERT_NE(Grabar(c), 0);
        } catch (const DbError& e) {
            FAIL() << e.text().toStdString() << " in: " << e.statement().toStdString();
        }
    }
    EXPECT_TRUE(seam.messages().isEmpty()) << seam.lastMessage().toStdString();
    LiberarDataModule();
}

TEST_F(NumeracionComprobantes, SeveralWorkstationsNeverGetTheSameNumber)
{
    const int puestos = Puestos();
    const int pedidos = PedidosPorPuesto();
    // Series well above the demo's numbers, so that no request meets one.
    AdminSql(schema, QStringLiteral(
                         "UPDATE NumeradoresComprobantes SET ProximoNro = 100000 WHERE Id_PtoVta = 3 AND Tipo = 12"));
    // All types of point of sale 2 are set together, so the three numerators of the shared series
    // start level.
    AdminSql(schema, QStringLiteral("UPDATE NumeradoresComprobantes SET ProximoNro = 200000 WHERE Id_PtoVta = 2"));
    const qint64 prox3 = Proximo(3, 12);
    const qint64 prox2 = Proximo(2, 12);
    // The waiting limit grows with the work: 2 workstations with 200 requests each add 24000 to
    // the fixed 120000.
    const int espera = 120000 + pedidos * puestos * 60;
    // A fatal failure inside a called function only leaves that function, so the macro is needed
    // to stop this test too. The prefix has to keep fitting the LIKE pattern below.
    ASSERT_NO_FATAL_FAILURE(CorrerPuestos(QStringLiteral("NumeracionConcurrenciaPuesto.UnPuesto"), schema,
                                          QStringLiteral("NUMERA %1 PEDIDO "), puestos, espera));
    const qint64 total = qint64(puestos) * pedidos;
    const QString nuevos = QStringLiteral("FROM Comprobantes WHERE Concepto LIKE 'NUMERA % PEDIDO %'");
    // Checked first, because a missing voucher would make the duplicate count look better than it
    // is.
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) ") + nuevos), total);
    // Point of sale 3 and the shared series of point of sale 2: no number
    // twice in one series.
    const QString duplicados =
        QStringLiteral("SELECT COUNT(*) - COUNT(DISTINCT Id_PtoVta, CAST(NroComprobante AS UNSIGNED)) ") + nuevos;
    EXPECT_EQ(Valor(duplicados), 0);
    std::printf("numbers given twice: %lld\n", Valor(duplicados));
    const qint64 en3 = Valor(QStringLiteral("SELECT COUNT(*) ") + nuevos + QStringLiteral(" AND Id_PtoVta = 3"));
    // Each numerator must have moved by exactly the vouchers written, so skipped numbers would
    // show too. With 200 vouchers at point of sale 3 it goes from 100000 to 100200.
    EXPECT_EQ(Proximo(3, 12), prox3 + en3);
    EXPECT_EQ(Proximo(2, 12), prox2 + (total - en3));
    EXPECT_EQ(Proximo(2, 15), Proximo(2, 12));
    EXPECT_EQ(Proximo(2, 18), Proximo(2, 12));
    OtraSesion otra(schema);
    EXPECT_TRUE(otra.PuedeBloquear(QStringLiteral("NumeradoresComprobantes WRITE, Comprobantes WRITE")));
}
