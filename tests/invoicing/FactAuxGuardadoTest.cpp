// The save path's routines on the real server: the express purchase paid in
// cash, the source vouchers of an invoice, a delivery note or a dispatch
// brought up to date (several sources each get their state and application
// row), with a failure at each statement, and the queries on the work lines.
#include "core/data/Consulta.h"
#include "core/data/DataModule.h"
#include "core/data/FallasInyectadas.h"
#include "core/data/UsuarioActivo.h"
#include "core/data/Usuarios.h"
#include "core/seam/DbError.h"
#include "invoicing/FactAuxGuardado.h"
#include "support/QStringPrint.h"
#include "support/TestDb.h"
#include "vouchers/Comprobantes.h"
#include "vouchers/ComprobantesEscritura.h"
#include "vouchers/ComprobantesLectura.h"

#include <gtest/gtest.h>

#include <QSqlQuery>
#include <QSqlRecord>

#include <tuple>

using namespace trv;
using namespace trv::test;

namespace {

// Runs free functions of the save path against database tables and compares the resulting rows,
// read back as text. SetUp prepares and connects a seeded schema before each test, so the seeded
// ids and quantities hold whatever an earlier test changed. A source update starts with
// InsertNuevoTMP, because LineaDe files its lines under the editor's IdCompTmp. Guardado then
// supplies the saved voucher, ActualizarComprobanteBaseProcesado gets both, and Calc and Filas
// read the outcome. Fault tests arm one failure, expect the exception and check that no table
// moved before trying the call that succeeds.
class FactAuxGuardado : public ::testing::Test {
protected:
    void SetUp() override
    {
        schema = FreshCompany(QStringLiteral("guardado"), true,
                              {QStringLiteral("tests/invoicing/seeds/articulos-directivas.sql")});
        // UsuarioActivo is global and outlives a test, so it is emptied before user 1 is set.
        VaciarRUsuarios(UsuarioActivo);
        ConnectModule(schema, 1, 1);
        SetUsuarioActivoById(1);
        DefinirComprobantesAUtilizar(0);
    }
    void TearDown() override
    {
        // Runs first because a test that stops halfway would otherwise leave its injected failure
        // armed for the next one.
        QuitarFallasInyectadas();
        // EXPECT and not ASSERT, so that LiberarDataModule still runs when a table is left locked.
        EXPECT_TRUE(SinTablasBloqueadas(schema));
        LiberarDataModule();
    }
    static void Exec(const QString& sql) { Conexion().exec(sql); }
    // Rows of a query, columns joined by "|", rows by "; ".
    static QString Filas(const QString& sql)
    {
        // A NULL column prints as an empty string and a query without rows gives an empty result.
        // Rows keep the order of the query, so a query that returns several needs its own ORDER
        // BY.
        QSqlQuery q = Conexion().query(sql);
        QStringList filas;
        while (q.next()) {
            QStringList c;
            for (int i = 0; i < q.record().count(); ++i)
                c << q.value(i).toString();
            filas << c.join(QLatin1Char('|'));
        }
        return filas.join(QStringLiteral("; "));
    }
    // A saved voucher of the type and total.
    static TRComprobante Guardado(qint32 id, quint8 tipo, double total)
    {
        // The third argument fills both Total and Saldo, so the voucher starts out owing its whole
        // total.
        Exec(
            QStringLiteral("INSERT INTO Comprobantes (Id_Comprobante, Id_Entidad, Id_Sucursal, Id_PtoVta, "
                           "TipoComprobante, Fecha, Id_Empresa, NombreEmpresa, Total, Saldo, Divisa, CotizacionDivisa, "
                           "Estado) VALUES (%1, 1, 1, 2, %2, '2026-12-10', 2, 'CORRALON EL PROGRESO S.A.', %3, %3, "
                           "'P', 1, 2)")
                .arg(id)
                .arg(tipo)
                .arg(total));
        TRComprobante c;
        // ASSERT needs a function that returns void, so a failed read is only recorded here and
        // the caller still receives the voucher.
        EXPECT_TRUE(GetRComprobante(id, c));
        return c;
    }
    // A work line of the editor made from a source line.
    static void LineaDe(const TEditorFacturador& ed, qint32 ori, qint64 det, qint64 calc, double cant, double precio)
    {
        // The quantity goes into both Cantidad and CantTotal. The price is per unit: 4 at 121 and
        // 5 at 36.3 make the 665.5 expected for order 9201.
        Exec(QStringLiteral("INSERT INTO Tmp_ComprobanteDetalle (Id_TmpComp, Id_ComprobanteOri, Id_CompDetalleOri, "
                            "Id_CompDetalleCalcOri, Cantidad, CantTotal, TotalImpuestoIncluidoFinal, Estado) VALUES "
                            "(%1, %2, %3, %4, %5, %5, %6, 20)")
                 .arg(ed.IdCompTmp())
                 .arg(ori)
                 .arg(det)
                 .arg(calc)
                 .arg(cant)
                 .arg(precio));
    }
    static QString Calc(const QString& ids)
    {
        // Sorted by id, so the expected text does not depend on the order of the ids passed in.
        return Filas(QStringLiteral("SELECT Id_CompDetalleCalc, Entregado, Pendiente, Estado FROM CompDetallesCalc "
                                    "WHERE Id_CompDetalleCalc IN (%1) ORDER BY 1")
                         .arg(ids));
    }
    QString schema;
};

} // namespace

