// Reading the demo month's vouchers back: headers field by field, VAT rows,
// totals, single values and the look-ups and predicates over them.
#include "core/data/DataModule.h"
#include "core/data/ServiciosDataModule.h"
#include "core/data/Usuarios.h"
#include "core/text/Fechas.h"
#include "entities/TEmpresas.h"
#include "support/ScriptedSeam.h"
#include "support/TestDb.h"
#include "vouchers/Comprobantes.h"
#include "vouchers/ComprobantesConsultas.h"
#include "vouchers/ComprobantesLectura.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace trv;
using namespace trv::test;

namespace {

TDateTime D(int y, int m, int d) { return EncodeDate(y, m, d); }

// The schema is made once for the suite, while gtest builds a new fixture object, and with it a
// new seam, for each test. Messages seen by one test therefore cannot come from another.
class LecturaComprobantesTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { schema = FreshCompany(QStringLiteral("leecomp"), true); }
    void SetUp() override
    {
        // The connection comes first, because setting the active user by id and choosing the
        // vouchers to use come after it here and in the inspector tests alike.
        ConnectModule(schema, 1, 1);
        SetUsuarioActivoById(1);
        DefinirComprobantesAUtilizar(0);
    }
    void TearDown() override { LiberarDataModule(); }
    static QString schema;
    ScriptedSeam seam;
};
// A static member that is not declared inline needs this definition outside the class, or the
// program would not link.
QString LecturaComprobantesTest::schema;

} // namespace

TEST_F(LecturaComprobantesTest, ASeededInvoiceReadsBackFieldByField)
{
    TRComprobante C;
    ASSERT_TRUE(GetRComprobante(1, C));
    EXPECT_EQ(C.IdComprobante, 1);
    EXPECT_EQ(C.IdEntidad, 1);
    EXPECT_EQ(C.IdSucursal, 1);
    EXPECT_EQ(C.IdPtoVta, 3);
    EXPECT_EQ(C.TipoComprobante, 12);
    EXPECT_EQ(C.NroPtoVta.str(), QStringLiteral("0003"));
    EXPECT_EQ(C.NroComprobante.str(), QStringLiteral("00001531"));
    EXPECT_EQ(C.Fecha, D(2026, 11, 3));
    EXPECT_EQ(C.Vence, D(2026, 12, 3));
    // A date that is missing in the table reads as 0, the value that stands for "no date"
    // throughout these tests.
    EXPECT_EQ(C.Vence2, 0);
    EXPECT_EQ(C.FechaPago, D(2026, 11, 20));
    EXPECT_EQ(C.FechaLibroIVA, D(2026, 11, 3));
    EXPECT_EQ(C.IdVendedor, 18);
    EXPECT_EQ(C.CodigoVendedor.str(), QStringLiteral("900"));
    EXPECT_EQ(C.IdEmpresa, 1);
    EXPECT_EQ(C.CodigoEmpresa.str(), QStringLiteral("1"));
    EXPECT_EQ(C.NombreEmpresa.str(), QStringLiteral("CONSTRUCTORA MEDITERRANEA S.R.L."));
    EXPECT_EQ(C.CodCondIva, 2);
    EXPECT_EQ(C.IdCondPago, 2);
    EXPECT_EQ(C.TipoDoc, 80);
    EXPECT_EQ(C.NroCUIT.str(), QStringLiteral("30-70845612-4"));
    EXPECT_DOUBLE_EQ(C.SubTotal, 850000);
    EXPECT_DOUBLE_EQ(C.IVA, 178500);
    // 850000 + 178500 + 46750 = 1075250; the last part is itself 25500 + 21250, the two
    // perceptions below.
    EXPECT_DOUBLE_EQ(C.Total, 1075250);
    EXPECT_DOUBLE_EQ(C.TotalVto, 1075250);
    EXPECT_DOUBLE_EQ(C.Saldo, 0);
    EXPECT_DOUBLE_EQ(C.NetoGravado, 850000);
    EXPECT_DOUBLE_EQ(C.ImpRetPercIVA, 25500);
    EXPECT_DOUBLE_EQ(C.ImpRetPercIngBrutos, 21250);
    EXPECT_DOUBLE_EQ(C.ImpRetPercGanancias, 0);
    EXPECT_DOUBLE_EQ(C.TotalOtrosTributos, 46750);
    EXPECT_EQ(C.Divisa, 'P');
    EXPECT_DOUBLE_EQ(C.CotizacionDivisa, 1);
    EXPECT_EQ(C.DireccionEmpresa.str(), QStringLiteral("Av. Vélez Sarsfield 1850"));
    EXPECT_EQ(C.LocalidadEmpresa.str(), QStringLiteral("Córdoba"));
    EXPECT_EQ(C.CodigoProvincia, 4);
    EXPECT_EQ(C.IdPaisEmpresa, 200);
    EXPECT_EQ(C.Concepto.str(), QStringLiteral("Materiales obra Av. Vélez Sarsfield"));
    // Like the dates, the time is a plain number, so it is compared with what EncodeTime gives for
    // 09:07:00.
    EXPECT_EQ(C.Hora, EncodeTime(9, 7, 0));
    EXPECT_TRUE(C.AfectoStock);
    EXPECT_EQ(C.CAIE.str(), QStringLiteral("76451234569603"));
    EXPECT_EQ(C.CAIEVto, D(2026, 11, 13));
    EXPECT_EQ(C.Estado, 1);
    EXPECT_EQ(C.IdUsuario, 1);
    // Never read from the table.
    EXPECT_EQ(C.IdSubComprobante, 0);
    EXPECT_FALSE(C.EsFE);
    EXPECT_TRUE(C.Responsable.isEmpty());
    // NULL columns read as 0 and empty texts.
    EXPECT_EQ(C.IdGarante, 0);
    EXPECT_TRUE(C.PorNroComprobante.isEmpty());
}

