// The fiscal printer bridge on the real server and a fake printer at the
// other end of a pseudo-terminal pair: an invoice B of two lines sent call by
// call, its number stored, the copies, the refusals with their log block,
// and the code tables.
#include "core/data/Consulta.h"
#include "core/data/DataModule.h"
#include "core/data/UsuarioActivo.h"
#include "core/data/Usuarios.h"
#include "invoicing/DriverFiscal.h"
#include "invoicing/DriverFiscalSerie.h"
#include "invoicing/FactAux.h"
#include "invoicing/ImpFiscales.h"
#include "FacturaDeTrabajo.h"
#include "ImpresoraFiscalFalsa.h"
#include "support/LogPrueba.h"
#include "support/QStringPrint.h"
#include "support/TestDb.h"
#include "vouchers/Comprobantes.h"

#include <gtest/gtest.h>

#include <QLocale>

using namespace trv;
using namespace trv::test;

namespace {

void Exec(const QString& sql) { Conexion().exec(sql); }

// Cliente carries CodCondIVA 2 and Comprobante then writes 1 into the voucher row. The customer
// line the tests expect ends its VAT field in 4, the table's value for 1 (2 would give 0), so what
// is sent comes from the voucher and not from this record.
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

// A voucher of the type for 1,210 with VAT (two at 302.50 and one at 605) at
// point of sale 2, whose printer is a fiscal one, paid by credit card in
// three instalments; its id.
qint32 Comprobante(int tipo, const QString& nombre = QStringLiteral("CORRALON EL PROGRESO S.A."))
{
    TEditorFacturador ed(TFFactArticulos);
    ed.Emp = Cliente();
    ed.InsertNuevoTMP();
    // These are SQL assignments for the work row. The CUIT has hyphens here and the printer is
    // expected to get 30711234566 without them. TipoDocEmpresa 80 goes out as document code 0. The
    // amounts must agree with one another: 1000 net + 210 VAT = 1210.
    QStringList sets{QStringLiteral("Tipo = %1").arg(tipo),
                     QStringLiteral("Id_PtoVta = 2"),
                     QStringLiteral("Id_Empresa = 2"),
                     QStringLiteral("CodEmpresa = '2'"),
                     QStringLiteral("EmpresaNombre = '%1'").arg(nombre),
                     QStringLiteral("CUIT = '30-71123456-6'"),
                     QStringLiteral("CodCondIVA = 1"),
                     QStringLiteral("TipoDocEmpresa = 80"),
                     QStringLiteral("DIRECCION = 'AV. SAN MARTIN 1234'"),
                     QStringLiteral("DivisaComprobante = 'P'"),
                     QStringLiteral("CotizacionDivisaComprobante = 1"),
                     QStringLiteral("Fecha_y_Hora = '2026-12-10 10:30:00'"),
                     QStringLiteral("FechaLibroIVA = '2026-12-10'"),
                     QStringLiteral("NetoGravadoFinal = 1000"),
                     QStringLiteral("TotalSinIVAIncluidoFinal = 1000"),
                     QStringLiteral("ImporteIVAFinal = 210"),
                     QStringLiteral("ImporteIVA = 210"),
                     QStringLiteral("ImporteIVAFRM = 210"),
                     QStringLiteral("TotalFinal = 1210"),
                     QStringLiteral("TotalPantalla = 1210")};
    TRComprobante c;
    // A failed generation gives id 0, which is also an id the bridge refuses without a notice, so
    // a test that skips the check on the id would fail later and less clearly.
    if (!GenerarFacturaDeTrabajo(ed, sets, c))
        return 0;
    const QString id = QString::number(c.IdComprobante);
    // The prices in the copy are per unit: 250 net x 1.21 = 302.5, and the line has quantity 2, so
    // it adds 605. With the 605 of the single AMO-115 the voucher reaches its 1210.
    Exec(QStringLiteral("UPDATE CompDetallesCalc SET TotalImpuestoIncluidoFinal = 302.5, TotalSinImpuestoIncluido = "
                        "250 WHERE Id_Comp = %1 AND CodigoArticulo = 'PIN-LAT20'")
             .arg(id));
    Exec(QStringLiteral("UPDATE CompDetallesCalc SET TotalImpuestoIncluidoFinal = 605, TotalSinImpuestoIncluido = "
                        "500 WHERE Id_Comp = %1 AND CodigoArticulo = 'AMO-115'")
             .arg(id));
    // NULL, and not '0', is what keeps the general discount out of the conversation: a
    // PorcDescuento of '0' is sent as a discount line, as one of the cases below checks.
    Exec(QStringLiteral("UPDATE ComprobantesCalc SET PorcDescuento = NULL, ImporteDescuentoFRM = 0 WHERE Id_Comp = %1")
             .arg(id));
    // The payment the printer is told of comes from this row: TipoMovCaja 6 turns into payment
    // code 20, and the 3 and the 1210 travel as instalments and amount.
    Exec(QStringLiteral("INSERT INTO CompCalcCobroMixto (Id_Comp, Id_Entidad, TipoMovCaja, Cuotas, Importe, Estado) "
                        "VALUES (%1, 1, 6, 3, 1210, 20)")
             .arg(id));
    return c.IdComprobante;
}

// Fixture with the company's database on one side and the fake printer on the other. A test
// scripts replies with Responder, calls the bridge, then compares the request lines the printer
// received, the notices gathered in avisos and the number stored in the voucher. Requests and
// notices pile up until they are cleared, so a test that prints several times clears them between
// prints.
class ImpFiscales : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The pseudo-terminal has to be up first, because its device name is put in the
        // environment further down.
        ASSERT_TRUE(impresora.Lista());
        schema = FreshCompany(QStringLiteral("impfiscal"), true);
        VaciarRUsuarios(UsuarioActivo);
        ConnectModule(schema, 1, 1);
        SetUsuarioActivoById(1);
        DefinirComprobantesAUtilizar(0);
        // The log block and the footer write amounts in this locale, as in 302,500 and 210,000.
        // The call arguments keep the point, as in 302.5, so both forms appear in the expected
        // texts.
        QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Argentina));
        // Puerto 1 selects the device and IdImpFiscal is the model sent with Inicializar; the
        // tests vary that column and leave Modelo alone. ImporteMaxVentaAnonima 1000 is the limit
        // that the cases approach with 999.99 and 1000. Estado 20 is needed too: with 22 the row
        // no longer counts.
        Exec(QStringLiteral("INSERT INTO PuntosDeVentasDatosFiscales (Id_PtoVta, Marca, Modelo, Puerto, Baudios, "
                            "IdImpFiscal, Estado, ImporteMaxVentaAnonima) VALUES (2, 'Impresora fiscal', 2, 1, "
                            "2400, '2', 20, 1000)"));
        // The digit ending the variable's name is the Puerto value of the fiscal row. Port 3
        // points to a device that does not exist, so that opening it fails in a controlled way.
        qputenv("TRV_PUERTOFISCAL1", impresora.Puerto().toLocal8Bit());
        qputenv("TRV_PUERTOFISCAL3", QByteArray("/dev/no-existe-este-puerto"));
        // The argument is the wait for an answer in milliseconds. The test of the silent printer
        // installs the driver again with 300 so as not to wait three seconds.
        InstalarDriverFiscalSerie(3000);
        // Notices are kept instead of shown, so a test can also assert that there were none.
        P.Avisar = [this](const TMensajePantalla& m) { avisos << m.Texto; };
    }
    void TearDown() override
    {
        // The factory outlives the fixture, so it is emptied here; otherwise the next test would
        // start with the serial driver of this one.
        SetFabricaDriverFiscal({});
        LiberarDataModule();
    }
    // Reads the voucher itself and not its ComprobantesCalc copy, since the number the printer
    // gives must end up in Comprobantes.
    QString Numero(qint32 id)
    {
        return Valor<QString>(
            QStringLiteral("SELECT NroComprobante FROM Comprobantes WHERE Id_Comprobante = %1").arg(id));
    }

    ImpresoraFiscalFalsa impresora;
    QString schema;
    TPreguntasPantalla P;
    QStringList avisos;
};

} // namespace

