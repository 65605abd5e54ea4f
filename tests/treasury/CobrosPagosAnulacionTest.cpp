// Annulling a collection or payment: every row it wrote takes the state, the
// vouchers behind its means are treated by their kind, the vouchers it paid
// go back to the balance and state they had, commission vouchers are reached
// through its relation rows, and a step that cannot do its part makes the
// whole annulment a failure, with the real error of the server behind it.
#include "core/data/Consulta.h"
#include "core/data/DataModule.h"
#include "core/data/FallasInyectadas.h"
#include "core/data/UsuarioActivo.h"
#include "core/data/Usuarios.h"
#include "core/settings/IniSistema.h"
#include "support/QStringPrint.h"
#include "support/LogPrueba.h"
#include "support/ScriptedSeam.h"
#include "support/TempProgramFolder.h"
#include "support/TestDb.h"
#include "treasury/AnulacionCuentasCaja.h"
#include "treasury/CobrosPagosAnulacion.h"
#include "vouchers/Comprobantes.h"
#include "vouchers/ComprobantesAnulacion.h"
#include "vouchers/ComprobantesAplicaciones.h"

#include <gtest/gtest.h>

using namespace trv;
using namespace trv::test;

namespace {

class AnulacionCobrosPagos : public ::testing::Test {
protected:
    void SetUp() override
    {
        InicIni();
        schema = FreshCompany(QStringLiteral("anucp"), true, {QStringLiteral("db/testing/810-fallas-provocadas.sql")});
        VaciarRUsuarios(UsuarioActivo);
        ConnectModule(schema, 1, 1);
        SetUsuarioActivoById(1);
        DefinirComprobantesAUtilizar(0);
        antes = AnulacionOtrosSubsistemas();
    }
    void TearDown() override
    {
        QuitarFallasInyectadas();
        SetAnulacionOtrosSubsistemas(antes);
        EXPECT_TRUE(SinTablasBloqueadas(schema));
        LiberarDataModule();
        LiberarIni();
    }

    static void Exec(const QString& sql) { Conexion().exec(sql); }
    static QString Texto(const QString& sql) { return Valor<QString>(sql); }

    // A voucher of the demo company, point of sale 3.
    static void Comprobante(int id, int tipo, int empresa, const QString& nro, const QString& total,
                            const QString& saldo, int estado, const QString& fecha = QStringLiteral("2026-12-10"))
    {
        Exec(QStringLiteral(
                 "INSERT INTO Comprobantes (Id_Comprobante, Id_Entidad, Id_Sucursal, Id_PtoVta, TipoComprobante, "
                 "NroPtoVta, NroComprobante, Fecha, Id_Empresa, CodigoEmpresa, NombreEmpresa, SubTotal, Total, "
                 "Saldo, Divisa, CotizacionDivisa, Id_Usuario, Estado) "
                 "SELECT %1, 1, 1, 3, %2, '0003', '%3', '%4', Id_Empresa, Codigo, Nombre, %5, %5, %6, 'P', 1, 1, %7 "
                 "FROM Empresas WHERE Id_Empresa = %8")
                 .arg(id)
                 .arg(tipo)
                 .arg(nro, fecha, total, saldo)
                 .arg(estado)
                 .arg(empresa));
    }
    // One application of `comp` (with its sub-voucher, 0 for none) to `afectado`.
    static void Relacion(int comp, int sub, int afectado, const QString& ant, const QString& aplicado,
                         const QString& pos, int estado)
    {
        ASSERT_TRUE(InsertRegRelacionCompsSaldos(comp, sub, afectado, ant.toDouble(), aplicado.toDouble(),
                                                 pos.toDouble(), quint8(estado)));
    }
    static void DetallePago(int comp, int tipo, int codigo, const QString& importe, int idModo, int tipoModo)
    {
        Exec(QStringLiteral(
                 "INSERT INTO ComprobantesFormaPagoDetalle (Id_Comprobante, Tipo, Fecha, TipoMovCaja, Importe, "
                 "ImporteDivAplicado, Divisa, Cotizacion, Id_ComprobanteModoPago, TipoCompModoPago, Estado) "
                 "VALUES (%1, %2, '2026-12-10', %3, %4, 0, 'P', 1, %5, %6, 20)")
                 .arg(comp)
                 .arg(tipo)
                 .arg(codigo)
                 .arg(importe)
                 .arg(idModo == 0 ? QStringLiteral("NULL") : QString::number(idModo))
                 .arg(tipoModo == 0 ? QStringLiteral("NULL") : QString::number(tipoModo)));
    }
    static void Caja(int comp, int tipoComp, int codigo, const QString& importe, char rubro)
    {
        Exec(QStringLiteral(
                 "INSERT INTO Caja (Id_Entidad, Id_Sucursal, Id_PtoVta, Fecha, TipoRubroCaja, Detalle, Importe, "
                 "Divisa, Cotizacion, TipoMovCaja, Id_Comprobante, TipoCompOri, Id_UsuarioAlta, Estado) "
                 "VALUES (1, 1, 3, '2026-12-10', '%1', 'Cobranza diciembre', %2, 'P', 1, %3, %4, %5, 1, 20)")
                 .arg(QChar::fromLatin1(rubro))
                 .arg(importe)
                 .arg(codigo)
                 .arg(comp)
                 .arg(tipoComp));
    }
    static void CtaCte(int comp, int sub, int tipo, int empresa, const QString& importe)
    {
        Exec(QStringLiteral(
                 "INSERT INTO CCEmpre (Id_Entidad, Id_Sucursal, Id_PtoVta, Id_Comprobante, Id_SubComprobante, "
                 "TipoComprobante, NroPtoVta, NroComprobante, Fecha, Id_Empresa, Divisa, Cotizacion, Importe, "
                 "Id_Usuario, Estado) VALUES (1, 1, 3, %1, %2, %3, '0003', '00000001', '2026-12-10', %4, 'P', 1, "
                 "%5, 1, 20)")
                 .arg(comp)
                 .arg(sub == 0 ? QStringLiteral("NULL") : QString::number(sub))
                 .arg(tipo)
                 .arg(empresa)
                 .arg(importe));
    }
    static void Cheque(int id, const QString& nro, const QString& importe, int recibidoDe, int ingreso)
    {
        Exec(
            QStringLiteral("INSERT INTO Cheques (Id_Cheque, Id_Entidad, Id_Sucursal, Id_PtoVta, NroPtoVta, NroInterno, "
                           "NroCheque, Id_EntidadBancaria, EnCartera, FechaRecibido, FechaDeposito, Id_RecibidoDe, "
                           "Importe, Id_Comprobante_Ingreso, CompIngresoTipo, Divisa, Cotizacion, Estado) "
                           "VALUES (%1, 1, 1, 3, '0003', '%2', '%2', 1, 1, '2026-12-10', '2026-12-30', %3, %4, %5, 42, "
                           "'P', 1, 20)")
                .arg(id)
                .arg(nro)
                .arg(recibidoDe)
                .arg(importe)
                .arg(ingreso));
    }