TEST_F(LecturaComprobantesTest, ForeignCurrencyCreditNoteAndCertificateHeaders)
{
    // One record is reused for the four readings, so a field that a reading failed to overwrite
    // would show the previous voucher's value.
    TRComprobante C;
    ASSERT_TRUE(GetRComprobante(5, C));
    EXPECT_EQ(C.Divisa, 'D');
    EXPECT_DOUBLE_EQ(C.CotizacionDivisa, 1460.75);
    EXPECT_DOUBLE_EQ(C.Total, 15875);
    ASSERT_TRUE(GetRComprobante(6, C));
    EXPECT_EQ(C.TipoComprobante, 18);
    // A credit note is stored with a negative total. Its two "Por" fields, below, point back to
    // invoice 00001531 of type 12.
    EXPECT_DOUBLE_EQ(C.Total, -53130);
    EXPECT_EQ(C.PorTipoComprobante, 12);
    EXPECT_EQ(C.PorNroComprobante.str(), QStringLiteral("00001531"));
    ASSERT_TRUE(GetRComprobante(66, C));
    EXPECT_EQ(C.TipoComprobante, 116);
    EXPECT_EQ(C.TipoDoc, 0); // the certificate without document type
    EXPECT_EQ(C.NroCUIT.str(), QStringLiteral("30-71122334-3"));
    ASSERT_TRUE(GetRComprobante(39, C));
    EXPECT_EQ(C.TipoComprobante, 81);
    EXPECT_EQ(C.IdEmpresa, 0);
    // The number is not always eight digits: this one has sixteen characters, letters included, so
    // it must be neither cut nor converted to a number.
    EXPECT_EQ(C.NroComprobante.str(), QStringLiteral("26001IC04000123K"));
}

TEST_F(LecturaComprobantesTest, IdZeroLeavesTheRecordAndAMissingIdClearsIt)
{
    TRComprobante C;
    C.IdComprobante = 77;
    C.NombreEmpresa = "SIN TOCAR";
    const TRComprobante antes = C;
    // Both cases return false but treat the record differently: id 0 is turned away before the
    // record is touched, while an id that is looked up and not found leaves it at its defaults.
    EXPECT_FALSE(GetRComprobante(0, C));
    EXPECT_EQ(C, antes);
    EXPECT_FALSE(GetRComprobante(999999, C));
    EXPECT_EQ(C, TRComprobante());

    // Ends the connection early to reach the unconnected case. TearDown calls the same function
    // again afterwards, so it has to tolerate a second call.
    LiberarDataModule();
    EXPECT_FALSE(GetRComprobante(1, C)); // no connection: nothing read
}