// The tables are plain functions, so these tests need neither database nor printer and stay
// outside the fixture.
TEST(ImpFiscalesTablas, CodesOfTypesPaymentsConditionsAndDocuments)
{
    // Voucher type on the left, printer code on the right: 13 gives 2, the value seen later in
    // AbrirComprobante. The last three pairs are types without an equivalent, which give 0.
    const std::pair<int, int> tipos[] = {{12, 1}, {13, 2}, {15, 4}, {16, 5}, {18, 7},
                                         {19, 8}, {1, 0},  {14, 0}, {80, 0}};
    for (const auto& [sis, ifu] : tipos)
        EXPECT_EQ(GetEqTipoCompIFUniversal(quint8(sis)), ifu) << sis;
    // Several types share a code (4 and 5 give 3, 9 and 16 give 6), so the table cannot be read
    // backwards. Types 1 and 8 give 99.
    const std::pair<int, int> pagos[] = {{3, 8}, {4, 3},  {5, 3},   {6, 20}, {7, 23},
                                         {9, 6}, {16, 6}, {15, 21}, {1, 99}, {8, 99}};
    for (const auto& [sis, ifu] : pagos)
        EXPECT_EQ(GetEqTipoModoPagoIFUniversal(quint8(sis)), ifu) << sis;
    // 0 is the result for condition 2 and also for 5 and 0, so a 0 does not tell which condition
    // it came from.
    const std::pair<int, int> resp[] = {{1, 4}, {2, 0}, {4, 3}, {7, 1}, {5, 0}, {0, 0}};
    for (const auto& [sis, ifu] : resp)
        EXPECT_EQ(GetEqRespIVAIFUniversal(sis), ifu) << sis;
    // Of these calls the flag makes a difference for 99, which gives 4 without it and 1 with it.
    // The 1 is what the credit note without customer data sends below. Type 86 gives 0, the same
    // as 80.
    EXPECT_EQ(GetEqTipoDocIFUniversal(80, false), 0);
    EXPECT_EQ(GetEqTipoDocIFUniversal(96, false), 1);
    EXPECT_EQ(GetEqTipoDocIFUniversal(99, false), 4);
    EXPECT_EQ(GetEqTipoDocIFUniversal(99, true), 1);
    EXPECT_EQ(GetEqTipoDocIFUniversal(86, false), 0);
}