TEST_F(FactAuxGuardado, CompraExpressSePagaEnEfectivo)
{
    TEditorFacturador ed(TFFCompraArticulos);
    TRComprobante c;
    // Everything below works on this voucher, so the test stops here if it cannot be read.
    ASSERT_TRUE(GetRComprobante(9250, c));
    // A failure at any statement leaves nothing written and the voucher owing.
    const std::pair<QString, QString> puntos[] = {
        {QStringLiteral("INSERT"), QStringLiteral("Caja")},
        {QStringLiteral("INSERT"), QStringLiteral("ComprobantesFormaPagoDetalle")},
        {QStringLiteral("UPDATE"), QStringLiteral("Comprobantes")}};
    for (const auto& [verbo, tabla] : puntos) {
        SCOPED_TRACE((verbo + QLatin1Char(' ') + tabla).toStdString());
        // Each pass works on a copy because the call changes the voucher it is given, and c must
        // still be unpaid for the successful payment after the loop.
        TRComprobante copia = c;
        InyectarFalla(verbo, tabla);
        EXPECT_ANY_THROW(SetModoPagoCompraExpress(ed, copia));
        QuitarFallasInyectadas();
        // The voucher in memory must stay as it was too, not only its row; otherwise the caller
        // would hold a paid voucher that the database still shows as owing.
        EXPECT_EQ(copia.Estado, c.Estado);
        EXPECT_EQ(Filas(QStringLiteral("SELECT COUNT(*) FROM Caja WHERE Id_Comprobante = 9250")), QStringLiteral("0"));
        EXPECT_EQ(
            Filas(QStringLiteral("SELECT COUNT(*) FROM ComprobantesFormaPagoDetalle WHERE Id_Comprobante = 9250")),
            QStringLiteral("0"));
        EXPECT_EQ(Filas(QStringLiteral("SELECT Estado, Saldo FROM Comprobantes WHERE Id_Comprobante = 9250")),
                  QStringLiteral("2|1000"));
    }

    SetModoPagoCompraExpress(ed, c);
    EXPECT_EQ(c.Estado, 1);
    EXPECT_DOUBLE_EQ(c.Saldo, 0);
    EXPECT_DOUBLE_EQ(ed.ImporteAImputar, 1000);
    // The cash movement of a purchase is negative, money going out, while the payment detail below
    // holds the same 1000 as a positive amount.
    EXPECT_EQ(Filas(QStringLiteral("SELECT Importe, TipoRubroCaja, TipoMovCaja, Detalle, Divisa, Estado FROM Caja "
                                   "WHERE Id_Comprobante = 9250")),
              QStringLiteral("-1000|C|3|FAC de HERRAMIENTAS ARGENTINAS S.A.|P|20"));
    EXPECT_EQ(Filas(QStringLiteral(
                  "SELECT TipoMovCaja, Importe FROM ComprobantesFormaPagoDetalle WHERE Id_Comprobante = 9250")),
              QStringLiteral("1|1000"));
    EXPECT_EQ(Filas(QStringLiteral("SELECT Estado, Saldo FROM Comprobantes WHERE Id_Comprobante = 9250")),
              QStringLiteral("1|0"));

    // A voucher without id does nothing.
    const QString cajas = Filas(QStringLiteral("SELECT COUNT(*) FROM Caja"));
    TRComprobante sinId;
    // With an amount to pay, a new cash row would show up in the count if the missing id did not
    // stop the call.
    sinId.Total = 50;
    SetModoPagoCompraExpress(ed, sinId);
    EXPECT_EQ(Filas(QStringLiteral("SELECT COUNT(*) FROM Caja")), cajas);
    EXPECT_EQ(sinId.Estado, 0);
}