TEST_F(LecturaComprobantesTest, VatRowsOfAVoucher)
{
    TARCompIVA A;
    ASSERT_TRUE(GetRCompIVA(2, A));
    // In the order the server gives them: find each rate.
    const int i21 = A[1].IdTasaIVA == 5 ? 1 : 2;
    // The two rows sit at 1 and 2, so 3 minus one index gives the other: 3 - 1 = 2 and 3 - 2 = 1.
    const int i105 = 3 - i21;
    EXPECT_EQ(A[i21].IdComprobante, 2);
    EXPECT_EQ(A[i21].IdTasaIVA, 5);
    EXPECT_DOUBLE_EQ(A[i21].PorcIVA, 21);
    EXPECT_DOUBLE_EQ(A[i21].BaseImp, 1240000);
    // The stored figures agree with the rate: 21 percent of 1240000 is 260400, and 10.5 percent of
    // 180000, below, is 18900.
    EXPECT_DOUBLE_EQ(A[i21].ImporteIVA, 260400);
    EXPECT_EQ(A[i105].IdTasaIVA, 4);
    EXPECT_DOUBLE_EQ(A[i105].PorcIVA, 10.5);
    EXPECT_DOUBLE_EQ(A[i105].BaseImp, 180000);
    EXPECT_DOUBLE_EQ(A[i105].ImporteIVA, 18900);
    EXPECT_NE(A[1].IdCompTasasIVA, 0);
    // The entries after the last row must be at their defaults, since callers read a fixed array
    // and have no count to go by.
    for (int i = 3; i <= 20; ++i)
        EXPECT_EQ(A[i], TRCompIVA()) << i;

    // Voucher 3 has one active row and one deleted row: only the first.
    ASSERT_TRUE(GetRCompIVA(3, A));
    EXPECT_DOUBLE_EQ(A[1].BaseImp, 95000);
    // The array still held voucher 2's second row, so an empty entry here proves that the reading
    // clears what it does not fill.
    EXPECT_EQ(A[2], TRCompIVA());

    // The annulled voucher's rows (state 3) are read, but not added up.
    ASSERT_TRUE(GetRCompIVA(16, A));
    EXPECT_DOUBLE_EQ(A[1].BaseImp, 2000);
    // Started at -1 so that the zeros below can only come from the function writing them, not from
    // variables it left alone.
    double base = -1, iva = -1;
    GetTotalesFromCompTasasIVA(16, 0, base, iva);
    EXPECT_EQ(base, 0);
    EXPECT_EQ(iva, 0);

    // A receipt has none; id 0 leaves the array alone.
    EXPECT_FALSE(GetRCompIVA(51, A));
    // A voucher without VAT rows returns false and empties the array, whereas id 0, tried next,
    // returns false and leaves it as it was.
    EXPECT_EQ(A[1], TRCompIVA());
    A[1].IdComprobante = 5;
    EXPECT_FALSE(GetRCompIVA(0, A));
    EXPECT_EQ(A[1].IdComprobante, 5);
}