// The tab separates the fields of a request, so one inside an argument would push the later
// arguments into the wrong field. Each tab, CR or LF becomes one space, which is why "x\r\ny"
// keeps two. The line returned has no terminator of its own.
TEST(ImpFiscalesTablas, SerialRequestLinesKeepEachArgumentInItsField)
{
    EXPECT_EQ(TDriverFiscalSerie::LineaPedido(QStringLiteral("DatosCliente"),
                                              {QStringLiteral("A\tB"), QStringLiteral("1"), QStringLiteral("x\r\ny")}),
              QByteArray("DatosCliente\tA B\t1\tx  y"));
    EXPECT_EQ(TDriverFiscalSerie::LineaPedido(QStringLiteral("AbrirComprobante"), {QStringLiteral("2")}),
              QByteArray("AbrirComprobante\t2"));
}

// The list is compared whole, so order counts as much as content: customer data before
// AbrirComprobante, items before payment, footer before closing, and the number asked for after
// CerrarComprobante. 1210 is over the limit of 1000, which is why DatosCliente is there.
TEST_F(ImpFiscales, AnInvoiceBAboveTheAnonymousLimitIsPrintedCallByCallAndTakesThePrintersNumber)
{
    const qint32 id = Comprobante(13);
    ASSERT_NE(id, 0);
    // A reply is OK, a tab and the value. The remaining calls need no script because the fake
    // printer accepts them as it stands.
    impresora.Responder(QStringLiteral("UltimoComprobante"), QStringLiteral("OK\t1534"));
    EXPECT_TRUE(EnviarComprobanteAControladorFiscal(id, P));
    EXPECT_EQ(avisos, QStringList());
    // An argument without a value still takes its place as an empty field, as in ImprimirPago2g,
    // where 1210, 20 and 3 sit between empty ones. The item carries the unit price 302.5 and the
    // VAT rate 21, and its quantity apart.
    EXPECT_EQ(impresora.Lineas(),
              (QStringList{
                  QStringLiteral("Inicializar\t2"), QStringLiteral("CancelarComprobante"),
                  QStringLiteral("DatosCliente\tCORRALON EL PROGRESO S.A.\t0\t30711234566\t4\tAV. SAN MARTIN 1234"),
                  QStringLiteral("AbrirComprobante\t2"),
                  QStringLiteral("ImprimirItem2g\tLATEX INTERIOR 20 L\t2\t302.5\t21\t0\t0\t7\t0\t1\tPIN-LAT20\t0\t7"),
                  QStringLiteral("ImprimirItem2g\tAMOLADORA ANGULAR\t1\t605\t21\t0\t0\t7\t0\t1\tAMO-115\t0\t7"),
                  QStringLiteral("ImprimirPago2g\t\t1210\t\t20\t3\t\t"),
                  QStringLiteral("EspecificarPie\t1\tRegimen de Transparencia Fiscal al Consumidor(Ley 27.743)"),
                  QStringLiteral("EspecificarPie\t2\tIVA Contenido : 210,000"), QStringLiteral("CerrarComprobante"),
                  QStringLiteral("UltimoComprobante\t2"), QStringLiteral("Finalizar")}));
    // Compared as a number, so the test does not depend on how the stored text is padded with
    // zeros.
    EXPECT_EQ(Numero(id).toInt(), 1534);
}

