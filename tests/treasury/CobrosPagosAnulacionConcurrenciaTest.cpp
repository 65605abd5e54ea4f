// Collections annulled by several workstations at once, each in a process of
// its own on the real server, all starting each round together:
//  - every workstation annuls the SAME collection: the invoice it settled
//    gets its balance back once, and ends exactly as it was before it;
//  - each workstation annuls a DIFFERENT collection of the same invoice, in
//    the reverse order of their saving: the invoice ends exactly at its
//    original balance, state and payment date;
//  - one workstation annuls the credit note applied to an invoice (through
//    the voucher annulment) while the others annul the collections that
//    settled the rest of it: the invoice ends exactly as it was; and while
//    another workstation gives balances back, the credit note's annulment
//    gives none back and says so.
// The customer's balance row always equals the sum of its live movements.
//
// CI runs 4 workstations and 6 rounds; TRV_ANU_PUESTOS and TRV_ANU_RONDAS
// change that.
#include "core/data/Consulta.h"
#include "core/data/DataModule.h"
#include "core/data/ServiciosDataModule.h"
#include "core/data/UsuarioActivo.h"
#include "core/data/Usuarios.h"
#include "core/settings/IniSistema.h"
#include "support/Puestos.h"
#include "support/QStringPrint.h"
#include "support/ScriptedSeam.h"
#include "support/TempProgramFolder.h"
#include "support/TestDb.h"
#include "treasury/AnulacionCuentasCaja.h"
#include "treasury/CobrosPagosAnulacion.h"
#include "vouchers/Comprobantes.h"
#include "vouchers/ComprobantesAnulacion.h"
#include "vouchers/ComprobantesAplicaciones.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <QThread>

using namespace trv;
using namespace trv::test;