TEST_F(LecturaComprobantesTest, VatAndOtherTaxTotals)
{
    double base = -1, iva = -1;
    // A rate of 0 means all rates: 1240000 + 180000 = 1420000 of base and 260400 + 18900 = 279300
    // of VAT. The next call, with rate id 4, keeps only the 10.5 percent row.
    GetTotalesFromCompTasasIVA(2, 0, base, iva);
    EXPECT_DOUBLE_EQ(base, 1420000);
    EXPECT_DOUBLE_EQ(iva, 279300);
    GetTotalesFromCompTasasIVA(2, 4, base, iva);
    EXPECT_DOUBLE_EQ(base, 180000);
    EXPECT_DOUBLE_EQ(iva, 18900);
    GetTotalesFromCompTasasIVA(51, 0, base, iva);
    EXPECT_EQ(base, 0);
    EXPECT_EQ(iva, 0);

    // Voucher 16 is annulled and adds nothing, so the sums are those of vouchers 1 and 2 alone.
    GetTotalesFromWCompsINTasasIVA(QStringLiteral("1,2,16"), 0, base, iva);
    EXPECT_DOUBLE_EQ(base, 850000 + 1420000);
    EXPECT_DOUBLE_EQ(iva, 178500 + 279300);
    GetTotalesFromWCompsINTasasIVA(QStringLiteral("1,2"), 4, base, iva);
    EXPECT_DOUBLE_EQ(base, 180000);
    // An empty list answers 0 and does not fail. The variable still held 180000 from the previous
    // call, so the zero shows that it was written.
    GetTotalesFromWCompsINTasasIVA(QString(), 0, base, iva);
    EXPECT_EQ(base, 0);

    double ot = -1;
    GetTotalesFromWCompsINOtrosTributos(QStringLiteral("1,2"), base, ot);
    // The base is added once per tax row, not once per voucher. Each of these two invoices counts
    // twice, so this sum is 4540000 and not the 2270000 of the VAT totals.
    EXPECT_DOUBLE_EQ(base, 2 * 850000 + 2 * 1420000);
    EXPECT_DOUBLE_EQ(ot, 46750 + 78100);
    // The deleted invoice's perception is left out.
    GetTotalesFromWCompsINOtrosTributos(QStringLiteral("18"), base, ot);
    EXPECT_EQ(ot, 0);

    // A list that is not a list of ids never reaches the server.
    EXPECT_THROW(GetTotalesFromWCompsINOtrosTributos(QStringLiteral("1) OR (1=1"), base, ot), SqlTextoRechazado);
    // The id list becomes part of the SQL text, so anything other than ids has to be refused with
    // an exception before the query is sent.
    EXPECT_THROW(GetTotalesFromWCompsINTasasIVA(QStringLiteral("1;DROP TABLE Comprobantes"), 0, base, iva),
                 SqlTextoRechazado);

    EXPECT_DOUBLE_EQ(GetTotalesConceptosNoGravadosComprobante(35, QString()), 5050);
    // The text is a LIKE pattern matched against the concept: "Tasa%" keeps 1850 of the 5050 that
    // an empty pattern gives.
    EXPECT_DOUBLE_EQ(GetTotalesConceptosNoGravadosComprobante(35, QStringLiteral("Tasa%")), 1850);
    // An apostrophe and a trailing backslash would both break a quoted SQL text; with proper
    // quoting the query runs and simply matches nothing.
    EXPECT_EQ(GetTotalesConceptosNoGravadosComprobante(35, QStringLiteral("O'Brien\\")), 0);
    EXPECT_EQ(GetTotalesConceptosNoGravadosComprobante(0, QString()), 0);
}