// One change is made per case to a new voucher, and the test looks for the affected lines instead
// of comparing the whole conversation again.
TEST_F(ImpFiscales, WhatTheVoucherHoldsChangesWhatIsSent)
{
    struct Caso {
        const char* nombre;
        int tipo;
        QString cambio; // on the voucher's copies, %1 its id
        QString modelo = QStringLiteral("2");
        // Whole request lines, compared with their arguments.
        QStringList presentes;
        // Method names without arguments, looked up in Metodos(), so that the call must be missing
        // whatever it would have carried.
        QStringList ausentes = {};
    };
    // The limit is inclusive: 999.99 sends no customer and 1000 does, while invoice A sends it
    // even at 10 and uses the net price 250 instead of 302.5. The compound discount goes as the
    // text 10+5 with its amount: 121 on 1210, then 54.45 on 1089, together 175.45. Model 24 gets
    // the customer's name cut to 24 characters and -- for the code, whereas model 2 gets the 25
    // characters of CORRALON EL PROGRESO S.A. whole.
    const Caso casos[] = {
        {"below the anonymous limit no customer data",
         13,
         QStringLiteral("UPDATE ComprobantesCalc SET TotalFinal = 999.99 WHERE Id_Comp = %1"),
         QStringLiteral("2"),
         {QStringLiteral("AbrirComprobante\t2")},
         {QStringLiteral("DatosCliente")}},
        {"at the limit customer data",
         13,
         QStringLiteral("UPDATE ComprobantesCalc SET TotalFinal = 1000 WHERE Id_Comp = %1"),
         QStringLiteral("2"),
         {QStringLiteral("DatosCliente\tCORRALON EL PROGRESO S.A.\t0\t30711234566\t4\tAV. SAN MARTIN 1234")}},
        {"invoice A below the limit still sends them, net prices, no footer",
         12,
         QStringLiteral("UPDATE ComprobantesCalc SET TotalFinal = 10 WHERE Id_Comp = %1"),
         QStringLiteral("2"),
         {QStringLiteral("DatosCliente\tCORRALON EL PROGRESO S.A.\t0\t30711234566\t4\tAV. SAN MARTIN 1234"),
          QStringLiteral("AbrirComprobante\t1"),
          QStringLiteral("ImprimirItem2g\tLATEX INTERIOR 20 L\t2\t250\t21\t0\t0\t7\t0\t1\tPIN-LAT20\t0\t7")},
         {QStringLiteral("EspecificarPie")}},
        {"a type outside the table is type 0",
         14,
         QString(),
         QStringLiteral("2"),
         {QStringLiteral("AbrirComprobante\t0")}},
        {"credit note B without customer data",
         19,
         QStringLiteral("UPDATE ComprobantesCalc SET EmpresaNombre = NULL, CUIT = NULL, DIRECCION = NULL, "
                        "TipoDocEmpresa = 99 WHERE Id_Comp = %1"),
         QStringLiteral("2"),
         {QStringLiteral("DatosCliente\tCliente\t1\t0\t4\t-"), QStringLiteral("AbrirComprobante\t8")}},
        {"a discount of 0 % is still sent",
         13,
         QStringLiteral("UPDATE ComprobantesCalc SET PorcDescuento = '0', ImporteDescuentoFRM = 0 WHERE Id_Comp = %1"),
         QStringLiteral("2"),
         {QStringLiteral("ImprimirDescuentoGeneral\t0\t0")}},
        {"a compound discount",
         13,
         QStringLiteral(
             "UPDATE ComprobantesCalc SET PorcDescuento = '10+5', ImporteDescuentoFRM = 175.45 WHERE Id_Comp = %1"),
         QStringLiteral("2"),
         {QStringLiteral("ImprimirDescuentoGeneral\t10+5\t175.45")}},
        {"model 24 cuts names and sends no codes",
         13,
         QStringLiteral(
             "UPDATE ComprobantesCalc SET EmpresaNombre = 'DISTRIBUIDORA DEL LITORAL NORTE S.R.L.' WHERE Id_Comp = %1"),
         QStringLiteral("24"),
         {QStringLiteral("Inicializar\t24"),
          QStringLiteral("DatosCliente\tDISTRIBUIDORA DEL LITORA\t0\t30711234566\t4\tAV. SAN MARTIN 1234"),
          QStringLiteral("ImprimirItem2g\tAMOLADORA ANGULAR\t1\t605\t21\t0\t0\t7\t0\t1\t--\t0\t7")}},
        {"an empty code is sent as --",
         13,
         QStringLiteral("UPDATE CompDetallesCalc SET CodigoArticulo = NULL WHERE Id_Comp = %1 AND Cantidad = 1"),
         QStringLiteral("2"),
         {QStringLiteral("ImprimirItem2g\tAMOLADORA ANGULAR\t1\t605\t21\t0\t0\t7\t0\t1\t--\t0\t7")}},
        {"a negative line is a discount and the next lines still go",
         13,
         QStringLiteral(
             "UPDATE CompDetallesCalc SET Cantidad = -2, Descripcion = 'BONIFICACION' WHERE Id_Comp = %1 AND "
             "CodigoArticulo = 'PIN-LAT20'"),
         QStringLiteral("2"),
         {QStringLiteral("ImprimirDescuentoUltimoItem\tBONIFICACION\t302.5"),
          QStringLiteral("ImprimirItem2g\tAMOLADORA ANGULAR\t1\t605\t21\t0\t0\t7\t0\t1\tAMO-115\t0\t7")}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        const qint32 id = Comprobante(c.tipo);
        ASSERT_NE(id, 0);
        // The change comes after the voucher is generated because it edits the calculated copies,
        // which do not exist before.
        if (!c.cambio.isEmpty())
            Exec(c.cambio.arg(id));
        // The fiscal row is shared by the cases, so the model is written in each turn; otherwise
        // model 24 would stay for the cases after it.
        Exec(QStringLiteral("UPDATE PuntosDeVentasDatosFiscales SET IdImpFiscal = '%1'").arg(c.modelo));
        impresora.Limpiar();
        impresora.Responder(QStringLiteral("UltimoComprobante"), QStringLiteral("OK\t77"));
        EXPECT_TRUE(EnviarComprobanteAControladorFiscal(id, P));
        const QStringList lineas = impresora.Lineas();
        for (const QString& l : c.presentes)
            EXPECT_TRUE(lineas.contains(l)) << l.toStdString() << "\n" << lineas.join(QLatin1Char('\n')).toStdString();
        for (const QString& a : c.ausentes)
            EXPECT_FALSE(impresora.Metodos().contains(a)) << a.toStdString();
        EXPECT_EQ(Numero(id).toInt(), 77);
    }
    // The list is not cleared inside the loop, so this one check covers the notices of the whole
    // table.
    EXPECT_EQ(avisos, QStringList());
}

// A refusal in the middle of a voucher must stop the sending, leave the block in the log, tell the
// user the printer's own text and still end the driver.
TEST_F(ImpFiscales, ARefusedItemWritesItsLogBlockTellsAndEndsTheDriver)
{
    const qint32 id = Comprobante(13);
    ASSERT_NE(id, 0);
    const QString antes = Numero(id);
    // A refusal is ERROR, a tab and the message; the text after the tab is what the notice and the
    // log repeat.
    impresora.Responder(QStringLiteral("ImprimirItem2g"), QStringLiteral("ERROR\tPapel agotado"));
    EXPECT_FALSE(EnviarComprobanteAControladorFiscal(id, P));
    EXPECT_EQ(avisos, QStringList{QStringLiteral("Papel agotado")});
    // The block is joined with CR and has no line feed, so it is read back as the last line of the
    // log. The price is written here as 302,500 although 302.5 was sent.
    EXPECT_EQ(UltimaLineaLog(), QStringLiteral("Error Controlador Fiscal metodo : ImprimirItem2g \rMsj: Papel agotado\r"
                                               "Params : \r  Descripcion = LATEX INTERIOR 20 L\r  Cantidad = 2\r"
                                               "  Precio = 302,500\r  IVA = 21\r  g2CodigoInterno = PIN-LAT20"));
    const QStringList m = impresora.Metodos();
    EXPECT_EQ(m.last(), QStringLiteral("Finalizar"));
    // The voucher has two lines, so a count of 1 shows that the second one was not tried after the
    // refusal.
    EXPECT_EQ(m.count(QStringLiteral("ImprimirItem2g")), 1);
    EXPECT_FALSE(m.contains(QStringLiteral("CerrarComprobante")));
    EXPECT_EQ(Numero(id), antes);
}

// The three calls stop the conversation at different points, and in each the log must list the
// arguments of the refused call. The texts are compared exactly, down to the space after the
// method name, which DatosCliente and AbrirComprobante have and ImprimirPago2g does not.
TEST_F(ImpFiscales, EachRefusedCallLogsItsOwnArguments)
{
    struct Caso {
        const char* metodo;
        QString log;
    };
    const Caso casos[] = {
        {"DatosCliente",
         QStringLiteral("Error Controlador Fiscal metodo : DatosCliente \rMsj: Rechazado\rParams : \r"
                        "  aNombre = CORRALON EL PROGRESO S.A.\r  aTipoDeDocumento = 0\r"
                        "  aDocumento = 30711234566\r  aResponsIVA = 4\r  aDireccion = AV. SAN MARTIN 1234")},
        {"AbrirComprobante", QStringLiteral("Error Controlador Fiscal metodo : AbrirComprobante \rMsj: Rechazado\r"
                                            "Params : \r  aTipoDeComprobante = 2")},
        {"ImprimirPago2g",
         QStringLiteral("Error Controlador Fiscal metodo : ImprimirPago2g\rMsj: Rechazado\rParams : \r"
                        "  g2Descripcion = \r  g2monto = 1210\r  g2DescripcionAdicional = \r"
                        "  g2CodigoFormaPago = 20\r  g2Cuotas = 3\r  g2Cupones = \r  g2Referencia = ")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.metodo);
        const qint32 id = Comprobante(13);
        impresora.Limpiar();
        impresora.Responder(QString::fromLatin1(c.metodo), QStringLiteral("ERROR\tRechazado"));
        avisos.clear();
        EXPECT_FALSE(EnviarComprobanteAControladorFiscal(id, P));
        EXPECT_EQ(UltimaLineaLog(), c.log);
        EXPECT_EQ(avisos, QStringList{QStringLiteral("Rechazado")});
        EXPECT_EQ(impresora.Metodos().last(), QStringLiteral("Finalizar"));
        // Limpiar forgets the lines received but not the scripted replies, so the refusal is
        // lifted here. Without this the next case would stop at DatosCliente and not reach its own
        // call.
        impresora.Responder(QString::fromLatin1(c.metodo), QStringLiteral("OK"));
    }
}

// If the voucher was not closed, the printer's last number belongs to an earlier one. 1533 is
// scripted as bait: asking for it and storing it would give this voucher a number that is not its
// own.
TEST_F(ImpFiscales, AVoucherThePrinterDidNotCloseKeepsItsNumber)
{
    const qint32 id = Comprobante(13);
    const QString antes = Numero(id);
    impresora.Responder(QStringLiteral("CerrarComprobante"), QStringLiteral("ERROR\tComprobante no cerrado"));
    impresora.Responder(QStringLiteral("UltimoComprobante"), QStringLiteral("OK\t1533"));
    EXPECT_FALSE(EnviarComprobanteAControladorFiscal(id, P));
    EXPECT_EQ(avisos, QStringList{QStringLiteral("Comprobante no cerrado")});
    EXPECT_FALSE(impresora.Metodos().contains(QStringLiteral("UltimoComprobante")));
    EXPECT_EQ(Numero(id), antes);
}

// The first two cases fail before a single line goes out. The silent printer does receive
// Inicializar, and nothing follows it, not even Finalizar.
TEST_F(ImpFiscales, APrinterThatCannotBeUsedIsToldAndNothingIsSent)
{
    const qint32 id = Comprobante(13);
    struct Caso {
        const char* nombre;
        QString cambio;
        int esperaMs = 3000;
        bool callada = false;
        // Left empty when just the start of the notice is fixed, as with the port that cannot be
        // opened.
        QString aviso = QString();
    };
    // The model 'X2' does not convert to a number and counts as 0, which is the value the notice
    // shows.
    const Caso casos[] = {
        {"a model that is not a number", QStringLiteral("UPDATE PuntosDeVentasDatosFiscales SET IdImpFiscal = 'X2'"),
         3000, false, QStringLiteral("Modelo de controlador fiscal desconocido: 0.")},
        {"a port without device", QStringLiteral("UPDATE PuntosDeVentasDatosFiscales SET Puerto = 3"), 3000, false},
        {"a printer that does not answer", QString(), 300, true, QStringLiteral("El controlador fiscal no responde.")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // Undoes the previous case, as the changes stay in the table from one turn to the next.
        Exec(QStringLiteral("UPDATE PuntosDeVentasDatosFiscales SET IdImpFiscal = '2', Puerto = 1"));
        if (!c.cambio.isEmpty())
            Exec(c.cambio);
        InstalarDriverFiscalSerie(c.esperaMs);
        // An empty reply makes the fake printer receive the request and answer nothing.
        impresora.Responder(QStringLiteral("Inicializar"), c.callada ? QString() : QStringLiteral("OK"));
        impresora.Limpiar();
        avisos.clear();
        EXPECT_FALSE(EnviarComprobanteAControladorFiscal(id, P));
        // Fatal on purpose: the lines below call first(), which needs a notice in the list.
        ASSERT_EQ(avisos.size(), 1);
        if (!c.aviso.isEmpty())
            EXPECT_EQ(avisos.first(), c.aviso);
        else
            EXPECT_TRUE(avisos.first().startsWith(QStringLiteral("No se pudo abrir el puerto 3")))
                << avisos.first().toStdString();
        EXPECT_EQ(impresora.Lineas(), c.callada ? QStringList{QStringLiteral("Inicializar\t2")} : QStringList());
    }
    impresora.Responder(QStringLiteral("Inicializar"), QStringLiteral("OK"));

    // Without the serial driver installed nothing is available.
    SetFabricaDriverFiscal({});
    avisos.clear();
    impresora.Limpiar();
    Exec(QStringLiteral("UPDATE PuntosDeVentasDatosFiscales SET IdImpFiscal = '2', Puerto = 1"));
    EXPECT_FALSE(EnviarComprobanteAControladorFiscal(id, P));
    EXPECT_EQ(avisos, QStringList{kDriverFiscalNoDisponible});
    EXPECT_EQ(impresora.Lineas(), QStringList());
}

// Here false comes without a notice: an id of 0, one with no voucher, and a fiscal row whose
// Estado is 22 instead of 20. The caller has just the return value to go by.
TEST_F(ImpFiscales, WithoutCopiesOrFiscalDataNothingIsSentNorTold)
{
    EXPECT_FALSE(EnviarComprobanteAControladorFiscal(0, P));
    EXPECT_FALSE(EnviarComprobanteAControladorFiscal(987654, P));
    const qint32 id = Comprobante(13);
    Exec(QStringLiteral("UPDATE PuntosDeVentasDatosFiscales SET Estado = 22"));
    EXPECT_FALSE(EnviarComprobanteAControladorFiscal(id, P));
    EXPECT_FALSE(DtTrvImpFiscales().PreparaDatosFiscales(0));
    EXPECT_FALSE(DtTrvImpFiscales().AbrirQuerysCalc(0));
    EXPECT_EQ(avisos, QStringList());
    EXPECT_EQ(impresora.Lineas(), QStringList());
}

// A copy opens and ends the driver as a print does, but sends a single request between
// CancelarComprobante and Finalizar.
TEST_F(ImpFiscales, TheCopiesAskTheVoucherAndTheZReport)
{
    const qint32 id = Comprobante(13);
    // The number is written in the calculated copy alone, so that is where the request takes it
    // from; 00001534 is sent as 1534, after 2, the code of type 13.
    Exec(QStringLiteral("UPDATE ComprobantesCalc SET Numero = '00001534' WHERE Id_Comp = %1").arg(id));
    EXPECT_TRUE(ObtenerCopiaComprobanteDeControladorFiscal(id, P));
    EXPECT_EQ(impresora.Lineas(),
              (QStringList{QStringLiteral("Inicializar\t2"), QStringLiteral("CancelarComprobante"),
                           QStringLiteral("CopiarComprobante\t2\t1534"), QStringLiteral("Finalizar")}));
    impresora.Limpiar();
    // The record is filled by hand and not stored: the point of sale selects the printer, and the
    // number goes out twice, as both ends of a range of one report.
    TRComprobante z;
    z.IdComprobante = 99;
    z.TipoComprobante = 80;
    z.IdPtoVta = 2;
    z.NroComprobante = "315";
    EXPECT_TRUE(ObtenerCopiaCierreZDeControladorFiscal(z, P));
    EXPECT_EQ(impresora.Lineas(),
              (QStringList{QStringLiteral("Inicializar\t2"), QStringLiteral("CancelarComprobante"),
                           QStringLiteral("ReporteZNumeros\t315\t315\t0"), QStringLiteral("Finalizar")}));
    // SetUp gives fiscal data to point of sale 2 and not to 3, so there is no printer to ask; this
    // too ends in false without a notice.
    z.IdPtoVta = 3;
    EXPECT_FALSE(ObtenerCopiaCierreZDeControladorFiscal(z, P));
    EXPECT_EQ(avisos, QStringList());
}