    static QString SaldoYEstado(int id)
    {
        return Texto(QStringLiteral("SELECT CONCAT(Saldo + 0, '|', Estado) FROM Comprobantes WHERE Id_Comprobante = %1")
                         .arg(id));
    }
    static QString Estado(int id)
    {
        return Texto(QStringLiteral("SELECT Estado FROM Comprobantes WHERE Id_Comprobante = %1").arg(id));
    }
    // The states of a table's rows whose column holds the id, lowest first.
    static QString Estados(const QString& tabla, const QString& columna, int id)
    {
        return Texto(QStringLiteral("SELECT GROUP_CONCAT(Estado ORDER BY Estado) FROM %1 WHERE %2 = %3")
                         .arg(tabla, columna)
                         .arg(id));
    }

    // Receipt 9010 (type 42) of CORRALON EL PROGRESO S.A. for 800,000.00 paid
    // invoice 9001 (605,000.00) in full and 195,000.00 of invoice 9002
    // (363,000.00), with a cheque of 450,000.00, a transfer of 250,000.00 to
    // the bank BANCO REGIONAL DEL CENTRO S.A., a VAT withholding certificate
    // of 30,000.00 and a credit note of 70,000.00. Receipt 9020 of the same
    // customer, of another day, stands beside it.
    void CobroCompleto()
    {
        Comprobante(9001, 12, 2, QStringLiteral("00001601"), QStringLiteral("605000.00"), QStringLiteral("0"), 1,
                    QStringLiteral("2026-11-20"));
        Comprobante(9002, 12, 2, QStringLiteral("00001602"), QStringLiteral("363000.00"), QStringLiteral("168000.00"),
                    2, QStringLiteral("2026-11-24"));
        Comprobante(9013, 18, 2, QStringLiteral("00000311"), QStringLiteral("70000.00"), QStringLiteral("0"), 1,
                    QStringLiteral("2026-11-28"));
        Comprobante(9010, 42, 2, QStringLiteral("00000512"), QStringLiteral("800000.00"), QStringLiteral("0"), 20);
        Comprobante(9011, 104, 22, QStringLiteral("00000077"), QStringLiteral("250000.00"), QStringLiteral("0"), 20);
        Comprobante(9012, 52, 2, QStringLiteral("00004471"), QStringLiteral("30000.00"), QStringLiteral("0"), 1);
        Relacion(9010, 0, 9001, QStringLiteral("605000"), QStringLiteral("605000"), QStringLiteral("0"), 1);
        Relacion(9010, 0, 9002, QStringLiteral("363000"), QStringLiteral("195000"), QStringLiteral("168000"), 2);
        Relacion(9011, 0, 9010, QStringLiteral("0"), QStringLiteral("250000"), QStringLiteral("0"), 20);
        Relacion(9012, 0, 9010, QStringLiteral("0"), QStringLiteral("30000"), QStringLiteral("0"), 20);
        Relacion(9013, 0, 9010, QStringLiteral("70000"), QStringLiteral("70000"), QStringLiteral("0"), 1);
        Cheque(9101, QStringLiteral("00004512"), QStringLiteral("450000.00"), 2, 9010);
        DetallePago(9010, 42, 4, QStringLiteral("450000.00"), 9101, 96);
        DetallePago(9010, 42, 7, QStringLiteral("250000.00"), 9011, 104);
        DetallePago(9010, 42, 10, QStringLiteral("30000.00"), 9012, 52);
        DetallePago(9010, 42, 8, QStringLiteral("70000.00"), 9013, 18);
        Caja(9010, 42, 4, QStringLiteral("450000.00"), 'J');
        Caja(9012, 52, 10, QStringLiteral("30000.00"), 'J');
        CtaCte(9010, 0, 42, 2, QStringLiteral("-800000.00"));
        CtaCte(9010, 9011, 104, 22, QStringLiteral("250000.00"));
        Exec(QStringLiteral(
            "INSERT INTO ComprobantesFacturasOtrosTributos (Id_Entidad, Id_Sucursal, Id_PtoVta, Id_Comprobante, "
            "Id_TipoAnticipoTributo, Id_CompCertificado, TipoCompCertificado, Id_Empresa, Fecha, Id_Tributo, "
            "Concepto, Importe, Estado) VALUES (1, 1, 3, 9010, 2, 9012, 52, 2, '2026-12-10', 6, "
            "'Retención IVA', 30000, 20)"));
        // The receipt beside it.
        Comprobante(9020, 42, 2, QStringLiteral("00000513"), QStringLiteral("12100.00"), QStringLiteral("0"), 20,
                    QStringLiteral("2026-12-11"));
        Relacion(9020, 0, 9002, QStringLiteral("168000"), QStringLiteral("12100"), QStringLiteral("155900"), 2);
        DetallePago(9020, 42, 3, QStringLiteral("12100.00"), 0, 0);
        Caja(9020, 42, 3, QStringLiteral("12100.00"), 'J');
        CtaCte(9020, 0, 42, 2, QStringLiteral("-12100.00"));
        Exec(QStringLiteral("UPDATE Comprobantes SET Saldo = 155900 WHERE Id_Comprobante = 9002"));
    }