TEST_F(LecturaComprobantesTest, LegalNumberAndSingleValues)
{
    EXPECT_EQ(GetNroComprobante(14), QStringLiteral("0002-00000015"));
    EXPECT_EQ(GetNroComprobante(0), QString());
    // Id 0 gives an empty text but an unknown id gives a number made of zeros, so a result that is
    // not empty does not prove that the voucher exists.
    EXPECT_EQ(GetNroComprobante(999999), QStringLiteral("0000-00000000"));
    EXPECT_EQ(GetFechaComprobante(14), D(2026, 11, 4));
    EXPECT_EQ(GetFechaComprobante(999999), 0);

    EXPECT_EQ(GetCampoFechaFROMComprobante(1, QStringLiteral("Vence")), D(2026, 12, 3));
    // Column names are accepted in any letter case, as the server itself treats them.
    EXPECT_EQ(GetCampoFechaFROMComprobante(1, QStringLiteral("fechapago")), D(2026, 11, 20));
    EXPECT_EQ(GetCampoFechaFROMComprobante(1, QStringLiteral("Vence2")), 0);
    // An empty column name is answered with 0, while a text that is not a plain column name,
    // below, is refused with an exception.
    EXPECT_EQ(GetCampoFechaFROMComprobante(1, QString()), 0);
    EXPECT_EQ(GetCampoFechaFROMComprobante(0, QStringLiteral("Vence")), 0);
    EXPECT_THROW(GetCampoFechaFROMComprobante(1, QStringLiteral("Vence FROM Usuarios -- ")), SqlTextoRechazado);
    EXPECT_THROW(GetCampoFechaFROMComprobante(1, QStringLiteral("(SELECT PassW FROM Usuarios LIMIT 1)")),
                 SqlTextoRechazado);

    EXPECT_EQ(GetUsuarioComprobante(1), QStringLiteral("admin"));
    EXPECT_EQ(GetUsuarioComprobante(5), QStringLiteral("mlopez"));
    EXPECT_EQ(GetUsuarioComprobante(999999), QString());
    EXPECT_DOUBLE_EQ(GetImporteDescuentoComprobante(7), 4250);
    EXPECT_EQ(GetImporteDescuentoComprobante(1), 0);
    EXPECT_EQ(GetCAIEComprobante(1), QStringLiteral("76451234569603"));
    EXPECT_EQ(GetCAIEComprobante(14), QString());
    EXPECT_EQ(GetCAIEComprobante(0), QString());
    EXPECT_EQ(GeFVtotCAIEComprobante(1), D(2026, 11, 13));
    EXPECT_EQ(GeFVtotCAIEComprobante(39), 0);

    // Both outputs start with values that no voucher gives, so each call has to write them even
    // when there is no carrier.
    qint32 id = -1;
    QString nombre = QStringLiteral("x");
    GetTransporteComprobante(2, id, nombre);
    EXPECT_EQ(id, 21);
    EXPECT_EQ(nombre, QStringLiteral("TRANSPORTE SIERRAS CHICAS S.R.L."));
    GetTransporteComprobante(1, id, nombre);
    // A name without an id is a valid answer: the text was typed on the voucher and belongs to no
    // registered company.
    EXPECT_EQ(id, 0);
    EXPECT_EQ(nombre, QStringLiteral("Retira cliente"));
    GetTransporteComprobante(39, id, nombre);
    EXPECT_EQ(id, 0);
    EXPECT_EQ(nombre, QString());
}

TEST_F(LecturaComprobantesTest, CompanyDataIntoAHeader)
{
    TREmpresa E;
    E.IdEmpresa = 12;
    E.Codigo = "500";
    // Longer than the header's field, to see it cut: the voucher keeps the first 40 characters of
    // a name and, below, the first 20 of a locality.
    E.Nombre = QString(60, QLatin1Char('N'));
    E.Direccion = "Av. Mitre 2200";
    E.Localidad = QStringLiteral("Avellaneda de la Provincia de Buenos Aires");
    E.Provincia = "Buenos Aires";
    E.CodCondIVA = 2;
    E.IdCondPago = 2;
    E.CUIT = "30-50012345-8";
    E.CodigoProvincia = 2;
    E.Id_Vendedor = 18;
    E.CodigoVendedor = "900";
    E.Id_Garante = 7;
    E.Cod_Garante = "G7";
    E.TipoDocumento = 80;
    TRComprobante C;
    // Set beforehand to values that differ from the company's or that it does not supply, to find
    // out which fields the assignment leaves alone.
    C.TipoDoc = 96;
    C.IdPaisEmpresa = 200;
    C.Total = 5;
    AsignarEmpresaARComprobante(E, C);
    EXPECT_EQ(C.IdEmpresa, 12);
    EXPECT_EQ(C.CodigoEmpresa.str(), QStringLiteral("500"));
    EXPECT_EQ(C.NombreEmpresa.str(), QString(40, QLatin1Char('N')));
    EXPECT_EQ(C.LocalidadEmpresa.str(), QStringLiteral("Avellaneda de la Pro"));
    EXPECT_EQ(C.ProvinciaEmpresa.str(), QStringLiteral("Buenos Aires"));
    EXPECT_EQ(C.NroCUIT.str(), QStringLiteral("30-50012345-8"));
    EXPECT_EQ(C.IdVendedor, 18);
    EXPECT_EQ(C.IdGarante, 7);
    EXPECT_EQ(C.CodigoGarante.str(), QStringLiteral("G7"));
    // The company has document type 80 and the header keeps its 96, so a caller that wants the
    // company's type must set it separately.
    EXPECT_EQ(C.TipoDoc, 96);
    EXPECT_EQ(C.IdPaisEmpresa, 200);
    EXPECT_EQ(C.Total, 5);
}