namespace {

int Puestos() { return DelEntorno("TRV_ANU_PUESTOS", 4); }
int Rondas() { return DelEntorno("TRV_ANU_RONDAS", 6); }

constexpr int kCliente = 2; // CORRALON EL PROGRESO S.A.

// Ids of round r: the invoice, and its receipts 1 to n.
int Factura(int r) { return 9000 + r * 100; }
int Recibo(int r, int k) { return Factura(r) + k; }
int Nota(int r) { return Factura(r) + 99; }

void Exec(const QString& sql) { Conexion().exec(sql); }
QString Texto(const QString& sql) { return Valor<QString>(sql); }

void Comprobante(int id, int tipo, const QString& nro, const QString& total, const QString& saldo, int estado,
                 const QString& fecha, const QString& fechaPago = QString())
{
    Exec(QStringLiteral(
             "INSERT INTO Comprobantes (Id_Comprobante, Id_Entidad, Id_Sucursal, Id_PtoVta, TipoComprobante, "
             "NroPtoVta, NroComprobante, Fecha, FechaPago, Id_Empresa, CodigoEmpresa, NombreEmpresa, SubTotal, "
             "Total, Saldo, Divisa, CotizacionDivisa, Id_Usuario, Estado) "
             "SELECT %1, 1, 1, 3, %2, '0003', '%3', '%4', %5, Id_Empresa, Codigo, Nombre, %6, %6, %7, 'P', 1, 1, "
             "%8 FROM Empresas WHERE Id_Empresa = %9")
             .arg(id)
             .arg(tipo)
             .arg(nro, fecha,
                  fechaPago.isEmpty() ? QStringLiteral("NULL") : QLatin1Char('\'') + fechaPago + QLatin1Char('\''),
                  total, saldo)
             .arg(estado)
             .arg(kCliente));
}

// A receipt in cash of `importe` that took invoice `factura` from `antes`
// to `despues`: the voucher, its relation row, its detail, cash and
// current-account rows.
void ReciboEnEfectivo(int id, int factura, const QString& nro, const QString& fecha, const QString& antes,
                      const QString& importe, const QString& despues)
{
    Comprobante(id, 42, nro, importe, QStringLiteral("0"), 20, fecha);
    ASSERT_TRUE(InsertRegRelacionCompsSaldos(id, 0, factura, antes.toDouble(), importe.toDouble(), despues.toDouble(),
                                             despues.toDouble() == 0 ? 1 : 2));
    Exec(QStringLiteral("INSERT INTO ComprobantesFormaPagoDetalle (Id_Comprobante, Tipo, Fecha, TipoMovCaja, Importe, "
                        "ImporteDivAplicado, Divisa, Cotizacion, Estado) VALUES (%1, 42, '%2', 3, %3, 0, 'P', 1, 20)")
             .arg(id)
             .arg(fecha, importe));
    Exec(QStringLiteral("INSERT INTO Caja (Id_Entidad, Id_Sucursal, Id_PtoVta, Fecha, TipoRubroCaja, Detalle, Importe, "
                        "Divisa, Cotizacion, TipoMovCaja, Id_Comprobante, TipoCompOri, Id_UsuarioAlta, Estado) "
                        "VALUES (1, 1, 3, '%1', 'J', 'Cobranza', %2, 'P', 1, 3, %3, 42, 1, 20)")
             .arg(fecha, importe)
             .arg(id));
    Exec(
        QStringLiteral("INSERT INTO CCEmpre (Id_Entidad, Id_Sucursal, Id_PtoVta, Id_Comprobante, TipoComprobante, "
                       "NroPtoVta, NroComprobante, Fecha, Id_Empresa, Divisa, Cotizacion, Importe, Id_Usuario, Estado) "
                       "VALUES (1, 1, 3, %1, 42, '0003', '%2', '%3', %4, 'P', 1, -%5, 1, 20)")
            .arg(id)
            .arg(nro, fecha)
            .arg(kCliente)
            .arg(importe));
}

QString SaldoEstadoYFecha(int id)
{
    return Texto(QStringLiteral("SELECT CONCAT_WS('|', Saldo + 0, Estado, IFNULL(FechaPago, '-')) FROM Comprobantes "
                                "WHERE Id_Comprobante = %1")
                     .arg(id));
}

// The rows the receipt wrote that are still live (state neither 3 nor 22).
int FilasVivas(int id)
{
    int n = 0;
    for (const char* t :
         {"Comprobantes", "ComprobantesAfectadosSaldos", "ComprobantesFormaPagoDetalle", "Caja", "CCEmpre"})
        n += Valor<int>(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE Id_Comprobante = %2 AND Estado NOT IN (3, 22)")
                            .arg(QLatin1String(t))
                            .arg(id));
    return n;
}

// The customer's balance row against the sum of its live movements.
QString SaldoCuentaYMovimientos()
{
    return Texto(
        QStringLiteral("SELECT CONCAT((SELECT IFNULL(SUM(Saldo), 0) + 0 FROM CCEmpreInxSaldos WHERE Id_Emp = %1), "
                       "'/', (SELECT IFNULL(SUM(Importe), 0) + 0 FROM CCEmpre WHERE Id_Empresa = %1 AND "
                       "Estado NOT IN (3, 21, 22)))")
            .arg(kCliente));
}

double Movimientos() { return SaldoCuentaYMovimientos().section(QLatin1Char('/'), 1).toDouble(); }

// Every workstation arrives at round r before any goes on.
void Barrera(int ronda, int puesto, int puestos)
{
    Exec(QStringLiteral("INSERT INTO BarreraPuestos (Ronda, Puesto) VALUES (%1, %2)").arg(ronda).arg(puesto));
    for (int i = 0; i < 60000; ++i) {
        if (Valor<int>(QStringLiteral("SELECT COUNT(*) FROM BarreraPuestos WHERE Ronda = %1").arg(ronda)) >= puestos)
            return;
        QThread::msleep(1);
    }
    FAIL() << "the other workstations never arrived at round " << ronda;
}

// The workstation's task from its prefix: "<MISMO|DISTINTO|NOTA> <puesto> <puestos> <rondas>".
struct Tarea {
    bool mismo = false;
    bool nota = false;
    int puesto = 0;
    int puestos = 0;
    int rondas = 0;
};

Tarea LeerTarea()
{
    const QStringList p = PrefijoDelPuesto().split(QLatin1Char(' '));
    Tarea t;
    if (p.size() != 4)
        return t;
    t.mismo = p[0] == QStringLiteral("MISMO");
    t.nota = p[0] == QStringLiteral("NOTA");
    t.puesto = p[1].toInt();
    t.puestos = p[2].toInt();
    t.rondas = p[3].toInt();
    return t;
}

class Entorno {
public:
    explicit Entorno(const QString& schema)
    {
        InicIni();
        VaciarRUsuarios(UsuarioActivo);
        ConnectModule(schema, 1, 1);
        SetUsuarioActivoById(1);
        DefinirComprobantesAUtilizar(0);
        InstalarAnulacionCuentasCaja();
    }
    ~Entorno()
    {
        LiberarDataModule();
        LiberarIni();
    }
    Entorno(const Entorno&) = delete;
    Entorno& operator=(const Entorno&) = delete;
    ScriptedSeam& Seam() { return m_seam; }

private:
    TempProgramFolder m_programa;
    ScriptedSeam m_seam;
};

} // namespace

