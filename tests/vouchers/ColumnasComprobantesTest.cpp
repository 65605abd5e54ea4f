// The voucher records' column maps: each agrees with its table, a voucher
// written through its map reads back whole, and the other-tax insert keeps
// its statement.
#include "core/data/Consulta.h"
#include "core/data/DataModule.h"
#include "core/text/Fechas.h"
#include "support/ColumnasTabla.h"
#include "support/QStringPrint.h"
#include "support/TestDb.h"
#include "vouchers/ComprobantesColumnas.h"
#include "vouchers/ComprobantesLectura.h"
#include "vouchers/OperacionesEnCurso.h"
#include "vouchers/OtrosTributos.h"

#include <gtest/gtest.h>

#include <QSqlQuery>

using namespace trv;
using namespace trv::test;

namespace {

// One schema is created for the whole suite and shared by its tests, while the data module is
// connected before each test and released after it. The first test compares the maps with their
// tables, the second writes a filled voucher through its map, reads it back and then updates it,
// and the third compares the text of an insert without running it. Nothing here removes the rows a
// test writes, so the read-back test finds its voucher by the id the insert gave it.
class ColumnasComprobantes : public ::testing::Test {
protected:
    static void SetUpTestSuite() { schema = FreshCompany(QStringLiteral("colcomp"), true); }
    void SetUp() override { ConnectModule(schema, 1, 1); }
    void TearDown() override { LiberarDataModule(); }
    static QString schema;
};
QString ColumnasComprobantes::schema;

// A purchase invoice A of a supplier in dollars, every column filled.
TRComprobante Factura()
{
    // The amounts are whole numbers or end in .5 or .25, which a double holds exactly, so the
    // record can be compared for equality after the round trip. Neighbours such as 1250.5, 1260.5
    // and 1270.5 differ, so two swapped columns show up.
    TRComprobante c;
    c.IdEntidad = 1;
    c.IdSucursal = 1;
    c.IdPtoVta = 2;
    c.TipoComprobante = 26;
    c.NroPtoVta = "0007";
    c.NroComprobante = "00012345";
    c.Fecha = EncodeDate(2026, 11, 20);
    c.Vence = EncodeDate(2026, 12, 20);
    c.Vence2 = EncodeDate(2026, 12, 30);
    c.IdVendedor = 15;
    c.CodigoVendedor = "V15";
    c.IdEmpresa = 12;
    c.CodigoEmpresa = "500";
    c.NombreEmpresa = "HERRAMIENTAS ARGENTINAS S.A.";
    c.CodCondIva = 2;
    c.IdCondPago = 3;
    c.TipoDoc = 80;
    c.NroCUIT = "30-50012345-8";
    c.FechaPago = EncodeDate(2026, 11, 25);
    c.FechaLibroIVA = EncodeDate(2026, 11, 30);
    c.SubTotal = 1000;
    c.IVA = 210;
    c.Total = 1250.5;
    c.TotalVto = 1260.5;
    c.Total2Vto = 1270.5;
    c.Saldo = 250.5;
    // A negative amount, so that the sign has to survive the trip as well.
    c.SaldoCtaCte = -12.25;
    c.PorcComisionVendedor = 2.5;
    c.ImporteComisionVendedor = 25;
    c.PorTipoComprobante = 6;
    c.PorNroComprobante = "0007-00000099";
    c.CodigoProvincia = 3;
    c.IdEmisor = 1;
    c.CodigoEmisor = "E01";
    c.NetoGravado = 1000;
    c.NetoNoGravado = 10.5;
    c.Divisa = 'D';
    c.IdGarante = 9;
    c.CodigoGarante = "9";
    c.DireccionEmpresa = "Ruta 9 km 695";
    // The accented letter makes the text encoding part of the round trip.
    c.LocalidadEmpresa = "Córdoba";
    c.ProvinciaEmpresa = "Córdoba";
    c.IdPaisEmpresa = 200;
    c.NroCompHasta = "12346";
    c.Descuentos = "5+2";
    c.IdCodigoEntregado = 21;
    c.CodigoEntregado = "920";
    c.NombreEntregado = "TRANSPORTE SIERRAS CHICAS";
    c.IdCodigoRecibido = 3;
    c.CodigoRecibido = "3";
    c.NombreRecibido = "PEREYRA MARIA LAURA";
    c.FechaRecibido = EncodeDate(2026, 11, 21);
    c.Concepto = "Compra de herramientas";
    // The time is a fraction of a day: 16:42:10 is 60,130,000 ms, which divided by 86,400,000
    // gives about 0.69595.
    c.Hora = QTime(16, 42, 10).msecsSinceStartOfDay() / 86400000.0;
    c.CostoGravadoTotal = 800;
    c.CostoNoGravadoTotal = 8.5;
    c.CotizacionDivisa = 1488.25;
    c.TotalCierreTarjetas = 1.5;
    c.TotalCierreContado = 2.5;
    c.TotalCierreDivisa = 3.5;
    c.TotalCierreCheques = 4.5;
    c.ImpRetPercImpInternos = 5.5;
    c.ImpRetPercUnitaria = 6.5;
    c.ImpRetPercIngBrutos = 30;
    c.ImpRetPercGanancias = 7.5;
    c.ImpRetPercIVA = 8.5;
    // The sum of the five withholding amounts above: 5.5 + 6.5 + 30 + 7.5 + 8.5 = 58.
    c.TotalOtrosTributos = 58;
    c.AfectoStock = true;
    c.CAIE = "76123456789012";
    c.CAIEVto = EncodeDate(2026, 11, 30);
    c.Estado = 2;
    c.IdUsuario = 1;
    return c;
}

} // namespace