    // Takes away every row the seeds wrote (ids 9000 to 9999).
    static void BorrarSemillas()
    {
        for (const char* t : {"ComprobantesAfectadosSaldos", "ComprobantesFormaPagoDetalle", "Caja", "CCEmpre",
                              "ComprobantesFacturasOtrosTributos", "Comprobantes"})
            Exec(QStringLiteral("DELETE FROM %1 WHERE Id_Comprobante BETWEEN 9000 AND 9999").arg(QLatin1String(t)));
        Exec(QStringLiteral("DELETE FROM Cheques WHERE Id_Cheque BETWEEN 9000 AND 9999"));
    }

    // Everything the receipt 9010 and its neighbour wrote, state by state.
    QString EstadosCobro()
    {
        QStringList l;
        for (int id : {9010, 9011, 9012, 9013, 9020})
            l << QString::number(id) + QLatin1Char('=') + Estado(id);
        l << QStringLiteral("cheque=") + Texto(QStringLiteral("SELECT Estado FROM Cheques WHERE Id_Cheque = 9101"));
        l << QStringLiteral("detalle=") +
                 Estados(QStringLiteral("ComprobantesFormaPagoDetalle"), QStringLiteral("Id_Comprobante"), 9010);
        l << QStringLiteral("aplica=") +
                 Estados(QStringLiteral("ComprobantesAfectadosSaldos"), QStringLiteral("Id_Comprobante"), 9010);
        l << QStringLiteral("aplicado=") +
                 Estados(QStringLiteral("ComprobantesAfectadosSaldos"), QStringLiteral("Id_ComprobanteAfectado"), 9010);
        l << QStringLiteral("caja=") + Estados(QStringLiteral("Caja"), QStringLiteral("Id_Comprobante"), 9010);
        l << QStringLiteral("cajaret=") + Estados(QStringLiteral("Caja"), QStringLiteral("Id_Comprobante"), 9012);
        l << QStringLiteral("ctacte=") + Estados(QStringLiteral("CCEmpre"), QStringLiteral("Id_Comprobante"), 9010);
        l << QStringLiteral("tributos=") +
                 Estados(QStringLiteral("ComprobantesFacturasOtrosTributos"), QStringLiteral("Id_Comprobante"), 9010);
        l << QStringLiteral("vecino=") +
                 Estados(QStringLiteral("ComprobantesFormaPagoDetalle"), QStringLiteral("Id_Comprobante"), 9020) +
                 QLatin1Char('/') + Estados(QStringLiteral("Caja"), QStringLiteral("Id_Comprobante"), 9020) +
                 QLatin1Char('/') + Estados(QStringLiteral("CCEmpre"), QStringLiteral("Id_Comprobante"), 9020) +
                 QLatin1Char('/') +
                 Estados(QStringLiteral("ComprobantesAfectadosSaldos"), QStringLiteral("Id_Comprobante"), 9020);
        l << QStringLiteral("facturas=") + SaldoYEstado(9001) + QLatin1Char(',') + SaldoYEstado(9002) +
                 QLatin1Char(',') + SaldoYEstado(9013);
        return l.join(QLatin1Char(' '));
    }
    static QString EsperadoCobro(int e, const QString& facturas)
    {
        const QString s = QString::number(e);
        return QStringLiteral(
                   "9010=%1 9011=%1 9012=%1 9013=1 9020=20 cheque=%1 detalle=%1,%1,%1,%1 aplica=%1,%1 "
                   "aplicado=%1,%1,%1 caja=%1 cajaret=%1 ctacte=%1,%1 tributos=%1 vecino=20/20/20/2 facturas=")
                   .arg(s) +
               facturas;
    }