// One invoice draws on two orders, so the sources have to be taken from the lines: the editor's
// IdCompOri names only 9201.
TEST_F(FactAuxGuardado, FacturaDeDosPedidosActualizaCadaOrigen)
{
    TEditorFacturador ed(TFFactArticulos);
    ed.InsertNuevoTMP();
    ed.ProcesandoComprobanteBase = true;
    ed.IdCompOri = 9201;
    // 4 of the 10 drills and the 5 bit sets of order 9201, the 3 generators
    // of order 9202; a deleted line counts nothing.
    LineaDe(ed, 9201, 9401, 9501, 4, 121);
    LineaDe(ed, 9201, 9402, 9502, 5, 36.3);
    LineaDe(ed, 9202, 9403, 9503, 3, 22.0);
    // Counting this line would add 99 to the 3 units delivered on 9503 and spoil its expected 3|0.
    Exec(QStringLiteral("INSERT INTO Tmp_ComprobanteDetalle (Id_TmpComp, Id_ComprobanteOri, Id_CompDetalleCalcOri, "
                        "CantTotal, Estado) VALUES (%1, 9202, 9503, 99, 22)")
             .arg(ed.IdCompTmp()));
    const TRComprobante c = Guardado(9210, 12, 731.5);

    // A failure at any statement leaves every source as it was.
    const QString antes = Calc(QStringLiteral("9501,9502,9503"));
    // Each number stays within the rows this invoice touches: three calculation lines, three
    // detail lines, two orders and two application rows. A pass in which nothing fails is caught
    // by EXPECT_THROW.
    const std::tuple<QString, QString, int> puntos[] = {
        {QStringLiteral("UPDATE"), QStringLiteral("CompDetallesCalc"), 3},
        {QStringLiteral("UPDATE"), QStringLiteral("ComprobantesDetalles"), 2},
        {QStringLiteral("UPDATE"), QStringLiteral("Comprobantes"), 2},
        {QStringLiteral("INSERT"), QStringLiteral("ComprobantesAfectadosSaldos"), 2}};
    for (const auto& [verbo, tabla, n] : puntos) {
        SCOPED_TRACE((verbo + QLatin1Char(' ') + tabla).toStdString());
        InyectarFalla(verbo, tabla, n);
        EXPECT_THROW(ActualizarComprobanteBaseProcesado(ed, c), DbError);
        QuitarFallasInyectadas();
        EXPECT_EQ(Calc(QStringLiteral("9501,9502,9503")), antes);
        EXPECT_EQ(
            Filas(QStringLiteral("SELECT Estado FROM Comprobantes WHERE Id_Comprobante IN (9201, 9202) ORDER BY 1")),
            QStringLiteral("8; 8"));
        EXPECT_EQ(Filas(QStringLiteral("SELECT COUNT(*) FROM ComprobantesAfectadosSaldos WHERE Id_Comprobante = 9210")),
                  QStringLiteral("0"));
    }

    ActualizarComprobanteBaseProcesado(ed, c);
    EXPECT_EQ(Calc(QStringLiteral("9501,9502,9503")), QStringLiteral("9501|4|6|8; 9502|5|0|7; 9503|3|0|7"));
    EXPECT_EQ(
        Filas(QStringLiteral("SELECT Id_Venta, Estado FROM ComprobantesDetalles WHERE Id_Venta IN (9401, 9402, 9403) "
                             "ORDER BY 1")),
        QStringLiteral("9401|8; 9402|7; 9403|7"));
    // An order closes only when none of its lines is pending: 9502 is complete, but the 6 left on
    // 9501 keep 9201 in state 8.
    EXPECT_EQ(
        Filas(QStringLiteral("SELECT Id_Comprobante, Estado FROM Comprobantes WHERE Id_Comprobante IN (9201, 9202) "
                             "ORDER BY 1")),
        QStringLiteral("9201|8; 9202|7"));
    // One application row per source; they add up to the invoice's total
    // (9201's lines 665.5, 9202's 66).
    EXPECT_EQ(Filas(QStringLiteral("SELECT Id_ComprobanteAfectado, ImporteAplicado, SaldoAnt, SaldoPos, Estado FROM "
                                   "ComprobantesAfectadosSaldos WHERE Id_Comprobante = 9210 ORDER BY 1")),
              QStringLiteral("9201|665.5|0|0|2; 9202|66|0|0|2"));
    // The call changes the editor's source: it began as 9201 and is left on 9202.
    EXPECT_EQ(ed.IdCompOri, 9202);

    // The remaining 6 drills close the line and the order.
    TEditorFacturador ed2(TFFactArticulos);
    // A second editor gets its own work id, so the lines of the first invoice are not delivered
    // twice.
    ed2.InsertNuevoTMP();
    ed2.ProcesandoComprobanteBase = true;
    ed2.IdCompOri = 9201;
    LineaDe(ed2, 9201, 9401, 9501, 6, 121);
    ActualizarComprobanteBaseProcesado(ed2, Guardado(9211, 12, 726));
    // Deliveries add up across invoices: 4 from the first and 6 from this one make 10. With 9502
    // already closed, order 9201 closes as well.
    EXPECT_EQ(Calc(QStringLiteral("9501")), QStringLiteral("9501|10|0|7"));
    EXPECT_EQ(Filas(QStringLiteral("SELECT Estado FROM Comprobantes WHERE Id_Comprobante = 9201")),
              QStringLiteral("7"));
    EXPECT_EQ(
        Filas(QStringLiteral("SELECT ImporteAplicado FROM ComprobantesAfectadosSaldos WHERE Id_Comprobante = 9211")),
        QStringLiteral("726"));
}

