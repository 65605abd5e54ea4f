// The credit check on the demo company: the limit taken from the customer or
// the branch, the exact comparison with the limit, the operation converted
// into the customer's currency, the cheques and delivery notes the branch
// counts, the age of the oldest unpaid voucher against a fixed clock, both
// verdicts required together, and the block of "EsVelin".
//
// Customer 3 (PEREYRA MARIA LAURA) works in pesos on current account; its
// invoice 3 is the voucher whose age the days cases move.
#include "PruebaCuentasCaja.h"

#include "core/data/DataModule.h"
#include "core/text/Fechas.h"
#include "support/QStringPrint.h"
#include "support/TestDb.h"
#include "treasury/CreditoCtaCte.h"
#include "treasury/RelojTesoreria.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace trv;
using namespace trv::test;

namespace {

constexpr qint32 kCliente = 3;
const QDateTime kAhora(QDate(2026, 12, 16), QTime(15, 30));

class CreditoCtaCte : public PruebaCuentasCaja {
protected:
    CreditoCtaCte() : PruebaCuentasCaja(QStringLiteral("credito")) {}
    void SetUp() override
    {
        PruebaCuentasCaja::SetUp();
        SetHoraServidorTesoreriaParaPruebas([] { return kAhora; });
        // No unpaid voucher of the customer unless a case dates one.
        Exec(QStringLiteral("UPDATE Comprobantes SET Estado = 1 WHERE Id_Empresa = 3 AND Estado = 2"));
    }
    void TearDown() override
    {
        SetHoraServidorTesoreriaParaPruebas(nullptr);
        PruebaCuentasCaja::TearDown();
    }
    static void Cliente(double limite, int limiteDias, double saldo)
    {
        Exec(QStringLiteral("UPDATE Empresas SET LimiteCtaCte = %1, LimiteDiasCompImpagos = %2, Estado = 20 "
                            "WHERE Id_Empresa = 3")
                 .arg(limite, 0, 'f', 2)
                 .arg(limiteDias));
        Exec(QStringLiteral("DELETE FROM CCEmpreInxSaldos WHERE Id_Emp = 3"));
        Exec(QStringLiteral("INSERT INTO CCEmpreInxSaldos (Id_Emp, Id_Entidad, Divisa, Saldo, Estado) "
                            "VALUES (3, 1, 'P', %1, 20)")
                 .arg(saldo, 0, 'f', 2));
    }
    static void Sucursal(double limite, bool cartera, bool entregados, bool remitos, bool dias)
    {
        Exec(QStringLiteral("UPDATE Sucursales SET LimiteCtaCte = %1, ChequearLimiteCtaCteCChqCartera = %2, "
                            "ChequearLimiteCtaCteCChqEntregado = %3, ChequearLimiteCtaCteCRemitosNF = %4, "
                            "ChequearLimiteCtaCteCantidadDiasComprobantesImpagos = %5 WHERE Id_Sucursal = 1")
                 .arg(limite, 0, 'f', 2)
                 .arg(int(cartera))
                 .arg(int(entregados))
                 .arg(int(remitos))
                 .arg(int(dias)));
        Conexion().MyTSucursales.refresh();
    }
    // The customer's invoice 3 becomes its one unpaid voucher, of that date.
    static void ImpagoDel(const QDate& fecha)
    {
        Exec(QStringLiteral("UPDATE Comprobantes SET Estado = 2, Fecha = '%1' WHERE Id_Comprobante = 3")
                 .arg(fecha.toString(Qt::ISODate)));
    }
};

// The limit alone: the customer's own or the branch's, reached exactly or
// not, and an operation in dollars (1488 pesos each) compared after
// conversion.
TEST_F(CreditoCtaCte, LimiteExactoYConversion)
{
    struct Caso {
        const char* nombre;
        double limiteCliente, limiteSucursal, saldo, operacion;
        char divisa;
        bool resultado;
        double limiteAplicado, totalOperacion, disponible;
    };
    const Caso casos[] = {
        {"alcanza el limite justo", 1000, 0, 900, 100, 'P', false, 1000, 100, 0},
        {"un centavo por debajo", 1000, 0, 900, 99.99, 'P', true, 1000, 99.99, 0.01},
        {"lo excede", 1000, 0, 900, 250.5, 'P', false, 1000, 250.5, -150.5},
        {"toma el limite de la sucursal", 0, 2000, 900, 100, 'P', true, 2000, 100, 1000},
        {"sin limite en ningun lado", 0, 0, 5000000, 100, 'P', true, 0, 100, -5000100},
        {"dolares convertidos que lo exceden", 1000000, 0, 900000, 100, 'D', false, 1000000, 148800, -48800},
        {"dolares convertidos que entran", 1000000, 0, 900000, 67, 'D', true, 1000000, 99696, 304},
        {"saldo a favor", 1000, 0, -500, 1400, 'P', true, 1000, 1400, 100},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        Cliente(c.limiteCliente, 0, c.saldo);
        Sucursal(c.limiteSucursal, false, false, false, false);
        TRVerificadorCredito r;
        EXPECT_EQ(CheckLimiteCtaCte(kCliente, c.operacion, c.divisa, r), c.resultado);
        EXPECT_EQ(r.IdEmpresa, kCliente);
        EXPECT_DOUBLE_EQ(r.LimiteCC, c.limiteAplicado);
        EXPECT_DOUBLE_EQ(r.SaldoCC, c.saldo);
        EXPECT_NEAR(r.TotalOperacion, c.totalOperacion, 1e-6);
        EXPECT_EQ(std::round(r.CreditoDisponibleResult * 100) / 100, c.disponible);
        EXPECT_EQ(r.CantidadDiasCompsImpagos, 0);
    }
}

// The days check against a fixed clock (16/12/2026 15:30), limit 30 days:
// either verdict false refuses, and a customer over its limit is refused
// however recent its oldest unpaid voucher.
TEST_F(CreditoCtaCte, DiasDelImpagoMasViejoYAmbosVeredictos)
{
    struct Caso {
        const char* nombre;
        bool chequeaDias;
        int limiteDias;
        QDate impago; // null: no unpaid voucher
        double operacion;
        bool resultado;
        int dias;
    };
    const Caso casos[] = {
        {"impago de hoy", true, 30, QDate(2026, 12, 16), 50, true, 0},
        {"29 dias", true, 30, QDate(2026, 11, 17), 50, true, 29},
        {"30 dias alcanzan el limite de dias", true, 30, QDate(2026, 11, 16), 50, false, 30},
        {"reciente pero sobre el limite de credito", true, 30, QDate(2026, 12, 10), 500, false, 6},
        {"viejo y sobre el limite", true, 30, QDate(2026, 9, 1), 500, false, 106},
        {"sin impagos: solo el limite", true, 30, QDate(), 50, true, 0},
        {"limite de dias 0: no se mira", true, 0, QDate(2026, 9, 1), 50, true, 0},
        {"sucursal sin chequeo de dias", false, 30, QDate(2026, 9, 1), 50, true, 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        Exec(QStringLiteral("UPDATE Comprobantes SET Estado = 1 WHERE Id_Empresa = 3 AND Estado = 2"));
        Cliente(1000, c.limiteDias, 900);
        Sucursal(0, false, false, false, c.chequeaDias);
        if (c.impago.isValid())
            ImpagoDel(c.impago);
        TRVerificadorCredito r;
        EXPECT_EQ(CheckLimiteCtaCte(kCliente, c.operacion, 'P', r), c.resultado);
        EXPECT_EQ(r.CantidadDiasCompsImpagos, c.dias);
        EXPECT_EQ(Valor(QStringLiteral("SELECT Estado FROM Empresas WHERE Id_Empresa = 3")).toInt(), 20)
            << "without EsVelin nobody is blocked";
    }
}

// "EsVelin" blocks a customer whose oldest unpaid voucher is too old, not one
// within its days.
TEST_F(CreditoCtaCte, EsVelinBloqueaPorDias)
{
    Ini(QStringLiteral("EsVelin"), QStringLiteral("SI"));
    Sucursal(0, false, false, false, true);
    struct Caso {
        QDate impago;
        int estado;
    };
    for (const Caso& c : {Caso{QDate(2026, 12, 1), 20}, Caso{QDate(2026, 10, 1), 45}}) {
        SCOPED_TRACE(c.impago.toString(Qt::ISODate).toStdString());
        Exec(QStringLiteral("UPDATE Comprobantes SET Estado = 1 WHERE Id_Empresa = 3 AND Estado = 2"));
        Cliente(0, 30, 900);
        ImpagoDel(c.impago);
        TRVerificadorCredito r;
        EXPECT_EQ(CheckLimiteCtaCte(kCliente, 10, 'P', r), c.estado == 20);
        EXPECT_EQ(Valor(QStringLiteral("SELECT Estado FROM Empresas WHERE Id_Empresa = 3")).toInt(), c.estado);
    }
}

// What the branch counts as credit used: Corralón El Progreso's two cheques
// in portfolio and its delivery notes not invoiced enter only when their
// switch is on, and they enter the comparison.
TEST_F(CreditoCtaCte, ChequesYRemitosSegunLaSucursal)
{
    const double cartera =
        Valor(QStringLiteral("SELECT SUM(Importe) FROM Cheques WHERE EnCartera AND Id_RecibidoDe = 2 "
                             "AND Estado NOT IN (3, 22)"))
            .toDouble();
    ASSERT_GT(cartera, 0);
    const double saldo =
        Valor(QStringLiteral("SELECT IFNULL(SUM(Saldo), 0) FROM CCEmpreInxSaldos WHERE Id_Emp = 2")).toDouble();
    // One delivery note of the customer not invoiced yet.
    Exec(QStringLiteral("UPDATE Comprobantes SET TipoComprobante = 25, Estado = 8, Total = 1234.56, Id_Empresa = 2 "
                        "WHERE Id_Comprobante = 17"));
    // The limit sits between the balance with the cheques and the balance
    // with the cheques and the delivery note.
    const double limite = saldo + cartera + 1000;
    Exec(QStringLiteral("UPDATE Empresas SET LimiteCtaCte = %1, LimiteDiasCompImpagos = 0 WHERE Id_Empresa = 2")
             .arg(limite, 0, 'f', 2));
    struct Caso {
        bool cartera, remitos, resultado;
        double chq, rem;
    };
    const Caso casos[] = {
        {false, false, true, 0, 0},
        {true, false, true, cartera, 0},
        {false, true, true, 0, 1234.56},
        {true, true, false, cartera, 1234.56},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(::testing::Message() << "cartera " << c.cartera << " remitos " << c.remitos);
        Sucursal(0, c.cartera, false, c.remitos, false);
        TRVerificadorCredito r;
        EXPECT_EQ(CheckLimiteCtaCte(2, 0, 'P', r), c.resultado);
        EXPECT_DOUBLE_EQ(r.ChqEnCartera, c.chq);
        EXPECT_NEAR(r.RemitosNoFacutados, c.rem, 1e-9);
        EXPECT_EQ(r.ChqEntregados, 0);
    }
}

// No check at all: id 0, an entity without current account, one that does
// not exist; the record is all zeros.
TEST_F(CreditoCtaCte, SinCuentaCorrienteDaFalsoYCeros)
{
    Exec(QStringLiteral("UPDATE Empresas SET CuentaCC = 0 WHERE Id_Empresa = 4"));
    for (qint32 id : {0, 4, 99999}) {
        SCOPED_TRACE(id);
        TRVerificadorCredito r;
        r.SaldoCC = 7;
        EXPECT_FALSE(CheckLimiteCtaCte(id, 100, 'P', r));
        EXPECT_EQ(r, TRVerificadorCredito{});
    }
}

} // namespace