// One workstation of the tests below, in a process of its own; skipped when
// the suite runs it directly.
TEST(AnulacionConcurrenciaPuesto, UnPuesto)
{
    const QString schema = EsquemaDelPuesto();
    if (schema.isEmpty())
        GTEST_SKIP() << "run by the annulment concurrency tests";
    const Tarea t = LeerTarea();
    ASSERT_GT(t.puestos, 0) << PrefijoDelPuesto().toStdString();
    Entorno entorno(schema);
    for (int r = 1; r <= t.rondas; ++r) {
        ASSERT_NO_FATAL_FAILURE(Barrera(r, t.puesto, t.puestos));
        if (t.nota) {
            // The first annuls the credit note, each other one receipt.
            if (t.puesto == 1) {
                EXPECT_TRUE(AnularEliminarComprobante(Nota(r), nullptr, false, 3)) << "round " << r;
            } else {
                EXPECT_TRUE(AnularEliminarCobroPago(Recibo(r, t.puesto - 1), 3)) << "round " << r;
            }
            continue;
        }
        // The same last receipt for all, or each its own, the last saved first.
        const int recibo = t.mismo ? Recibo(r, 2) : Recibo(r, t.puestos + 1 - t.puesto);
        EXPECT_TRUE(AnularEliminarCobroPago(recibo, 3)) << "round " << r << ", receipt " << recibo;
    }
}

class AnulacionConcurrencia : public ::testing::Test {
protected:
    void SetUp() override
    {
        schema = FreshCompany(QStringLiteral("anuconc"), true);
        OtraSesion(schema).Exec(
            QStringLiteral("CREATE TABLE BarreraPuestos (Ronda INT NOT NULL, Puesto INT NOT NULL)"));
        entorno = std::make_unique<Entorno>(schema);
    }
    void TearDown() override
    {
        entorno.reset();
        EXPECT_TRUE(SinTablasBloqueadas(schema));
    }

    void Correr(const char* tarea)
    {
        const int puestos = Puestos();
        ASSERT_NO_FATAL_FAILURE(CorrerPuestos(QStringLiteral("AnulacionConcurrenciaPuesto.UnPuesto"), schema,
                                              QLatin1String(tarea) + QStringLiteral(" %1 ") + QString::number(puestos) +
                                                  QLatin1Char(' ') + QString::number(Rondas()),
                                              puestos, 120000 + Rondas() * puestos * 5000));
    }

    QString schema;
    std::unique_ptr<Entorno> entorno;
};

TEST_F(AnulacionConcurrencia, WorkstationsAnnullingTheSameCollectionGiveTheBalanceBackOnce)
{
    const double cuenta = Movimientos();
    // Each round: invoice of 605,000.00, 200,000.00 collected on 3 December
    // (standing), the remaining 405,000.00 on 10 December, which settled it.
    for (int r = 1; r <= Rondas(); ++r) {
        const int f = Factura(r);
        Comprobante(f, 12, QStringLiteral("0000%1").arg(1800 + r), QStringLiteral("605000.00"), QStringLiteral("0"), 1,
                    QStringLiteral("2026-11-20"), QStringLiteral("2026-12-10"));
        ASSERT_NO_FATAL_FAILURE(ReciboEnEfectivo(Recibo(r, 1), f, QStringLiteral("0000%1").arg(600 + 2 * r),
                                                 QStringLiteral("2026-12-03"), QStringLiteral("605000"),
                                                 QStringLiteral("200000"), QStringLiteral("405000")));
        ASSERT_NO_FATAL_FAILURE(ReciboEnEfectivo(Recibo(r, 2), f, QStringLiteral("0000%1").arg(601 + 2 * r),
                                                 QStringLiteral("2026-12-10"), QStringLiteral("405000"),
                                                 QStringLiteral("405000"), QStringLiteral("0")));
    }
    ASSERT_NO_FATAL_FAILURE(Correr("MISMO"));
    for (int r = 1; r <= Rondas(); ++r) {
        SCOPED_TRACE(r);
        EXPECT_EQ(SaldoEstadoYFecha(Factura(r)), QStringLiteral("405000|2|-"));
        EXPECT_EQ(FilasVivas(Recibo(r, 2)), 0);
        EXPECT_EQ(FilasVivas(Recibo(r, 1)), 5);
    }
    const QStringList s = SaldoCuentaYMovimientos().split(QLatin1Char('/'));
    ASSERT_EQ(s.size(), 2);
    EXPECT_EQ(s[0], s[1]);
    EXPECT_DOUBLE_EQ(s[1].toDouble(), cuenta - 200000.0 * Rondas());
}