// The same voucher type, 81, leaves different states depending on its source: 36 then 35 for 9203,
// 5 then 42 for 9204.
TEST_F(FactAuxGuardado, EstadosSegunElTipoDeOrigenYDeComprobante)
{
    struct Caso {
        const char* nombre;
        quint8 tipo;
        qint32 origen;
        qint64 det, calc;
        double cantidad;
        // linea is delivered|pending|state of the source line, and cabecera is the state of its
        // voucher.
        QString linea, cabecera;
    };
    // The order matters, since each pair shares one source line of 10 units: 4 and then 6 on 9504,
    // 7 and then 3 on 9505. The total case only reaches 10 because the partial one ran before it.
    const Caso casos[] = {
        {"despacho de un remito, parcial", 81, 9203, 9404, 9504, 4, QStringLiteral("4|6|36"), QStringLiteral("36")},
        {"despacho de un remito, total", 81, 9203, 9404, 9504, 6, QStringLiteral("10|0|35"), QStringLiteral("35")},
        {"despacho de una orden de trabajo, parcial", 81, 9204, 9405, 9505, 7, QStringLiteral("7|3|5"),
         QStringLiteral("5")},
        {"despacho de una orden de trabajo, total", 81, 9204, 9405, 9505, 3, QStringLiteral("10|0|42"),
         QStringLiteral("42")},
    };
    qint32 id = 9220;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        TEditorFacturador ed(TFFactArticulos);
        ed.InsertNuevoTMP();
        ed.ProcesandoComprobanteBase = true;
        ed.IdCompOri = c.origen;
        LineaDe(ed, c.origen, c.det, c.calc, c.cantidad, 0);
        // The id goes up before use, so the vouchers are 9221 to 9224 and do not collide.
        ActualizarComprobanteBaseProcesado(ed, Guardado(++id, c.tipo, 0));
        EXPECT_EQ(Filas(QStringLiteral("SELECT Entregado, Pendiente, Estado FROM CompDetallesCalc WHERE "
                                       "Id_CompDetalleCalc = %1")
                            .arg(c.calc)),
                  c.linea);
        EXPECT_EQ(Filas(QStringLiteral("SELECT Estado FROM Comprobantes WHERE Id_Comprobante = %1").arg(c.origen)),
                  c.cabecera);
    }
    // Without a source voucher in process nothing moves.
    TEditorFacturador ed(TFFactArticulos);
    ed.InsertNuevoTMP();
    // A valid line of 1 unit, which would turn 9501 into 1|9 if it were processed;
    // ProcesandoComprobanteBase is left unset, so it stays at 0|10.
    LineaDe(ed, 9201, 9401, 9501, 1, 0);
    ActualizarComprobanteBaseProcesado(ed, Guardado(9299, 12, 0));
    EXPECT_EQ(Calc(QStringLiteral("9501")), QStringLiteral("9501|0|10|8"));
}