TEST_F(ColumnasComprobantes, EachMapAgreesWithItsTable)
{
    const MapaColumnas* mapas[] = {&ColumnasComprobante(),      &ColumnasCompIVA(),
                                   &ColumnasOtrosTributos(),    &ColumnasFormaPagoDetalle(),
                                   &ColumnasOperacionEnCurso(), &ColumnasOperacionComprobante(),
                                   &ColumnasComprobanteINX(),   &ColumnasCompAfectadoSaldo(),
                                   &ColumnasComprobanteCalc(),  &ColumnasComprobanteDoc()};
    // The result is a text of differences, so an empty one means agreement, and a failure prints
    // both the differences and the table they belong to.
    for (const MapaColumnas* m : mapas)
        EXPECT_EQ(DiferenciasConTabla(*m), QString()) << m->tabla().toStdString();
}

TEST_F(ColumnasComprobantes, AVoucherWrittenThroughItsMapReadsBackWhole)
{
    const ColumnMap<TRComprobante>& mapa = ColumnasComprobante();
    // The column names are separated by commas, so 71 commas mean 72 columns. A column added to or
    // taken from the insert must change this number.
    EXPECT_EQ(mapa.listaInsert().count(QLatin1Char(',')) + 1, 72);
    TRComprobante c = Factura();
    DtMod->exec(mapa.insert(c));
    // LAST_INSERT_ID() belongs to the connection and to its latest insert, so it has to be read
    // before anything else is inserted.
    const qint32 id = qint32(Valor<qint64>(QStringLiteral("SELECT LAST_INSERT_ID()")));
    TRComprobante leido;
    ASSERT_TRUE(GetRComprobante(id, leido));
    // The key is generated by the insert, so the written record gets it only now. Without it the
    // comparison below would fail on the id alone.
    c.IdComprobante = id;
    EXPECT_EQ(leido, c);

    // The third due date and its total are set by an update only; the fields
    // without a column stay as the caller has them.
    c.Vence3 = EncodeDate(2027, 1, 10);
    c.Total3Vto = 1280.5; // not written
    c.EsFE = true;
    c.Estado = 1;
    DtMod->exec(mapa.update(c));
    ASSERT_TRUE(GetRComprobante(id, leido));
    EXPECT_EQ(leido.Vence3, EncodeDate(2027, 1, 10));
    // The record holds 1280.5, but the row still reads 0: the update stores the date and leaves
    // this total out.
    EXPECT_EQ(leido.Total3Vto, 0);
    EXPECT_FALSE(leido.EsFE);
    EXPECT_EQ(leido.Estado, 1);
    // Assignments are counted by their ":= " text: one more than the 72 columns of the insert.
    EXPECT_EQ(mapa.update(c).count(QStringLiteral(":= ")), 73);
}

TEST_F(ColumnasComprobantes, TheOtherTaxInsertKeepsItsStatement)
{
    // Only five fields are set, so the expected text also fixes what untouched ones give: NULL for
    // most ids, False for the flags, 0 for the rates and the base, and 20 for the state.
    TAROtrosTributos OT;
    OT[1].IdEntidad = 1;
    OT[1].IdComp = 64;
    // An explicit 0 is written as 0, unlike the unset Id_Sucursal, which becomes NULL.
    OT[1].IdProv = 0;
    OT[1].Fecha = EncodeDate(2026, 11, 28);
    OT[1].Importe = 1556.6;
    // The comparison is character by character, including the line breaks inside the statement and
    // the point in 1556.6.
    EXPECT_EQ(InsertAROtrosTributosSQL(OT),
              QStringLiteral(
                  "INSERT INTO ComprobantesFacturasOtrosTributos(Id_Entidad, Id_Sucursal, Id_PtoVta, Id_Comprobante, "
                  "Id_TipoAnticipoTributo, Id_CompCertificado, TipoCompCertificado, Id_Empresa, Fecha, Id_Emisor,\n"
                  "Id_Tributo, Id_GrupoAFIP, Id_AgentePercRet, Id_Provincia,\n"
                  "EsInscripto, EsDevolucion, EsCptoNoGravado, CodigoRegimen, Concepto, Id_TasaIVA, PorcAlicuotaIVA,\n"
                  "Porc, BaseImp, Importe, Estado)VALUES\n"
                  "(1,NULL,NULL,64,NULL,NULL,NULL,NULL,'2026-11-28',NULL,NULL,NULL,NULL,0,False,False,False,NULL,"
                  "NULL,NULL,0,0,0,1556.6,20);"));
}