TEST_F(AnulacionConcurrencia, WorkstationsAnnullingEachAReceiptOfOneInvoiceLeaveItAsItWas)
{
    // Each round: an invoice of 1,000,000.00 collected in as many parts as
    // there are workstations (with cents), the last one settling it.
    const double cuenta = Movimientos();
    const int n = Puestos();
    for (int r = 1; r <= Rondas(); ++r) {
        const int f = Factura(r);
        Comprobante(f, 12, QStringLiteral("0000%1").arg(1900 + r), QStringLiteral("1000000.00"), QStringLiteral("0"), 1,
                    QStringLiteral("2026-11-20"), QStringLiteral("2026-12-%1").arg(n, 2, 10, QLatin1Char('0')));
        qint64 centavos = 100000000;
        for (int k = 1; k <= n; ++k) {
            const qint64 parte = k == n ? centavos : 100000000 / n - 1234 * k;
            const auto importe = [](qint64 c) {
                return QString::number(c / 100) + QLatin1Char('.') +
                       QStringLiteral("%1").arg(c % 100, 2, 10, QLatin1Char('0'));
            };
            ASSERT_NO_FATAL_FAILURE(ReciboEnEfectivo(Recibo(r, k), f, QStringLiteral("0000%1").arg(700 + 10 * r + k),
                                                     QStringLiteral("2026-12-%1").arg(k, 2, 10, QLatin1Char('0')),
                                                     importe(centavos), importe(parte), importe(centavos - parte)));
            centavos -= parte;
        }
    }
    ASSERT_NO_FATAL_FAILURE(Correr("DISTINTO"));
    for (int r = 1; r <= Rondas(); ++r) {
        SCOPED_TRACE(r);
        EXPECT_EQ(SaldoEstadoYFecha(Factura(r)), QStringLiteral("1000000|2|-"));
        for (int k = 1; k <= n; ++k)
            EXPECT_EQ(FilasVivas(Recibo(r, k)), 0) << k;
    }
    const QStringList s = SaldoCuentaYMovimientos().split(QLatin1Char('/'));
    ASSERT_EQ(s.size(), 2);
    EXPECT_EQ(s[0], s[1]);
    EXPECT_DOUBLE_EQ(s[1].toDouble(), cuenta);
}

TEST_F(AnulacionConcurrencia, ACreditNoteAndTheCollectionsOfItsInvoiceAnnulledAtOnceLeaveItAsItWas)
{
    // Each round: an invoice of 1,210,000.00 of 20 November; a credit note of
    // 121,000.00 of 25 November applied to it; the rest collected in one
    // receipt per other workstation (with cents), the last one settling it.
    const double cuenta = Movimientos();
    const int n = Puestos();
    ASSERT_GE(n, 2);
    for (int r = 1; r <= Rondas(); ++r) {
        const int f = Factura(r);
        const int nc = Nota(r);
        Comprobante(f, 12, QStringLiteral("0000%1").arg(2000 + r), QStringLiteral("1210000.00"), QStringLiteral("0"), 1,
                    QStringLiteral("2026-11-20"), QStringLiteral("2026-12-%1").arg(n - 1, 2, 10, QLatin1Char('0')));
        Comprobante(nc, 18, QStringLiteral("0000%1").arg(400 + r), QStringLiteral("-121000.00"), QStringLiteral("0"), 1,
                    QStringLiteral("2026-11-25"), QStringLiteral("2026-11-25"));
        ASSERT_TRUE(InsertRegRelacionCompsSaldos(nc, 0, f, 1210000, 121000, 1089000, 2));
        Exec(QStringLiteral(
                 "INSERT INTO CCEmpre (Id_Entidad, Id_Sucursal, Id_PtoVta, Id_Comprobante, TipoComprobante, "
                 "NroPtoVta, NroComprobante, Fecha, Id_Empresa, Divisa, Cotizacion, Importe, Id_Usuario, Estado) "
                 "VALUES (1, 1, 3, %1, 18, '0003', '0000%2', '2026-11-25', %3, 'P', 1, -121000, 1, 20)")
                 .arg(nc)
                 .arg(400 + r)
                 .arg(kCliente));
        qint64 centavos = 108900000;
        for (int k = 1; k < n; ++k) {
            const qint64 parte = k == n - 1 ? centavos : 108900000 / (n - 1) - 1234 * k;
            const auto importe = [](qint64 c) {
                return QString::number(c / 100) + QLatin1Char('.') +
                       QStringLiteral("%1").arg(c % 100, 2, 10, QLatin1Char('0'));
            };
            ASSERT_NO_FATAL_FAILURE(ReciboEnEfectivo(Recibo(r, k), f, QStringLiteral("0000%1").arg(800 + 10 * r + k),
                                                     QStringLiteral("2026-12-%1").arg(k, 2, 10, QLatin1Char('0')),
                                                     importe(centavos), importe(parte), importe(centavos - parte)));
            centavos -= parte;
        }
    }
    ASSERT_NO_FATAL_FAILURE(Correr("NOTA"));
    for (int r = 1; r <= Rondas(); ++r) {
        SCOPED_TRACE(r);
        EXPECT_EQ(SaldoEstadoYFecha(Factura(r)), QStringLiteral("1210000|2|-"));
        EXPECT_EQ(FilasVivas(Nota(r)), 0);
        for (int k = 1; k < n; ++k)
            EXPECT_EQ(FilasVivas(Recibo(r, k)), 0) << k;
    }
    const QStringList s = SaldoCuentaYMovimientos().split(QLatin1Char('/'));
    ASSERT_EQ(s.size(), 2);
    EXPECT_EQ(s[0], s[1]);
    EXPECT_DOUBLE_EQ(s[1].toDouble(), cuenta);
}