TEST_F(LecturaComprobantesTest, CountsAndNewestAndOldestVouchersOfACompany)
{
    // Dates of 0 and empty lists put no limit on the count; the calls that follow add a type, a
    // range of dates and a state one at a time.
    EXPECT_EQ(GetCantComprobantesTipoXEmpresa(1, 0, 0, {}, {}), 9);
    EXPECT_EQ(GetCantComprobantesTipoXEmpresa(1, 0, 0, {12}, {}), 3);
    EXPECT_EQ(GetCantComprobantesTipoXEmpresa(1, D(2026, 11, 10), D(2026, 11, 30), {12}, {}), 1);
    EXPECT_EQ(GetCantComprobantesTipoXEmpresa(1, 0, 0, {12}, {2}), 1);
    // The deleted invoice of company 2 does not count, the annulled one of
    // the counter would.
    EXPECT_EQ(GetCantComprobantesTipoXEmpresa(2, 0, 0, {}, {}), 5);
    // Company 1 has three vouchers of type 12, as counted above; leaving out 1 and 10 leaves one.
    EXPECT_EQ(GetCantComprobantesTipoXEmpresaWNOTIdsComps(1, 0, 0, {12}, {}, QStringLiteral("1,10")), 1);
    // An empty exclusion list gives 0, not the full count of 3, so callers with nothing to exclude
    // need the other function.
    EXPECT_EQ(GetCantComprobantesTipoXEmpresaWNOTIdsComps(1, 0, 0, {12}, {}, QString()), 0);
    EXPECT_THROW(GetCantComprobantesTipoXEmpresaWNOTIdsComps(1, 0, 0, {}, {}, QStringLiteral("1) OR (1")),
                 SqlTextoRechazado);

    // The newest voucher of the demo: the last certificate of its October
    // month (db/demo/460-libroiva-octubre.sql), after November's 66.
    EXPECT_EQ(GetUltIdComp(), 1075);
    EXPECT_EQ(GetUltIdCompXEmpresa({12}, 1), 10);
    // Here an empty list of types finds nothing, unlike the counts above, where an empty list
    // means any type.
    EXPECT_EQ(GetUltIdCompXEmpresa({}, 1), 0);
    EXPECT_EQ(GetUltIdCompXEmpresaXFecha({12, 18}, {}, 1), 10);
    // The second list narrows the search: with {1} the newest match goes from voucher 10 back to
    // 6.
    EXPECT_EQ(GetUltIdCompXEmpresaXFecha({12, 18}, {1}, 1), 6);
    EXPECT_EQ(GetFirstIdCompXEmpresaXFecha({12, 18}, {}, 1), 1);
    // Answers 0 both when the company has no delivery note waiting for an invoice and, two lines
    // below, when the type asked for is not one.
    EXPECT_EQ(GetUltIdRemitoNoFacturadoXEmpresa(25, 2), 20);
    EXPECT_EQ(GetUltIdRemitoNoFacturadoXEmpresa(25, 1), 0);
    EXPECT_EQ(GetUltIdRemitoNoFacturadoXEmpresa(12, 2), 0);
    // Goes from the receipt to the invoice it was applied to, the same pair that the inspector
    // tests show; a voucher applied to nothing gives 0.
    EXPECT_EQ(GetIdCompAfectado(51), 1);
    EXPECT_EQ(GetIdCompAfectado(2), 0);
}