TEST_F(FactAuxGuardado, ConsultasSobreLasLineas)
{
    TEditorFacturador ed(TFFactArticulos);
    ed.InsertNuevoTMP();
    EXPECT_FALSE(DetalleConArticulos(ed));
    const QString id = QString::number(ed.IdCompTmp());
    // Neither line counts as an article: the first has article 0 and the second is deleted, state
    // 22.
    Exec(QStringLiteral("INSERT INTO Tmp_ComprobanteDetalle (Id_TmpComp, Id_Articulo, Cantidad, Estado) VALUES "
                        "(%1, 0, 1, 20), (%1, 9101, 2, 22)")
             .arg(id));
    EXPECT_FALSE(DetalleConArticulos(ed));
    Exec(QStringLiteral("INSERT INTO Tmp_ComprobanteDetalle (Id_TmpComp, Id_Articulo, Cantidad, Estado) VALUES "
                        "(%1, 9101, 3, 20), (%1, 9101, 1.5, 20), (%1, 9104, 7, 20)")
             .arg(id));
    EXPECT_TRUE(DetalleConArticulos(ed));
    // 3 + 1.5 = 4.5; the deleted line of 2 and the 7 units of article 9104 stay out.
    EXPECT_DOUBLE_EQ(GetCantidadTotalArt(ed, 9101), 4.5);
    EXPECT_DOUBLE_EQ(GetCantidadTotalArt(ed, 9102), 0);
    // Article 0 gives 0 even though a live line with that id and quantity 1 exists.
    EXPECT_DOUBLE_EQ(GetCantidadTotalArt(ed, 0), 0);

    Exec(QStringLiteral("INSERT INTO TMP_CompOtrosTributos (Id_TmpComp, Id_Tributo, Importe, Estado) VALUES "
                        "(%1, 2, 12.1, 20), (%1, 2, 0.3, 20), (%1, 2, 0, 20), (%1, 3, 50, 20), (%1, 2, 99, 22)")
             .arg(id));
    // 12.1 + 0.3 + 0 = 12.4, without the 50 of tribute 3 or the deleted 99. The tolerance is there
    // because these decimals have no exact binary form.
    EXPECT_NEAR(GetImporteTtlTributo(ed, 2), 12.4, 1e-9);
    EXPECT_DOUBLE_EQ(GetImporteTtlTributo(ed, 7), 0);
}

// The editor's single dispatch is copied only to live lines marked as imported, and only for stock
// movements whose dispatch exists.
TEST_F(FactAuxGuardado, DespachoUnicoDeUnMovimientoInterno)
{
    Exec(QStringLiteral("INSERT INTO Despachos (Id_Despacho, Id_Entidad, Despacho, Estado) VALUES "
                        "(9901, 1, '26001IC04000123K', 20)"));
    struct Caso {
        const char* nombre;
        int tipo;
        qint32 despacho;
        QString lineas;
    };
    const Caso casos[] = {
        {"movimiento interno", TFIngresoStock, 9901, QStringLiteral("1|9901|26001IC04000123K; 0|0|; 1|0|")},
        {"despacho que no existe", TFEgresoStock, 9999, QStringLiteral("1|0|; 0|0|; 1|0|")},
        {"sin despacho", TFIngresoStock, 0, QStringLiteral("1|0|; 0|0|; 1|0|")},
        {"otro comprobante", TFFactArticulos, 9901, QStringLiteral("1|0|; 0|0|; 1|0|")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        TEditorFacturador ed(c.tipo);
        ed.InsertNuevoTMP();
        ed.IdDespachoUnico = c.despacho;
        Exec(QStringLiteral("INSERT INTO Tmp_ComprobanteDetalle (Id_TmpComp, NroRenglon, EsArticuloImportado, Estado) "
                            "VALUES (%1, 1, 1, 20), (%1, 2, 0, 20), (%1, 3, 1, 22)")
                 .arg(ed.IdCompTmp()));
        SetDetalleDespachoUnico(ed);
        // IFNULL gives an unset dispatch one fixed form, 0 and empty text, so NULL and 0 compare
        // as equal here.
        EXPECT_EQ(Filas(QStringLiteral("SELECT EsArticuloImportado, IFNULL(Id_Despacho, 0), IFNULL(DESPACHO, '') FROM "
                                       "Tmp_ComprobanteDetalle WHERE Id_TmpComp = %1 ORDER BY NroRenglon")
                            .arg(ed.IdCompTmp())),
                  c.lineas);
    }
}