    QString schema;
    ScriptedSeam seam;
    TempProgramFolder programa;
    TAnulacionOtrosSubsistemas antes;
};

class AnulacionCobroPorEstado : public AnulacionCobrosPagos, public ::testing::WithParamInterface<int> {};

TEST_P(AnulacionCobroPorEstado, ACollectionWithChequeTransferWithholdingAndCreditNoteIsUndoneWhole)
{
    CobroCompleto();
    const int e = GetParam();
    ASSERT_TRUE(AnularEliminarCobroPago(9010, quint8(e))) << seam.messages().join(QStringLiteral(" / ")).toStdString();
    // The invoice paid in full owes all of it again; the one paid in part
    // keeps what the later receipt paid. The credit note keeps its state.
    EXPECT_EQ(EstadosCobro(), EsperadoCobro(e, QStringLiteral("605000|2,350900|2,0|1")));
    EXPECT_TRUE(seam.messages().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Estados, AnulacionCobroPorEstado, ::testing::Values(3, 21, 22));

// The voucher inspector's annulment reaches the same rows through its hook.
TEST_F(AnulacionCobrosPagos, TheVoucherAnnulmentOfACollectionMarksTheSameRows)
{
    CobroCompleto();
    InstalarAnulacionCuentasCaja();
    {
        const TResultadoAnulacion anulacion = AnularEliminarComprobante(9010, nullptr, false, 3);
        ASSERT_TRUE(anulacion.Hecho) << anulacion.TextosMensajes().join(QLatin1Char('\n')).toStdString();
    }
    EXPECT_EQ(EstadosCobro(), EsperadoCobro(3, QStringLiteral("605000|2,350900|2,0|1")));
}

// A partial annulment stops the voucher annulment, which tells the user what
// was done and what failed.
TEST_F(AnulacionCobrosPagos, APartialAnnulmentIsToldByTheVoucherAnnulment)
{
    CobroCompleto();
    InstalarAnulacionCuentasCaja();
    InyectarFalla(QStringLiteral("UPDATE"), QStringLiteral("CCEmpre"));
    const TResultadoAnulacion r = AnularEliminarComprobante(9010, nullptr, false, 3);
    EXPECT_FALSE(r.Hecho);
    ASSERT_EQ(r.Mensajes.size(), 1);
    EXPECT_EQ(r.Mensajes[0].Tipo, MsgKind::Error);
    EXPECT_TRUE(r.Mensajes[0].Texto.contains(QStringLiteral(", no pudo anularse por completo.")));
    EXPECT_TRUE(r.Mensajes[0].Texto.contains(QStringLiteral("\nFalló: anulación del cobro/pago.")));
    EXPECT_TRUE(seam.messages().isEmpty()) << "the annulment shows nothing itself";
    EXPECT_EQ(Estados(QStringLiteral("CCEmpre"), QStringLiteral("Id_Comprobante"), 9010), QStringLiteral("20,20"));
    EXPECT_EQ(Estado(9010), QStringLiteral("3"));
}

TEST_F(AnulacionCobrosPagos, OnlyAnAnnulmentStateAndAVoucherAreAccepted)
{
    CobroCompleto();
    const QString antes = EstadosCobro();
    for (int e : {0, 1, 2, 20, 44})
        EXPECT_FALSE(AnularEliminarCobroPago(9010, quint8(e))) << e;
    EXPECT_FALSE(AnularEliminarCobroPago(0, 22));
    EXPECT_EQ(EstadosCobro(), antes);
}

TEST_F(AnulacionCobrosPagos, APaymentOrderPutsItsPortfolioChequeBackAndMarksTheCardPaymentsCashRow)
{
    // Payment order 9210 to HERRAMIENTAS ARGENTINAS S.A. paid purchase
    // invoice 9201 (484,000.00) with a portfolio cheque of 300,000.00 and a
    // card payment of 184,000.00, whose cash row is kept under its voucher.
    Comprobante(9201, 26, 12, QStringLiteral("00012877"), QStringLiteral("484000.00"), QStringLiteral("0"), 1,
                QStringLiteral("2026-11-18"));
    Comprobante(9210, 5, 12, QStringLiteral("00000042"), QStringLiteral("484000.00"), QStringLiteral("0"), 20);
    Comprobante(9211, 99, 12, QStringLiteral("00000913"), QStringLiteral("184000.00"), QStringLiteral("0"), 20);
    Relacion(9210, 0, 9201, QStringLiteral("484000"), QStringLiteral("484000"), QStringLiteral("0"), 1);
    Cheque(9102, QStringLiteral("00007781"), QStringLiteral("300000.00"), 1, 51);
    Exec(QStringLiteral(
        "UPDATE Cheques SET EnCartera = 0, Id_Comprobante_Egreso = 9210, CompEgresoTipo = 5, CompEgresoSuc = '0003', "
        "CompEgresoNro = '00000042', Id_EntregadoA = 12, CodigoEntregadoA = '500', "
        "EntregadoA = 'HERRAMIENTAS ARGENTINAS S.A.', FechaEgreso = '2026-12-10', ResponsableEgreso = 'ADMIN' "
        "WHERE Id_Cheque = 9102"));
    DetallePago(9210, 5, 5, QStringLiteral("300000.00"), 9102, 96);
    DetallePago(9210, 5, 6, QStringLiteral("184000.00"), 9211, 99);
    Caja(9210, 5, 5, QStringLiteral("-300000.00"), 'E');
    Caja(9211, 99, 6, QStringLiteral("-184000.00"), 'E');
    CtaCte(9210, 0, 5, 12, QStringLiteral("484000.00"));

    ASSERT_TRUE(AnularEliminarCobroPago(9210, 22));
    EXPECT_EQ(Texto(QStringLiteral(
                  "SELECT CONCAT_WS('|', EnCartera, IFNULL(Id_Comprobante_Egreso, 0), IFNULL(CompEgresoTipo, 0), "
                  "IFNULL(CompEgresoSuc, ''), IFNULL(CompEgresoNro, ''), IFNULL(Id_EntregadoA, 0), "
                  "IFNULL(CodigoEntregadoA, ''), IFNULL(EntregadoA, ''), IFNULL(FechaEgreso, '-'), "
                  "IFNULL(ResponsableEgreso, ''), Estado) FROM Cheques WHERE Id_Cheque = 9102")),
              QStringLiteral("1|0|0|||0|||-||20"));
    EXPECT_EQ(Estado(9210), QStringLiteral("22"));
    EXPECT_EQ(Estado(9211), QStringLiteral("22"));
    EXPECT_EQ(Estados(QStringLiteral("Caja"), QStringLiteral("Id_Comprobante"), 9211), QStringLiteral("22"));
    EXPECT_EQ(Estados(QStringLiteral("Caja"), QStringLiteral("Id_Comprobante"), 9210), QStringLiteral("22"));
    EXPECT_EQ(Estados(QStringLiteral("CCEmpre"), QStringLiteral("Id_Comprobante"), 9210), QStringLiteral("22"));
    EXPECT_EQ(SaldoYEstado(9201), QStringLiteral("484000|2"));
}

struct CasoNotaDeDebito {
    int tipo;
    const char* enCartera;
};

std::string NombreCasoNota(const ::testing::TestParamInfo<CasoNotaDeDebito>& i)
{
    return i.param.tipo == 15 ? "venta" : "compra";
}

class AnulacionNotaDeDebito : public AnulacionCobrosPagos, public ::testing::WithParamInterface<CasoNotaDeDebito> {};

// A debit note that charged back a rejected cheque: the rejection is cleared
// and the cheque active again; a sales note takes it back into the
// portfolio, a purchase note leaves it out.
TEST_P(AnulacionNotaDeDebito, TheRejectedChequeIsClearedAndActiveAgain)
{
    const CasoNotaDeDebito caso = GetParam();
    Comprobante(9301, caso.tipo, caso.tipo == 15 ? 2 : 12, QStringLiteral("00000088"), QStringLiteral("151250.00"),
                QStringLiteral("151250.00"), 2);
    Cheque(9103, QStringLiteral("00005120"), QStringLiteral("150000.00"), 2, 55);
    Exec(QStringLiteral(
        "UPDATE Cheques SET EnCartera = 0, FechaRechazo = '2026-12-09', Id_ComprobanteRechazo = 9301, Estado = 44 "
        "WHERE Id_Cheque = 9103"));
    DetallePago(9301, caso.tipo, 4, QStringLiteral("150000.00"), 9103, 96);
    // A missing cheque is skipped.
    DetallePago(9301, caso.tipo, 4, QStringLiteral("1250.00"), 9999, 96);

    DeleteComprobantesDentroDeCompDetallePago(9301, 20);
    EXPECT_EQ(Texto(QStringLiteral(
                  "SELECT CONCAT_WS('|', IFNULL(FechaRechazo, '-'), IFNULL(Id_ComprobanteRechazo, 0), EnCartera, "
                  "Estado) FROM Cheques WHERE Id_Cheque = 9103")),
              QStringLiteral("-|0|") + QLatin1String(caso.enCartera) + QStringLiteral("|20"));
    EXPECT_TRUE(seam.messages().isEmpty());
    EXPECT_EQ(Estado(9301), QStringLiteral("2"));
}

// The same through the voucher annulment, which calls the walk with state 20
// and then marks the note and its payment-detail rows.
TEST_P(AnulacionNotaDeDebito, TheVoucherAnnulmentOfTheNoteReachesTheCheque)
{
    const CasoNotaDeDebito caso = GetParam();
    Comprobante(9301, caso.tipo, caso.tipo == 15 ? 2 : 12, QStringLiteral("00000088"), QStringLiteral("151250.00"),
                QStringLiteral("151250.00"), 2);
    Cheque(9103, QStringLiteral("00005120"), QStringLiteral("150000.00"), 2, 55);
    Exec(QStringLiteral(
        "UPDATE Cheques SET EnCartera = 0, FechaRechazo = '2026-12-09', Id_ComprobanteRechazo = 9301, Estado = 44 "
        "WHERE Id_Cheque = 9103"));
    DetallePago(9301, caso.tipo, 4, QStringLiteral("150000.00"), 9103, 96);
    InstalarAnulacionCuentasCaja();
    {
        const TResultadoAnulacion anulacion = AnularEliminarComprobante(9301, nullptr, false, 3);
        ASSERT_TRUE(anulacion.Hecho) << anulacion.TextosMensajes().join(QLatin1Char('\n')).toStdString();
    }
    EXPECT_EQ(Texto(QStringLiteral(
                  "SELECT CONCAT_WS('|', IFNULL(FechaRechazo, '-'), IFNULL(Id_ComprobanteRechazo, 0), EnCartera, "
                  "Estado) FROM Cheques WHERE Id_Cheque = 9103")),
              QStringLiteral("-|0|") + QLatin1String(caso.enCartera) + QStringLiteral("|20"));
    EXPECT_EQ(Estado(9301), QStringLiteral("3"));
    EXPECT_EQ(Estados(QStringLiteral("ComprobantesFormaPagoDetalle"), QStringLiteral("Id_Comprobante"), 9301),
              QStringLiteral("3"));
}

INSTANTIATE_TEST_SUITE_P(Notas, AnulacionNotaDeDebito,
                         ::testing::Values(CasoNotaDeDebito{15, "1"}, CasoNotaDeDebito{31, "0"}), NombreCasoNota);

TEST_F(AnulacionCobrosPagos, CommissionVouchersAreMarkedThroughTheCollectionsOwnRelationRows)
{
    // Receipts 9401 and 9402 each paid part of invoice 9400 and raised a
    // commission voucher for the salesman LOPEZ MARCELA (9411, 9412); a
    // commission discount (type 111) hangs from 9401 as a sub-voucher too.
    Comprobante(9400, 12, 1, QStringLiteral("00001650"), QStringLiteral("1210000.00"), QStringLiteral("610000.00"), 2,
                QStringLiteral("2026-11-10"));
    Comprobante(9401, 42, 1, QStringLiteral("00000520"), QStringLiteral("400000.00"), QStringLiteral("0"), 20);
    Comprobante(9402, 42, 1, QStringLiteral("00000521"), QStringLiteral("200000.00"), QStringLiteral("0"), 20,
                QStringLiteral("2026-12-11"));
    Comprobante(9411, 113, 15, QStringLiteral("00000031"), QStringLiteral("12000.00"), QStringLiteral("12000.00"), 20);
    Comprobante(9412, 113, 15, QStringLiteral("00000032"), QStringLiteral("6000.00"), QStringLiteral("6000.00"), 20);
    Comprobante(9413, 111, 15, QStringLiteral("00000007"), QStringLiteral("500.00"), QStringLiteral("500.00"), 20);
    Relacion(9401, 0, 9400, QStringLiteral("1210000"), QStringLiteral("400000"), QStringLiteral("810000"), 2);
    Relacion(9401, 9411, 9400, QStringLiteral("810000"), QStringLiteral("12000"), QStringLiteral("810000"), 20);
    Relacion(9401, 9413, 9400, QStringLiteral("810000"), QStringLiteral("500"), QStringLiteral("810000"), 20);
    Relacion(9402, 0, 9400, QStringLiteral("810000"), QStringLiteral("200000"), QStringLiteral("610000"), 2);
    Relacion(9402, 9412, 9400, QStringLiteral("610000"), QStringLiteral("6000"), QStringLiteral("610000"), 20);

    EXPECT_FALSE(DeleteRegsComprobantesComisiones(0, 22));
    ASSERT_TRUE(DeleteRegsComprobantesComisiones(9401, 21));
    EXPECT_EQ(Estado(9411) + Estado(9412) + Estado(9413), QStringLiteral("212020"));

    // The whole annulment gives back only the receipt's own application; the
    // later receipt 9402 keeps what it paid. The discount, which the
    // commission step alone leaves, goes with the receipt too.
    ASSERT_TRUE(AnularEliminarCobroPago(9401, 22));
    EXPECT_EQ(Estado(9411) + Estado(9412) + Estado(9413), QStringLiteral("222022"));
    EXPECT_EQ(SaldoYEstado(9400), QStringLiteral("1010000|2"));
    EXPECT_EQ(Estados(QStringLiteral("ComprobantesAfectadosSaldos"), QStringLiteral("Id_Comprobante"), 9401),
              QStringLiteral("22,22,22"));
    EXPECT_EQ(Estados(QStringLiteral("ComprobantesAfectadosSaldos"), QStringLiteral("Id_Comprobante"), 9402),
              QStringLiteral("2,20"));
}

struct CasoSaldo {
    const char* nombre;
    const char* saldoAnt;
    const char* aplicado;
    const char* saldoPos;
    const char* saldoAhora;
    int estadoAhora;
    const char* esperado;
};

std::string NombreCasoSaldo(const ::testing::TestParamInfo<CasoSaldo>& i)
{
    static const char* const nombres[] = {"nuncaCambiado", "cambiado", "saldado", "centavos"};
    return nombres[i.index];
}

class RestauracionSaldos : public AnulacionCobrosPagos, public ::testing::WithParamInterface<CasoSaldo> {};

// The paid voucher goes back to exactly what it was before the receipt,
// whether or not its balance had been changed when the annulment came, and
// giving it back twice changes nothing more.
TEST_P(RestauracionSaldos, ThePaidVoucherGoesBackToItsBalanceAndStateBefore)
{
    const CasoSaldo c = GetParam();
    Comprobante(9500, 12, 5, QStringLiteral("00001700"), QStringLiteral("500000.00"), QLatin1String(c.saldoAhora),
                c.estadoAhora, QStringLiteral("2026-11-02"));
    Comprobante(9501, 42, 5, QStringLiteral("00000530"), QLatin1String(c.aplicado), QStringLiteral("0"), 20);
    Relacion(9501, 0, 9500, QLatin1String(c.saldoAnt), QLatin1String(c.aplicado), QLatin1String(c.saldoPos),
             QString::fromLatin1(c.saldoPos).toDouble() == 0 ? 1 : 2);
    ASSERT_TRUE(ReestablecerSaldosComprobantesAfectado(9501));
    EXPECT_EQ(SaldoYEstado(9500), QLatin1String(c.esperado)) << c.nombre;
    ASSERT_TRUE(ReestablecerSaldosComprobantesAfectado(9501));
    EXPECT_EQ(SaldoYEstado(9500), QLatin1String(c.esperado)) << c.nombre << " (twice)";
    ASSERT_TRUE(AnularEliminarCobroPago(9501, 22));
    EXPECT_EQ(SaldoYEstado(9500), QLatin1String(c.esperado)) << c.nombre << " (annulled)";
}

INSTANTIATE_TEST_SUITE_P(Casos, RestauracionSaldos,
                         ::testing::Values(
                             // The save failed before the balances were changed.
                             CasoSaldo{"balance never changed", "500000", "200000", "300000", "500000", 2, "500000|2"},
                             CasoSaldo{"balance changed", "500000", "200000", "300000", "300000", 2, "500000|2"},
                             CasoSaldo{"settled by the receipt", "500000", "500000", "0", "0", 1, "500000|2"},
                             CasoSaldo{"cents", "500000", "123456.78", "376543.22", "376543.22", 2, "500000|2"}),
                         NombreCasoSaldo);

TEST_F(AnulacionCobrosPagos, AVoucherMovedByALaterReceiptGetsTheAppliedAmountAdded)
{
    // Receipt 9501 took 200,000.00 of invoice 9500; a later receipt took
    // another 250,000.00. Annulling the first gives back only its part.
    Comprobante(9500, 12, 5, QStringLiteral("00001700"), QStringLiteral("500000.00"), QStringLiteral("50000.00"), 2,
                QStringLiteral("2026-11-02"));
    Comprobante(9501, 42, 5, QStringLiteral("00000530"), QStringLiteral("200000.00"), QStringLiteral("0"), 20);
    Comprobante(9502, 42, 5, QStringLiteral("00000531"), QStringLiteral("250000.00"), QStringLiteral("0"), 20);
    Relacion(9501, 0, 9500, QStringLiteral("500000"), QStringLiteral("200000"), QStringLiteral("300000"), 2);
    Relacion(9502, 0, 9500, QStringLiteral("300000"), QStringLiteral("250000"), QStringLiteral("50000"), 2);
    ASSERT_TRUE(AnularEliminarCobroPago(9501, 3));
    EXPECT_EQ(SaldoYEstado(9500), QStringLiteral("250000|2"));
    // The later receipt, annulled after it, finds the invoice at its own
    // balance before by chance, yet gives its part back too.
    ASSERT_TRUE(AnularEliminarCobroPago(9502, 3));
    EXPECT_EQ(SaldoYEstado(9500), QStringLiteral("500000|2"));
}

TEST_F(AnulacionCobrosPagos, ASecondSaveThatFailsEarlyAfterAFirstOneChangesNoBalance)
{
    // Receipt 9503's save failed and was annulled; receipt 9504's save wrote
    // its relation row and failed before the invoice's balance changed.
    Comprobante(9500, 12, 5, QStringLiteral("00001700"), QStringLiteral("500000.00"), QStringLiteral("500000.00"), 2,
                QStringLiteral("2026-11-02"));
    Comprobante(9503, 42, 5, QStringLiteral("00000532"), QStringLiteral("200000.00"), QStringLiteral("0"), 20);
    Comprobante(9504, 42, 5, QStringLiteral("00000533"), QStringLiteral("200000.00"), QStringLiteral("0"), 20);
    Relacion(9503, 0, 9500, QStringLiteral("500000"), QStringLiteral("200000"), QStringLiteral("300000"), 2);
    ASSERT_TRUE(AnularEliminarCobroPago(9503, 22));
    EXPECT_EQ(SaldoYEstado(9500), QStringLiteral("500000|2"));
    Relacion(9504, 0, 9500, QStringLiteral("500000"), QStringLiteral("200000"), QStringLiteral("300000"), 2);
    ASSERT_TRUE(AnularEliminarCobroPago(9504, 22));
    EXPECT_EQ(SaldoYEstado(9500), QStringLiteral("500000|2"));
}

TEST_F(AnulacionCobrosPagos, AnEarlyFailureOnAVoucherPaidInPartWithoutRecordChangesNoBalance)
{
    // Invoice 9500 owes 250,000.00 of 500,000.00 with no application on
    // record (its balance came from elsewhere); receipt 9505's save wrote
    // its relation row and failed before the balance changed.
    Comprobante(9500, 12, 5, QStringLiteral("00001700"), QStringLiteral("500000.00"), QStringLiteral("250000.00"), 2,
                QStringLiteral("2026-11-02"));
    Comprobante(9505, 42, 5, QStringLiteral("00000534"), QStringLiteral("100000.00"), QStringLiteral("0"), 20);
    Relacion(9505, 0, 9500, QStringLiteral("250000"), QStringLiteral("100000"), QStringLiteral("150000"), 2);
    ASSERT_TRUE(AnularEliminarCobroPago(9505, 22));
    EXPECT_EQ(SaldoYEstado(9500), QStringLiteral("250000|2"));
}

// A step that the server refuses leaves the annulment partial: the other
// steps still mark what they can, the result is false, and the rows of the
// refused step stay as they were. Once by the data layer's forced failure,
// once by the server's own trigger.
TEST_F(AnulacionCobrosPagos, ARefusedCashStepMakesTheAnnulmentAFailure)
{
    CobroCompleto();
    // The second cash update is that of the withholding certificate (the
    // transfer's, with no cash row, comes first).
    InyectarFalla(QStringLiteral("UPDATE"), QStringLiteral("Caja"), 2);
    EXPECT_FALSE(AnularEliminarCobroPago(9010, 22));
    EXPECT_FALSE(HayFallasPendientes());
    // The refused update was under the payment-detail walk, which logs it
    // (the server's reason, then its own line) and shows nothing; the
    // receipt's own cash row is marked by its own step.
    EXPECT_TRUE(seam.messages().isEmpty());
    EXPECT_EQ(test::UltimaLineaLog(), QStringLiteral("Error Eliminando Detalle de Pago. Comprobante 9010."));
    EXPECT_EQ(Estados(QStringLiteral("Caja"), QStringLiteral("Id_Comprobante"), 9012), QStringLiteral("20"));
    EXPECT_EQ(Estados(QStringLiteral("Caja"), QStringLiteral("Id_Comprobante"), 9010), QStringLiteral("22"));
    EXPECT_EQ(Estado(9010), QStringLiteral("22"));
    EXPECT_EQ(SaldoYEstado(9001), QStringLiteral("605000|2"));
}

TEST_F(AnulacionCobrosPagos, ARefusalByTheServerMakesTheAnnulmentAFailure)
{
    CobroCompleto();
    Exec(QStringLiteral("SET @FallaTabla = 'CCEmpre', @FallaOperacion = 'UPDATE'"));
    EXPECT_FALSE(AnularEliminarCobroPago(9010, 22));
    Exec(QStringLiteral("SET @FallaTabla = NULL, @FallaOperacion = NULL"));
    EXPECT_EQ(Estados(QStringLiteral("CCEmpre"), QStringLiteral("Id_Comprobante"), 9010), QStringLiteral("20,20"));
    EXPECT_EQ(Estado(9010), QStringLiteral("22"));
    EXPECT_EQ(Estados(QStringLiteral("Caja"), QStringLiteral("Id_Comprobante"), 9012), QStringLiteral("22"));
    EXPECT_EQ(SaldoYEstado(9002), QStringLiteral("350900|2"));
    EXPECT_TRUE(seam.messages().isEmpty());
}

// Every statement of the annulment in turn is refused by the server: the
// annulment says it failed, no balance is ever given back twice, and running
// it again completes it exactly.
TEST_F(AnulacionCobrosPagos, EachStatementRefusedInTurnLeavesAnAnnulmentThatARetryCompletes)
{
    CobroCompleto();
    RegistrarSentencias();
    ASSERT_TRUE(AnularEliminarCobroPago(9010, 22));
    const QList<TSentenciaVista> vistas = SentenciasRegistradas();
    QuitarFallasInyectadas();
    const QString completo = EsperadoCobro(22, QStringLiteral("605000|2,350900|2,0|1"));
    ASSERT_EQ(EstadosCobro(), completo);

    const QStringList verbos{QStringLiteral("SELECT"), QStringLiteral("INSERT"), QStringLiteral("UPDATE"),
                             QStringLiteral("DELETE"), QStringLiteral("CALL")};
    int casos = 0;
    for (int k = 0; k < vistas.size(); ++k) {
        const TSentenciaVista v = vistas[k];
        if (!verbos.contains(v.verbo))
            continue;
        int enesima = 0;
        for (int j = 0; j <= k; ++j)
            enesima += vistas[j] == v ? 1 : 0;
        const std::string caso = QStringLiteral("%1 %2 #%3").arg(v.verbo, v.tabla).arg(enesima).toStdString();
        BorrarSemillas();
        CobroCompleto();
        seam.clear();
        InyectarFalla(v.verbo, v.tabla, enesima);
        EXPECT_FALSE(AnularEliminarCobroPago(9010, 22)) << caso;
        EXPECT_FALSE(HayFallasPendientes()) << caso;
        QuitarFallasInyectadas();
        const QString facturas = SaldoYEstado(9001) + QLatin1Char(',') + SaldoYEstado(9002);
        EXPECT_TRUE(facturas == QStringLiteral("0|1,155900|2") || facturas == QStringLiteral("605000|2,350900|2"))
            << caso << " " << facturas.toStdString();
        EXPECT_TRUE(AnularEliminarCobroPago(9010, 22)) << caso;
        EXPECT_EQ(EstadosCobro(), completo) << caso;
        ++casos;
    }
    EXPECT_GE(casos, 20);
}

} // namespace