TEST_F(LecturaComprobantesTest, TypeStateNamesAndPredicates)
{
    EXPECT_EQ(GetTipoComp(39), 81);
    EXPECT_EQ(GetTipoComp(999999), 0);
    EXPECT_EQ(GetEstadoComp(16), 3);
    EXPECT_EQ(GetEstadoComp(2), 2);
    EXPECT_EQ(GetNombreAbrevTipoCompXComp(14), QStringLiteral("FA"));
    EXPECT_EQ(GetNombreAbrevYNroComprobante(14), QStringLiteral("FA 0002-00000015"));
    EXPECT_EQ(GetNombreYNroComprobante(14), QStringLiteral("Factura A 0002-00000015"));
    EXPECT_EQ(GetNombreAbrevYNroComprobante(0), QString());
    EXPECT_EQ(GetNombreYNroComprobante(0), QString());
    // The two functions differ for an unknown id: the short form is empty, while the long one
    // still joins an empty type name, a space and the number made of zeros.
    EXPECT_EQ(GetNombreAbrevYNroComprobante(999999), QString());
    EXPECT_EQ(GetNombreYNroComprobante(999999), QStringLiteral(" 0000-00000000"));

    // The two predicates look at opposite ends of an imputation: invoice 1 received one, receipt
    // 51 made one.
    EXPECT_TRUE(EsComprobanteAfectado(1));
    EXPECT_TRUE(EsComprobanteAfectado(31));
    EXPECT_FALSE(EsComprobanteAfectado(51));
    EXPECT_TRUE(EsComprobanteAfectante(51));
    EXPECT_FALSE(EsComprobanteAfectante(31));
    // Asked per voucher and seller: the commission of invoice 1 is charged to seller 1, although
    // its header carries seller 18, for whom the answer is false.
    EXPECT_TRUE(YaImputoComisionDelComprobante(1, 1));
    EXPECT_FALSE(YaImputoComisionDelComprobante(1, 18));
    EXPECT_FALSE(YaImputoComisionDelComprobante(1, 0));

    EXPECT_TRUE(EsComprobanteAfectoStock(1));
    EXPECT_FALSE(EsComprobanteAfectoStock(8));
    EXPECT_FALSE(EsComprobanteAfectoStock(0));
    EXPECT_TRUE(EsComprobanteDeConcepto(8));
    EXPECT_FALSE(EsComprobanteDeConcepto(1));
    // Electronic or not is read from the voucher's calculated copy, so a voucher that lacks one
    // counts as not electronic.
    EXPECT_TRUE(EsComprobanteFE(1));
    EXPECT_FALSE(EsComprobanteFE(14));
    EXPECT_FALSE(EsComprobanteFE(39)); // no calculated copy
    EXPECT_TRUE(EsComprobanteFEAutorizada(1));
    EXPECT_FALSE(EsComprobanteFiscal(1));
    EXPECT_FALSE(EsComprobanteFiscal(0));

    EXPECT_TRUE(CompTieneTasaIVA(2, 4));
    EXPECT_FALSE(CompTieneTasaIVA(2, 6));
    EXPECT_EQ(GetCantidadTasasIVA(2), 2);
    // Voucher 3 has a second row that was deleted, and the count leaves it out just as GetRCompIVA
    // does.
    EXPECT_EQ(GetCantidadTasasIVA(3), 1);
    EXPECT_EQ(GetCantidadTasasIVA(51), 0);

    EXPECT_EQ(GetDescripcionCondPago(2), QStringLiteral("Cuenta Corriente 30 días"));
    EXPECT_EQ(GetDescripcionCondPago(0), QString());
    EXPECT_EQ(GetCantDiasVenceCondPago(2), 30);
    EXPECT_EQ(GetCantDiasVenceCondPago(4), 0); // NULL days
    EXPECT_EQ(GetCantDiasVenceCondPago(0), 0);
    // None of these look-ups, not even those with unknown ids, may put a message in front of the
    // user.
    EXPECT_TRUE(seam.messages().isEmpty());
}