TEST_F(AnulacionConcurrencia, ACreditNoteWaitsForTheWorkstationGivingBalancesBack)
{
    // The credit note of 121,000.00 took invoice 9100 from 1,210,000.00 to
    // 1,089,000.00.
    const int f = Factura(1);
    const int nc = Nota(1);
    Comprobante(f, 12, QStringLiteral("00002001"), QStringLiteral("1210000.00"), QStringLiteral("1089000"), 2,
                QStringLiteral("2026-11-20"));
    Comprobante(nc, 18, QStringLiteral("00000401"), QStringLiteral("-121000.00"), QStringLiteral("0"), 1,
                QStringLiteral("2026-11-25"), QStringLiteral("2026-11-25"));
    ASSERT_TRUE(InsertRegRelacionCompsSaldos(nc, 0, f, 1210000, 121000, 1089000, 2));
    const QString vivas =
        QStringLiteral("SELECT COUNT(*) FROM ComprobantesAfectadosSaldos WHERE Id_Comprobante = %1 AND "
                       "Estado NOT IN (3, 22)")
            .arg(nc);

    // Another workstation is giving balances back, and keeps at it.
    const int espera = EsperaLockTablesSegundos();
    SetEsperaLockTablesSegundos(1);
    {
        OtraSesion otra(schema);
        const QString nombre = Texto(
            QStringLiteral("SELECT LEFT(CONCAT('trv_saldos_', DATABASE(), '_', %1), 64)").arg(GetIdEntidadActivaStr()));
        otra.Exec(QStringLiteral("DO GET_LOCK('%1', 0)").arg(nombre));
        ASSERT_FALSE(Texto(QStringLiteral("SELECT IS_USED_LOCK('%1')").arg(nombre)).isEmpty());
        const TResultadoAnulacion r = AnularEliminarComprobante(nc, nullptr, false, 3);
        EXPECT_FALSE(r.Hecho);
        EXPECT_TRUE(r.TextosMensajes()
                        .join(QLatin1Char('\n'))
                        .contains(QStringLiteral("Falló: saldos de los comprobantes aplicados (")))
            << r.TextosMensajes().join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(SaldoEstadoYFecha(f), QStringLiteral("1089000|2|-"));
        EXPECT_EQ(Valor<int>(vivas), 1);
    }
    SetEsperaLockTablesSegundos(espera);
    // Once it is done, the annulment run again completes.
    {
        const TResultadoAnulacion anulacion = AnularEliminarComprobante(nc, nullptr, false, 3);
        ASSERT_TRUE(anulacion.Hecho) << anulacion.TextosMensajes().join(QLatin1Char('\n')).toStdString();
    }
    EXPECT_EQ(SaldoEstadoYFecha(f), QStringLiteral("1210000|2|-"));
    EXPECT_EQ(Valor<int>(vivas), 0);
    EXPECT_EQ(FilasVivas(nc), 0);
}
